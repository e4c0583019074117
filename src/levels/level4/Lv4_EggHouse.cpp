/*
 * Draws the egg house in its states: the unbuilt place, the saved house, and the house as play
 * builds it up. Sessions call the setters one by one as the player makes choices, while SetObject
 * replays the same setters from the save record without effects. Pictures are looked up by choice
 * number in the shared sources, and a number without a picture changes nothing. Stickers come from
 * a pool created at the first sticker and emptied before a saved house is shown again.
 */
#include "src/levels/level4/Lv4_EggHouse.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/gameplay/AuthoredCounts.h"
#include "engine/tween/Tweens.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"

namespace Level4 {

namespace {

using Sprites = Lv4_SourcesSO::Sprites;

// The shadow of the bare egg, at its full strength.
constexpr float kBodyShadowAlpha = 0.56f;
constexpr float kBodyShadowFadeSeconds = 0.5f;
// Seconds between two rungs popping in.
constexpr float kRungDelay = 0.25f;

// Returns a pointer into the list of the sources, so it must not be kept after that list changes.
// Null means the index is out of range or there are no sources; with five pictures, 0 to 4 pass
// while -1 and 5 are logged. An entry that is itself empty still gives a non-null result.
const std::shared_ptr<engine::Sprite>* SpriteAt(const std::shared_ptr<Lv4_SourcesSO>& sources,
                                                Sprites Lv4_SourcesSO::*list, int index, const char* what) {
    if (sources && index >= 0 && index < int((*sources.*list).size())) return &(*sources.*list)[size_t(index)];
    engine::Log::Warning("Lv4_EggHouse: no {} picture {}", what, index);
    return nullptr;
}

// Turns a bad index into null, so callers need one test for both a list that is too short and an
// unset reference.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[size_t(index)].Get() : nullptr;
}

// Tweens are matched by their target, so this stops whatever tween runs on that object, not just
// the pops started here.
void KillTweensOf(const engine::Object* target) {
    if (engine::Tweens* tweens = engine::Tweens::Current(); tweens && target) tweens->Kill(target);
}

void Show(engine::Component* component, bool active = true) {
    if (component) component->GetGameObject()->SetActive(active);
}

// The component must not be null; SetupDoor and SetBottom test it first. The old tweens are
// stopped before the new pop, so a quick second drop does not leave two animations working on one
// transform.
void Pop(engine::Component* component, const char* particle) {
    KillTweensOf(component->GetTransform());
    TweenManager::AnimShowObject(component->GetTransform());
    if (particle) ParticleSystemCallMaster::PlayParticle(component->GetTransform(), particle);
}

}  // namespace

void Lv4_EggHouse::Ladder::Reflect(engine::Reflector& r) { r.Field("trans", trans); }

void Lv4_EggHouse::Reflect(engine::Reflector& r) {
    r.Field("defaultObj", defaultObj);
    r.Field("normalObj", normalObj);
    r.Field("shadow0Image", shadow0Image);
    r.Field("shadow1Image", shadow1Image);
    r.Field("paintImage", paintImage);
    r.Field("stickerTrans", stickerTrans);
    r.Field("doorsObj", doorsObj);
    r.Field("doorsImage", doorsImage);
    r.Field("ladder", ladder);
    r.Field("bottomImage", bottomImage);
    r.Field("stickerPrefab", stickerPrefab);
    r.Field("sources", sources);
}

// The drawing code skips missing entries silently, so a wrong count would show up merely as a
// missing door, rung or layer; the check here makes it a reported fault.
void Lv4_EggHouse::Validate(engine::AssetFaults& faults) const {
    CheckCount(faults, "doorsImage", 3, "door", doorsImage.size(), "door image");
    CheckCount(faults, "ladder", 3, "door", ladder.size(), "ladder");
    for (const Ladder& rungs : ladder) CheckCount(faults, "ladder.trans", 3, "rung", rungs.trans.size(), "rung");
    CheckCount(faults, "bottomImage", 2, "bottom layer", bottomImage.size(), "image");
}

