/*
 * Lets the chisel be dragged by the finger and decides when its striking box is live. It stays
 * inert from Start until SetupThisItem turns on raycasts and listeners, and DisableThisItem undoes
 * both. In between, a press records where finger and chisel are, drags move the chisel by the
 * finger's travel from there, and the release shuts the box again. The box is enabled on leftward
 * drags, while rightward ones are reported to the session.
 */
#include "src/levels/level5/Lv5_ChiselController.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "src/common/Master.h"
#include "src/common/PointerWorld.h"
#include "src/common/TweenManager.h"
#include "src/levels/level5/Lv5_Session0.h"

namespace Level5 {

void Lv5_ChiselController::Reflect(engine::Reflector& r) {
    r.Field("eventTrigger", eventTrigger);
    r.Field("thisItemImage", thisItemImage);
    r.Field("itemCollider", itemCollider);
    r.Field("rb2D", rb2D);
    r.Field("session", session);
    r.Field("offsetBoundary_RightX", offsetBoundary_RightX);
    r.Field("offsetBoundary_LeftX", offsetBoundary_LeftX);
    r.Field("offsetBoundary_TopY", offsetBoundary_TopY);
    r.Field("offsetBoundary_BottomY", offsetBoundary_BottomY);
}

void Lv5_ChiselController::Start() {
    if (itemCollider) itemCollider->SetEnabled(false);
    thisGOStartPos_ = glm::vec2(GetTransform()->Position());
    if (thisItemImage) thisItemImage->SetRaycastTarget(false);
}

void Lv5_ChiselController::OnDestroy() {
    Listen(false);
    if (engine::Tweens* tweens = engine::Tweens::Current()) tweens->Kill(GetTransform());
}

// The place is read again because the chisel may have moved since Start. Calling this twice is
// harmless to the listeners, as Listen removes the old ones first.
void Lv5_ChiselController::SetupThisItem() {
    thisGOStartPos_ = glm::vec2(GetTransform()->Position());
    if (thisItemImage) thisItemImage->SetRaycastTarget(true);
    Listen(true);
}

void Lv5_ChiselController::DisableThisItem() {
    if (thisItemImage) thisItemImage->SetRaycastTarget(false);
    if (itemCollider) itemCollider->SetEnabled(false);
    Listen(false);
}

void Lv5_ChiselController::Listen(bool on) {
    engine::EventTrigger* trigger = eventTrigger.Get();
    if (!trigger) return;
    using Type = engine::EventTriggerType;
    const std::pair<engine::ListenerToken*, Type> listeners[] = {
        {&down_, Type::PointerDown}, {&drag_, Type::Drag}, {&up_, Type::PointerUp}};
    // Old listeners go in both cases, so switching on again does not make one press arrive twice.
    // Clearing the token keeps a later call from removing it again.
    for (auto [token, type] : listeners) {
        if (*token) Zav::Common::Master::RemoveEventTriggerListener(trigger, type, *token);
        *token = {};
    }
    if (!on) return;
    down_ = Zav::Common::Master::AddEventTriggerListener(trigger, Type::PointerDown, [this](auto& data) { PointerDown(data); });
    drag_ = Zav::Common::Master::AddEventTriggerListener(trigger, Type::Drag, [this](auto& data) { Drag(data); });
    up_ = Zav::Common::Master::AddEventTriggerListener(trigger, Type::PointerUp, [this](auto& data) { PointerUp(data); });
}

void Lv5_ChiselController::PointerDown(engine::PointerEventData& data) {
    if (std::optional<glm::vec2> pointer = Zav::ActionLib::PointerWorld(data)) mouseStartPos_ = *pointer;
    thisGOStartPos_ = glm::vec2(GetTransform()->Position());
    TweenManager::TweenScaleTime(GetTransform(), glm::vec3(kPressScale, kPressScale, 1), kScaleSeconds);
}

void Lv5_ChiselController::Drag(engine::PointerEventData& data) {
    std::optional<glm::vec2> pointer = Zav::ActionLib::PointerWorld(data);
    if (!pointer) return;
    // The grip is kept, so the chisel does not jump to the finger: pressed at x 2 with the chisel
    // at x 5, a finger now at x 1 gives 1 - 2 + 5 = 4.
    glm::vec2 target = Clamp(*pointer - mouseStartPos_ + thisGOStartPos_);
    // A purely vertical drag has delta.x 0 and counts as not right, so the box is on.
    bool right = data.delta.x > 0;
    if (itemCollider) itemCollider->SetEnabled(!right);
    if (right && session) session->DragChiselToRight();
    // While the body is in the physics world it is moved through physics, not by setting the
    // transform; otherwise the transform is set directly, keeping its z.
    if (rb2D && rb2D->InWorld())
        rb2D->MovePosition(target);
    else
        GetTransform()->SetPosition({target, GetTransform()->Position().z});
}

void Lv5_ChiselController::PointerUp(engine::PointerEventData&) {
    TweenManager::TweenScaleTime(GetTransform(), glm::vec3(1, 1, 1), kScaleSeconds);
    thisGOStartPos_ = glm::vec2(GetTransform()->Position());
    if (itemCollider) itemCollider->SetEnabled(false);
}

// The offsets are distances from the world origin in canvas units, with left and bottom negated
// here. A left offset of 300 at scale 0.01 gives a limit of -3. std::clamp needs the low limit not
// above the high one, so left plus right, and bottom plus top, must not be negative.
glm::vec2 Lv5_ChiselController::Clamp(glm::vec2 target) const {
    float scale = CanvasScale();
    return {std::clamp(target.x, -offsetBoundary_LeftX * scale, offsetBoundary_RightX * scale),
            std::clamp(target.y, -offsetBoundary_BottomY * scale, offsetBoundary_TopY * scale)};
}

// Exact comparison works because clamping returns a point within the limits unchanged.
bool Lv5_ChiselController::InReach(glm::vec2 world) const { return Clamp(world) == world; }

float Lv5_ChiselController::CanvasScale() const {
    engine::Canvas* canvas = Zav::Common::Master::GetTopmostCanvas(this);
    // Without a canvas the offsets are taken as world units.
    return canvas ? canvas->GetTransform()->LocalScale().x : 1;
}

}  // namespace Level5
