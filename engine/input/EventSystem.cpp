/*
 * Turns SDL events and synthetic samples into handler calls for one shared pointer. The Handle and
 * Queue methods only record input; DispatchInput later swaps the queue out and hands each sample
 * that Accepts lets through to Process. Process moves the pointer and raycasts, then handles the
 * press, release or scroll, then hover, then drag. These steps share pointer_, whose press, drag
 * and hover fields carry state from one sample to the next.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <utility>

#include <SDL_video.h>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/input/Raycaster.h"

namespace engine {
namespace {

EventSystem* gCurrentEventSystem = nullptr;

// Samples held per frame before the queue has to grow; a frame rarely carries more.
constexpr size_t kTypicalSamplesPerFrame = 32;

// Front-most first: higher sorting order, then the later raycaster, then the later draw.
bool InFront(const RaycastResult& a, const RaycastResult& b) {
    // The first key that differs decides alone: sorting order 5 at depth 0 beats order 0 at depth
    // 9.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.moduleIndex != b.moduleIndex) return a.moduleIndex > b.moduleIndex;
    return a.depth > b.depth;
}

// The nearest object that is the given one or an ancestor of both.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    // The outer walk climbs from a, so the first match is the lowest shared object. If a is null
    // or the trees are separate the result is null, and UpdateHover then walks each chain to its
    // root.
    for (GameObject* x = a; x; x = x->Parent())
        for (GameObject* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem() : previous_(gCurrentEventSystem) {
    queue_.reserve(kTypicalSamplesPerFrame);
    processing_.reserve(kTypicalSamplesPerFrame);
    Input::Reset();
    gCurrentEventSystem = this;
}

EventSystem::~EventSystem() {
    if (gCurrentEventSystem == this) gCurrentEventSystem = previous_;
}

EventSystem* EventSystem::Current() { return gCurrentEventSystem; }

// Queueing ----------------------------------------------------------------------------------------

void EventSystem::QueuePointerDown(glm::vec2 p, PointerSource source) { Queue({Sample::Kind::Down, p, {}, source}); }
void EventSystem::QueuePointerMove(glm::vec2 p, PointerSource source) { Queue({Sample::Kind::Move, p, {}, source}); }
void EventSystem::QueuePointerUp(glm::vec2 p, PointerSource source) { Queue({Sample::Kind::Up, p, {}, source}); }

void EventSystem::QueueScroll(glm::vec2 delta) {
    // pointer_ does not move until dispatch, so the last queued sample is the better guide: a
    // wheel turn after a queued move to (50, 80) scrolls at (50, 80).
    glm::vec2 at = queue_.empty() ? pointer_.position : queue_.back().position;
    Queue({Sample::Kind::Scroll, at, delta, PointerSource::Mouse});
}

void EventSystem::Queue(const Sample& sample) {
    // Moves in a row collapse into the last one: drags get one event per frame with the whole movement.
    bool collapses = sample.kind == Sample::Kind::Move && !queue_.empty() &&
                     queue_.back().kind == Sample::Kind::Move && queue_.back().source == sample.source;
    // Only neighbouring moves merge. A press, release or scroll between two moves keeps them
    // apart, so each still happens at its own place in the path.
    if (collapses)
        queue_.back().position = sample.position;
    else
        queue_.push_back(sample);
}

glm::vec2 EventSystem::WindowToScreen(uint32_t windowId, float x, float y) const {
    // Window coordinates differ from drawable pixels on high-density displays.
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // An unknown window leaves both sizes at 0; the coordinates then pass through unscaled instead
    // of being divided by zero.
    if (w <= 0 || h <= 0) return {x, y};
    // With a window 800 wide and Screen::Width() at 1600, x = 100 becomes 200.
    return {x * Screen::Width() / float(w), y * Screen::Height() / float(h)};
}

void EventSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: HandleMouse(e); return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(e.tfinger); return;
        case SDL_KEYDOWN: HandleKey(e.key); return;
        default: return;
    }
}

void EventSystem::HandleMouse(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            glm::vec2 p = WindowToScreen(e.button.windowID, float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                QueuePointerDown(p);
            else
                QueuePointerUp(p);
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            QueuePointerMove(WindowToScreen(e.motion.windowID, float(e.motion.x), float(e.motion.y)));
            return;
        default: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL delivers a flipped wheel with both axes negated, so they are turned back: (0,
            // -1) becomes (0, 1).
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            QueueScroll(glm::vec2(float(e.wheel.x), float(e.wheel.y)) * flip);
            return;
        }
    }
}

void EventSystem::HandleFinger(const SDL_TouchFingerEvent& f) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL gives finger positions as fractions of the window, so x = 0.5 on a screen 1080 pixels
    // wide is 540.
    glm::vec2 p = glm::vec2(f.x, f.y) * glm::vec2(Screen::Width(), Screen::Height());
    if (f.type == SDL_FINGERDOWN) {
        if (fingerDown_) return;
        fingerDown_ = true;
        finger_ = f.fingerId;
        QueuePointerDown(p, PointerSource::Touch);
        return;
    }
    // Another finger's release must not get through, or it would end the tracked finger's press
    // early.
    if (!fingerDown_ || f.fingerId != finger_) return;
    if (f.type == SDL_FINGERMOTION) {
        QueuePointerMove(p, PointerSource::Touch);
        return;
    }
    // The next finger to go down becomes the tracked one, whatever its id. A finger already
    // resting on the screen stays ignored until it is lifted and put down again.
    fingerDown_ = false;
    QueuePointerUp(p, PointerSource::Touch);
}

void EventSystem::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: QueueKey(Key::Escape); return;
        case SDLK_F11: QueueKey(Key::F11); return;
        default: return;
    }
}

// Presses of the same key between two dispatches set the same bit and count as one.
void EventSystem::QueueKey(Key key) { queuedKeys_ |= Input::KeyBit(key); }

// Dispatch ----------------------------------------------------------------------------------------

void EventSystem::DispatchInput() {
    Input::BeginFrame();
    // Must follow Input::BeginFrame, which clears keysThisFrame_. The exchange also empties
    // queuedKeys_, so a press shows up in one frame only.
    Input::keysThisFrame_ = std::exchange(queuedKeys_, 0u);
    // Samples queued by handlers while we dispatch wait for the next frame.
    std::swap(queue_, processing_);
    // Acceptance is judged just before each sample runs, since the previous one may have changed
    // pressed_: down, up, down, up in one frame gives two full presses.
    for (const Sample& sample : processing_)
        if (Accepts(sample)) Process(sample);
    // The next swap turns this buffer into queue_, so it has to be empty; clear keeps its
    // capacity.
    processing_.clear();
}

bool EventSystem::Accepts(const Sample& s) const {
    switch (s.kind) {
        case Sample::Kind::Down: return !pressed_;
        case Sample::Kind::Up: return pressed_ && s.source == pressSource_;
        // While one source holds the press, moves from the other are dropped and cannot pull its
        // drag away.
        case Sample::Kind::Move: return !pressed_ || s.source == pressSource_;
        case Sample::Kind::Scroll: return true;
    }
    return false;
}

void EventSystem::RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& results) const {
    results.clear();
    const std::vector<Raycaster*>& raycasters = Raycaster::All();
    for (size_t i = 0; i < raycasters.size(); ++i) {
        size_t first = results.size();
        raycasters[i]->Raycast(screenPosition, results);
        // Raycasters append to the shared list, so only the entries from first onwards belong to
        // this one.
        for (size_t r = first; r < results.size(); ++r) {
            results[r].moduleIndex = static_cast<int>(i);
            results[r].sortingOrder = raycasters[i]->SortOrder();
            results[r].screenPosition = screenPosition;
        }
    }
    std::sort(results.begin(), results.end(), InFront);
}

GameObject* EventSystem::MovePointer(const Sample& s) {
    PointerEventData& p = pointer_;
    // A press carries no movement. Otherwise a finger landing at (300, 0) after a last position of
    // (0, 0) would add 300 to the frame's movement in Input.
    p.delta = s.kind == Sample::Kind::Down ? glm::vec2(0) : s.position - p.position;
    p.position = s.position;
    p.scrollDelta = s.scroll;
    p.pointerId = s.source == PointerSource::Touch ? 0 : -1;
    p.button = PointerEventData::InputButton::Left;
    p.used = false;
    Input::Move(p.position, p.delta);
    RaycastAll(p.position, hits_);
    p.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
    return p.pointerCurrentRaycast.gameObject.Get();
}

void EventSystem::Process(const Sample& s) {
    GameObject* over = MovePointer(s);
    switch (s.kind) {
        case Sample::Kind::Down:
            pressed_ = true;
            pressSource_ = s.source;
            // MovePointer has already given Input the position that this press records. The
            // handlers run afterwards, so they find the press in Input.
            Input::Press(s.source == PointerSource::Touch);
            Press(over);
            break;
        case Sample::Kind::Up:
            pressed_ = false;
            Input::Release();
            Release(over);
            break;
        case Sample::Kind::Scroll:
            if (pointer_.IsScrolling())
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, pointer_, &IScrollHandler::OnScroll);
            break;
        case Sample::Kind::Move:
            break;
    }
    // A lifted finger hovers over nothing.
    bool fingerLifted = s.kind == Sample::Kind::Up && s.source == PointerSource::Touch;
    UpdateHover(fingerLifted ? nullptr : over);
    // Runs after each kind of sample but acts only during a press: after an Up, pressed_ is false
    // and Release has cleared the drag target.
    ProcessDrag();
}

void EventSystem::Press(GameObject* over) {
    PointerEventData& p = pointer_;
    p.eligibleForClick = true;
    p.dragging = false;
    // Set before OnInitializePotentialDrag below, so that handler can switch the threshold off for
    // this press.
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    // A touch arrives with no hover: enter comes before down.
    UpdateHover(over);
    // Comes before OnPointerDown, so a down handler that selects its own object does not have the
    // selection taken away again.
    DeselectIfSelectionChanged(over);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, p, &IPointerDownHandler::OnPointerDown);
    // An object with only a click handler must still take the press, because Release clicks only
    // the object stored in pointerPress.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    // Unscaled time keeps the multi-click window the same when the game is slowed or paused.
    double now = Time::UnscaledTime();
    // Each gap is measured from the previous press, not the first: presses on one object at 1.0,
    // 1.2 and 1.6 s count 1, 2 and 1.
    bool quickRepeat = pressed == p.lastPress.Get() && now - p.clickTime < kMultiClickSeconds;
    p.clickCount = quickRepeat ? p.clickCount + 1 : 1;
    p.clickTime = now;
    p.SetPointerPress(pressed);
    p.rawPointerPress = over;

    // Looked up separately from the press, so the two may differ: a button inside a draggable list
    // takes the press while the list takes the drag.
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    using InitializeDrag = IInitializePotentialDragHandler;
    ExecuteEvents::Execute<InitializeDrag>(p.pointerDrag.Get(), p, &InitializeDrag::OnInitializePotentialDrag);
}

void EventSystem::Release(GameObject* over) {
    PointerEventData& p = pointer_;
    // Goes to the object that took the press, wherever the pointer is now.
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), p, &IPointerUpHandler::OnPointerUp);

    // Press and release need not hit the same child: going down on a button's label and up on its
    // icon clicks, as both lead up to the button.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (p.eligibleForClick && p.pointerPress.Get() && p.pointerPress == clickHandler)
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, p, &IPointerClickHandler::OnPointerClick);
    bool wasDragging = p.dragging && p.pointerDrag;
    // The drop comes while pointerDrag is still set, so the receiver can see what was dragged;
    // OnEndDrag follows, also before the drag fields are cleared.
    if (wasDragging) ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, p, &IDropHandler::OnDrop);

    p.eligibleForClick = false;
    p.SetPointerPress(nullptr);
    p.rawPointerPress = nullptr;
    if (wasDragging) ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.Get(), p, &IEndDragHandler::OnEndDrag);
    p.dragging = false;
    p.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag() {
    PointerEventData& p = pointer_;
    GameObject* drag = p.pointerDrag.Get();
    if (!pressed_ || !drag || !p.IsPointerMoving()) return;

    if (!p.dragging) {
        glm::vec2 moved = p.position - p.pressPosition;
        // Measured from the press, so slow movement adds up. With a threshold of 10, a move of (6,
        // 8) gives 100 and starts the drag; (6, 7) gives 85 and does not.
        bool pastThreshold = glm::dot(moved, moved) >= dragThreshold_ * dragThreshold_;
        if (p.useDragThreshold && !pastThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, p, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
    }
    // Dragging something other than what took the press releases the press and cancels its click.
    if (p.pointerPress.Get() && p.pointerPress != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.Get(), p, &IPointerUpHandler::OnPointerUp);
        p.eligibleForClick = false;
        // With the press gone, later samples skip this block and Release sends no second pointer
        // up.
        p.SetPointerPress(nullptr);
        p.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.Get(), p, &IDragHandler::OnDrag);
}

void EventSystem::UpdateHover(GameObject* newEnter) {
    PointerEventData& p = pointer_;
    GameObject* oldEnter = p.pointerEnter.Get();
    // hovered is a list of its own because a destroyed pointerEnter offers no parent chain to
    // walk; its surviving ancestors still get their exit.
    if (!newEnter || !oldEnter) {
        // Leaving everything (or coming from nothing, or from a destroyed object): exit all hovered.
        for (size_t i = 0; i < p.hovered.size(); ++i)
            ExecuteEvents::Execute<IPointerExitHandler>(p.hovered[i].Get(), p, &IPointerExitHandler::OnPointerExit);
        p.hovered.clear();
        // Makes the common root null, so the last loop enters the whole chain of newEnter.
        oldEnter = nullptr;
        if (!newEnter) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (oldEnter == newEnter) return;

    // Shared ancestors get neither event: going from child B to child C of the same parent exits B
    // and enters C, and the parent stays hovered.
    GameObject* common = CommonRoot(oldEnter, newEnter);
    for (GameObject* g = oldEnter; g && g != common; g = g->Parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(g, p, &IPointerExitHandler::OnPointerExit);
        std::erase_if(p.hovered, [g](const Ref<GameObject>& h) { return h == g; });
    }
    // Changed between the two walks, so exit handlers still see the old object and enter handlers
    // the new one.
    p.pointerEnter = newEnter;
    for (GameObject* g = newEnter; g && g != common; g = g->Parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(g, p, &IPointerEnterHandler::OnPointerEnter);
        p.hovered.push_back(g);
    }
}

// Selection ---------------------------------------------------------------------------------------

void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
    // A press inside the selected object keeps the selection; one elsewhere, or on nothing, clears
    // it. A newly pressed selectable is not selected here.
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (selectable != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_ == object) return;
    GameObject* old = selected_.Get();
    // Stored before the handlers run, so they read the new selection, and a handler selecting the
    // same object again stops at the check above.
    selected_ = object;
    ExecuteEvents::Execute<IDeselectHandler>(old, pointer_, &IDeselectHandler::OnDeselect);
    ExecuteEvents::Execute<ISelectHandler>(object, pointer_, &ISelectHandler::OnSelect);
}

}  // namespace engine
