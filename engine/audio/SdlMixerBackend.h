#pragma once

#include <deque>
#include <memory>

#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Sounds voices on SDL_mixer channels, one channel per voice, allocated as more play at once.
// Owns the playback device from Open until it is destroyed.
class SdlMixerBackend : public AudioBackend {
public:
    // Null (with the reason logged) when no audio device opens.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void StartVoice(AudioVoice& voice) override;
    void StopVoice(AudioVoice& voice) override;
    void PauseVoice(AudioVoice& voice) override;
    void ApplyGain(AudioVoice& voice) override;

private:
    struct Channel {
        // The mixer reads the clip's samples through this while the channel plays.
        Mix_Chunk chunk{};
        int volume = -1;  // last volume set, 0..MIX_MAX_VOLUME
        bool busy = false;
    };

    SdlMixerBackend() = default;
    int TakeChannel();
    Channel* ChannelOf(const AudioVoice& voice);

    // A deque: chunks must not move while the mixer's thread reads them.
    std::deque<Channel> channels_;
};

}  // namespace engine
