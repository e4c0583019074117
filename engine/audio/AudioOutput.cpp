/*
 * Resolves a source's route by group name at each call, so changes to the mixer's volumes or
 * groups show without rebinding.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/AudioMixer.h"
#include "engine/reflect/Reflector.h"

namespace engine {

void AudioOutput::Reflect(Reflector& r) {
    r.Field("mixer", mixer);
    r.Field("group", group);
}

float AudioOutput::Gain() const { return mixer && !group.empty() ? mixer->GroupGain(group) : 1.f; }

bool AudioOutput::IsBroken() const { return mixer && !group.empty() && !mixer->FindGroup(group); }

}  // namespace engine
