/*
 * Keeps background music going as a chain: each track starts with a completion callback that picks
 * and starts the next.
 */
#include "src/audio/MusicPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflector.h"
#include "src/audio/AudioPlayer.h"

void MusicPlayer::Reflect(engine::Reflector& r) { r.Field("bgMusic", bgMusic, engine::FieldFlags::Required); }

void MusicPlayer::PlayBgMusic() {
    AudioPlayer* audio = AudioPlayer::Instance();
    if (!audio) return;
    if (bgMusic.empty()) {
        engine::Log::Warning("The music player has no background tracks; the music stays off");
        return;
    }
    // Relies on Range leaving out its upper bound: with 3 tracks, index 3 would be past the end.
    const auto& clip = bgMusic[size_t(engine::Random::Range(0, int(bgMusic.size())))];
    // The component may be gone when the track ends, so the callback holds a Ref and checks it.
    auto next = [self = engine::Ref<MusicPlayer>(this)] {
        if (MusicPlayer* player = self.Get()) player->PlayBgMusic();
    };
    audio->PlayMusic(clip, false, true, next, false);
}
