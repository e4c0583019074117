/*
 * Maps each named effect to a clip and one of three ways of handling it: play once, loop, or stop.
 * The public methods differ only in the clip and the way they choose; the three static helpers at
 * the end do the work by passing the clip to the shared audio service. No state is kept here about
 * what is sounding, so whoever starts a loop has to call the matching stop.
 */
#include "src/audio/SoundPlayer.h"

#include "engine/reflect/Reflector.h"
#include "src/audio/AudioPlayer.h"

// The strings are the keys handed to the reflector; renaming a member does not change its key.
void SoundPlayer::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("buttonClick", buttonClick, FieldFlags::Required);
    r.Field("notice", notice, FieldFlags::Required);
    r.Field("success", success, FieldFlags::Required);
    r.Field("fail", fail, FieldFlags::Required);
    r.Field("ting", ting, FieldFlags::Required);
    r.Field("popUp", popUp, FieldFlags::Required);
    r.Field("camera", camera, FieldFlags::Required);
    r.Field("howling", howling, FieldFlags::Required);
    r.Field("hooray", hooray, FieldFlags::Required);
    r.Field("runaHowling", runaHowling, FieldFlags::Required);
    r.Field("runaHooray", runaHooray, FieldFlags::Required);
    r.Field("blood", blood, FieldFlags::Required);
    r.Field("machine0", machine0, FieldFlags::Required);
    r.Field("spray", spray, FieldFlags::Required);
    r.Field("welder", welder, FieldFlags::Required);
}

void SoundPlayer::PlayBtnClickSound() { Once(buttonClick); }
void SoundPlayer::PlayNotiSound() { Once(notice); }
void SoundPlayer::PlaySuccessSound() { Once(success); }
void SoundPlayer::PlayFailSound() { Once(fail); }
void SoundPlayer::PlayTingSound() { Once(ting); }

// Uses the same clip as PlayTingSound, which is why stopping the loop also ends a single ting.
void SoundPlayer::PlayTingLoop(bool isPlay) {
    if (isPlay)
        Loop(ting);
    else
        Stop(ting);
}

void SoundPlayer::PlayPopUp() { Once(popUp); }
void SoundPlayer::PlayCamera() { Once(camera); }
void SoundPlayer::Blood() { Once(blood); }

void SoundPlayer::PlayMachineSound(bool b) {
    if (b)
        Loop(machine0);
    else
        Stop(machine0);
}

// Loops until StopSpraySound is called; the welder pair below works the same way.
void SoundPlayer::PlaySpraySound() { Loop(spray); }
void SoundPlayer::StopSpraySound() { Stop(spray); }
void SoundPlayer::PlayWelderSound() { Loop(welder); }
void SoundPlayer::StopWelderSound() { Stop(welder); }
void SoundPlayer::KsHowling() { Once(howling); }
void SoundPlayer::KsHooray() { Once(hooray); }
void SoundPlayer::RunaHowling() { Once(runaHowling); }
void SoundPlayer::RunaHooray() { Once(runaHooray); }

// Without an audio service all three helpers do nothing, so effects can be requested at any time.
void SoundPlayer::Once(const std::shared_ptr<engine::AudioClip>& clip) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(clip, false, false, nullptr, false);
}

// Differs from Once only in the first flag, which makes the clip repeat.
void SoundPlayer::Loop(const std::shared_ptr<engine::AudioClip>& clip) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(clip, true, false, nullptr, false);
}

// The clip itself identifies what to stop, as no handle was kept when it started.
void SoundPlayer::Stop(const std::shared_ptr<engine::AudioClip>& clip) {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->StopSound(clip);
}
