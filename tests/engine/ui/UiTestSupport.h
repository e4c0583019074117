#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace engine::test {

using EventLog = std::vector<std::string>;

// Writes "object:Event" for every pointer event of the interfaces a subclass takes.
class LoggingHandler : public Behaviour {
public:
    EventLog* log = nullptr;

protected:
    void Note(const char* event) {
        if (log) log->push_back(GetGameObject()->Name() + ":" + event);
    }
};

// Handles every pointer event.
class AllHandler : public LoggingHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IDropHandler {
public:
    static constexpr const char* kTypeName = "AllHandler";
    const char* TypeName() const override { return kTypeName; }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("InitDrag"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData&) override { Note("Drop"); }
};

// Handles clicks only.
class ClickHandler : public LoggingHandler, public IPointerClickHandler {
public:
    static constexpr const char* kTypeName = "ClickHandler";
    const char* TypeName() const override { return kTypeName; }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
};

// Handles presses and drags, not clicks.
class DragHandler : public LoggingHandler,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
public:
    static constexpr const char* kTypeName = "DragHandler";
    const char* TypeName() const override { return kTypeName; }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
};

// A 1920 x 1080 screen, a main camera of orthographic size 5.4 at z = -10, and a canvas matching the
// reference height, so one canvas unit is one pixel: canvas point (x, y) is screen pixel
// (960 + x, 540 - y). Pointer input goes through the real event system.
class UiTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1 / 60.f;

    UiTest() {
        Screen::SetSize(1920, 1080);
        engine.AddSystem(&events);
        engine.AddSystem(&render);
        GameObject* cam = world().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        canvasObject = world().CreateGameObject("Canvas", nullptr, true);
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->SetMatchWidthOrHeight(1);
    }
    ~UiTest() override { Screen::SetSize(1920, 1080); }

    World& world() { return engine.GetWorld(); }
    void Frame() { engine.Frame(kDt); }

    // A UI object of the given size (canvas units) centred on a canvas point of its parent
    // (the canvas when none).
    GameObject* MakeUi(const std::string& name, glm::vec2 center, glm::vec2 size, Transform* parent = nullptr) {
        GameObject* go = world().CreateGameObject(name, parent ? parent : canvasObject->GetTransform(), true);
        RectTransform* rt = go->GetRectTransform();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return go;
    }
    Image* MakeImage(const std::string& name, glm::vec2 center, glm::vec2 size, Transform* parent = nullptr) {
        return MakeUi(name, center, size, parent)->AddComponent<Image>();
    }
    template <class H>
    H* Handle(GameObject* go) {
        H* h = go->AddComponent<H>();
        h->log = &log;
        return h;
    }

    static glm::vec2 ScreenOf(glm::vec2 canvasPoint) { return {960 + canvasPoint.x, 540 - canvasPoint.y}; }

    // A press and release at one point, each in its own frame.
    void Tap(glm::vec2 canvasPoint) {
        events.QueuePointerDown(ScreenOf(canvasPoint));
        Frame();
        events.QueuePointerUp(ScreenOf(canvasPoint));
        Frame();
    }

    // The object the pointer would hit at a canvas point, or null.
    GameObject* HitAt(glm::vec2 canvasPoint) {
        std::vector<RaycastResult> hits;
        events.RaycastAll(ScreenOf(canvasPoint), hits);
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }

    Engine engine;
    EventSystem events;
    RenderSystem render{engine.GetWorld()};
    Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    EventLog log;
};

// The screen box around count vertices of a frame's draw list from firstVertex.
struct ScreenBox {
    float minX, minY, maxX, maxY;
};
inline ScreenBox BoxOf(const DrawList& list, size_t firstVertex, size_t count) {
    ScreenBox b{1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t i = firstVertex; i < firstVertex + count; ++i) {
        const Vertex& v = list.Vertices()[i];
        b = {std::min(b.minX, v.x), std::min(b.minY, v.y), std::max(b.maxX, v.x), std::max(b.maxY, v.y)};
    }
    return b;
}

}  // namespace engine::test
