#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A selectable that raises onClick when clicked (pressed and released over it) while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    static constexpr const char* kTypeName = "Button";
    const char* TypeName() const override { return kTypeName; }

    Event<>& OnClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> onClick_;
};

}  // namespace engine
