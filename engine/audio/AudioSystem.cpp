/*
 * Chooses the audio backend, times the voices on it and pushes source gains to them once a frame.
 * A new system becomes the current one and, if still current when destroyed, hands back to the one
 * before it. Sources register when they first play and leave through Unbind, which the destructor
 * calls on those that remain.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include <SDL.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AudioSystem* gCurrentAudioSystem = nullptr;

std::unique_ptr<AudioBackend> ChooseBackend(bool headless) {
    if (headless) return std::make_unique<SilentBackend>();
    if (auto device = SdlMixerBackend::Open()) return device;
    Log::Info("No audio device ({}); playing silently", SDL_GetError());
    return std::make_unique<SilentBackend>();
}

// Replaces a null backend before voices_ takes a reference to it.
std::unique_ptr<AudioBackend> OrSilent(std::unique_ptr<AudioBackend> backend) {
    return backend ? std::move(backend) : std::make_unique<SilentBackend>();
}

}  // namespace

AudioSystem::AudioSystem(bool headless) : AudioSystem(ChooseBackend(headless)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(OrSilent(std::move(backend))), voices_(*backend_), previous_(gCurrentAudioSystem) {
    silent_ = dynamic_cast<SilentBackend*>(backend_.get()) != nullptr;
    gCurrentAudioSystem = this;
}

AudioSystem::~AudioSystem() {
    while (!sources_.empty()) sources_.back()->Unbind();  // each unbind removes its source
    voices_.StopAll();
    if (gCurrentAudioSystem == this) gCurrentAudioSystem = previous_;
}

AudioSystem* AudioSystem::Current() { return gCurrentAudioSystem; }

void AudioSystem::AfterLateUpdate() {
    // Finished voices are released first; the ids that sources still hold for them then match
    // nothing, and SetGain ignores them.
    voices_.Advance();
    for (AudioSource* source : sources_) source->ApplyGains();
}

void AudioSystem::AddSource(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::RemoveSource(AudioSource* source) { std::erase(sources_, source); }

}  // namespace engine
