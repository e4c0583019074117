/*
 * Lets event triggers be dragged and judges each release against a rectangle. A drag runs through
 * PickUp, a series of moves and Drop; an easy-touch tap runs through Lift, and the tap on the
 * covering layer reaches the same Drop by way of DropLifted, so listeners hear of both alike.
 * isFirstTouch is true until a press turns into a drag or a lift, and Drop sets it again. The
 * lifted option, its layer and its pulse belong together and are ended together by EndLift.
 */
#include "src/gameplay/DragTo.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/Master.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"
#include "src/core/settings/GameSettings.h"

namespace {

using Type = engine::EventTriggerType;
using Zav::Common::Master;

// A function-local static exists as soon as the first controller asks for it, even one built
// during static initialization. The list does not own its pointers.
std::vector<DragTo*>& Registry() {
    static std::vector<DragTo*> live;
    return live;
}

}  // namespace

// The other constructor delegates here, so each controller is listed exactly once.
DragTo::DragTo() { Registry().push_back(this); }

DragTo::DragTo(std::vector<engine::EventTrigger*> optionObjs, engine::RectTransform* rectTrans,
               std::vector<glm::vec2> destinations)
    : DragTo() {
    Init(std::move(optionObjs), rectTrans, std::move(destinations));
}

DragTo::~DragTo() {
    // The tap layer and the option triggers hold lambdas that capture this, so both are cut off
    // before the members go.
    EndLift();
    Unwire();
    std::vector<DragTo*>& live = Registry();
    // The constructor put this in the list and copying is deleted, so the search finds it. Erasing
    // keeps the others in order of age.
    live.erase(std::find(live.begin(), live.end(), this));
}

const std::vector<DragTo*>& DragTo::Live() { return Registry(); }

void DragTo::Init(std::vector<engine::EventTrigger*> options, engine::RectTransform* rect,
                  std::vector<glm::vec2> points) {
    if (isInit) return;
    isInit = true;
    isDone_ = false;
    optionObjs.assign(options.begin(), options.end());
    rectTrans = rect;
    destinations = std::move(points);
    rectDetect.ChangeRect(rect);
    defaultPos.clear();
    for (int i = 0; i < int(optionObjs.size()); ++i) {
        engine::Transform* option = OptionTransform(i);
        // A missing option still gets an entry, (0, 0, 0), so that defaultPos and optionObjs share
        // their indices.
        defaultPos.push_back(option ? option->Position() : glm::vec3(0));
    }
    // Handlers for these four must be set after Init, or they are lost here. OnChangeDestination
    // is kept.
    OnPointerDown = nullptr;
    OnPointerUp = nullptr;
    OnBeginDrag = nullptr;
    OnDrag = nullptr;
    // Sized before the loop because Wire writes its tokens by index.
    wiring_.assign(optionObjs.size(), {});
    for (int i = 0; i < int(optionObjs.size()); ++i) Wire(i);
}

void DragTo::ChangeRect(engine::RectTransform* rect, std::vector<glm::vec2> points) {
    rectTrans = rect;
    destinations = std::move(points);
    rectDetect.ChangeRect(rect);
    // Cleared before the callback, so a listener that asks IsDone() sees the state for the new
    // target.
    isDone_ = false;
    if (OnChangeDestination) OnChangeDestination();
}

void DragTo::SetAllDefaultPos() {
    for (int i = 0; i < int(optionObjs.size()); ++i) {
        engine::Transform* option = OptionTransform(i);
        if (!option) continue;
        // Only place and visibility are restored; the scale is left to PutBack.
        option->SetPosition(defaultPos[i]);
        option->GetGameObject()->SetActive(true);
    }
}

void DragTo::Wire(int index) {
    engine::EventTrigger* trigger = optionObjs[index].Get();
    if (!trigger) {
        engine::Log::Warning("DragTo: option {} has no event trigger", index);
        return;
    }
    // Removes other owners' listeners of these types too, so a trigger shared by two controllers
    // answers to the one initialized last.
    Master::RemoveAllEventTriggerListener(trigger, Type::PointerDown);
    Master::RemoveAllEventTriggerListener(trigger, Type::PointerUp);
    Master::RemoveAllEventTriggerListener(trigger, Type::Drag);
    Wiring& wiring = wiring_[index];
    wiring.down = Master::AddEventTriggerListener(trigger, Type::PointerDown,
                                                  [this, index](engine::PointerEventData&) { HandlePointerDown(index); });
    wiring.drag = Master::AddEventTriggerListener(
        trigger, Type::Drag, [this, index](engine::PointerEventData& e) { HandleDrag(index, e); });
    wiring.up = Master::AddEventTriggerListener(trigger, Type::PointerUp,
                                                [this, index](engine::PointerEventData& e) { HandlePointerUp(index, e); });
}

