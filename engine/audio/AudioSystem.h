#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoices.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSource;

// Owns the audio output and the voices playing on it. Each frame, after LateUpdate, it counts the
// time played (unscaled seconds), ends finished clips and applies the sources' volumes.
class AudioSystem : public EngineSystem {
public:
    // Headless runs play silently; otherwise it opens the SDL_mixer device and falls back to silence
    // (one log line) when there is none.
    explicit AudioSystem(bool headless);
    // Plays on the given backend (tests).
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The most recently created audio system that is still alive.
    static AudioSystem* Current();

    bool IsSilent() const { return silent_; }
    AudioVoices& Voices() { return voices_; }

    void AfterLateUpdate() override;

private:
    friend class AudioSource;
    void AddSource(AudioSource* source);
    void RemoveSource(AudioSource* source);

    std::unique_ptr<AudioBackend> backend_;  // before voices_: they stop on it when destroyed
    AudioVoices voices_;
    std::vector<AudioSource*> sources_;  // sources with a voice on this system
    bool silent_ = false;
    AudioSystem* previous_ = nullptr;
};

}  // namespace engine
