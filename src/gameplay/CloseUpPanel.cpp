/*
 * Moves a panel in and out with two tweens of equal length, one for position and one for scale,
 * where the end of the scale tween triggers the next step. Open and OpenFrom share Show(), which
 * must run before the flight because it sets the panel and the hint that later steps use. They
 * differ in what they leave in from, and FlyOut reads that to choose the way back.
 */
#include "src/gameplay/CloseUpPanel.h"

#include <utility>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/TweenManager.h"

namespace {

// The depth scale stays 1 so positions under the panel can still be turned into its local space.
constexpr glm::vec3 kClosedScale{0, 0, 1};
constexpr glm::vec3 kOpenScale{1, 1, 1};

}  // namespace

CloseUpPanel::CloseUpPanel(engine::Behaviour& owner, Settings settings) : owner(&owner), settings(settings) {}

CloseUpPanel::~CloseUpPanel() {
    // Either the tween system or the panel may be gone by now, and then there is no flight to
    // stop.
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && panel) tweens->Kill(panel.Get());
}

void CloseUpPanel::Open(engine::RectTransform* target, std::vector<engine::Transform*> hintTargets,
                        const std::function<void()>& reset, std::function<void()> onOpen) {
    // Taken before the flight moves the panel, so the panel must be at its resting place when Open
    // is called.
    if (target) startPos = target->AnchoredPosition();
    // Forgets the origin of an earlier OpenFrom; otherwise FlyOut would head for that object and
    // not for startPos.
    from = nullptr;
    Show(target, std::move(hintTargets), reset);
    if (!panel) return;
    TweenManager::TweenMoveAnchorTime(panel.Get(), {0, 0}, settings.flightTime);
    Grow(true, std::move(onOpen));
}

void CloseUpPanel::OpenFrom(engine::Transform* origin, engine::RectTransform* target,
                            std::vector<engine::Transform*> hintTargets, const std::function<void()>& reset,
                            std::function<void()> onOpen) {
    from = origin;
    Show(target, std::move(hintTargets), reset);
    if (!panel) return;
    // Comes after Show, so reset has already run with the panel where it last stood.
    if (from) panel->SetPosition(from->Position());
    TweenManager::TweenMoveTime(panel.Get(), {0, 0, 0}, settings.flightTime);
    Grow(true, std::move(onOpen));
}

void CloseUpPanel::Close(std::function<void()> onClosed) {
    // The lambda is mutable so that onClosed can be moved on a second time, into FlyOut.
    owner->StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(
        settings.endWait, [this, onClosed = std::move(onClosed)]() mutable { FlyOut(std::move(onClosed)); }));
}

void CloseUpPanel::Hide() {
    if (panel) panel->GetGameObject()->SetActive(false);
}

void CloseUpPanel::Show(engine::RectTransform* target, std::vector<engine::Transform*> hintTargets,
                        const std::function<void()>& reset) {
    panel = target;
    if (!panel) return;
    // Replaces and destroys the hint of an earlier opening, so a pointer taken from Hint() before
    // this is no longer valid.
    hint =
        std::make_unique<Tutorial::TutorialBlink>(owner, std::move(hintTargets), settings.hintDelay, settings.hintType);
    panel->GetGameObject()->SetActive(true);
    // A panel left shrunk by an earlier close would turn the pieces' world positions into nonsense.
    panel->SetLocalScale(kOpenScale);
    if (reset) reset();
    hint->StartTutorial();
}

void CloseUpPanel::FlyOut(std::function<void()> onClosed) {
    // With no panel there is no tween to finish, so onClosed is not called.
    if (!panel) return;
    if (from) {
        // The origin's position is read as the flight starts, so the panel returns to where the
        // object is now, even if it has moved since the opening.
        TweenManager::TweenMoveTime(panel.Get(), from->Position(), settings.flightTime, false);
    } else {
        TweenManager::TweenMoveAnchorTime(panel.Get(), startPos, settings.flightTime);
    }
    Grow(false, [this, onClosed = std::move(onClosed)] {
        if (hint) hint->StopTutorial();
        Hide();
        if (onClosed) onClosed();
    });
}

void CloseUpPanel::Grow(bool open, std::function<void()> onDone) {
    // The start is given explicitly because Show leaves the panel at full size: opening runs from
    // (0, 0, 1) to (1, 1, 1), closing the other way.
    glm::vec3 start = open ? kClosedScale : kOpenScale;
    glm::vec3 end = open ? kOpenScale : kClosedScale;
    TweenManager::TweenScaleTime(panel.Get(), start, end, settings.flightTime).OnComplete(std::move(onDone));
}
