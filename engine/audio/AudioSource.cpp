/*
 * Turns play requests into voices on the current AudioSystem and keeps their ids: one for the main
 * clip and a list for one-shots. The first play binds the source through Bind, which registers it
 * so that ApplyGains runs each frame. Volume and route setters only store values, which reach
 * sounding voices through that call. Unbind, on disable, destruction or system shutdown, stops the
 * voices and clears the binding.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"

namespace engine {

void AudioSource::Reflect(Reflector& r) {
    r.Field("clip", clip_);
    r.Field("loop", loop_);
    r.Field("volume", volume_);
    r.Field("playOnAwake", playOnAwake_);
    output_.Reflect(r);  // "mixer" and "group", as fields of the source itself
}

AudioSource::~AudioSource() { Unbind(); }

void AudioSource::Play() {
    if (!clip_) return;
    AudioVoices* voices = Bind();
    if (!voices) return;
    // Without this the old voice would keep sounding with no id left to stop it; a default or
    // ended id is ignored.
    voices->Stop(main_);
    main_ = voices->Play(clip_, loop_, Gain());
}

void AudioSource::Stop() {
    if (!system_) return;
    AudioVoices& voices = system_->Voices();
    voices.Stop(main_);
    for (const OneShot& shot : oneShots_) voices.Stop(shot.voice);
    main_ = {};
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (system_) system_->Voices().SetPaused(main_, true);
}

void AudioSource::UnPause() {
    if (system_) system_->Voices().SetPaused(main_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot on '{}' was given no clip", GetGameObject()->Name());
        return;
    }
    AudioVoices* voices = Bind();
    if (!voices) return;
    // Ended one-shots are dropped here, so the list does not grow with every shot played.
    std::erase_if(oneShots_, [voices](const OneShot& shot) { return !voices->Exists(shot.voice); });
    float scale = std::clamp(volumeScale, 0.f, 1.f);
    // The scale is kept beside the voice because ApplyGains recomputes the gain: volume 0.5, group
    // gain 1 and scale 0.5 give 0.25.
    oneShots_.push_back({voices->Play(std::move(clip), false, Gain() * scale), scale});
}

bool AudioSource::IsPlaying() const {
    if (!system_) return false;
    AudioVoices& voices = system_->Voices();
    if (voices.IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&voices](const OneShot& shot) { return voices.IsPlaying(shot.voice); });
}

float AudioSource::Time() const { return system_ ? system_->Voices().Position(main_) : 0.f; }

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.f, 1.f); }

void AudioSource::SetOutput(AudioOutput output) {
    output_ = std::move(output);
    CheckRoute();
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Unbind(); }

AudioVoices* AudioSource::Bind() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source on '{}'", GetGameObject()->Name());
        return nullptr;
    }
    if (system_) return &system_->Voices();
    CheckRoute();
    system_ = AudioSystem::Current();
    if (!system_) {
        static bool warned = false;  // once per run: a program without audio would say it on every play
        if (!std::exchange(warned, true)) Log::Warning("No audio system runs; audio sources stay silent");
        return nullptr;
    }
    system_->AddSource(this);
    return &system_->Voices();
}

void AudioSource::CheckRoute() const {
    if (!output_.IsBroken()) return;
    const char* owner = GetGameObject() ? GetGameObject()->Name().c_str() : "";
    Log::Warning("The audio source on '{}' names the group '{}', which its mixer lacks; it plays unrouted", owner,
                 output_.group);
}

void AudioSource::ApplyGains() {
    // system_ is not null here: the system calls this only for sources on its list, which are
    // bound.
    AudioVoices& voices = system_->Voices();
    float gain = Gain();
    voices.SetGain(main_, gain);
    for (const OneShot& shot : oneShots_) voices.SetGain(shot.voice, gain * shot.volumeScale);
}

void AudioSource::Unbind() {
    if (!system_) return;
    // Stop reaches the voices through system_, so it must run before the pointer is cleared.
    Stop();
    system_->RemoveSource(this);
    system_ = nullptr;
}

// Reflect fills volume_ without going through SetVolume, so the range is enforced here too. The
// group's gain is not capped and may lift the result above 1.
float AudioSource::Gain() const { return std::clamp(volume_, 0.f, 1.f) * output_.Gain(); }

}  // namespace engine