void DragTo::Unwire() {
    // wiring_ is empty before Init, and optionObjs is public and may have been shortened, so both
    // lengths bound the loop.
    for (size_t i = 0; i < wiring_.size() && i < optionObjs.size(); ++i) {
        engine::EventTrigger* trigger = optionObjs[i].Get();
        if (!trigger) continue;
        // Removes by token, which leaves alone the listeners of a controller that has since taken
        // over the trigger.
        Master::RemoveEventTriggerListener(trigger, Type::PointerDown, wiring_[i].down);
        Master::RemoveEventTriggerListener(trigger, Type::Drag, wiring_[i].drag);
        Master::RemoveEventTriggerListener(trigger, Type::PointerUp, wiring_[i].up);
    }
    wiring_.clear();
}

void DragTo::HandlePointerDown(int index) {
    if (isLock) return;
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayBtnClickSound();
    if (OnPointerDown) OnPointerDown(index);
}

void DragTo::HandleDrag(int index, const engine::PointerEventData& eventData) {
    if (isLock) return;
    engine::Transform* option = OptionTransform(index);
    if (!option) return;
    if (isFirstTouch) {
        // Ends a lift still waiting for its tap before PickUp sets the scale; otherwise the old
        // pulse would go on and its layer would take the next press.
        EndLift();
        PickUp(index);
    }
    // The option's centre follows the finger, without a grab offset.
    if (auto pointer = Zav::ActionLib::PointerWorld(eventData))
        option->SetPosition({pointer->x, pointer->y, option->Position().z});
    // Runs even when the pointer gave no world point and the option stayed where it was.
    if (OnDrag) OnDrag(index);
}

void DragTo::HandlePointerUp(int index, const engine::PointerEventData& eventData) {
    if (isLock) return;
    engine::Transform* option = OptionTransform(index);
    if (!option) return;
    // Easy touch: a tap (a press that never dragged) lifts the option instead of letting it go.
    if (isFirstTouch && GameSettings::Current().easyTouch) return Lift(index);
    // The option's own position decides success; the finger's point is only kept for
    // LastRelease(). With easy touch off, a plain tap comes here too and is judged at the option's
    // resting place.
    glm::vec3 pos = option->Position();
    std::optional<glm::vec2> finger = Zav::ActionLib::PointerWorld(eventData);
    Drop(index, pos, finger ? *finger : glm::vec2(pos));
}

void DragTo::PickUp(int index) {
    isFirstTouch = false;
    // Sends every option home and shows it again, so at most the one now taken up is away from its
    // place.
    SetAllDefaultPos();
    if (engine::Transform* option = OptionTransform(index)) option->SetLocalScale({dragScale, dragScale, 0});
    if (index < int(parents.size()) && parents[index]) parents[index]->SetAsLastSibling();
    if (OnBeginDrag) OnBeginDrag(index);
}

void DragTo::Drop(int index, glm::vec3 pos, glm::vec2 finger) {
    // Stored before the listener runs, so OnPointerUp can already read LastRelease().
    lastRelease_ = finger;
    bool success = rectDetect.CheckIn(pos);
    // 0 is also the first destination's index, so a listener must look at the success flag first.
    int destination = 0;
    if (success) {
        if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
        isDone_ = true;
        destination = NearestDestination(pos);
        if (isResetPos) PutBack(index);
    } else {
        if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayFailSound();
        PutBack(index);
    }
    // Ready for the next press before the listener runs: it may well drop this controller.
    isFirstTouch = true;
    // Must stay the last step here and in the callers, since no member may be touched once the
    // listener has dropped this controller.
    if (OnPointerUp) OnPointerUp(index, success, destination);
}

