#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerDevice.h"

namespace engine::test {

// A 16-bit PCM WAV file of silence: frames samples per channel at rate frames per second.
inline std::string SilentWav(int rate, int channels, int frames) {
    std::string out;
    auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const uint32_t blockAlign = channels * 2;
    const uint32_t dataBytes = frames * blockAlign;
    out += "RIFF";
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(rate, 4);
    put(rate * blockAlign, 4);
    put(blockAlign, 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    out.append(dataBytes, '\0');
    return out;
}

// A clip of silence lasting about seconds, made in code at the mixer format.
inline std::shared_ptr<AudioClip> SilentClip(float seconds) {
    auto frames = static_cast<size_t>(seconds * MixerDevice::kSampleRate);
    return AudioClip::FromSamples(std::vector<int16_t>(frames * MixerDevice::kChannels));
}

// Committed sound files used by the tests (tests/data/audio).
inline std::filesystem::path AudioTestData(const std::string& name) {
    return std::filesystem::path(LB_TEST_SOURCES) / "data" / "audio" / name;
}

}  // namespace engine::test
