/*
 * Shows the windmill from lists of sprites, either all at once from the saved numbers or part by
 * part as callers ask. Both ways use the same Show methods; the build from the save passes false
 * for isAnim, so nothing pops in. Style and colour numbers go through Pick, which turns one
 * outside its list into null. Animated sails, window, door and fences end in Flourish, which
 * shares one star effect among them, while a straw piece only pops in.
 */
#include "src/levels/level2/Lv2_Windmill.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/tween/Tweens.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/levels/level2/Lv2_Fence.h"
#include "src/levels/level2/Lv2_Propeller.h"
#include "src/levels/level2/Lv2_Show.h"

namespace Level2 {

void Lv2_Windmill::Reflect(engine::Reflector& r) {
    r.Field("defaultObj", defaultObj);
    r.Field("normalObj", normalObj);
    r.Field("bodyImage", bodyImage);
    r.Field("windowImage", windowImage);
    r.Field("doorImage", doorImage);
    r.Field("roofObj", roofObj);
    r.Field("frontRoof", frontRoof);
    r.Field("behindRoof", behindRoof);
    r.Field("propeller", propeller);
    r.Field("fenceObj", fenceObj);
    r.Field("fences", fences);
    r.Field("sources", sources);
}

// ShowFrontRoof skips a child that is not there and ShowFence a fence that is not there, both
// without a word, so wrong counts are reported here.
void Lv2_Windmill::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "frontRoof", kRoofPieces, "straw piece", frontRoof.Get());
    CheckCount(faults, "fences", kFences, "fence", fences.size(), "fence");
}

void Lv2_Windmill::OnDestroy() {
    // Flourish works on the transforms, so those are the targets to kill, not the images.
    for (engine::Image* image : {bodyImage.Get(), windowImage.Get(), doorImage.Get()})
        if (image) KillTweens(image->GetTransform());
    for (const engine::Ref<Lv2_Fence>& fence : fences)
        if (fence) KillTweens(fence->GetTransform());
    if (propeller) KillTweens(propeller->GetTransform());
}

void Lv2_Windmill::SetObject() {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data || !data->userData.level2.isPlayed) {
        SetDefault();
        return;
    }
    const UserData::Level2& saved = data->userData.level2;
    // SetNormal has to come first: it begins with DeactiveAll, and the parts are switched on after
    // it.
    SetNormal();
    ShowPaintedColor(saved.bodyColor);
    SetFullRoof();
    ShowPropeller(saved.propellerType, false);
    RotatePropeller();
    ShowWindow(saved.windowType, false);
    ShowDoor(saved.doorType, false);
    ShowFence(0, saved.fence0, false);
    ShowFence(1, saved.fence1, false);
}

void Lv2_Windmill::SetDefault() {
    DeactiveAll();
    SetActive(defaultObj.Get(), true);
}

void Lv2_Windmill::SetNormal() {
    DeactiveAll();
    SetActive(normalObj.Get(), true);
}

void Lv2_Windmill::StopAnim() {
    if (propeller) propeller->PlayRotate(false);
}

// The body is shown without the flourish during play too, since isAnim is fixed to false.
void Lv2_Windmill::ShowPaintedColor(int order) {
    if (sources) ShowStyle(bodyImage.Get(), sources->houseColor, order, "body colour", false);
}

// Switches frontRoof itself on and its children off, so that ShowFrontRoof has only a single child
// to activate for each piece.
void Lv2_Windmill::SetRoofDefault() {
    SetActive(roofObj.Get(), true);
    if (frontRoof) frontRoof->GetGameObject()->SetActive(true);
    SetActive(behindRoof.Get(), false);
    DeactivateChildren(frontRoof.Get());
}

int Lv2_Windmill::RoofChild(int order) {
    // Bottom pair first, then the middle and the top pair; the children are drawn top pair first, so
    // the lower straw overlaps the higher.
    static constexpr int kChild[kRoofPieces] = {4, 5, 2, 3, 0, 1};
    // Order 0 gives child 4 and order 5 gives child 1. An order outside 0 to 5 falls back to child
    // 0, which is also the child of order 4.
    return order >= 0 && order < kRoofPieces ? kChild[order] : 0;
}

