#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Behaviour.h"

// The catalogue of the game's named sound effects, on child 0 of the "Audio player" template. Every
// method plays on the sound channel without a completion callback and restarts a play of the same
// clip that is still sounding.
class SoundPlayer : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SoundPlayer";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    void PlayBtnClickSound();
    void PlayNotiSound();
    void PlaySuccessSound();
    void PlayFailSound();
    void PlayTingSound();
    // True loops the ting while a tool is held; false stops every ting, one-shots included.
    void PlayTingLoop(bool isPlay);
    void PlayPopUp();
    void PlayCamera();
    void Blood();
    // True loops the machine hum; false stops it.
    void PlayMachineSound(bool b);
    void PlaySpraySound();
    void StopSpraySound();
    void PlayWelderSound();
    void StopWelderSound();
    void KsHowling();
    void KsHooray();
    void RunaHowling();
    void RunaHooray();

    std::shared_ptr<engine::AudioClip> buttonClick;
    std::shared_ptr<engine::AudioClip> notice;
    std::shared_ptr<engine::AudioClip> success;
    std::shared_ptr<engine::AudioClip> fail;
    std::shared_ptr<engine::AudioClip> ting;
    std::shared_ptr<engine::AudioClip> popUp;
    std::shared_ptr<engine::AudioClip> camera;
    std::shared_ptr<engine::AudioClip> howling;
    std::shared_ptr<engine::AudioClip> hooray;
    std::shared_ptr<engine::AudioClip> runaHowling;
    std::shared_ptr<engine::AudioClip> runaHooray;
    std::shared_ptr<engine::AudioClip> blood;
    std::shared_ptr<engine::AudioClip> machine0;
    std::shared_ptr<engine::AudioClip> spray;
    std::shared_ptr<engine::AudioClip> welder;

private:
    static void Once(const std::shared_ptr<engine::AudioClip>& clip);
    static void Loop(const std::shared_ptr<engine::AudioClip>& clip);
    static void Stop(const std::shared_ptr<engine::AudioClip>& clip);
};
