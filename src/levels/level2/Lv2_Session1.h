#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/gameplay/CloseUpPanel.h"
#include "src/gameplay/StyleChoiceSession.h"

namespace Level2 {

class Lv2_Gameplay;

// The milk's colour: a panel shows the milk, and each coloured glass the child drops into it colours
// the milk, the tank's milk and the paint to come; Next closes the panel.
class Lv2_Session1 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv2_Session1";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

    // Glasses grow while dragged; seconds of the milk's new colour fading in.
    static constexpr float kDragScale = 1.5f;
    static constexpr float kFadeSeconds = 0.5f;

    void Setup();

    // After every colour change: the first lets the child go on, later ones draw attention to Next.
    std::function<void()> OnCompletable;
    // The Next button's action: the glasses go, then the panel; then onComplete.
    std::function<void()> OnClosed;
    engine::Ref<engine::GameObject> session1;
    engine::Ref<engine::RectTransform> frameBg;
    // The milk in the panel.
    engine::Ref<engine::Image> water;
    engine::Ref<engine::GameObject> listGlassColor;
    // Glass k pours colour k.
    std::vector<engine::Ref<engine::EventTrigger>> listGlassOp;
    engine::Ref<Lv2_Gameplay> gameplay;

private:
    void OfferGlasses();
    void Colour(int order);

    CloseUpPanel closeUp{*this};
    StyleChoiceSession glasses;
};

}  // namespace Level2
