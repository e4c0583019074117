/*
 * Turns picture numbers and slot numbers into the visible house. The setters check the number
 * against a picture list in sources; the decoration setters then find the slot, send back what it
 * held, take an object from a pool and hand it the picture. SetObject replays the save record
 * through these same setters with isAnim false, so a restored house and one being built follow one
 * path. The three pools share availableObjTrans, and door and window share starPar.
 */
#include "src/levels/level0/Lv0_House.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflector.h"
#include "src/common/TweenManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/levels/level0/DecorEffects.h"
#include "src/levels/level0/Lv0_DecorLight.h"
#include "src/levels/level0/Lv0_Flower.h"
#include "src/levels/level0/Lv0_Mushroom.h"

namespace Level0 {

namespace {

using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

// The picture for a choice number; a number the list does not cover is logged and gives false.
bool HasSprite(const SpriteList& sprites, int index, const char* listName) {
    // The index is tested while still signed, so -1 fails here and never reaches the callers' cast
    // to size_t. With four pictures, 0 to 3 pass and 4 fails.
    if (index >= 0 && index < static_cast<int>(sprites.size())) return true;
    engine::Log::Warning("Lv0_House: no {} picture {}", listName, index);
    return false;
}

template <class Decoration>
void KillDecorationTweens(engine::GameObject* obj) {
    // A null object, or one without this component, is passed over quietly; the pool callback in
    // TakeInto relies on that.
    if (Decoration* decoration = obj ? obj->GetComponent<Decoration>() : nullptr) decoration->KillTween();
}

template <class Decoration>
Decoration* DecorationOf(engine::GameObject* obj) {
    return obj ? obj->GetComponent<Decoration>() : nullptr;
}

}  // namespace

void Lv0_House::Reflect(engine::Reflector& r) {
    r.Field("defaultObj", defaultObj);
    r.Field("houseImage", houseImage);
    r.Field("doorImage", doorImage);
    r.Field("windowImage", windowImage);
    r.Field("treeArea", treeArea);
    r.Field("decorsArea", decorsArea);
    r.Field("availableObjTrans", availableObjTrans);
    r.Field("sources", sources);
}

// Tweens run on the transforms of these pictures, so they are ended before the pictures can go
// away. Decorations end their own.
void Lv0_House::OnDestroy() {
    if (houseImage) KillTweensOf(houseImage->GetTransform());
    if (doorImage) KillTweensOf(doorImage->GetTransform());
    if (windowImage) KillTweensOf(windowImage->GetTransform());
}

void Lv0_House::SetDefault() {
    DeactiveAll();
    if (defaultObj) defaultObj->SetActive(true);
}

void Lv0_House::SetNormal() {
    DeactiveAll();
    if (houseImage) houseImage->SetActive(true);
}

void Lv0_House::SetObject() {
    LocalDataManager* data = LocalDataManager::Instance();
    // Without a data manager the level counts as not played, and no style or slot is read from the
    // record.
    if (!data || !data->userData.level0.isPlayed) {
        SetDefault();
        return;
    }
    const UserData::Level0& saved = data->userData.level0;
    // Comes before the styles, because it begins by deactivating and SetupStyle then turns the
    // door and window pictures back on.
    SetNormal();
    SetupDoorStyle(saved.doorStyle, false);
    SetupWindowStyle(saved.windowStyle, false);
    // In play order: the mushrooms are planted after the flowers, so a slot listed in both shows its
    // mushroom, as it did when the child built the garden.
    for (const UserData::ObjectPos& entry : saved.flowers) SetFlower(entry.id, entry.posOrder, false);
    for (const UserData::ObjectPos& entry : saved.mushrooms) SetMushroom(entry.id, entry.posOrder, false);
    for (const UserData::ObjectPos& entry : saved.lights) SetDecorLight(entry.id, entry.posOrder, false);
}

void Lv0_House::StopAnim() {
    // The pool is null until the first lamp is placed, so there is nothing to stop before that.
    if (!decorPool) return;
    for (const engine::Ref<engine::GameObject>& light : decorPool->listCurrent)
        KillDecorationTweens<Lv0_DecorLight>(light.Get());
}

void Lv0_House::SetupDoorStyle(int order, bool isAnim) {
    if (sources) SetupStyle(doorImage.Get(), sources->doorSprites, order, isAnim);
}

void Lv0_House::SetupWindowStyle(int order, bool isAnim) {
    if (sources) SetupStyle(windowImage.Get(), sources->windowSprites, order, isAnim);
}

// A number outside the list leaves the picture as it was, since the check comes before any change.
// Without isAnim only the picture is swapped; a running tween and the sparkle are left alone.
void Lv0_House::SetupStyle(engine::Image* image, const SpriteList& sprites, int order, bool isAnim) {
    if (!image || !HasSprite(sprites, order, "style")) return;
    image->GetGameObject()->SetActive(true);
    image->SetSprite(sprites[static_cast<size_t>(order)]);
    if (!isAnim) return;
    // Ends the tween of an earlier fitting first, so that two never drive the same transform when
    // the child changes styles quickly.
    KillTweensOf(image->GetTransform());
    TweenManager::AnimShowObject(image->GetTransform());
    // One sparkle for door and window together: fitting one ends the other's.
    ParticleSystemCallMaster::RemoveParticle(starPar);
    starPar = ParticleSystemCallMaster::PlayParticle(image->GetTransform(), "Big star bling", {0.5f, 0.5f}, {0, 0});
}

void Lv0_House::SetFlower(int id, int posOrder, bool isAnim) {
    // The number is checked before the slot is touched, so a bad id leaves the old flower or
    // mushroom standing.
    if (!sources || !HasSprite(sources->flowerSprites, id, "flower")) return;
    engine::Transform* slot = Slot(treeArea.Get(), posOrder);
    if (!slot) return;
    // The old decoration goes back before a new one is taken, which lets the pool hand the same
    // object out again.
    ClearGardenSlot(slot);
    auto* flower = DecorationOf<Lv0_Flower>(TakeInto(flowerPool, sources->flowerPrefab, slot));
    if (flower) flower->Setup(sources->flowerSprites[static_cast<size_t>(id)], isAnim);
}

void Lv0_House::SetMushroom(int id, int posOrder, bool isAnim) {
    if (!sources || !HasSprite(sources->mushroomSprites, id, "mushroom")) return;
    // Asking for index 1 proves that the list holds at least two tufts, which covers both 0 and 1
    // in the pick below.
    if (!HasSprite(sources->grassSprites, 1, "grass")) return;
    engine::Transform* slot = Slot(treeArea.Get(), posOrder);
    if (!slot) return;
    ClearGardenSlot(slot);
    auto* mushroom = DecorationOf<Lv0_Mushroom>(TakeInto(mushroomPool, sources->mushroomPrefab, slot));
    // The tuft is drawn again every time, so a restored mushroom may stand on the other one.
    int grass = engine::Random::Range(0, 2);
    if (mushroom)
        mushroom->Setup(sources->mushroomSprites[static_cast<size_t>(id)],
                        sources->grassSprites[static_cast<size_t>(grass)], isAnim);
}

void Lv0_House::SetDecorLight(int id, int posOrder, bool isAnim) {
    if (!sources || !HasSprite(sources->decorSprites, id, "light")) return;
    engine::Transform* slot = Slot(decorsArea.Get(), posOrder);
    if (!slot) return;
    // Light slots are filled only from decorPool here, so no choice of pool is needed as it is for
    // a garden slot.
    ReturnToPool(decorPool, FirstDecoration(slot));
    auto* light = DecorationOf<Lv0_DecorLight>(TakeInto(decorPool, sources->decorPrefabs, slot));
    if (light) light->Setup(sources->decorSprites[static_cast<size_t>(id)], isAnim);
}

engine::Transform* Lv0_House::Slot(engine::Transform* area, int posOrder) {
    // In an area with three children, 0 to 2 are slots and 3 gives null. The area is shown only
    // after this test, so a bad number does not reveal it.
    if (!area || posOrder < 0 || posOrder >= area->ChildCount()) return nullptr;
    area->GetGameObject()->SetActive(true);
    return area->GetChild(posOrder);
}

void Lv0_House::ClearGardenSlot(engine::Transform* slot) {
    engine::GameObject* obj = FirstDecoration(slot);
    // The component decides the pool, as no record is kept of what stands where. Whatever is not a
    // mushroom goes to flowerPool.
    if (obj) ReturnToPool(obj->GetComponent<Lv0_Mushroom>() ? mushroomPool : flowerPool, obj);
}

engine::GameObject* Lv0_House::FirstDecoration(engine::Transform* slot) {
    // The slot's sparkles are children too; only a decoration is taken back.
    for (int i = 0; i < slot->ChildCount(); ++i) {
        engine::GameObject* child = slot->GetChild(i)->GetGameObject();
        if (child->GetComponent<Lv0_Flower>() || child->GetComponent<Lv0_Mushroom>() ||
            child->GetComponent<Lv0_DecorLight>())
            return child;
    }
    return nullptr;
}

void Lv0_House::ReturnToPool(const std::shared_ptr<ObjectPool>& pool, engine::GameObject* obj) {
    if (pool && obj) pool->TakeObjBackInPool(obj);
}

// The pool comes in by reference, so the one made here is stored in the caller's member and used
// again next time.
engine::GameObject* Lv0_House::TakeInto(std::shared_ptr<ObjectPool>& pool,
                                        const std::shared_ptr<engine::Template>& prefab, engine::Transform* slot) {
    if (!pool) {
        pool = std::make_shared<ObjectPool>(prefab, availableObjTrans.Get());
        // One callback serves all three pools, because each call skips objects of another kind. It
        // captures nothing and so does not depend on this house.
        pool->OnObjRemoved = [](engine::GameObject* obj) {
            KillDecorationTweens<Lv0_Flower>(obj);
            KillDecorationTweens<Lv0_Mushroom>(obj);
            KillDecorationTweens<Lv0_DecorLight>(obj);
        };
    }
    engine::GameObject* obj = pool->GetObjInPool();
    if (!obj) return nullptr;
    // The object is placed at the slot's origin before it is activated, so it does not show at its
    // former place.
    obj->GetTransform()->SetParent(slot, false);
    obj->GetTransform()->SetLocalPosition({0, 0, 0});
    obj->SetActive(true);
    return obj;
}

std::vector<glm::vec2> Lv0_House::TreePos() const { return ChildPositions(treeArea.Get()); }

std::vector<glm::vec2> Lv0_House::DecorLightPos() const { return ChildPositions(decorsArea.Get()); }

std::vector<glm::vec2> Lv0_House::ChildPositions(engine::Transform* area) {
    std::vector<glm::vec2> positions;
    if (!area) return positions;
    // Slots without a decoration are listed too, so entry i can be used directly as posOrder i. A
    // missing area gives an empty list.
    for (int i = 0; i < area->ChildCount(); ++i) positions.emplace_back(area->GetChild(i)->Position());
    return positions;
}

}  // namespace Level0
