#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioVoice.h"

namespace engine {

class AudioBackend;
class AudioClip;

// Every sound playing, timed by unscaled engine time (seconds) from the frame it started in, so
// timing does not depend on the backend: a clip that does not loop ends once its length has been
// played; a looping one plays until stopped. Slots are reused, so steady play allocates nothing.
class AudioVoices {
public:
    explicit AudioVoices(AudioBackend& backend);
    ~AudioVoices();
    AudioVoices(const AudioVoices&) = delete;
    AudioVoices& operator=(const AudioVoices&) = delete;

    // Starts the clip from its beginning; an empty id for a null clip.
    AudioVoiceId Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain);
    // Unknown or ended ids are ignored by every call below.
    void Stop(AudioVoiceId id);
    void SetPaused(AudioVoiceId id, bool paused);
    void SetGain(AudioVoiceId id, float gain);

    // The voice exists (playing or paused).
    bool Exists(AudioVoiceId id) const { return Find(id) != nullptr; }
    // The voice exists and is not paused.
    bool IsPlaying(AudioVoiceId id) const;
    // Seconds into the clip (wrapped for loops); 0 for an ended voice.
    float Position(AudioVoiceId id) const;
    size_t PlayingCount() const { return voices_.size() - free_.size(); }

    // Counts the time played since the last call and ends the voices that reached their clip's end.
    void Advance();
    void StopAll();

private:
    const AudioVoice* Find(AudioVoiceId id) const;
    AudioVoice* Find(AudioVoiceId id);
    void Release(uint32_t slot);

    AudioBackend& backend_;
    std::vector<AudioVoice> voices_;
    std::vector<uint32_t> free_;
    uint32_t nextGeneration_ = 1;
};

}  // namespace engine
