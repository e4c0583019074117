#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"

namespace Level1 {

// One furniture choice for the home (umbrella, chair or slide): its panel, the drop target on the
// home, the pop-up list of three styles and how the list goes when Next is pressed. The gameplay
// script plays it as a style choice; every successful drop is saved and shown on the home.
class Lv1_StyleSession : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv1_StyleSession";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // Exactly three options.
    void Validate(engine::AssetFaults& faults) const override;

    // What the choice furnishes; it picks the saved field, the pictures and the home's place.
    enum class Furniture { Umbrella = 0, Chair = 1, Slide = 2 };

    static constexpr int kOptions = 3;

    Furniture furniture = Furniture::Umbrella;
    // The session's panel.
    engine::Ref<engine::GameObject> session;
    // Where the piece goes on the home; shown as its outline while a piece is dragged.
    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::GameObject> styleList;
    std::vector<engine::Ref<engine::EventTrigger>> styleObjs;
    // Scale of an option while it is dragged.
    float dragScale = 1;
    // Whether Next shrinks the options away before the next session (else they go at once).
    bool closeAnimated = true;
};

}  // namespace Level1
