#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "src/ui/TutorialBlink.h"

namespace engine {
class Behaviour;
class RectTransform;
class Transform;
}  // namespace engine

// A zoomed panel a session pops up over the scene. Open shows it at full size, makes the idle hint on
// the tools the child is to use, lets the session reset its pieces (at full size, so positions under
// the panel are well defined), starts the hint and flies the panel to the middle while it grows from
// nothing. Close waits a moment so the child sees the finished work, flies the panel back to where it
// came from while it shrinks, stops the hint, hides the panel and reports. A member of the session
// behaviour, whose routines time the wait.
class CloseUpPanel {
public:
    struct Settings {
        // Seconds of the flight in or out.
        float flightTime = 0.5f;
        // Seconds between Close and the flight out.
        float endWait = 1;
        // Seconds without input before the hint plays, and its kind.
        float hintDelay = 4;
        Tutorial::TutorialBlink::Type hintType = Tutorial::TutorialBlink::Type::Scale;
    };

    explicit CloseUpPanel(engine::Behaviour& owner) : CloseUpPanel(owner, Settings{}) {}
    CloseUpPanel(engine::Behaviour& owner, Settings settings);
    // Stops the flight, so no callback reaches a gone session.
    ~CloseUpPanel();
    CloseUpPanel(const CloseUpPanel&) = delete;
    CloseUpPanel& operator=(const CloseUpPanel&) = delete;

    // Flies the panel from where it was authored to anchored (0, 0); Close brings it back there.
    // reset runs before the flight (Hint() is the new hint by then); onOpen when the panel has grown.
    void Open(engine::RectTransform* panel, std::vector<engine::Transform*> hintTargets,
              const std::function<void()>& reset, std::function<void()> onOpen);
    // The same, flying from the world position of from (the object on the scene that the close-up
    // shows) to local (0, 0, 0); Close brings it back to that object.
    void OpenFrom(engine::Transform* from, engine::RectTransform* panel, std::vector<engine::Transform*> hintTargets,
                  const std::function<void()>& reset, std::function<void()> onOpen);
    // After the end wait: the flight back, the hint stopped, the panel hidden, then onClosed.
    void Close(std::function<void()> onClosed);
    // Hides the panel at once.
    void Hide();

    // The hint made by the last Open (null before); the session's pieces restart and stop it.
    Tutorial::TutorialBlink* Hint() const { return hint.get(); }

private:
    void Show(engine::RectTransform* panel, std::vector<engine::Transform*> hintTargets,
              const std::function<void()>& reset);
    void FlyOut(std::function<void()> onClosed);
    // The panel's scale tween between the closed and the open size, in or out.
    void Grow(bool open, std::function<void()> onDone);

    engine::Behaviour* owner;
    Settings settings;
    engine::Ref<engine::RectTransform> panel;
    // Where the panel flies back to: the authored anchored position, or the object it came from.
    glm::vec2 startPos{0, 0};
    engine::Ref<engine::Transform> from;
    std::unique_ptr<Tutorial::TutorialBlink> hint;
};
