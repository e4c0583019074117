#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/StyleChoiceSession.h"

namespace Level4 {

class Lv4_Gameplay;

// Stickers dragged onto the egg, each left where the finger lets go; the same one may be placed any
// number of times. Next is offered from the first sticker on; after the last one the session ends by
// itself. The record keeps the stickers of this play only.
class Lv4_Session3 : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "Lv4_Session3";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    static constexpr int kStickers = 11;

    void Setup();
    // Next pressed.
    void Close();

    // Stickers still to place.
    int StickerNumber() const { return stickerNumber; }
    const StyleChoiceSession& Choice() const { return choice_; }

    // The last sticker is placed: the list is about to close by itself.
    std::function<void()> OnEnding;
    // The list has closed after the last sticker.
    std::function<void()> OnComplete;
    std::function<void()> OnCompletable;
    engine::Ref<engine::GameObject> session3;
    // The egg: where a sticker may be dropped.
    engine::Ref<engine::RectTransform> stickerDetectTrans;
    engine::Ref<engine::GameObject> stickerList;
    std::vector<engine::Ref<engine::EventTrigger>> stickerObjs;
    engine::Ref<Lv4_Gameplay> gameplay;

private:
    void Placed(const StyleChoiceSession::Drop& drop);
    void Counted();

    int stickerNumber = kStickers;
    StyleChoiceSession choice_;
};

}  // namespace Level4
