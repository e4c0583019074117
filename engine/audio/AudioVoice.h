#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// Names one voice of AudioVoices. A voice's slot is reused only under a new generation, so an id
// kept after its voice ended never reaches another sound. The default id names no voice.
struct AudioVoiceId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
};

// One clip playing (or paused): what the voice table times and what a backend outputs.
struct AudioVoice {
    std::shared_ptr<const AudioClip> clip;
    // Seconds played since the start, not wrapped for loops.
    double played = 0;
    // Unscaled engine time (seconds) up to which `played` counts.
    double countedUntil = 0;
    // Linear gain, 0 and up (mixer groups may boost above 1).
    float gain = 1;
    bool loop = false;
    bool paused = false;
    // 0 while the slot is free.
    uint32_t generation = 0;
    // The backend's output for this voice (a mixer channel), -1 for none.
    int output = -1;
};

}  // namespace engine
