#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/common/ObjectPool.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/levels/level0/Lv0_SourcesSO.h"

namespace Level0 {

// The house with a garden: door and window styles, flowers and mushrooms in the garden slots and
// lamps in the light slots. Decorations come from pools made on first use.
class Lv0_House : public ObjectHandmadeBase {
public:
    static constexpr const char* kTypeName = "Lv0_House";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    void SetDefault() override;
    void SetNormal() override;
    // The saved house when the level has been played, the unbuilt place otherwise.
    void SetObject() override;
    // Stops the swing of every lamp in use.
    void StopAnim() override;

    void SetupDoorStyle(int order, bool isAnim);
    void SetupWindowStyle(int order, bool isAnim);
    // Each puts decoration id into slot posOrder, replacing what the slot held; a slot past the last is ignored.
    void SetFlower(int id, int posOrder, bool isAnim);
    void SetMushroom(int id, int posOrder, bool isAnim);
    void SetDecorLight(int id, int posOrder, bool isAnim);

    // World x and y of each garden slot, in child order.
    std::vector<glm::vec2> TreePos() const;
    // World x and y of each light slot, in child order.
    std::vector<glm::vec2> DecorLightPos() const;

    engine::Ref<engine::GameObject> defaultObj;
    engine::Ref<engine::GameObject> houseImage;
    engine::Ref<engine::Image> doorImage;
    engine::Ref<engine::Image> windowImage;
    engine::Ref<engine::Transform> treeArea;
    engine::Ref<engine::Transform> decorsArea;
    engine::Ref<engine::Transform> availableObjTrans;
    std::shared_ptr<Lv0_SourcesSO> sources;
    // The sparkle of the last fitted door or window.
    std::shared_ptr<ParticleSystemCallMaster::Par> starPar;
    std::shared_ptr<ObjectPool> mushroomPool;
    std::shared_ptr<ObjectPool> flowerPool;
    std::shared_ptr<ObjectPool> decorPool;

private:
    void SetupStyle(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& sprites, int order,
                    bool isAnim);
    // Slot posOrder of area, the area shown; null when there is no such slot.
    static engine::Transform* Slot(engine::Transform* area, int posOrder);
    // A garden slot holds a flower or a mushroom; each goes back to its own pool.
    void ClearGardenSlot(engine::Transform* slot);
    // The first child of slot that is a decoration, or null.
    static engine::GameObject* FirstDecoration(engine::Transform* slot);
    static void ReturnToPool(const std::shared_ptr<ObjectPool>& pool, engine::GameObject* obj);
    // Takes a decoration from pool (made on first use from prefab) into slot.
    engine::GameObject* TakeInto(std::shared_ptr<ObjectPool>& pool, const std::shared_ptr<engine::Template>& prefab,
                                 engine::Transform* slot);
    static std::vector<glm::vec2> ChildPositions(engine::Transform* area);
};

}  // namespace Level0
