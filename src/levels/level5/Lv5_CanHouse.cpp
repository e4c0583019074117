/*
 * Shows the state of the can house by switching on parts and giving them the picture of a chosen
 * style. SetObject rebuilds the saved house in one go, without animation, while the sessions can
 * call the same Setup methods with isAnim set to have a part pop in. Those for the windows, the
 * door, the head, the fin and the tail go through ShowPicture first, and stop there if it finds no
 * picture. Hinges are handled apart from the pictures, since they follow the style but their bolts
 * follow isBoltOn.
 */
#include "src/levels/level5/Lv5_CanHouse.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/tween/Tweens.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"

namespace Level5 {

void Lv5_CanHouse::Reflect(engine::Reflector& r) {
    r.Field("defaultObj", defaultObj);
    r.Field("normalObj", normalObj);
    r.Field("paintImage", paintImage);
    r.Field("windowImage", windowImage);
    r.Field("windowHinge1GO", windowHinge1GO);
    r.Field("windowHinge2GO", windowHinge2GO);
    r.Field("doorImage", doorImage);
    r.Field("doorHingeGO", doorHingeGO);
    r.Field("headImage", headImage);
    r.Field("finImage", finImage);
    r.Field("tailImage", tailImage);
    r.Field("sources", sources);
}

void Lv5_CanHouse::Validate(engine::AssetFaults& faults) const {
    CheckCount(faults, "windowImage", kWindows, "window", windowImage.size(), "image");
    CheckCount(faults, "windowHinge1GO", kStyles, "window style", windowHinge1GO.size(), "hinge");
    CheckCount(faults, "windowHinge2GO", kStyles, "window style", windowHinge2GO.size(), "hinge");
    CheckCount(faults, "doorHingeGO", kStyles, "door style", doorHingeGO.size(), "hinge");
    // ShowHinge switches children 0 and 1 of a hinge, so two are required; empty references are
    // passed over here.
    for (const auto* hinges : {&windowHinge1GO, &windowHinge2GO, &doorHingeGO})
        for (const auto& hinge : *hinges)
            if (hinge) CheckChildCount(faults, "hinge", 2, "bolt", hinge->GetTransform());
}

// Stops the tweens on the parts that PopIn animates. A window's completion callback refers to a
// hinge list inside this object, so its pop-in must not outlive the house. The paint image is
// absent because it is never popped in.
void Lv5_CanHouse::OnDestroy() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (!tweens) return;
    for (const auto& window : windowImage)
        if (window) tweens->Kill(window->GetTransform());
    for (engine::Image* part : {doorImage.Get(), headImage.Get(), finImage.Get(), tailImage.Get()})
        if (part) tweens->Kill(part->GetTransform());
}

void Lv5_CanHouse::SetDefault() {
    DeactiveAll();
    if (defaultObj) defaultObj->SetActive(true);
}

void Lv5_CanHouse::SetNormal() {
    DeactiveAll();
    if (normalObj) normalObj->SetActive(true);
}

void Lv5_CanHouse::SetObject() {
    LocalDataManager* data = LocalDataManager::Instance();
    // A missing save manager counts as not played yet.
    if (!data || !data->userData.level5.isPlayed) {
        SetDefault();
        return;
    }
    const UserData::Level5& saved = data->userData.level5;
    SetNormal();
    SetupHouseColor(saved.bodyColor);
    // doorWindowType follows the order of play, not the kind of part: entry 0 is the first window,
    // 1 the door and 2 the second window.
    SetupWindow(0, saved.doorWindowType[0], false, true);
    SetupDoor(saved.doorWindowType[1], false, true);
    SetupWindow(1, saved.doorWindowType[2], false, true);
    SetupHead(saved.headType, false);
    SetupFin(saved.finType, false);
    SetupTail(saved.tailType, false);
}

void Lv5_CanHouse::SetupHouseColor(int houseColorID) {
    ShowPicture(paintImage.Get(), &Lv5_SourcesSO::wallColorSprite, houseColorID, "can colour");
}

