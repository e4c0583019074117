#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "src/audio/Audio.h"

namespace engine {
class AudioClip;
}

class SoundPlayer;
class MusicPlayer;

// The one audio service, on the "Audio player" template under the persistent root. It plays clips on
// two channels, sound effects and music, from a pool of audio sources on its own object that only
// grows, keeps what plays in start order so a clip can be stopped by name, and sets each channel's
// volume on its own mixer.
class AudioPlayer : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "AudioPlayer";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Each sets the service up first when its object is missing; null only when there is no world.
    static AudioPlayer* Instance();
    // The catalogue of named sounds (child 0 of the service).
    static SoundPlayer* SoundGlobalI();
    // The background music (child 1 of the service).
    static MusicPlayer* MusicGlobalI();
    // The service if it is made; never makes it.
    static AudioPlayer* Loaded() { return instance.Get(); }

    // Plays a clip on the sound channel. Unless ignoreIfPlaying, a play of the same clip already
    // sounding is stopped first. A one-shot calls onDone once it has played to its end; a loop plays
    // until stopped. A stopped play never calls onDone.
    void PlaySound(std::shared_ptr<engine::AudioClip> audioClip, bool loop = false, bool stopAllSound = false,
                   std::function<void()> onDone = nullptr, bool ignoreIfPlaying = false);
    // The same on the music channel.
    void PlayMusic(std::shared_ptr<engine::AudioClip> audioClip, bool loop = false, bool stopAllMusic = false,
                   std::function<void()> onDone = nullptr, bool ignoreIfPlaying = false);

    // Stop every play of the named clip on the channel.
    void StopSound(std::string_view name);
    void StopSound(const std::shared_ptr<engine::AudioClip>& aud);
    void StopMusic(std::string_view name);
    // Stop everything on the channel.
    void StopSoundList();
    void StopMusicList();

    // Channel volumes, linear 0..1, set on the mixers in decibels.
    void ChangeSoundVol(float value);
    void ChangeMusicVol(float value);
    // Sets the flag and turns the channel down to 0.001 (-60 dB). Unmuting clears the flag only; the
    // caller restores the level.
    void MuteSound();
    void MuteMusic();
    void UnMuteSound();
    void UnMuteMusic();

private:
    static engine::Ref<AudioPlayer> instance;
    static engine::Ref<SoundPlayer> soundGlobalI;
    static engine::Ref<MusicPlayer> musicGlobalI;

public:
    // What plays on each channel, in start order, and the idle players.
    std::vector<std::shared_ptr<Audio>> listCurrentSound;
    std::vector<std::shared_ptr<Audio>> listCurrentMusic;
    std::vector<std::shared_ptr<Audio>> listAvailableAud;
    static bool isMuteSound;
    static bool isMuteMusic;
    // Index 0 for sounds, 1 for music.
    std::vector<std::shared_ptr<engine::AudioMixer>> audioMixer;
    std::vector<engine::AudioOutput> audioMixerGroups;

private:
    enum Channel : size_t { kSoundChannel = 0, kMusicChannel = 1 };

    // Instantiates the template under the persistent root and finds its parts.
    static void Setup();
    static void OnBeforeExitScene();

    std::vector<std::shared_ptr<Audio>>& CurrentList(Channel channel);
    std::shared_ptr<Audio> TakePlayer(Channel channel);
    void Play(Channel channel, std::shared_ptr<engine::AudioClip> clip, bool loop, bool stopAll,
              std::function<void()> onDone, bool ignoreIfPlaying);
    void StopByName(Channel channel, std::string_view name);
    void StopList(Channel channel);
    // Silences one player and returns it to the pool; its end-of-clip routine stops with it.
    void StopPlayer(const std::shared_ptr<Audio>& player);
    void SetVolume(Channel channel, const char* parameter, float value);
};
