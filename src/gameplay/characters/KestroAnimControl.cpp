/*
 * Adds a howl to the shared character animations and builds the puppy's joyful sequences from it.
 * Happy and RandomHappyAction go through PlayAnim by name; PlayAnim calls the base first and then
 * sends "howling" to Howling, which plays howlingSheet. Howling is virtual, so a subclass can swap
 * the sound without touching the name check.
 */
#include "src/gameplay/characters/KestroAnimControl.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/reflect/Reflector.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/RandomMaster.h"

namespace {

void PlayKsHowling() {
    if (SoundPlayer* sound = AudioPlayer::SoundGlobalI()) sound->KsHowling();
}

}  // namespace

void KestroAnimControl::Reflect(engine::Reflector& r) {
    CharacterAnimControl::Reflect(r);
    r.Field("howlingSheet", howlingSheet, engine::FieldFlags::Required);
}

int KestroAnimControl::CaptureFrame() { return engine::Random::Range(9, 14); }

void KestroAnimControl::Happy() {
    PlayAnim("howling", 2, [this] { PlayAnim("laugh", -1); });
}

void KestroAnimControl::RandomHappyAction(std::function<void()> onComplete) {
    // The weights add up to 100; index 2, with weight 34, falls to default.
    switch (Zav::Common::RandomMaster::RandomRate({33, 33, 34})) {
    case 0:
        PlayAnim("laugh", 2, std::move(onComplete));
        break;
    case 1:
        PlayAnim("jump win", 1, std::move(onComplete));
        break;
    default:
        PlayAnim("howling", 1, std::move(onComplete));
        break;
    }
}

void KestroAnimControl::PlayAnim(const std::string& animName, int loop, std::function<void()> onComplete,
                                 std::function<void(int)> onFrame, bool hasSound) {
    // Both callbacks are copied here because the howling branch below still needs them and moves
    // them on.
    CharacterAnimControl::PlayAnim(animName, loop, onComplete, onFrame, hasSound);
    if (animName == "howling") Howling(loop, std::move(onComplete), std::move(onFrame), hasSound);
}

void KestroAnimControl::Howling(int loop, std::function<void()> onComplete, std::function<void(int)> onFrame,
                                bool hasSound) {
    PlaySheet(howlingSheet, loop, AnimationSheet::LoopType::Restart, std::move(onComplete), std::move(onFrame),
              hasSound ? PlayKsHowling : nullptr);
}
