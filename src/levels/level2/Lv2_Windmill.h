#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/levels/level2/Lv2_SourcesSO.h"

namespace Level2 {

class Lv2_Fence;
class Lv2_Propeller;

// The windmill: a body painted in the milk colour, a straw roof of six pieces, sails, a window, a
// door and two fences. During play the sessions show each part as it is built; on the menu SetObject
// builds it all from the save record.
class Lv2_Windmill : public ObjectHandmadeBase {
public:
    static constexpr const char* kTypeName = "Lv2_Windmill";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::AssetFaults& faults) const override;
    void OnDestroy() override;

    // Straw pieces on the roof.
    static constexpr int kRoofPieces = 6;
    static constexpr int kFences = 2;

    // The saved windmill when the level has been played, the unbuilt place otherwise.
    void SetObject() override;
    void SetDefault() override;
    // The windmill being built: nothing of it shown yet.
    void SetNormal() override;
    // Stops the sails.
    void StopAnim() override;

    void ShowPaintedColor(int order);
    // The roof frame, every straw piece hidden.
    void SetRoofDefault();
    // Straw piece order (0 to 5, bottom pair first) on the roof.
    void ShowFrontRoof(int order, bool isAnim);
    void ShowBehindRoof();
    void ShowPropeller(int order, bool isAnim);
    void RotatePropeller();
    void ShowWindow(int order, bool isAnim);
    void ShowDoor(int order, bool isAnim);
    // Fence order with board i in board style data[i].
    void ShowFence(int order, const std::array<int, 3>& data, bool isAnim);

    // The child of frontRoof that shows straw piece order.
    static int RoofChild(int order);

    engine::Ref<engine::GameObject> defaultObj;
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::Image> bodyImage;
    engine::Ref<engine::Image> windowImage;
    engine::Ref<engine::Image> doorImage;
    engine::Ref<engine::GameObject> roofObj;
    engine::Ref<engine::Transform> frontRoof;
    engine::Ref<engine::GameObject> behindRoof;
    engine::Ref<Lv2_Propeller> propeller;
    engine::Ref<engine::GameObject> fenceObj;
    std::vector<engine::Ref<Lv2_Fence>> fences;
    std::shared_ptr<Lv2_SourcesSO> sources;
    // The one star effect playing on the windmill; each new one replaces it.
    std::shared_ptr<ParticleSystemCallMaster::Par> starPar;

private:
    void SetFullRoof();
    // Kills the element's tweens, pops it in and plays the named star effect on it.
    void Flourish(engine::Transform* element, const std::string& effect);
    // The sprite of a saved number, or null (logged) when the list does not reach it.
    static std::shared_ptr<engine::Sprite> Pick(const Lv2_SourcesSO::SpriteList& sprites, int order, const char* what);
    // Shows image with the picture order of sprites, with the flourish when isAnim.
    void ShowStyle(engine::Image* image, const Lv2_SourcesSO::SpriteList& sprites, int order, const char* what,
                   bool isAnim);
};

}  // namespace Level2
