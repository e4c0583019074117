#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/CloseUpPanel.h"
#include "src/gameplay/HoldSequence.h"
#include "src/gameplay/StyleChoiceSession.h"

class ScrewControl3;

namespace engine {
class Image;
}  // namespace engine

namespace Level5 {

class Lv5_Gameplay;
class Lv5_ScrewDriverController;

// A window or the door: a style dragged onto its opening in the can shows there at once and is saved
// (a later drop changes it). Next opens a close-up of the part on its hinge, where each screw hops
// into a hole and the child holds the screwdriver on it until it is in. When the last one is in, the
// close-up flies back into the opening and the part shows with its bolts.
class Lv5_OpeningSession : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv5_OpeningSession";
    const char* TypeName() const override { return kTypeName; }
    Lv5_OpeningSession();
    void Reflect(engine::Reflector& r) override;
    // Three styles, a hinge per style with a hole per screw, a start place per screw.
    void Validate(engine::AssetFaults& faults) const override;

    // Which part of the can the session makes; the number is its place in the saved record.
    enum class Opening { Window0, Door, Window1 };
    static constexpr float kDragScale = 1.4f;

    // Opens the list of styles.
    void Setup();
    // Next: the list closes for good and the close-up opens on the style placed.
    void Start_ScrewUp();

    // Whether the list takes drops: from Setup until Next.
    bool Choosing() const { return choosing_; }
    // A hold drives the screw in turn only while true.
    bool Holdable() const { return screws.Holdable(); }
    // Screws in so far.
    int ScrewsDone() const { return screws.Current(); }
    int ScrewCount() const { return int(screwObject.size()); }
    const StyleChoiceSession& Choice() const { return choice_; }

    // The first drop and every later one: Next may be shown.
    std::function<void()> OnSetOption;
    // The close-up has flown away and the part shows with its bolts.
    std::function<void()> OnComplete;

    engine::Ref<Lv5_Gameplay> gameplay;
    Opening opening = Opening::Window0;
    engine::Ref<engine::GameObject> root;
    // The part's outline on the can, also where it is dropped.
    engine::Ref<engine::RectTransform> houseDashedLine;
    // The bare opening the welder cut; hidden once a part fills it.
    engine::Ref<engine::GameObject> holeImageGO;
    engine::Ref<engine::GameObject> styleList;
    std::vector<engine::Ref<engine::EventTrigger>> styleObjs;

    // The close-up: its backdrop shows the can's colour, its picture the part chosen.
    engine::Ref<engine::RectTransform> minigamePopUpTrans;
    engine::Ref<engine::Image> backImage;
    engine::Ref<engine::Image> zoomImage;
    // Child s is the hinge of style s; a hinge's children are its holes, in driving order.
    engine::Ref<engine::Transform> hingeParent;
    // Holding it drives the screw in turn.
    engine::Ref<engine::EventTrigger> screwDriverTrigger;
    std::vector<engine::Ref<ScrewControl3>> screwObject;
    // Child i is where screw i waits.
    engine::Ref<engine::Transform> screwStartPos;
    engine::Ref<Lv5_ScrewDriverController> screwDriverControl;
    engine::Ref<engine::Transform> screwDriverHidePos;

protected:
    // The looping ting never outlives the session, however it ends.
    void OnDisable() override;

private:
    void Placed(int style);
    // The style on the can, bolts on once its screws are in.
    void ShowOnCan(int style, bool isBoltOn) const;
    // At the close-up's full size: the can's colour, the part and its hinge, the screws waiting.
    void ResetGame();
    HoldSequence::Pieces Pieces() const;
    engine::Transform* Hinge() const;
    void BringScrewDriver(std::function<void()> arrived);
    void Finish();

    StyleChoiceSession choice_;
    CloseUpPanel closeUp;
    HoldSequence screws;
    bool choosing_ = false;
    // The style placed last (0 before any drop).
    int style_ = 0;
};

}  // namespace Level5
