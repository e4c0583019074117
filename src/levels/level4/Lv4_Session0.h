#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/gameplay/PiecesToOutlines.h"

namespace Level4 {

class Lv4_Gameplay;

// The egg put together: four shell pieces fly in one after the other, each dragged into its place in
// the egg's dashed outline. The outline's children are the outlines of the plastered parts, which the
// next session shows one at a time.
class Lv4_Session0 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv4_Session0";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // The counts the code relies on, checked by --validate-assets.
    void Validate(engine::AssetFaults& faults) const override;

    // Seconds from the last piece placed to the egg shown whole.
    static constexpr float kBodyDelay = 2;
    static constexpr float kFadeSeconds = 0.5f;
    // Scale of the piece while it is dragged.
    static constexpr float kDragScale = 1.4f;

    void Setup();
    void CloseSession();
    // Only the outline of plaster part order shows, fading in.
    void ShowDashedLine(int order);

    // Pieces placed so far.
    int CurrentStep() const { return pieces_.Step(); }
    const PiecesToOutlines& Pieces() const { return pieces_; }

    std::function<void()> OnComplete;
    engine::Ref<engine::GameObject> session0;
    engine::Ref<engine::Transform> dashedLine;
    engine::Ref<engine::RectTransform> pieceTrans;
    // 0 the copy that stays in the carrier while the piece is dragged, 1 the piece dragged.
    std::vector<engine::Ref<engine::Image>> pieceImage;
    // Child k: piece k in the egg, also where it is dropped.
    engine::Ref<engine::Transform> pieceInEggTrans;
    // Child 0 where the carrier starts, child 1 where it stops.
    engine::Ref<engine::Transform> pos;
    engine::Ref<Lv4_Gameplay> gameplay;

private:
    void Present(int step);
    void Dropped(int step, bool placed);
    void Done();
    engine::Image* PieceImage(int index) const;

    PiecesToOutlines pieces_;
};

}  // namespace Level4