// A rung's pop can still be waiting for its delay when the house goes, so the tweens are stopped
// by target here, whether or not they have started.
void Lv4_EggHouse::OnDestroy() {
    for (const auto& door : doorsImage)
        if (door) KillTweensOf(door->GetTransform());
    for (const Ladder& rungs : ladder)
        for (const auto& rung : rungs.trans)
            if (rung) KillTweensOf(rung.Get());
    for (const auto& layer : bottomImage)
        if (layer) KillTweensOf(layer->GetTransform());
    if (shadow0Image) KillTweensOf(shadow0Image->GetTransform());
}

void Lv4_EggHouse::SetDefault() {
    DeactiveAll();
    if (defaultObj) defaultObj->SetActive(true);
}

void Lv4_EggHouse::SetNormal() { DeactiveAll(); }

// Stickers are cleared before the played test, so they go in the unbuilt case too. The saved parts
// are put back with the setters that play uses, with their animation off, and the egg stands on
// its bottom, so it gets that shadow from the start.
void Lv4_EggHouse::SetObject() {
    LocalDataManager* data = LocalDataManager::Instance();
    ClearStickers();
    if (!data || !data->userData.level4.isPlayed) {
        SetDefault();
        return;
    }
    const UserData::Level4& saved = data->userData.level4;
    DeactiveAll();
    if (normalObj) normalObj->SetActive(true);
    ShowShadow();
    ShowPaintedEggImage(saved.bodyColor);
    // Saved order is placing order, and NewSticker puts each one last among its siblings, so
    // overlaps come back as the player left them.
    for (const UserData::ObjectPos2& sticker : saved.listStickers)
        SetLocalSticker(sticker.id, {sticker.posX, sticker.posY});
    for (int door = 0; door < int(saved.doorType.size()); ++door) {
        SetupDoor(door, saved.doorType[size_t(door)], false);
        SetLadder(door, false);
    }
    SetBottom(saved.bottomType, false);
}

// Swaps the two shadows: the one for the standing egg goes off, and the one for the bare egg fades
// from 0 to 0.56 in half a second.
void Lv4_EggHouse::ShowBody() {
    if (normalObj) normalObj->SetActive(true);
    Show(shadow1Image.Get(), false);
    if (!shadow0Image) return;
    Show(shadow0Image.Get());
    TweenManager::TweenChangeAlphaImage(shadow0Image.Get(), 0, kBodyShadowAlpha, kBodyShadowFadeSeconds);
}

void Lv4_EggHouse::ShowShadow() {
    Show(shadow0Image.Get(), false);
    Show(shadow1Image.Get());
}

void Lv4_EggHouse::ShowPaintedEggImage(int order) {
    const auto* sprite = SpriteAt(sources, &Lv4_SourcesSO::eggSprite, order, "egg");
    if (!sprite || !paintImage) return;
    Show(paintImage.Get());
    paintImage->SetSprite(*sprite);
}

// The world position is set first, then read back as a local one; that is the form SetLocalSticker
// takes when the house is restored. A failed sticker gives {0, 0}, which is also a valid position,
// so the result alone does not tell the two apart.
glm::vec2 Lv4_EggHouse::SetSticker(int order, glm::vec3 pos) {
    Show(stickerTrans.Get());
    engine::GameObject* sticker = NewSticker(order);
    if (!sticker) return {0, 0};
    sticker->GetTransform()->SetPosition(pos);
    ParticleSystemCallMaster::PlayParticle(sticker->GetTransform(), "Big star up");
    return glm::vec2(sticker->GetTransform()->LocalPosition());
}

void Lv4_EggHouse::SetLocalSticker(int order, glm::vec2 pos) {
    if (engine::GameObject* sticker = NewSticker(order)) sticker->GetTransform()->SetLocalPosition({pos.x, pos.y, 0});
}