void Lv2_Windmill::ShowFrontRoof(int order, bool isAnim) {
    int child = RoofChild(order);
    if (!frontRoof || child >= frontRoof->ChildCount()) return;
    engine::Transform* piece = frontRoof->GetChild(child);
    piece->GetGameObject()->SetActive(true);
    if (isAnim) TweenManager::AnimShowObject(piece);
}

void Lv2_Windmill::ShowBehindRoof() { SetActive(behindRoof.Get(), true); }

// SetRoofDefault hides the back roof and the straw, so it must run before the two calls that show
// them.
void Lv2_Windmill::SetFullRoof() {
    SetRoofDefault();
    ShowBehindRoof();
    ActivateChildren(frontRoof.Get());
}

void Lv2_Windmill::ShowPropeller(int order, bool isAnim) {
    if (!propeller || !sources) return;
    // A number outside the list gives null, and the sails then keep the picture they have, with no
    // flourish.
    std::shared_ptr<engine::Sprite> sprite = Pick(sources->propeller, order, "propeller");
    if (!sprite) return;
    propeller->Setup(sprite);
    if (isAnim) Flourish(propeller->GetTransform(), "Big star bling");
}

void Lv2_Windmill::RotatePropeller() {
    if (propeller) propeller->PlayRotate(true);
}

void Lv2_Windmill::ShowWindow(int order, bool isAnim) {
    if (sources) ShowStyle(windowImage.Get(), sources->window, order, "window", isAnim);
}

void Lv2_Windmill::ShowDoor(int order, bool isAnim) {
    if (sources) ShowStyle(doorImage.Get(), sources->door, order, "door", isAnim);
}

void Lv2_Windmill::ShowFence(int order, const std::array<int, 3>& data, bool isAnim) {
    if (order < 0 || order >= int(fences.size()) || !fences[size_t(order)] || !sources) return;
    std::vector<std::shared_ptr<engine::Sprite>> boards;
    // A bad style still adds an entry, a null, so that board i stays at index i: with three
    // sprites, styles {1, 9, 0} give sprite 1, null, sprite 0.
    for (int style : data) boards.push_back(Pick(sources->fenceSprites, style, "board"));
    SetActive(fenceObj.Get(), true);
    Lv2_Fence* fence = fences[size_t(order)].Get();
    fence->Show(boards);
    if (isAnim) Flourish(fence->GetTransform(), "Big star up");
}

// Earlier tweens are killed first so that two pop-ins do not pull at the same transform. The old
// star effect is removed before starPar is overwritten, because afterwards this class would have
// no handle to remove it by.
void Lv2_Windmill::Flourish(engine::Transform* element, const std::string& effect) {
    KillTweens(element);
    TweenManager::AnimShowObject(element);
    ParticleSystemCallMaster::RemoveParticle(starPar);
    starPar = ParticleSystemCallMaster::PlayParticle(element, effect, {0.5f, 0.5f}, {0, 0});
}

std::shared_ptr<engine::Sprite> Lv2_Windmill::Pick(const Lv2_SourcesSO::SpriteList& sprites, int order,
                                                   const char* what) {
    // The list's size itself is already out of range: three sprites accept 0 to 2.
    if (order >= 0 && order < int(sprites.size())) return sprites[size_t(order)];
    engine::Log::Warning("Lv2_Windmill: no {} picture {}; it is left as it was", what, order);
    return nullptr;
}

void Lv2_Windmill::ShowStyle(engine::Image* image, const Lv2_SourcesSO::SpriteList& sprites, int order,
                             const char* what, bool isAnim) {
    // Without an image Pick is not called, so no warning about a picture is logged for it.
    std::shared_ptr<engine::Sprite> sprite = image ? Pick(sprites, order, what) : nullptr;
    if (!sprite) return;
    image->GetGameObject()->SetActive(true);
    image->SetSprite(sprite);
    if (isAnim) Flourish(image->GetTransform(), "Big star bling");
}

}  // namespace Level2
