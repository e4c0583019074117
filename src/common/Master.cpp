/*
 * Collects stateless helpers for event triggers, object lookup, time texts, colours, canvases and
 * pivots. The listener functions share FirstEntry, so adding and removing by token work on the
 * same entry of a trigger. The time functions split a whole number by division and remainder and
 * differ in which units they show. Most helpers taking a pointer return early or give an empty
 * result when it is null.
 */
#include "src/common/Master.h"

#include <fmt/format.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Zav::Common {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kDay = 86400;

std::string Clock(int second) {
    // 3725 gives 01:02:05. Two digits are a minimum, so 100 hours would show three.
    return fmt::format("{:02}:{:02}:{:02}", second / kHour, second % kHour / kMinute, second % kMinute);
}

template <class Target>
void SetAlpha(Target* target, float a) {
    // One template serves both ChangeAlpha overloads, whose target types only need GetColor and
    // SetColor. The red, green and blue parts are written back unchanged.
    if (!target) return;
    engine::Color c = target->GetColor();
    c.a = a;
    target->SetColor(c);
}

}  // namespace

engine::EventTrigger::Callback& Master::EntryOf(engine::EventTrigger& trigger, engine::EventTriggerType eventType) {
    // Reuses the first entry for the event, so repeated listeners gather in one entry instead of
    // adding a new one each time.
    if (auto* callbacks = FirstEntry(&trigger, eventType)) return *callbacks;
    return trigger.AddEntry(eventType);
}

engine::EventTrigger::Callback* Master::FirstEntry(engine::EventTrigger* trigger, engine::EventTriggerType eventType) {
    if (!trigger) return nullptr;
    for (auto& entry : trigger->Triggers())
        if (entry->eventID == eventType) return &entry->callback;
    return nullptr;
}

engine::ListenerToken Master::AddEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                                                      TriggerCallback callback) {
    // A null trigger or an empty callback yields a default token and adds no entry.
    if (!trigger || !callback) return {};
    return EntryOf(*trigger, eventType).AddListener(std::move(callback));
}

void Master::RemoveEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                                        engine::ListenerToken callback) {
    // Looks only in the first matching entry, which is where AddEventTriggerListener puts its
    // listeners.
    if (auto* callbacks = FirstEntry(trigger, eventType)) callbacks->RemoveListener(callback);
}

void Master::RemoveAllEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType) {
    if (!trigger) return;
    // Goes through every matching entry, so listeners that were added to the trigger by other
    // means are dropped too. The entries themselves stay.
    for (auto& entry : trigger->Triggers())
        if (entry->eventID == eventType) entry->callback.RemoveAllListeners();
}

engine::GameObject* Master::GetChildByName(engine::GameObject* parent, std::string_view childName) {
    if (!parent) return nullptr;
    // The search starts with the parent itself and goes depth first: a match deep under the first
    // child wins over the second child. With duplicate names the first one met is returned.
    if (parent->Name() == childName) return parent;
    for (auto& child : parent->Children())
        if (engine::GameObject* found = GetChildByName(child.get(), childName)) return found;
    return nullptr;
}

std::string Master::ConvertSecond(int second) {
    // The format grows with the value: 45 gives 45, 125 gives 02:05, 3725 gives 01:02:05 and 90061
    // gives 1d 01:01:01.
    if (second < kMinute) return fmt::format("{:02}", second);
    if (second < kHour) return fmt::format("{:02}:{:02}", second / kMinute, second % kMinute);
    if (second < kDay) return Clock(second);
    return fmt::format("{}d {}", second / kDay, Clock(second % kDay));
}

std::string Master::ConvertSecond2(int second) {
    // Whole hours are dropped, so 3725 shows 02:05, the same as 125.
    return fmt::format("{:02}:{:02}", second % kHour / kMinute, second % kMinute);
}

