#include "engine/audio/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

enum class State { Closed, Decoding, Playback };
State gState = State::Closed;

// Samples per mixing chunk: about 23 ms at 44.1 kHz, small enough for prompt touch feedback.
constexpr int kChunkSamples = 1024;

bool OpenMixer(const char* driver) {
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) return false;
    // No format changes allowed: SDL converts for the device, so decoded clips always match kSampleRate.
    if (Mix_OpenAudioDevice(MixerDevice::kSampleRate, AUDIO_S16SYS, MixerDevice::kChannels, kChunkSamples, nullptr,
                            0) == 0) {
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

void CloseMixer() {
    if (gState == State::Closed) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gState = State::Closed;
}

}  // namespace

bool MixerDevice::OpenPlayback() {
    if (gState == State::Playback) return true;
    CloseMixer();
    if (!OpenMixer(nullptr)) return false;
    gState = State::Playback;
    return true;
}

void MixerDevice::ClosePlayback() {
    if (gState == State::Playback) CloseMixer();
}

bool MixerDevice::EnsureDecoding() {
    if (gState != State::Closed) return true;
    if (!OpenMixer("dummy")) {
        Log::Error("Cannot open the audio decoder: {}", SDL_GetError());
        return false;
    }
    gState = State::Decoding;
    return true;
}

bool MixerDevice::IsPlaybackOpen() { return gState == State::Playback; }

}  // namespace engine
