#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/levels/level5/Lv5_SourcesSO.h"

namespace Level5 {

// The can house: a can cleared of its crust, painted, with two windows and a door on their hinges, and a
// head, a fin and a tail that make it a fish. Nothing but the unbuilt place shows before the level has
// been played once. A hinge's children 0 and 1 are its bolts, which show once its screws are in.
class Lv5_CanHouse : public ObjectHandmadeBase {
public:
    static constexpr const char* kTypeName = "Lv5_CanHouse";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // The counts the code relies on, checked by --validate-assets.
    void Validate(engine::AssetFaults& faults) const override;
    void OnDestroy() override;

    // Windows and the styles a window, the door, the head, the fin and the tail come in.
    static constexpr int kWindows = 2;
    static constexpr int kStyles = 3;

    void SetDefault() override;
    // The bare can, as the first session finds it.
    void SetNormal() override;
    // The saved house, bolts on, when the level has been played; the unbuilt place otherwise.
    void SetObject() override;
    void StopAnim() override {}

    void SetupHouseColor(int houseColorID);
    // doorOrder 0 or 1 picks the window.
    void SetupWindow(int doorOrder, int styleOrder, bool isAnim, bool isBoltOn);
    void SetupDoor(int styleOrder, bool isAnim, bool isBoltOn);
    void SetupHead(int styleOrder, bool isAnim);
    void SetupFin(int styleOrder, bool isAnim);
    void SetupTail(int styleOrder, bool isAnim);

    engine::Ref<engine::GameObject> defaultObj;
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::Image> paintImage;
    std::vector<engine::Ref<engine::Image>> windowImage;
    // One hinge per window style, for window 0 and for window 1.
    std::vector<engine::Ref<engine::GameObject>> windowHinge1GO;
    std::vector<engine::Ref<engine::GameObject>> windowHinge2GO;
    engine::Ref<engine::Image> doorImage;
    std::vector<engine::Ref<engine::GameObject>> doorHingeGO;
    engine::Ref<engine::Image> headImage;
    engine::Ref<engine::Image> finImage;
    engine::Ref<engine::Image> tailImage;
    std::shared_ptr<Lv5_SourcesSO> sources;

private:
    // Shows picture styleOrder of the list on image; false (logged) when either is missing.
    bool ShowPicture(engine::Image* image, Lv5_SourcesSO::Sprites Lv5_SourcesSO::*list, int styleOrder,
                     const char* what);
    // The part pops in with a sparkle.
    static engine::Tween PopIn(engine::Image& image);
    // Only the hinge of the style shows, with its bolts exactly when isBoltOn.
    static void ShowHinge(const std::vector<engine::Ref<engine::GameObject>>& hinges, int styleOrder, bool isBoltOn);
    void SetupFinish(engine::Image* image, Lv5_SourcesSO::Sprites Lv5_SourcesSO::*list, int styleOrder, bool isAnim,
                     const char* what);
};

}  // namespace Level5
