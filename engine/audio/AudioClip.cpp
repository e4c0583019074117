#include "engine/audio/AudioClip.h"

#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Decode(const std::vector<uint8_t>& bytes, const std::string& origin) {
    if (bytes.empty()) {
        Log::Error("Cannot decode the sound {}: the file is empty", origin);
        return nullptr;
    }
    if (!MixerDevice::EnsureDecoding()) {
        Log::Error("Cannot decode the sound {}: no audio decoder", origin);
        return nullptr;
    }
    // SDL_mixer converts to the open mixer's format, which MixerDevice fixes for every device.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        Log::Error("Cannot decode the sound {}: {}", origin, Mix_GetError());
        return nullptr;
    }
    std::vector<int16_t> samples(chunk->alen / sizeof(int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return FromSamples(std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    samples.resize(samples.size() - samples.size() % MixerDevice::kChannels);
    clip->samples_ = std::move(samples);
    return clip;
}

float AudioClip::Length() const {
    return static_cast<float>(samples_.size() / MixerDevice::kChannels) / MixerDevice::kSampleRate;
}

}  // namespace engine
