#include "src/levels/level4/Lv4_Session3.h"

#include "engine/reflect/Reflector.h"
#include "src/levels/level4/Lv4_EggHouse.h"
#include "src/levels/level4/Lv4_Gameplay.h"

namespace Level4 {

void Lv4_Session3::Reflect(engine::Reflector& r) {
    r.Field("session3", session3);
    r.Field("stickerDetectTrans", stickerDetectTrans);
    r.Field("stickerList", stickerList);
    r.Field("stickerObjs", stickerObjs);
    r.Field("gameplay", gameplay);
}

void Lv4_Session3::Setup() {
    if (!gameplay) return;
    stickerNumber = kStickers;
    if (UserData::Level4* record = Lv4_Gameplay::Record()) record->listStickers.clear();
    StyleChoiceSession::Settings stickers =
        gameplay->Choice(stickerList, stickerObjs, &Lv4_SourcesSO::stickerSprite);
    stickers.root = session3;
    stickers.frames = {stickerDetectTrans};
    // The whole egg takes stickers: nothing to outline. Its children are a few places that look well
    // (the built-in player aims at them); a sticker stays wherever it is let go all the same.
    stickers.showGuide = false;
    if (stickerDetectTrans)
        for (int i = 0; i < stickerDetectTrans->ChildCount(); ++i)
            stickers.destinations.emplace_back(stickerDetectTrans->GetChild(i)->Position());
    stickers.onPlaced = [this](const StyleChoiceSession::Drop& drop) { Placed(drop); };
    stickers.onCompletable = [this] { Counted(); };
    choice_.Start(*gameplay, std::move(stickers));
}

void Lv4_Session3::Placed(const StyleChoiceSession::Drop& drop) {
    Lv4_EggHouse* house = gameplay ? gameplay->eggHouse.Get() : nullptr;
    if (!house) return;
    float z = session3 ? session3->GetTransform()->Position().z : 0;
    glm::vec2 local = house->SetSticker(drop.option, {drop.released.x, drop.released.y, z});
    if (UserData::Level4* record = Lv4_Gameplay::Record()) record->AddSticker(drop.option, local);
    --stickerNumber;
}

void Lv4_Session3::Counted() {
    if (stickerNumber > 0) {
        if (OnCompletable) OnCompletable();
        return;
    }
    // Nothing more is dropped while the list closes, and Next goes first, so that a tap on it cannot
    // start a second session beside the one the close starts.
    if (const auto& drag = choice_.Drag()) drag->isLock = true;
    if (OnEnding) OnEnding();
    choice_.Close(StyleChoiceSession::Closing::Animated, [this] {
        if (OnComplete) OnComplete();
    });
}

void Lv4_Session3::Close() { choice_.Close(StyleChoiceSession::Closing::AtOnce); }

}  // namespace Level4
