#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing. Voices still keep their timing in the voice table, so clips end after their length
// and loops keep playing exactly as on a device: tests and headless runs use it.
class SilentBackend : public AudioBackend {
public:
    void StartVoice(AudioVoice&) override {}
    void StopVoice(AudioVoice&) override {}
    void PauseVoice(AudioVoice&) override {}
    void ApplyGain(AudioVoice&) override {}
};

}  // namespace engine
