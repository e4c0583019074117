/*
 * Prepares the dragging of the wooden parts and leaves its running to PiecesToOutlines, which
 * reports back through the hooks set in Setup. One carrier and one pair of images serve all four
 * parts, so Present gives them new pictures for each part. The backing is hidden while a part is
 * dragged and returns after a missed drop. A placed part is switched on in the watermelon, and
 * after the last one the session hides itself and calls OnComplete.
 */
#include "src/levels/level1/Lv1_Session3.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "engine/ui/EventTrigger.h"
#include "src/gameplay/AuthoredCounts.h"
#include "src/gameplay/ChildActivation.h"
#include "src/levels/level1/Lv1_Gameplay.h"
#include "src/levels/level1/Lv1_Watermelon.h"

namespace Level1 {

namespace {

// Picture k of list on image at its own size; a list too short keeps the picture shown.
void ShowPicture(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& list, int k) {
    // An index outside the list changes neither picture nor size, so the image stays usable with
    // what it showed before.
    if (!image || k < 0 || k >= int(list.size())) return;
    image->SetSprite(list[size_t(k)]);
    // Has to follow SetSprite, because the size is taken from the picture now on the image.
    image->SetNativeSize();
}

}  // namespace

void Lv1_Session3::Reflect(engine::Reflector& r) {
    r.Field("session3", session3, engine::FieldFlags::Required);
    r.Field("frameTrans", frameTrans, engine::FieldFlags::Required);
    r.Field("woodTrans", woodTrans, engine::FieldFlags::Required);
    r.Field("woodBg", woodBg, engine::FieldFlags::Required);
    r.Field("woodImage", woodImage, engine::FieldFlags::Required);
    r.Field("startPos", startPos, engine::FieldFlags::Required);
    r.Field("targetPos", targetPos, engine::FieldFlags::Required);
    r.Field("gameplay", gameplay);
}

void Lv1_Session3::Validate(engine::AssetFaults& faults) const {
    CheckChildCount(faults, "frameTrans", kParts, "wooden part", frameTrans.Get());
}

bool Lv1_Session3::Setup() {
    engine::EventTrigger* grip = woodImage ? woodImage->GetGameObject()->GetComponent<engine::EventTrigger>() : nullptr;
    // The child count is checked here so that the loop below can fetch children 0 to 3 without
    // testing each index. The places and the backing are not needed to go on.
    if (!session3 || !frameTrans || !woodTrans || !grip || frameTrans->ChildCount() < kParts) {
        engine::Log::Warning("Lv1_Session3: the carrier, the part or its outlines are missing; the woods are skipped");
        return false;
    }
    session3->SetActive(true);
    DeactivateChildren(frameTrans.Get());
    if (startPos) woodTrans->SetPosition(startPos->Position());
    PiecesToOutlines::Settings settings;
    // A single grip stands against four outlines: the same object is dragged every time, and the
    // part number passed to the hooks tells which one it is.
    settings.parts = {grip};
    // A child that is not a RectTransform still adds an entry, an empty one, so outline k keeps
    // matching part k.
    for (int k = 0; k < kParts; ++k)
        settings.outlines.emplace_back(dynamic_cast<engine::RectTransform*>(frameTrans->GetChild(k)));
    settings.carrier = woodTrans.Get();
    settings.slideFrom = startPos.Get();
    settings.slideTo = targetPos.Get();
    settings.slideSpeed = kSlideSpeed;
    settings.onPresent = [this](int part) { Present(part); };
    settings.onBeginDrag = [this](int) { ShowBacking(false); };
    settings.onDropped = [this](int part, bool placed) { Dropped(part, placed); };
    settings.onDone = [this] {
        // Hidden before OnComplete runs, so the next step of the level does not start with this
        // one still on screen.
        session3->SetActive(false);
        if (OnComplete) OnComplete();
    };
    parts.Start(*this, std::move(settings));
    return true;
}

void Lv1_Session3::Present(int part) {
    ShowBacking(true);
    // Without the picture lists the part can still be dragged, with whatever pictures the images
    // already have.
    if (!gameplay || !gameplay->sources) return;
    ShowPicture(woodBg.Get(), gameplay->sources->woodElementBgSprites, part);
    ShowPicture(woodImage.Get(), gameplay->sources->woodElementSprites, part);
}

void Lv1_Session3::Dropped(int part, bool placed) {
    // After a good drop the backing stays hidden until Present shows it again with the next part.
    if (!placed) return ShowBacking(true);
    if (gameplay && gameplay->watermelon) gameplay->watermelon->SetElementWood(part, true);
}

void Lv1_Session3::ShowBacking(bool show) {
    if (woodBg) woodBg->GetGameObject()->SetActive(show);
}

}  // namespace Level1
