#pragma once

#include "engine/core/Object.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A control the pointer can press: it tints its target graphic for its state (normal, highlighted
// under the pointer, pressed, selected, disabled), fading over the colour block's fade duration.
// It is interactable only when its own flag and every canvas group above allow it.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    void Reflect(Reflector& r) override;

    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // The flag and the canvas groups above together.
    bool IsInteractable() const;
    // The graphic it tints: as set, else the graphic on its own object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }

    State CurrentState() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;

protected:
    Selectable() = default;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Color TintFor(State state) const;
    // Starts fading to the current state's tint, or jumps there.
    void StartTransition(bool instant);

    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    ColorBlock colors_;

    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    State shownState_ = State::Normal;
    Color fadeFrom_ = Color::White();
    Color fadeTo_ = Color::White();
    float fadeElapsed_ = 0;  // seconds
};

}  // namespace engine
