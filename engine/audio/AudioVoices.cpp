/*
 * Keeps the table of sounding clips and decides from engine time, not from the backend, when each
 * one ends. Play takes a free slot, stamps it with a new generation and hands the voice to the
 * backend; Find accepts an id only while its generation matches. Advance counts the time and
 * releases finished voices. The backend is held by reference and must outlive the table, whose
 * destructor still stops voices on it.
 */
#include "engine/audio/AudioVoices.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Adds the time since the voice was last counted. A clock that went back (the engine's time was
// reset) counts nothing.
void CountTime(AudioVoice& voice, double now) {
    voice.played += std::max(0.0, now - voice.countedUntil);
    voice.countedUntil = now;
}

}  // namespace

AudioVoices::AudioVoices(AudioBackend& backend) : backend_(backend) {
    // Enough for a busy scene; grows if ever needed.
    constexpr size_t kExpectedVoices = 32;
    voices_.reserve(kExpectedVoices);
    free_.reserve(kExpectedVoices);
}

AudioVoices::~AudioVoices() { StopAll(); }

AudioVoiceId AudioVoices::Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain) {
    if (!clip) return {};
    // The index emplace_back will fill when no slot is free.
    uint32_t slot = static_cast<uint32_t>(voices_.size());
    if (free_.empty()) {
        voices_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    AudioVoice& voice = voices_[slot];
    voice = AudioVoice{};
    voice.clip = std::move(clip);
    voice.countedUntil = Time::UnscaledTime();
    voice.gain = gain;
    voice.loop = loop;
    voice.generation = nextGeneration_++;
    // Generation 0 marks a free slot and an empty id, so the counter skips it when it wraps.
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    backend_.StartVoice(voice);
    return {slot, voice.generation};
}

void AudioVoices::Stop(AudioVoiceId id) {
    if (Find(id)) Release(id.slot);
}

void AudioVoices::SetPaused(AudioVoiceId id, bool paused) {
    AudioVoice* voice = Find(id);
    if (!voice || voice->paused == paused) return;
    // Time counts up to the pause; after it, counting resumes from the moment of unpausing.
    double now = Time::UnscaledTime();
    if (paused) CountTime(*voice, now);
    // For a voice paused at 10 s and resumed at 14 s, this moves the mark to 14, so the 4 silent
    // seconds are never counted.
    voice->countedUntil = now;
    voice->paused = paused;
    backend_.PauseVoice(*voice);
}

void AudioVoices::SetGain(AudioVoiceId id, float gain) {
    AudioVoice* voice = Find(id);
    if (!voice) return;
    voice->gain = gain;
    backend_.ApplyGain(*voice);
}

bool AudioVoices::IsPlaying(AudioVoiceId id) const {
    const AudioVoice* voice = Find(id);
    return voice && !voice->paused;
}

float AudioVoices::Position(AudioVoiceId id) const {
    const AudioVoice* voice = Find(id);
    if (!voice) return 0;
    double length = voice->clip->Length();
    if (!voice->loop || length <= 0) return static_cast<float>(std::min(voice->played, length));
    // A 3-second loop that has played for 7.5 seconds is at 1.5.
    return static_cast<float>(std::fmod(voice->played, length));
}

void AudioVoices::Advance() {
    double now = Time::UnscaledTime();
    for (uint32_t slot = 0; slot < voices_.size(); ++slot) {
        AudioVoice& voice = voices_[slot];
        if (voice.generation == 0 || voice.paused) continue;
        CountTime(voice, now);
        // Release changes only this slot and the free list, so the loop over voices_ stays valid.
        if (!voice.loop && voice.played >= voice.clip->Length()) Release(slot);
    }
}

void AudioVoices::StopAll() {
    for (uint32_t slot = 0; slot < voices_.size(); ++slot) {
        if (voices_[slot].generation != 0) Release(slot);
    }
}

const AudioVoice* AudioVoices::Find(AudioVoiceId id) const {
    if (!id || id.slot >= voices_.size()) return nullptr;
    const AudioVoice& voice = voices_[id.slot];
    return voice.generation == id.generation ? &voice : nullptr;
}

AudioVoice* AudioVoices::Find(AudioVoiceId id) {
    return const_cast<AudioVoice*>(static_cast<const AudioVoices*>(this)->Find(id));
}

void AudioVoices::Release(uint32_t slot) {
    AudioVoice& voice = voices_[slot];
    // The backend stops first, because it may still be reading samples that the clip owns.
    backend_.StopVoice(voice);
    voice.clip.reset();
    voice.generation = 0;
    voice.output = -1;
    free_.push_back(slot);
}

}  // namespace engine
