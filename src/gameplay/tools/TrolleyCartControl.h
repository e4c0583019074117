#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// A cart with two loading spots: shows a clump in each as it is loaded and reports when both are full.
class TrolleyCartControl : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "TrolleyCartControl";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Empty: no clumps counted or shown.
    void ResetCart();
    // Where the shovel stands to unload next: pos1 once a clump is in, pos0 before.
    engine::RectTransform* GetCurrentPos() const;
    // Where the next clump lands: piece1 once a clump is in, piece0 before.
    engine::RectTransform* GetPiecePos() const;
    // Shows the next clump; the second one also reports OnFull. Later calls only count.
    void ShowPiece();
    // Shows or hides the overlay used while a clump is tipped in.
    void ShowCanvas(bool b);

    int CurrentPiece() const { return currentPiece; }

    // When the second clump is in.
    std::function<void()> OnFull;
    engine::Ref<engine::RectTransform> piece0;
    engine::Ref<engine::RectTransform> piece1;
    engine::Ref<engine::RectTransform> pos0;
    engine::Ref<engine::RectTransform> pos1;
    engine::Ref<engine::GameObject> canvas;

private:
    int currentPiece = 0;
};
