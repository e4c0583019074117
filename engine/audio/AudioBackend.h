#pragma once

namespace engine {

struct AudioVoice;

// Where voices sound. The voice table (AudioVoices) keeps all timing, the same for every backend;
// a backend only mirrors starts, stops, pauses and gains onto its output.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // The voice has its clip, loop flag and gain set; the backend may set voice.output.
    virtual void StartVoice(AudioVoice& voice) = 0;
    // Called before the voice lets go of its clip; no sample of it may be read afterwards.
    virtual void StopVoice(AudioVoice& voice) = 0;
    // voice.paused holds the new state.
    virtual void PauseVoice(AudioVoice& voice) = 0;
    // voice.gain holds the new gain. Called every frame for each voice of a live source.
    virtual void ApplyGain(AudioVoice& voice) = 0;
};

}  // namespace engine
