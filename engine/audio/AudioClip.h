#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resource/Asset.h"

namespace engine {

// A sound at the mixer format (MixerDevice: 44.1 kHz, 16-bit, stereo), from .ogg and .wav files under
// resources/. Loading reads only the file's header and length. A short clip (an effect) is decoded
// into PCM the first time its samples are asked for; a long one (music) is never decoded whole: it is
// played streaming from its file, so start-up and memory do not pay for minutes of samples.
class AudioClip : public Asset {
public:
    static constexpr const char* kTypeName = "AudioClip";
    const char* TypeName() const override { return kTypeName; }
    // Clips longer than this (seconds) stream.
    static constexpr double kStreamedSeconds = 8;

    // From the bytes of a WAV or OGG file; null with a log line naming origin when they do not decode.
    static std::shared_ptr<AudioClip> Decode(const std::vector<uint8_t>& bytes, const std::string& origin);
    // From PCM already at the mixer format (interleaved stereo samples); a trailing odd sample is dropped.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> samples);

    // Seconds at pitch 1.
    float Length() const { return length_; }
    // Whether the clip plays from its file rather than from Samples().
    bool Streamed() const { return streamed_; }
    // The file the clip came from (empty for clips made from samples); a streamed clip plays from it.
    const std::vector<uint8_t>& FileBytes() const { return *file_; }
    // Interleaved stereo PCM, decoded on the first call; empty for streamed clips and for files that
    // cannot be decoded after all (logged once).
    const std::vector<int16_t>& Samples() const;
    // Bytes of PCM, as the mixer reads them.
    uint32_t ByteCount() const { return static_cast<uint32_t>(Samples().size() * sizeof(int16_t)); }

private:
    AudioClip() = default;
    void DecodeSamples() const;

    std::shared_ptr<const std::vector<uint8_t>> file_;
    std::string origin_;
    float length_ = 0;
    bool streamed_ = false;
    mutable bool decoded_ = false;
    mutable std::vector<int16_t> samples_;
};

}  // namespace engine
