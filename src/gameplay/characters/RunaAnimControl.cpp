/*
 * Plays the inherited jump-win and howling sheets with Runa's own sounds. A "howling" request
 * still enters through KestroAnimControl::PlayAnim, whose virtual call to Howling lands here.
 */
#include "src/gameplay/characters/RunaAnimControl.h"

#include <utility>

#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"

namespace {

void PlayRunaHooray() {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->RunaHooray();
}

void PlayRunaHowling() {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->RunaHowling();
}

}  // namespace

void RunaAnimControl::JumpWin(int loop, std::function<void()> onDone, std::function<void(int)> onFrame,
                              bool hasSound) {
    // With hasSound false the sheet gets no sound callback; loop and the other callbacks are
    // passed on all the same.
    PlaySheet(jumpWinSheet, loop, AnimationSheet::LoopType::Restart, std::move(onDone), std::move(onFrame),
              hasSound ? PlayRunaHooray : nullptr);
}

void RunaAnimControl::Howling(int loop, std::function<void()> onComplete, std::function<void(int)> onFrame,
                              bool hasSound) {
    PlaySheet(howlingSheet, loop, AnimationSheet::LoopType::Restart, std::move(onComplete), std::move(onFrame),
              hasSound ? PlayRunaHowling : nullptr);
}
