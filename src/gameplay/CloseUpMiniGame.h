#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/CloseUpPanel.h"
#include "src/gameplay/MiniGameBase.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// A mini-game played on a close-up panel: it opens the panel with the idle hint on its tool, and when
// the child has finished, closes it and raises OnComplete. The panel and the area that takes the
// child's input come first among the authored fields of every such mini-game.
class CloseUpMiniGame : public MiniGameBase {
public:
    // Hides the panel.
    void Deactive() override;

    // The panel; it flies in to anchored (0, 0) and back out to where it was authored.
    engine::Ref<engine::RectTransform> objTrans;
    // The area that receives the child's input.
    engine::Ref<engine::EventTrigger> eventTrigger;

protected:
    // Lists objTrans and eventTrigger, as required fields.
    void ReflectPanel(engine::Reflector& r);
    // Clears OnComplete (whoever opens the game sets it again) and opens the panel with the hint on
    // tool; reset puts the pieces back before the flight, and onOpen runs when the panel has grown.
    void OpenPanel(engine::Transform* tool, const std::function<void()>& reset, std::function<void()> onOpen);
    // The end: after the panel's wait and flight out, it is hidden and OnComplete runs.
    void Finish();

    CloseUpPanel closeUp{*this};
};
