/*
 * Switches the watermelon home between its looks by showing and hiding authored children and
 * swapping furniture pictures. SetDefault, SetNormal and SetObject each clear everything first and
 * then build one look; the other setters add to what is already there. SetObject rebuilds the
 * finished home from the save record using those same setters without animation. The children are
 * picked by index, so their order in the template matters.
 */
#include "src/levels/level1/Lv1_Watermelon.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"

namespace Level1 {

namespace {

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

// Lets the setters pass unset references; a missing object is skipped.
void Show(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

engine::Transform* TransformOf(engine::GameObject* obj) { return obj ? obj->GetTransform() : nullptr; }

// Children 0 to last of half shown, the others hidden.
void ShowStagesUpTo(engine::GameObject* half, int last) {
    engine::Transform* stages = TransformOf(half);
    if (!stages) return;
    // With last = 1 and five children, 0 and 1 are shown and 2, 3 and 4 hidden, so a repeated or
    // earlier stage also comes out right.
    for (int i = 0; i < stages->ChildCount(); ++i) SetChildActive(stages, i, i <= last);
}

}  // namespace

void Lv1_Watermelon::Reflect(engine::Reflector& r) {
    r.Field("defaultObj", defaultObj);
    r.Field("normalObj", normalObj);
    r.Field("pieceObj", pieceObj);
    r.Field("piece0", piece0);
    r.Field("piece1", piece1);
    r.Field("woods", woods);
    r.Field("umbrellaImage", umbrellaImage);
    r.Field("chairImage", chairImage);
    r.Field("slideImage", slideImage);
    r.Field("ladder", ladder);
    r.Field("sources", sources);
}

void Lv1_Watermelon::Validate(engine::AssetFaults& faults) const {
    const engine::Transform* left = TransformOf(piece0.Get());
    const engine::Transform* right = TransformOf(piece1.Get());
    if (!left || left->ChildCount() < kLeftStages)
        faults.Report("piece0", "the left half needs " + std::to_string(kLeftStages) + " stage children");
    if (!right || right->ChildCount() < kRightStages)
        faults.Report("piece1", "the right half needs " + std::to_string(kRightStages) + " stage children");
    // The extra child is the base, which sits in front of the four parts.
    CheckChildCount(faults, "woods", kWoodParts + 1, "wood", woods.Get());
}

void Lv1_Watermelon::SetDefault() {
    DeactiveAll();
    Show(defaultObj.Get(), true);
}

void Lv1_Watermelon::SetNormal() {
    DeactiveAll();
    Show(normalObj.Get(), true);
}

// Without save data, or before the level has been played, this falls back to the default look.
void Lv1_Watermelon::SetObject() {
    LocalDataManager* data = LocalDataManager::Instance();
    if (!data || !data->userData.level1.isPlayed) {
        SetDefault();
        return;
    }
    const UserData::Level1& saved = data->userData.level1;
    DeactiveAll();
    ShowCutWatermelon();
    // ShowCutWatermelon has just hidden all stages of both halves; turning them all on gives the
    // fully scooped state.
    ActivateChildren(TransformOf(piece0.Get()));
    ActivateChildren(TransformOf(piece1.Get()));
    // The base must come before the parts, because SetDefaultWood hides every child of woods.
    SetDefaultWood(false);
    for (int k = 0; k < kWoodParts; ++k) SetElementWood(k, false);
    SetUmbrella(saved.umbrellaType, false, nullptr);
    SetChair(saved.chairType, false, nullptr);
    SetSlide(saved.slideType, false, nullptr);
    SetLadder(false);
}

void Lv1_Watermelon::HideNormalObj() { Show(normalObj.Get(), false); }

void Lv1_Watermelon::ShowCutWatermelon() {
    Show(pieceObj.Get(), true);
    Show(piece0.Get(), true);
    Show(piece1.Get(), true);
    // The halves themselves stay active while their stage children are hidden, which is the state
    // before the first scoop.
    DeactivateChildren(TransformOf(piece0.Get()));
    DeactivateChildren(TransformOf(piece1.Get()));
}

// Maps a scoop to a half and a stage: turns 0 to 3 are stages 0 to 3 of piece0, turns 4 and 5 are
// stages 0 and 1 of piece1. Turn 4 leaves piece0 as it is.
void Lv1_Watermelon::ShowCut(int turn) {
    if (turn < 0 || turn >= kScoops) {
        engine::Log::Warning("Lv1_Watermelon: no scooped stage for scoop {}", turn);
        return;
    }
    if (turn < 4) {
        ShowStagesUpTo(piece0.Get(), turn);
        // The last scoop of the left half also brings its shine.
        if (turn == 3) SetChildActive(TransformOf(piece0.Get()), 4, true);
        return;
    }
    ShowStagesUpTo(piece1.Get(), turn - 4);
    // Child 2 is the last of the right half and is turned on after the stages, since
    // ShowStagesUpTo with last = 1 has just hidden it.
    if (turn == 5) SetChildActive(TransformOf(piece1.Get()), 2, true);
}

void Lv1_Watermelon::SetDefaultWood(bool isAnim) {
    engine::Transform* parts = woods.Get();
    if (!parts || parts->ChildCount() == 0) return;
    // The parent is activated too; its children could not be seen under an inactive one.
    parts->GetGameObject()->SetActive(true);
    DeactivateChildren(parts);
    SetChildActive(parts, 0, true);
    if (isAnim) TweenManager::ScaleBlinkEffect(parts->GetChild(0), nullptr, 1.2f);
}

void Lv1_Watermelon::SetElementWood(int order, bool isAnim) {
    engine::Transform* parts = woods.Get();
    // Part k is child k + 1, after the base. With five children, order 3 reaches child 4 and order
    // 4 is refused.
    if (!parts || order < 0 || order + 1 >= parts->ChildCount()) {
        engine::Log::Warning("Lv1_Watermelon: no wooden part {}", order);
        return;
    }
    engine::Transform* part = parts->GetChild(order + 1);
    part->GetGameObject()->SetActive(true);
    if (!isAnim) return;
    Sparkle(part);
    TweenManager::ScaleBlinkEffect(part, nullptr, 1.2f);
}

void Lv1_Watermelon::SetUmbrella(int order, bool isAnim, std::function<void()> onComplete) {
    if (sources) SetFurniture(umbrellaImage.Get(), sources->umbrellaSprites, order, isAnim, std::move(onComplete));
}

void Lv1_Watermelon::SetChair(int order, bool isAnim, std::function<void()> onComplete) {
    if (sources) SetFurniture(chairImage.Get(), sources->chairSprites, order, isAnim, std::move(onComplete));
}

void Lv1_Watermelon::SetSlide(int order, bool isAnim, std::function<void()> onComplete) {
    if (sources) SetFurniture(slideImage.Get(), sources->slideSprites, order, isAnim, std::move(onComplete));
}

// Shared by the umbrella, the chair and the slide, which differ only in image and picture list.
// The negative test comes before the cast to size_t, where -1 would become a huge index.
void Lv1_Watermelon::SetFurniture(engine::Image* image, const SpriteList& sprites, int order, bool isAnim,
                                  std::function<void()> onComplete) {
    if (!image) return;
    // A style number the pictures do not cover (an old or edited save) keeps the picture authored.
    if (order < 0 || order >= int(sprites.size())) {
        engine::Log::Warning("Lv1_Watermelon: no furniture picture {}", order);
        return;
    }
    image->GetGameObject()->SetActive(true);
    image->SetSprite(sprites[size_t(order)]);
    // A home rebuilt from the save stops here, with the picture in place and no effect played.
    if (!isAnim) return;
    TweenManager::AnimShowObject(image->GetTransform(), std::move(onComplete));
    Sparkle(image->GetTransform());
}

// The ladder has no styles, so it is only switched on, with the pop-in and the stars when
// animated.
void Lv1_Watermelon::SetLadder(bool isAnim) {
    if (!ladder) return;
    ladder->SetActive(true);
    if (!isAnim) return;
    TweenManager::AnimShowObject(ladder->GetTransform());
    Sparkle(ladder->GetTransform());
}

void Lv1_Watermelon::Sparkle(engine::Transform* on) { ParticleSystemCallMaster::PlayParticle(on, "Big star up"); }

}  // namespace Level1
