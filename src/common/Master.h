#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/EventTrigger.h"

namespace engine {
class Canvas;
class Component;
class Graphic;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

namespace Zav::Common {

// UI and scene utilities: pointer-event listeners on event triggers, child and canvas lookup, time
// texts, alpha changes and pivot changes. Null arguments are skipped.
class Master {
public:
    using TriggerCallback = std::function<void(engine::PointerEventData&)>;

    // Adds the callback to the trigger's first entry of this event type, or to a new entry appended
    // for it. The returned token removes it again.
    static engine::ListenerToken AddEventTriggerListener(engine::EventTrigger* trigger,
                                                         engine::EventTriggerType eventType, TriggerCallback callback);
    // The same for a member function, removed again by naming the same object and method.
    template <class C>
    static void AddEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType, C* object,
                                        void (C::*method)(engine::PointerEventData&)) {
        if (trigger) EntryOf(*trigger, eventType).AddListener(object, method);
    }

    // Removes the callback from the first entry of this event type, if there is one.
    static void RemoveEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                                           engine::ListenerToken callback);
    template <class C>
    static void RemoveEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType,
                                           C* object, void (C::*method)(engine::PointerEventData&)) {
        if (auto* callbacks = FirstEntry(trigger, eventType)) callbacks->RemoveListener(object, method);
    }

    // Removes every callback of every entry of this event type. The emptied entries stay in the
    // trigger's list (the trigger keeps its entries in place, and this may run from inside one of
    // their callbacks); the next listener of the type joins the first of them.
    static void RemoveAllEventTriggerListener(engine::EventTrigger* trigger, engine::EventTriggerType eventType);

    // The first object named childName, depth-first from parent itself, inactive ones included.
    static engine::GameObject* GetChildByName(engine::GameObject* parent, std::string_view childName);

    // Every component of type T under the roots of the active scene, inactive ones included, root
    // by root in scene order.
    template <class T>
    static std::vector<T*> FindAllObjectsOfType() {
        std::vector<T*> found;
        engine::World* world = engine::World::Current();
        if (!world) return found;
        for (auto& root : world->ActiveScene().Roots()) root->GetComponentsInChildren(found, true);
        return found;
    }

    // Time texts of a number of seconds or minutes, for example 75 s as "01:15", "01:15" and
    // "01m 15s", and 125 min as "2h 5m".
    static std::string ConvertSecond(int second);
    static std::string ConvertSecond2(int second);
    static std::string ConvertSecondWithPara(int second);
    static std::string ConvertMinute(int minute);

    // True only in a build for Android.
    static constexpr bool IsAndroid() {
#ifdef __ANDROID__
        return true;
#else
        return false;
#endif
    }
    static bool IsPortrait();

    // Sets the colour's alpha (0..1), keeping red, green and blue. Images and texts are graphics.
    static void ChangeAlpha(engine::Graphic* target, float a);
    static void ChangeAlpha(engine::SpriteRenderer* target, float a);

    static std::string ColorRichText(const std::string& st, const std::string& hexaColor);

    // The outermost (topmost) or the innermost (nearest) canvas on the component's object and its
    // ancestors; null when there is none.
    static engine::Canvas* GetTopmostCanvas(const engine::Component* component);
    static engine::Canvas* GetNearestCanvas(const engine::Component* component);

    // Whether the primary pointer (the first touch or the left mouse button) is held down this frame.
    static bool HasTouchScreen();

    // Changes the rect's pivot (fractions 0..1 of its size) without moving it on screen.
    static void SetPivot(engine::RectTransform* rectTransform, glm::vec2 pivot);

private:
    static engine::EventTrigger::Callback& EntryOf(engine::EventTrigger& trigger, engine::EventTriggerType eventType);
    static engine::EventTrigger::Callback* FirstEntry(engine::EventTrigger* trigger,
                                                      engine::EventTriggerType eventType);
};

}  // namespace Zav::Common
