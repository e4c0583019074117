#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/resource/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "src/common/ObjectPool.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/levels/level4/Lv4_SourcesSO.h"

namespace Level4 {

// The egg house: four shell pieces make the egg, then paint, stickers, three doors with their ladders
// and a bottom drawn in two layers (one behind the egg, one in front). Nothing but the unbuilt place
// shows before the level has been played once.
class Lv4_EggHouse : public ObjectHandmadeBase {
public:
    static constexpr const char* kTypeName = "Lv4_EggHouse";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // The counts the code relies on, checked by --validate-assets.
    void Validate(engine::AssetFaults& faults) const override;
    void OnDestroy() override;

    // The rungs of one door's ladder, in the order they pop in.
    struct Ladder {
        std::vector<engine::Ref<engine::RectTransform>> trans;
        void Reflect(engine::Reflector& r);
    };

    void SetDefault() override;
    // The house is hidden when play begins; the first session builds it up.
    void SetNormal() override;
    // The saved house when the level has been played, the unbuilt place otherwise. Calling it again
    // shows the same house: the stickers of an earlier call are taken away first.
    void SetObject() override;
    void StopAnim() override {}

    // The bare egg and its small shadow fading in.
    void ShowBody();
    // The shadow of the egg standing on its bottom.
    void ShowShadow();
    void ShowPaintedEggImage(int order);
    // A sticker at a world point, with a sparkle; returns its position under the sticker parent.
    glm::vec2 SetSticker(int order, glm::vec3 pos);
    // A restored sticker at its saved position, without effect.
    void SetLocalSticker(int order, glm::vec2 pos);
    void SetupDoor(int doorOrder, int styleOrder, bool isAnim);
    // The three rungs of the door's ladder, popping in one after the other with isAnim.
    void SetLadder(int doorOrder, bool isAnim);
    void SetBottom(int order, bool isAnim);
    // Stickers shown now, in the order they were placed.
    const std::vector<engine::Ref<engine::GameObject>>& Stickers() const;

    engine::Ref<engine::GameObject> defaultObj;
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::Image> shadow0Image;
    engine::Ref<engine::Image> shadow1Image;
    engine::Ref<engine::Image> paintImage;
    engine::Ref<engine::RectTransform> stickerTrans;
    engine::Ref<engine::GameObject> doorsObj;
    std::vector<engine::Ref<engine::Image>> doorsImage;
    std::vector<Ladder> ladder;
    // 0 the layer behind the egg, 1 the one in front.
    std::vector<engine::Ref<engine::Image>> bottomImage;
    std::shared_ptr<engine::Template> stickerPrefab;
    std::shared_ptr<Lv4_SourcesSO> sources;

private:
    // The sticker's object, from the pool, with its picture; null when the id has no picture.
    engine::GameObject* NewSticker(int order);
    void ClearStickers();

    std::unique_ptr<ObjectPool> stickerPool_;
};

}  // namespace Level4
