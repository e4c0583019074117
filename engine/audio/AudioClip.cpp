/*
 * Builds clips either from an encoded sound file or from ready samples. Decoding a file reads just
 * its length up front and keeps a copy of the bytes; the samples are decoded on the first call
 * that asks for them, then kept. Clips longer than kStreamedSeconds give no samples, so their
 * sound has to come from the kept file bytes.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const std::shared_ptr<const std::vector<uint8_t>>& NoFile() {
    static const auto none = std::make_shared<const std::vector<uint8_t>>();
    return none;
}

// The reader points into bytes without copying, so bytes must outlive whatever reads through it.
// SDL gives no reader for zero length, hence the empty check in Decode.
SDL_RWops* Reader(const std::vector<uint8_t>& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// The file's length in seconds from its header (no samples decoded); negative when it is no sound.
double FileSeconds(const std::vector<uint8_t>& bytes) {
    Mix_Music* music = Mix_LoadMUS_RW(Reader(bytes), 1);
    if (!music) return -1;
    double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    return seconds;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, const std::string& origin) {
    if (bytes.empty()) {
        Log::Error("Cannot decode the sound {}: the file is empty", origin);
        return nullptr;
    }
    if (!MixerDevice::EnsureDecoding()) {
        Log::Error("Cannot decode the sound {}: no audio decoder", origin);
        return nullptr;
    }
    double seconds = FileSeconds(bytes);
    if (seconds < 0) {
        Log::Error("Cannot decode the sound {}: {}", origin, Mix_GetError());
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->file_ = std::make_shared<const std::vector<uint8_t>>(bytes);
    clip->origin_ = origin;
    clip->length_ = static_cast<float>(seconds);
    clip->streamed_ = seconds > kStreamedSeconds;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    // Drops a trailing partial frame: with 2 channels, 7 samples become 6, which count as 3 frames
    // in the length below.
    samples.resize(samples.size() - samples.size() % MixerDevice::kChannels);
    clip->file_ = NoFile();
    clip->samples_ = std::move(samples);
    clip->decoded_ = true;
    clip->length_ = static_cast<float>(clip->samples_.size() / MixerDevice::kChannels) / MixerDevice::kSampleRate;
    return clip;
}

const std::vector<int16_t>& AudioClip::Samples() const {
    if (!decoded_) DecodeSamples();
    return samples_;
}

void AudioClip::DecodeSamples() const {
    // Set before any exit, so a failed decode is logged once and leaves the samples empty instead
    // of being retried on each call.
    decoded_ = true;
    if (streamed_) return;
    if (!MixerDevice::EnsureDecoding()) {
        Log::Error("Cannot decode the sound {}: no audio decoder", origin_);
        return;
    }
    // SDL_mixer converts to the open mixer's format, which MixerDevice fixes for every device.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(Reader(*file_), 1);
    if (!chunk) {
        Log::Error("Cannot decode the sound {}: {}", origin_, Mix_GetError());
        return;
    }
    // alen counts bytes: 4096 bytes make 2048 samples.
    samples_.resize(chunk->alen / sizeof(int16_t));
    std::memcpy(samples_.data(), chunk->abuf, samples_.size() * sizeof(int16_t));
    samples_.resize(samples_.size() - samples_.size() % MixerDevice::kChannels);
    Mix_FreeChunk(chunk);
}

}  // namespace engine
