#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioClip;
class AudioSystem;
class AudioVoices;

// Plays a clip, and one-shot clips layered over it, on the current AudioSystem. Routed to a group
// of a mixer it plays at volume x the group's gain. Sound stops when it is disabled or destroyed.
class AudioSource : public Behaviour {
public:
    static constexpr const char* kTypeName = "AudioSource";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(Reflector& r) override;
    ~AudioSource() override;

    // Starts the clip from the beginning, restarting it if it plays. Needs an active, enabled source.
    void Play();
    // Halts the clip and every one-shot; the next Play starts from 0.
    void Stop();
    // Holds the clip where it is (one-shots go on); UnPause resumes it.
    void Pause();
    void UnPause();
    // Layers clip over whatever plays, at volume x volumeScale (0..1), interrupting nothing.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // True while the clip (unpaused) or any one-shot sounds.
    bool IsPlaying() const;
    // Seconds into the clip (held while paused); 0 once it stopped or ended.
    float Time() const;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Takes effect at the next Play.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    // Linear, 0..1; applied to what plays from the next frame.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // Routes the source to a group of a mixer (an empty output plays unrouted); applied from the next frame.
    void SetOutput(AudioOutput output);
    const AudioOutput& Output() const { return output_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    struct OneShot {
        AudioVoiceId voice;
        float volumeScale = 1;
    };

    // The voice table to play on, binding to the current system; null (logged) while the source is
    // disabled or no audio system runs.
    AudioVoices* Bind();
    // The audio system applies volumes each frame and lets go of its sources when it closes.
    void ApplyGains();
    // Logs a group the mixer does not have.
    void CheckRoute() const;
    void Unbind();
    float Gain() const;

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = true;
    AudioOutput output_;

    AudioSystem* system_ = nullptr;
    AudioVoiceId main_;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