std::string Master::ConvertSecondWithPara(int second) {
    // Seconds alone are not padded: 5 gives 5s, while 125 gives 02m 05s and 3725 gives 01h 02m
    // 05s.
    if (second < kMinute) return fmt::format("{}s", second);
    if (second < kHour) return fmt::format("{:02}m {:02}s", second / kMinute, second % kMinute);
    if (second >= kDay) return "> 2 days";
    return fmt::format("{:02}h {:02}m {:02}s", second / kHour, second % kHour / kMinute, second % kMinute);
}

std::string Master::ConvertMinute(int minute) {
    constexpr int kMinutesPerHour = 60;
    constexpr int kMinutesPerDay = 1440;
    if (minute < kMinutesPerHour) return fmt::format("{}m", minute);
    // Taken from the full value, which also holds beyond a day because a day is a whole number of
    // hours.
    int minutes = minute % kMinutesPerHour;
    std::string minutesText = minutes != 0 ? fmt::format(" {}m", minutes) : "";
    if (minute < kMinutesPerDay) return fmt::format("{}h{}", minute / kMinutesPerHour, minutesText);
    int hours = minute % kMinutesPerDay / kMinutesPerHour;
    std::string hoursText = hours != 0 ? fmt::format(" {}h", hours) : "";
    // Zero parts are left out together with their leading space: 1500 gives 1d 1h and 1445 gives
    // 1d 5m.
    return fmt::format("{}d{}{}", minute / kMinutesPerDay, hoursText, minutesText);
}

// A square screen does not count as portrait.
bool Master::IsPortrait() { return engine::Screen::Width() < engine::Screen::Height(); }

void Master::ChangeAlpha(engine::Graphic* target, float a) { SetAlpha(target, a); }

void Master::ChangeAlpha(engine::SpriteRenderer* target, float a) { SetAlpha(target, a); }

std::string Master::ColorRichText(const std::string& st, const std::string& hexaColor) {
    // The # is added here, so hexaColor must come without it. Neither string is checked or
    // escaped.
    return "<color=#" + hexaColor + ">" + st + "</color>";
}

engine::Canvas* Master::GetTopmostCanvas(const engine::Component* component) {
    if (!component) return nullptr;
    engine::Canvas* topmost = nullptr;
    // Walks from the component's own object up to the root and overwrites the result at each
    // canvas, so the last one found is the highest. Without a canvas the result is null.
    for (const engine::GameObject* g = component->GetGameObject(); g; g = g->Parent())
        if (auto* canvas = g->GetComponent<engine::Canvas>()) topmost = canvas;
    return topmost;
}

engine::Canvas* Master::GetNearestCanvas(const engine::Component* component) {
    if (!component || !component->GetGameObject()) return nullptr;
    return component->GetGameObject()->GetComponentInParent<engine::Canvas>();
}

// Tells whether mouse button 0 is down at the moment of the call, not what hardware the device
// has.
bool Master::HasTouchScreen() { return engine::Input::GetMouseButton(0); }

void Master::SetPivot(engine::RectTransform* rectTransform, glm::vec2 pivot) {
    if (!rectTransform) return;
    // The old pivot must be read before SetPivot replaces it, since the shift is measured from it.
    glm::vec2 old = rectTransform->Pivot();
    glm::vec2 size = rectTransform->Size();
    glm::vec3 scale = rectTransform->LocalScale();
    glm::vec3 offset = rectTransform->Rotation() * glm::vec3(scale.x * size.x * (old.x - pivot.x),
                                                             scale.y * size.y * (old.y - pivot.y), 0);
    rectTransform->SetPivot(pivot);
    // Makes up for the pivot's shift inside the rectangle. At width 100, scale 1 and no rotation,
    // going from pivot x 0.5 to 0 gives an offset of 50, so the local position moves 50 to the
    // left, onto the left edge.
    rectTransform->SetLocalPosition(rectTransform->LocalPosition() - offset);
}

}  // namespace Zav::Common
