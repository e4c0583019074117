#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/gameplay/ChildActivation.h"

namespace Level2 {

using ::SetActive;

// Stops every tween running on the target; a missing target or tween library is ignored.
inline void KillTweens(const engine::Object* target) {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && target) tweens->Kill(target);
}

// The sparkle of a part just placed (its drop has sounded already).
inline void Sparkle(engine::Transform* at) {
    if (at) ParticleSystemCallMaster::PlayParticle(at, "Big star up");
}
// A step finished: the success sound and a sparkle.
inline void Cheer(engine::Transform* at) {
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    Sparkle(at);
}

}  // namespace Level2
