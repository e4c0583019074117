#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/common/TweenManager.h"
#include "src/gameplay/CloseUpPanel.h"
#include "src/gameplay/NailSequence.h"
#include "src/gameplay/StyleChoiceSession.h"

class HammerControl;
class NailControl;

namespace Level2 {

class Lv2_Gameplay;

// The two fences, one after the other: the fence's place blinks on the scene, a close-up opens from
// it with an empty frame, the child drags a board style onto each of the three board outlines, then
// hammers one nail into each board; the close-up flies back and the fence stands beside the windmill.
class Lv2_Session7 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv2_Session7";
    const char* TypeName() const override { return kTypeName; }
    Lv2_Session7();
    void Reflect(engine::Reflector& r) override;
    // As many nails as boards, board images and outlines, and nail marks.
    void Validate(engine::AssetFaults& faults) const override;
    void OnDestroy() override;

    static constexpr int kFences = 2;
    static constexpr int kBoards = 3;
    // Board options grow to the close-up's board size while dragged.
    static constexpr float kBoardDragScale = 2.3f;

    // Starts with fence 0; OnComplete runs once, after fence 1.
    void Setup();

    bool Clickable() const { return nails.Clickable(); }
    // The fence being built (2 once both are done).
    int CurrentFence() const { return currentFence; }

    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session7;
    // Where fence 0 and fence 1 go on the scene.
    std::vector<engine::Ref<engine::Image>> dashedLine;
    // The close-up; taps on its trigger swing the hammer.
    engine::Ref<engine::RectTransform> frameBg;
    // Shaken by every strike.
    engine::Ref<engine::Transform> mask;
    // Child i is where nail i waits.
    engine::Ref<engine::Transform> nailBg;
    std::vector<engine::Ref<NailControl>> nailControls;
    engine::Ref<HammerControl> hammerControl;
    engine::Ref<engine::Transform> hammerStartPos;
    // The frame: child 0 holds the board images, child 1 the board outlines.
    engine::Ref<engine::RectTransform> fenceTrans;
    engine::Ref<engine::Transform> fenceStartPos;
    engine::Ref<engine::GameObject> styleWoodList;
    std::vector<engine::Ref<engine::EventTrigger>> styleWoodObjs;
    engine::Ref<Lv2_Gameplay> gameplay;

private:
    void StartFence();
    void ClearPanel();
    void SlideFrameIn();
    void OfferBoards();
    void BoardPlaced(int board, int style);
    void StartNails();
    void FenceNailed();
    void FenceShown();
    engine::Transform* Boards() const;
    engine::Transform* Outlines() const;
    NailSequence::Pieces Pieces() const;

    int currentFence = 0;
    CloseUpPanel closeUp{*this};
    NailSequence nails;
    StyleChoiceSession boards;
    std::shared_ptr<TweenManager::TweenerExtra> blink;
};

}  // namespace Level2