void Lv5_CanHouse::SetupWindow(int doorOrder, int styleOrder, bool isAnim, bool isBoltOn) {
    if (doorOrder < 0 || doorOrder >= int(windowImage.size())) return;
    engine::Image* window = windowImage[size_t(doorOrder)].Get();
    if (!ShowPicture(window, &Lv5_SourcesSO::windowSprite, styleOrder, "window")) return;
    // This refers to the member itself and is no copy: the callback below captures it by reference
    // and runs after this method has returned.
    const auto& hinges = doorOrder == 0 ? windowHinge1GO : windowHinge2GO;
    // Index -1 matches no hinge, so the whole row is hidden and a hinge from an earlier style does
    // not linger during the pop-in.
    ShowHinge(hinges, -1, false);
    if (!isAnim) {
        ShowHinge(hinges, styleOrder, isBoltOn);
        return;
    }
    // The hinge comes once the window has popped in, so it is never seen on an empty opening.
    PopIn(*window).OnComplete([&hinges, styleOrder, isBoltOn] { ShowHinge(hinges, styleOrder, isBoltOn); });
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayPopUp();
}

void Lv5_CanHouse::SetupDoor(int styleOrder, bool isAnim, bool isBoltOn) {
    if (!ShowPicture(doorImage.Get(), &Lv5_SourcesSO::doorSprite, styleOrder, "door")) return;
    // Unlike a window's, the door's hinge is set at once, even when the door is about to pop in.
    ShowHinge(doorHingeGO, styleOrder, isBoltOn);
    if (!isAnim) return;
    PopIn(*doorImage);
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayPopUp();
}

void Lv5_CanHouse::SetupHead(int styleOrder, bool isAnim) {
    SetupFinish(headImage.Get(), &Lv5_SourcesSO::headSprite, styleOrder, isAnim, "head");
}

void Lv5_CanHouse::SetupFin(int styleOrder, bool isAnim) {
    SetupFinish(finImage.Get(), &Lv5_SourcesSO::finSprite, styleOrder, isAnim, "fin");
}

void Lv5_CanHouse::SetupTail(int styleOrder, bool isAnim) {
    SetupFinish(tailImage.Get(), &Lv5_SourcesSO::tailSprite, styleOrder, isAnim, "tail");
}

void Lv5_CanHouse::SetupFinish(engine::Image* image, Lv5_SourcesSO::Sprites Lv5_SourcesSO::*list, int styleOrder,
                               bool isAnim, const char* what) {
    // The picture is set even without animation; isAnim decides just the pop-in and the sound.
    if (!ShowPicture(image, list, styleOrder, what) || !isAnim) return;
    PopIn(*image);
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayTingSound();
}

bool Lv5_CanHouse::ShowPicture(engine::Image* image, Lv5_SourcesSO::Sprites Lv5_SourcesSO::*list, int styleOrder,
                               const char* what) {
    // The list is a pointer to member, so one method serves every kind of part: with
    // &Lv5_SourcesSO::finSprite this yields the finSprite of sources.
    const Lv5_SourcesSO::Sprites* pictures = sources ? &(*sources.*list) : nullptr;
    // With three pictures, styles 0 to 2 pass, while -1 and 3 are logged and leave the image as it
    // was.
    if (!image || !pictures || styleOrder < 0 || styleOrder >= int(pictures->size())) {
        engine::Log::Warning("Lv5_CanHouse: no {} picture {}", what, styleOrder);
        return false;
    }
    SetActive(image, true);
    image->SetSprite((*pictures)[size_t(styleOrder)]);
    return true;
}

engine::Tween Lv5_CanHouse::PopIn(engine::Image& image) {
    engine::Transform* trans = image.GetTransform();
    // A second style may be chosen while the first is still popping in; the old tween goes first,
    // so two do not run on one transform.
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->Kill(trans);
    ParticleSystemCallMaster::PlayParticle(trans, "Big star up");
    return TweenManager::AnimShowObject(trans);
}

void Lv5_CanHouse::ShowHinge(const std::vector<engine::Ref<engine::GameObject>>& hinges, int styleOrder,
                             bool isBoltOn) {
    // With three hinges and style 1, hinges 0 and 2 are hidden and hinge 1 shows, both its bolts
    // set to isBoltOn. Bolts of hidden hinges keep their state, as they are set again when their
    // hinge is shown.
    for (int i = 0; i < int(hinges.size()); ++i) {
        engine::GameObject* hinge = hinges[size_t(i)].Get();
        if (!hinge) continue;
        hinge->SetActive(i == styleOrder);
        if (i != styleOrder) continue;
        SetChildActive(hinge->GetTransform(), 0, isBoltOn);
        SetChildActive(hinge->GetTransform(), 1, isBoltOn);
    }
}

}  // namespace Level5
