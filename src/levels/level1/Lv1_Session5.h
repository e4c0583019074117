#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/CloseUpPanel.h"
#include "src/gameplay/HoldSequence.h"

class ScrewControl2;

namespace Level1 {

// The screw: a zoomed panel opens on the base wood and the child holds a finger on the screw until
// it is driven in; lifting the finger pauses it where it is. The panel closes a moment after.
class Lv1_Session5 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv1_Session5";
    const char* TypeName() const override { return kTypeName; }
    Lv1_Session5();
    void Reflect(engine::Reflector& r) override;

    // Seconds between the screw done and the panel flying out.
    static constexpr float kEndWait = 0.5f;

    // Opens the panel on the screw; false, with a log line, when a piece is missing.
    bool Setup();

    // A hold drives the screw only while true.
    bool Holdable() const { return screws.Holdable(); }
    // Whether the screw is in.
    bool Done() const { return screws.Current() > 0; }

    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session5;
    engine::Ref<engine::RectTransform> frameBg;
    engine::Ref<engine::EventTrigger> eventTrigger;
    engine::Ref<ScrewControl2> screwControl;

protected:
    // The looping ting never outlives the session, however it ends.
    void OnDisable() override;

private:
    void ResetGame();
    void Finish();

    CloseUpPanel closeUp;
    HoldSequence screws;
};

}  // namespace Level1
