/*
 * Plays voices through SDL_mixer: short clips as chunks on channels, streamed clips through the
 * single music stream. StartVoice writes a channel index or stream number into voice.output, and
 * the later calls use it to find what to act on. A failed start is logged and writes no output.
 * Only one stream plays at a time, so starting another replaces it.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/MixerDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The mixer cannot boost a channel: gains above 1 play at full volume.
int ChannelVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    if (!MixerDevice::OpenPlayback()) return nullptr;
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
    StopStream();
    // -1 halts every channel, which must happen while the chunks and the device still exist.
    Mix_HaltChannel(-1);
    MixerDevice::ClosePlayback();
}

void SdlMixerBackend::StartVoice(AudioVoice& voice) {
    if (voice.clip->Streamed()) return StartStream(voice);
    int index = TakeChannel();
    Channel& channel = channels_[index];
    // The chunk borrows the clip's PCM: allocated 0 tells SDL_mixer not to free it, and the
    // voice's clip pointer keeps the samples alive.
    channel.chunk.allocated = 0;
    channel.chunk.abuf = reinterpret_cast<Uint8*>(const_cast<int16_t*>(voice.clip->Samples().data()));
    channel.chunk.alen = voice.clip->ByteCount();
    channel.chunk.volume = MIX_MAX_VOLUME;
    // A gain of 0.5 gives 64 of the mixer's 128.
    channel.volume = ChannelVolume(voice.gain);
    Mix_Volume(index, channel.volume);
    if (Mix_PlayChannel(index, &channel.chunk, voice.loop ? -1 : 0) < 0) {
        Log::Warning("Cannot play a sound: {}", Mix_GetError());
        // busy is still false, so the next voice can take this channel.
        return;
    }
    channel.busy = true;
    voice.output = index;
}

void SdlMixerBackend::StopVoice(AudioVoice& voice) {
    if (OnStream(voice)) return StopStream();
    Channel* channel = ChannelOf(voice);
    if (!channel) return;
    Mix_HaltChannel(voice.output);
    channel->busy = false;
}

void SdlMixerBackend::PauseVoice(AudioVoice& voice) {
    if (OnStream(voice)) {
        voice.paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        return;
    }
    if (!ChannelOf(voice)) return;
    if (voice.paused) {
        Mix_Pause(voice.output);
    } else {
        Mix_Resume(voice.output);
    }
}

void SdlMixerBackend::ApplyGain(AudioVoice& voice) {
    int volume = ChannelVolume(voice.gain);
    if (OnStream(voice)) {
        // Passing -1 only reads the current volume.
        if (Mix_VolumeMusic(-1) != volume) Mix_VolumeMusic(volume);
        return;
    }
    Channel* channel = ChannelOf(voice);
    if (!channel || channel->volume == volume) return;
    channel->volume = volume;
    Mix_Volume(voice.output, volume);
}

void SdlMixerBackend::StartStream(AudioVoice& voice) {
    StopStream();
    const std::vector<uint8_t>& file = voice.clip->FileBytes();
    // The final 1 makes SDL_mixer free the RWops, but the file's bytes are not copied; streamClip_
    // keeps them alive while the music reads them.
    stream_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (stream_) Mix_VolumeMusic(ChannelVolume(voice.gain));
    if (!stream_ || Mix_PlayMusic(stream_, voice.loop ? -1 : 0) < 0) {
        Log::Warning("Cannot play a streamed sound: {}", Mix_GetError());
        StopStream();
        return;
    }
    streamClip_ = voice.clip;
    // A new number for each stream tells a voice whose stream was replaced apart from the one now
    // playing.
    streamOutput_ = streamOutput_ == INT32_MAX ? kFirstStreamOutput : streamOutput_ + 1;
    voice.output = streamOutput_;
}

void SdlMixerBackend::StopStream() {
    if (!stream_) return;
    Mix_HaltMusic();
    // The music reads from the clip's bytes, so it is freed before the clip is let go.
    Mix_FreeMusic(stream_);
    stream_ = nullptr;
    streamClip_.reset();
}

// The first channel no voice holds; doubles the channels when all are held.
int SdlMixerBackend::TakeChannel() {
    auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.busy; });
    if (free != channels_.end()) return static_cast<int>(free - channels_.begin());
    // The old size is the first new index: with 16 channels held, the next voice gets 16 and the
    // count grows to 32.
    int index = static_cast<int>(channels_.size());
    constexpr size_t kFirstChannels = 16;
    channels_.resize(std::max(kFirstChannels, channels_.size() * 2));
    Mix_AllocateChannels(static_cast<int>(channels_.size()));
    return index;
}

SdlMixerBackend::Channel* SdlMixerBackend::ChannelOf(const AudioVoice& voice) {
    if (voice.output < 0 || voice.output >= static_cast<int>(channels_.size())) return nullptr;
    return &channels_[voice.output];
}

}  // namespace engine