void DragTo::Lift(int index) {
    // The caller has checked that the option exists, so it is used without a test.
    engine::Transform* option = OptionTransform(index);
    engine::Canvas* canvas = engine::Canvas::RootCanvasOf(option->GetGameObject());
    // Nothing has been changed yet, so without a canvas the tap simply has no effect.
    if (!canvas) return;
    // Comes before lifted_ is set, because EndLift resets it to -1.
    EndLift();
    PickUp(index);
    lifted_ = index;
    // The pulse is the glow that says "now tap where it goes".
    liftPulse_ = TweenManager::TweenScaleTime(option, glm::vec3(dragScale * kLiftPulse, dragScale * kLiftPulse, 0),
                                              kLiftPulseTime)
                     .SetLoops(-1, engine::LoopType::Yoyo);
    engine::GameObject* layer = option->GetGameObject()->GetWorld()->CreateGameObject(
        "Easy touch layer", canvas->GetTransform(), true);
    engine::RectTransform* rect = layer->GetRectTransform();
    // Anchors at opposite corners with no extra size stretch the layer over the whole canvas.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    layer->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
    auto* trigger = layer->AddComponent<engine::EventTrigger>();
    // The token is not kept, as this trigger goes away with its layer in EndLift.
    Master::AddEventTriggerListener(trigger, Type::PointerDown,
                                    [this](engine::PointerEventData& e) { DropLifted(e); });
    tapLayer_ = layer;
}

void DragTo::DropLifted(const engine::PointerEventData& eventData) {
    // Copied first, because EndLift below resets lifted_.
    int index = lifted_;
    engine::Transform* option = index >= 0 ? OptionTransform(index) : nullptr;
    std::optional<glm::vec2> finger = Zav::ActionLib::PointerWorld(eventData);
    // Comes before the early returns, so the layer and the pulse go even when the option has
    // vanished or the controller is locked.
    EndLift();
    if (!option) return;
    // PickUp cleared this during the lift. Left false, it would make the next real drag skip
    // PickUp.
    isFirstTouch = true;
    if (isLock) return PutBack(index);
    glm::vec2 at = finger ? *finger : glm::vec2(option->Position());
    // Takes x and y from the tap and depth from the option: a tap at (3, 2) with the option at z 5
    // gives (3, 2, 5).
    glm::vec3 pos(at, option->Position().z);
    option->SetPosition(pos);
    if (OnDrag) OnDrag(index);
    Drop(index, pos, at);
}

void DragTo::EndLift() {
    // The pulse loops without end until killed, and stops wherever it is: with dragScale 1,
    // anywhere between 1 and 1.08. PickUp and PutBack set the scale afresh.
    liftPulse_.Kill();
    if (engine::GameObject* layer = tapLayer_.Get()) {
        // Out of reach at once: the layer itself goes at the end of the frame, and a later press in
        // this frame (two taps in one slow frame) must not call into a controller that may be gone.
        layer->SetActive(false);
        layer->GetWorld()->Destroy(layer);
    }
    tapLayer_ = nullptr;
    lifted_ = -1;
}

void DragTo::PutBack(int index) {
    engine::Transform* option = OptionTransform(index);
    if (!option) return;
    option->SetPosition(defaultPos[index]);
    option->SetLocalScale({1, 1, 0});
}

// Squared distances order the same as real ones, so no root is needed. From (0, 0), the points (3,
// 4), (0, 5) and (1, 1) give 25, 25 and 2: the second is skipped as a tie and index 2 is returned.
// An empty list gives 0.
int DragTo::NearestDestination(glm::vec3 pos) const {
    int nearest = 0;
    float best = 0;
    for (int i = 0; i < int(destinations.size()); ++i) {
        glm::vec2 d = destinations[i] - glm::vec2(pos);
        float distance = d.x * d.x + d.y * d.y;
        // Strictly nearer only: on equal distances the lower index stays.
        if (i > 0 && distance >= best) continue;
        nearest = i;
        best = distance;
    }
    return nearest;
}

// The index must be within optionObjs; only the trigger is tested. It can disappear while the
// controller lives, which is why callers check for null.
engine::Transform* DragTo::OptionTransform(int index) const {
    engine::EventTrigger* trigger = optionObjs[index].Get();
    return trigger ? trigger->GetTransform() : nullptr;
}
