#pragma once

#include <deque>
#include <memory>

#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioClip;

// Sounds voices on SDL_mixer channels, one channel per voice, allocated as more play at once; a
// streamed clip (music) plays on SDL_mixer's one music stream instead, decoded from its file as it
// plays, and a newer streamed voice takes the stream over. Owns the playback device from Open until
// it is destroyed.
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
    void StartStream(AudioVoice& voice);
    // Whether the voice is the one on the music stream now.
    bool OnStream(const AudioVoice& voice) const { return stream_ && voice.output == streamOutput_; }
    void StopStream();

    // Outputs at and above this name the music stream, one number per streamed start, so a voice
    // whose stream was taken over no longer reaches it.
    static constexpr int kFirstStreamOutput = 1 << 24;

    // A deque: chunks must not move while the mixer's thread reads them.
    std::deque<Channel> channels_;
    Mix_Music* stream_ = nullptr;
    // The clip on the stream: SDL_mixer reads its file's bytes while it plays.
    std::shared_ptr<const AudioClip> streamClip_;
    int streamOutput_ = kFirstStreamOutput;
};

}  // namespace engine