// The picture is looked up before the pool is touched, so a bad id takes no object. A pooled
// object may have served before, which is why its place among the siblings, its active state and
// its picture are set each time; the position is left to the caller.
engine::GameObject* Lv4_EggHouse::NewSticker(int order) {
    const auto* sprite = SpriteAt(sources, &Lv4_SourcesSO::stickerSprite, order, "sticker");
    if (!sprite || !stickerTrans || !stickerPrefab) return nullptr;
    if (!stickerPool_) {
        stickerPool_ = std::make_unique<ObjectPool>(stickerPrefab, stickerTrans.Get());
        stickerPool_->OnObjRemoved = [](engine::GameObject* obj) { obj->SetActive(false); };
    }
    engine::GameObject* sticker = stickerPool_->GetObjInPool();
    if (!sticker) return nullptr;
    // Placed last, so a new sticker lies over the earlier ones.
    sticker->GetTransform()->SetAsLastSibling();
    sticker->SetActive(true);
    if (auto* image = sticker->GetComponent<engine::Image>()) image->SetSprite(*sprite);
    return sticker;
}

void Lv4_EggHouse::ClearStickers() {
    if (stickerPool_) stickerPool_->RemoveAllCurrentObj();
}

// This is the pool's own list, not a copy, so it changes as stickers are added or cleared. The
// static empty list stands in until the first sticker creates the pool.
const std::vector<engine::Ref<engine::GameObject>>& Lv4_EggHouse::Stickers() const {
    static const std::vector<engine::Ref<engine::GameObject>> none;
    return stickerPool_ ? stickerPool_->listCurrent : none;
}

void Lv4_EggHouse::SetupDoor(int doorOrder, int styleOrder, bool isAnim) {
    engine::Image* door = At(doorsImage, doorOrder);
    const auto* sprite = SpriteAt(sources, &Lv4_SourcesSO::doorSprite, styleOrder, "door");
    if (!door || !sprite) return;
    if (doorsObj) doorsObj->SetActive(true);
    Show(door);
    door->SetSprite(*sprite);
    if (isAnim) Pop(door, "Big star up");
}

// Without animation the rungs show at once. With it, rung i waits i times 0.25 seconds: three
// rungs start at 0, 0.25 and 0.5 seconds.
void Lv4_EggHouse::SetLadder(int doorOrder, bool isAnim) {
    if (doorOrder < 0 || doorOrder >= int(ladder.size())) return;
    const std::vector<engine::Ref<engine::RectTransform>>& rungs = ladder[size_t(doorOrder)].trans;
    for (size_t i = 0; i < rungs.size(); ++i) {
        engine::RectTransform* rung = rungs[i].Get();
        if (!rung) continue;
        if (!isAnim) {
            rung->GetGameObject()->SetActive(true);
            continue;
        }
        KillTweensOf(rung);
        // Each rung shows when its own pop starts, so they come one after the other.
        rung->SetLocalScale({0.1f, 0.1f, 1});
        // The callback holds a Ref instead of the raw pointer and tests it, because it runs later,
        // when the rung may be gone.
        TweenManager::AnimShowObject(rung)
            .SetDelay(kRungDelay * float(i))
            .OnStart([rung = engine::Ref<engine::RectTransform>(rung)] {
                if (rung) rung->GetGameObject()->SetActive(true);
            });
    }
}

// Both layers and both pictures are found before anything is changed, so a style missing from one
// of the two lists leaves the old bottom whole instead of mixing two styles.
void Lv4_EggHouse::SetBottom(int order, bool isAnim) {
    engine::Image* behind = At(bottomImage, 0);
    engine::Image* front = At(bottomImage, 1);
    const auto* back = SpriteAt(sources, &Lv4_SourcesSO::bottomBehindSprite, order, "bottom");
    const auto* fore = SpriteAt(sources, &Lv4_SourcesSO::bottomFontSprite, order, "bottom");
    if (!behind || !front || !back || !fore) return;
    Show(behind);
    Show(front);
    behind->SetSprite(*back);
    front->SetSprite(*fore);
    if (!isAnim) return;
    // Both layers pop together to look like one object; the particle is played once, on the front
    // layer.
    Pop(behind, nullptr);
    Pop(front, nullptr);
    ParticleSystemCallMaster::PlayParticle(front->GetTransform(), "Big star bling");
}

}  // namespace Level4
