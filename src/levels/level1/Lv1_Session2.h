#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "src/ui/TutorialBlink.h"

class ShovelControl;
class TrolleyCartControl;

namespace Level1 {

class Lv1_Gameplay;

// The scooping: six times the child presses the shovel at a dig spot on the halves, which scoops
// out the flesh, and drags the scoop to the cart; the cart takes two scoops a trip, drives home and
// comes back, and after the sixth only drives home. A scoop counts only when dropped near the cart
// while it stands at its stop; otherwise the shovel goes back and the child carries it again.
class Lv1_Session2 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv1_Session2";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // A dig spot for every scoop and the cart's two stops.
    void Validate(engine::AssetFaults& faults) const override;

    enum class ShovelState { None = 0, Down = 1, Drag = 2 };

    static constexpr int kScoops = 6;
    // World units per second of the shovel, and of the cart.
    static constexpr float shovelV = 15;
    static constexpr float kCartV = 30;
    // How near the cart a scoop must be let go, canvas units.
    static constexpr float kCartReach = 800;

    // Parks the cart and the shovel and brings both to their first places; false, with a log line,
    // when a piece is missing.
    bool Setup();

    // The pointer handlers on the shovel, in world units (what its listeners call).
    void Press(glm::vec2 pointer);
    void DragTo(glm::vec2 pointer);
    void Release();

    int CurrentStep() const { return currentStep; }
    ShovelState State() const { return currentShovelState; }
    // Whether the cart stands at its stop, ready to take a scoop.
    bool CartReady() const { return cartAtStop; }

    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session2;
    engine::Ref<TrolleyCartControl> trolleyCartControl;
    engine::Ref<engine::RectTransform> trolleyStartPos;
    // The cart's two stops: child 0 for the first two trips, child 1 for the third.
    engine::Ref<engine::Transform> trolleyPos;
    engine::Ref<ShovelControl> shovelControl;
    engine::Ref<engine::RectTransform> shovelStartPos;
    // Child k: the dig spot of scoop k.
    engine::Ref<engine::Transform> shovelPos;
    // Child k marks the dig spot of scoop k while the shovel waits there (optional).
    engine::Ref<engine::Transform> digMarks;
    engine::Ref<Lv1_Gameplay> gameplay;

protected:
    void OnDestroy() override;

private:
    void Listen();
    engine::Transform* Shovel() const;
    engine::Transform* Cart() const;
    void ShovelToSpot(std::function<void()> then);
    void WaitAtSpot();
    // Only the mark of the scoop in turn shows, or none.
    void ShowMark(bool show);
    void CartToStop();
    void CartFull();
    void Unload();
    void Unloaded();
    void Hint(engine::Transform* on);
    void StopHint();

    int currentStep = 0;
    ShovelState currentShovelState = ShovelState::None;
    glm::vec3 deltaVt{0};
    bool cartAtStop = false;
    std::unique_ptr<Tutorial::TutorialBlink> tutorial;
};

}  // namespace Level1
