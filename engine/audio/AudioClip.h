#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resource/Asset.h"

namespace engine {

// A sound, decoded once into PCM at the mixer format (MixerDevice: 44.1 kHz, 16-bit, stereo).
// Loaded from .ogg and .wav files under resources/.
class AudioClip : public Asset {
public:
    static constexpr const char* kTypeName = "AudioClip";
    const char* TypeName() const override { return kTypeName; }

    // From the bytes of a WAV or OGG file; null with a log line naming origin when they do not decode.
    static std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, const std::string& origin);
    // From PCM already at the mixer format (interleaved stereo samples); a trailing odd sample is dropped.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> samples);

    // Seconds at pitch 1.
    float Length() const;
    const std::vector<int16_t>& Samples() const { return samples_; }
    // Bytes of PCM, as the mixer reads them.
    uint32_t ByteCount() const { return static_cast<uint32_t>(samples_.size() * sizeof(int16_t)); }

private:
    AudioClip() = default;
    std::vector<int16_t> samples_;
};

}  // namespace engine
