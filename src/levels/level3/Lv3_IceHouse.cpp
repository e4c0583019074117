/*
 * Shows the ice house, either piece by piece while it is being built or all at once from the save
 * record. Bricks are addressed by order: 0 to 3 are the first row, 4 to 6 the second, 7 and 8 the
 * third, and 9 the top. Pictures chosen by number pass through SetStyle, which refuses a number
 * outside its list, and callers stop there. The sessions call the Show methods with animation,
 * while SetObject calls them without. SetAutoBrick runs the upper rows on timed routines and
 * writes their random styles into the same record that SetObject reads.
 */
#include "src/levels/level3/Lv3_IceHouse.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/tween/Tweens.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/levels/level3/Level3Support.h"
#include "src/levels/level3/Lv3_Brick.h"

namespace Level3 {

namespace {

// The styles the top rows draw from.
constexpr int kRandomStyles = 3;

// Calling back() on an empty vector is undefined, so an empty list gives a null sprite instead.
std::shared_ptr<engine::Sprite> LastOf(const Lv3_SourcesSO::Sprites& sprites) {
    return sprites.empty() ? nullptr : sprites.back();
}

}  // namespace

void Lv3_IceHouse::Reflect(engine::Reflector& r) {
    r.Field("defaultObj", defaultObj);
    r.Field("shadow", shadow);
    r.Field("brickTrans", brickTrans);
    r.Field("listBricks", listBricks);
    r.Field("snowImage", snowImage);
    r.Field("doorImage", doorImage);
    r.Field("statueObj", statueObj);
    r.Field("statueImage", statueImage);
    r.Field("statueShadow", statueShadow);
    r.Field("waterHole", waterHole);
    r.Field("chairImage", chairImage);
    r.Field("sources", sources);
}

void Lv3_IceHouse::Validate(engine::AssetFaults& faults) const {
    // The loops over the house run to kBricks and index the saved styles with the same number, so
    // the authored list has to match it.
    CheckCount(faults, "listBricks", kBricks, "saved brick", listBricks.size(), "brick");
    // The top rows draw their styles from the first few.
    if (sources && int(sources->ice_Cream.size()) < kRandomStyles) {
        // With only two styles, for example, a drawn style 2 would be refused by SetStyle and
        // RandomBricks would leave that brick unshown.
        faults.Report("sources", fmt::format("the top rows draw from {} brick styles but there are {}", kRandomStyles,
                                             sources->ice_Cream.size()));
    }
}

// Tweens started by the Show methods work on these transforms and could otherwise run on after the
// house is gone.
void Lv3_IceHouse::OnDestroy() {
    for (engine::Image* image : {doorImage.Get(), statueImage.Get(), chairImage.Get()})
        if (image) KillTweensOf(image->GetTransform());
}

// The order matters: everything is switched off first, then the default picture on, or it would be
// hidden again.
void Lv3_IceHouse::SetDefault() {
    DeactiveAll();
    SetActive(defaultObj.Get(), true);
}

void Lv3_IceHouse::SetNormal() { DeactiveAll(); }

void Lv3_IceHouse::SetObject() {
    const UserData::Level3* saved = Record();
    // A level that was begun but not finished may already have styles in the record; without
    // isPlayed they are not used.
    if (!saved || !saved->isPlayed || !sources) {
        SetDefault();
        return;
    }
    DeactiveAll();
    SetupBricks();
    // As the level left it: every brick with the style it showed, the creams pressed flat under the
    // bricks laid on them (the top brick has none), the shadows in.
    for (int i = 0; i < kBricks; ++i) {
        SetNormalBrick(i, saved->brickType[size_t(i)]);
        Lv3_Brick* brick = Brick(i);
        if (!brick || i == kBricks - 1) continue;
        brick->SetCreamSprite(sources->creamLastFrame);
        brick->ShowCream1();
    }
    if (shadow) {
        SetActive(shadow->GetGameObject(), true);
        // SetAutoBrick fades this image in from alpha 0; here full opacity is set outright because
        // no fade runs.
        shadow->SetColor({1, 1, 1, 1});
    }
    ShowSnow(false);
    ShowDoor(saved->doorType, false);
    ShowStatue(saved->statueType, false);
    // Must follow ShowStatue, which switches the shadow off and brings it back only at the end of
    // its animation. Without animation nothing else would turn it on.
    if (statueShadow) SetActive(statueShadow->GetGameObject(), true);
    SetActive(waterHole.Get(), true);
    ShowChair(saved->chairType, false);
}

void Lv3_IceHouse::SetupBricks() {
    if (brickTrans) brickTrans->GetGameObject()->SetActive(true);
    for (const auto& brick : listBricks)
        if (brick) brick->Setup();
}

// Gives null both for an order outside the list and for an empty entry, so callers have one test
// to make.
Lv3_Brick* Lv3_IceHouse::Brick(int order) const {
    return order >= 0 && order < int(listBricks.size()) ? listBricks[size_t(order)].Get() : nullptr;
}

// A refused style leaves the brick as it was: ShowNormal runs only after the picture has been set.
void Lv3_IceHouse::SetNormalBrick(int order, int spType) {
    Lv3_Brick* brick = Brick(order);
    if (!brick || !sources || !SetStyle(brick->image.Get(), sources->ice_Cream, spType)) return;
    brick->ShowNormal();
}

// Differs from SetNormalBrick in its last step, which shows the brick raised on cream.
// Lv3_Session0 uses it for bricks 4 to 6.
void Lv3_IceHouse::SetBrickLayer1(int order, int spType) {
    Lv3_Brick* brick = Brick(order);
    if (!brick || !sources || !SetStyle(brick->image.Get(), sources->ice_Cream, spType)) return;
    brick->ShowAboveCream();
}

void Lv3_IceHouse::SetCream(int order) {
    Lv3_Brick* brick = Brick(order);
    if (!brick || !sources) return;
    // The last throwing frame is the one the trowel's animation ends on, so the cream on the brick
    // takes over from it.
    brick->SetCreamSprite(LastOf(sources->creamThrowAnim));
    brick->ShowCream0();
}

// Timeline with kAutoStep at 0.5: creams of bricks 4 to 6 at once, bricks 7 and 8 at 0.5 s, their
// creams at 1 s, brick 9 at 1.5 s. Ranges are half open, so kSecondRowEnd to kBricks - 1 means 7
// and 8.
void Lv3_IceHouse::SetAutoBrick(std::function<void()> onComplete) {
    using Zav::Common::DelayCallMaster;
    FadeInCreams(kFirstRow, kSecondRowEnd);
    StartRoutine(DelayCallMaster::WaitAndDoIE(kAutoStep, [this] { RandomBricks(kSecondRowEnd, kBricks - 1); }));
    StartRoutine(DelayCallMaster::WaitAndDoIE(2 * kAutoStep, [this] { FadeInCreams(kSecondRowEnd, kBricks - 1); }));
    StartRoutine(DelayCallMaster::WaitAndDoIE(3 * kAutoStep, [this, onComplete = std::move(onComplete)] {
        RandomBricks(kBricks - 1, kBricks);
        if (shadow) {
            SetActive(shadow->GetGameObject(), true);
            TweenManager::TweenChangeAlphaImage(shadow.Get(), 0, 1, kFadeTime);
        }
        // Called at 1.5 s, when the last brick and the shadow have only begun to fade in.
        if (onComplete) onComplete();
    }));
}

void Lv3_IceHouse::FadeInCreams(int from, int to) {
    for (int i = from; i < to; ++i) {
        Lv3_Brick* brick = Brick(i);
        if (!brick || !sources) continue;
        brick->SetCreamSprite(sources->creamLastFrame);
        brick->FadeInCream();
    }
}

void Lv3_IceHouse::RandomBricks(int from, int to) {
    UserData::Level3* record = Record();
    for (int i = from; i < to; ++i) {
        Lv3_Brick* brick = Brick(i);
        if (!brick || !sources) continue;
        // The style is recorded before SetStyle is tried, so the record holds the draw even if its
        // picture is refused.
        int style = engine::Random::Range(0, kRandomStyles);
        // Kept, so that the menu shows the bricks the child saw.
        if (record) record->brickType[size_t(i)] = style;
        if (!SetStyle(brick->image.Get(), sources->ice_Cream, style)) continue;
        brick->ShowNormal();
        brick->FadeInRandomBrick();
    }
}

void Lv3_IceHouse::ShowSnow(bool isAnim) {
    SetActive(snowImage.Get(), true);
    if (isAnim && snowImage) TweenManager::AnimShowObject(snowImage->GetTransform());
}

void Lv3_IceHouse::ShowDoor(int order, bool isAnim) {
    if (!sources || !SetStyle(doorImage.Get(), sources->doorImage, order)) return;
    // Reached only after SetStyle has succeeded, so the image is not null, as Flourish requires.
    if (isAnim) Flourish(doorImage.Get());
}

void Lv3_IceHouse::ShowStatue(int order, bool isAnim) {
    if (!sources || !statueImage) return;
    SetActive(statueObj.Get(), true);
    if (!SetStyle(statueImage.Get(), sources->statueImage, order)) return;
    engine::Image* shade = statueShadow.Get();
    // Hidden while the statue pops up, also when another statue was shown before; the callback
    // below fades it in over kFadeTime.
    if (shade) SetActive(shade->GetGameObject(), false);
    if (!isAnim) return;
    // The shadow is captured as a Ref and tested again, because the callback runs later, when the
    // image may no longer exist.
    TweenManager::AnimShowObject(statueImage->GetTransform(), [shade = engine::Ref<engine::Image>(shade)] {
        if (!shade) return;
        shade->GetGameObject()->SetActive(true);
        TweenManager::TweenChangeAlphaImage(shade.Get(), 0, 1, kFadeTime);
    });
}

void Lv3_IceHouse::ShowChair(int order, bool isAnim) {
    if (!sources || !SetStyle(chairImage.Get(), sources->chairImage, order)) return;
    if (isAnim) Flourish(chairImage.Get());
}

// True only if the picture was set. With three sprites, orders 0 to 2 pass, while -1 and 3 log a
// warning and leave the image untouched, neither activated nor changed.
bool Lv3_IceHouse::SetStyle(engine::Image* image, const Lv3_SourcesSO::Sprites& sprites, int order) {
    if (!image) return false;
    if (order < 0 || order >= int(sprites.size())) {
        engine::Log::Warning("Lv3_IceHouse: no picture {} for '{}'", order, image->GetGameObject()->Name());
        return false;
    }
    image->GetGameObject()->SetActive(true);
    image->SetSprite(sprites[size_t(order)]);
    return true;
}

void Lv3_IceHouse::Flourish(engine::Image* image) {
    // A quick second choice arrives while the first animation still runs; that one is ended so the
    // two do not pull at the same transform.
    KillTweensOf(image->GetTransform());
    TweenManager::AnimShowObject(image->GetTransform());
    // starPar is shared by door and chair, so a new flourish removes the previous stars, whichever
    // image they were on.
    ParticleSystemCallMaster::RemoveParticle(starPar);
    starPar = ParticleSystemCallMaster::PlayParticle(image->GetTransform(), "Big star bling", {0.5f, 0.5f}, {0, 0});
}

}  // namespace Level3
