/*
 * Plays one configured clip directly through the audio service, so the random track list is not
 * involved.
 */
#include "src/audio/HomeMusic.h"

#include "engine/reflect/Reflector.h"
#include "src/audio/AudioPlayer.h"

void HomeMusic::Reflect(engine::Reflector& r) { r.Field("audioclip", audioclip, engine::FieldFlags::Required); }

void HomeMusic::Start() {
    // A looping track has no next one to start, hence no callback.
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayMusic(audioclip, true, true, nullptr, false);
}
