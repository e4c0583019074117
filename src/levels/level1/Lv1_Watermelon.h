#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/levels/level1/Lv1_SourcesSO.h"

namespace Level1 {

// The watermelon home: whole with its leaves, then cut into two halves scooped out stage by stage,
// fitted with a wooden base and four wooden parts, an umbrella, a chair, a slide and a ladder.
class Lv1_Watermelon : public ObjectHandmadeBase {
public:
    static constexpr const char* kTypeName = "Lv1_Watermelon";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // The stages the scooping shows and the wooden parts it fits.
    void Validate(engine::AssetFaults& faults) const override;

    // Left half stages shown by the scoops before the right half's.
    static constexpr int kLeftStages = 5;
    static constexpr int kRightStages = 3;
    // Scoops in all: the left half takes four, the right half two.
    static constexpr int kScoops = 6;
    static constexpr int kWoodParts = 4;

    void SetDefault() override;
    void SetNormal() override;
    // The built home when the level has been played, the unbuilt place otherwise.
    void SetObject() override;

    void HideNormalObj();
    // Both halves shown, not yet scooped.
    void ShowCutWatermelon();
    // The stage after scoop turn (0 to 5): the left half's first four scoops, then the right half's.
    void ShowCut(int turn);
    // Only the base of the woods.
    void SetDefaultWood(bool isAnim);
    // Wooden part order (0 to 3) joins the others.
    void SetElementWood(int order, bool isAnim);
    // The chosen furniture; onComplete runs after the pop-in, only when animated.
    void SetUmbrella(int order, bool isAnim, std::function<void()> onComplete);
    void SetChair(int order, bool isAnim, std::function<void()> onComplete);
    void SetSlide(int order, bool isAnim, std::function<void()> onComplete);
    void SetLadder(bool isAnim);

    engine::Ref<engine::GameObject> defaultObj;
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::GameObject> pieceObj;
    engine::Ref<engine::GameObject> piece0;
    engine::Ref<engine::GameObject> piece1;
    // Child 0 the base, children 1 to 4 the wooden parts.
    engine::Ref<engine::Transform> woods;
    engine::Ref<engine::Image> umbrellaImage;
    engine::Ref<engine::Image> chairImage;
    engine::Ref<engine::Image> slideImage;
    engine::Ref<engine::GameObject> ladder;
    std::shared_ptr<Lv1_SourcesSO> sources;

private:
    void SetFurniture(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& sprites, int order,
                      bool isAnim, std::function<void()> onComplete);
    // The star burst every fitted piece gets.
    static void Sparkle(engine::Transform* on);
};

}  // namespace Level1
