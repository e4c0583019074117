#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "src/gameplay/StyleChoiceSession.h"

namespace Level3 {

class Lv3_Gameplay;

// The statue: a block of ice slides in and the child drops a statue into it, where it shows a little
// see-through; later drops change it until Next. Freed from the ice, it stands by the house.
class Lv3_Session5 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv3_Session5";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The statue's alpha inside the ice.
    static constexpr float kInIce = 0.85f;

    void Setup();
    // Next: the list closes, then onComplete.
    void CloseList(std::function<void()> onComplete);
    // The ice is gone: the statue stands by the house.
    void BreakIce();

    std::function<void()> OnCompletable;

    engine::Ref<engine::GameObject> session5;
    // The ice block; the close-up of the ice opens from it.
    engine::Ref<engine::GameObject> statueSourceObj;
    engine::Ref<engine::Image> statueSourceImage;
    engine::Ref<engine::Transform> statueSourceObjPos;
    engine::Ref<engine::RectTransform> statueFrame;
    engine::Ref<engine::GameObject> styleStatueList;
    std::vector<engine::Ref<engine::EventTrigger>> styleStatueObjs;
    engine::Ref<Lv3_Gameplay> gameplay;
    // A dragged option grows to the size of the statue in the ice.
    float dragScale = 1;

private:
    void Offer();
    void ShowInIce(int statue);

    StyleChoiceSession choice_;
};

}  // namespace Level3
