/*
 * Runs the step where a statue is picked and shown inside a block of ice. Setup slides the block
 * in, and the end of that slide calls Offer, which starts the choice session. Each placed option
 * is written to the level's record and drawn in the ice by ShowInIce. BreakIce later reads the
 * record to show the same statue at the ice house, so statueType is what ties the two ends
 * together.
 */
#include "src/levels/level3/Lv3_Session5.h"

#include <utility>

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/levels/level3/Level3Support.h"
#include "src/levels/level3/Lv3_Gameplay.h"
#include "src/levels/level3/Lv3_IceHouse.h"

namespace Level3 {

namespace {

constexpr float kBlockVelocity = 20;
constexpr float kStatueFadeTime = 0.5f;

}  // namespace

void Lv3_Session5::Reflect(engine::Reflector& r) {
    using engine::FieldFlags;
    r.Field("session5", session5, FieldFlags::Required);
    r.Field("statueSourceObj", statueSourceObj, FieldFlags::Required);
    r.Field("statueSourceImage", statueSourceImage, FieldFlags::Required);
    r.Field("statueSourceObjPos", statueSourceObjPos, FieldFlags::Required);
    r.Field("statueFrame", statueFrame, FieldFlags::Required);
    r.Field("styleStatueList", styleStatueList, FieldFlags::Required);
    r.Field("styleStatueObjs", styleStatueObjs);
    r.Field("gameplay", gameplay, FieldFlags::Required);
    r.Field("dragScale", dragScale);
}

void Lv3_Session5::Setup() {
    if (!Playable(*this, OnCompletable)) return;
    SetActive(session5.Get(), true);
    SetActive(statueSourceImage.Get(), false);
    SetActive(statueFrame.Get(), false);
    SetActive(styleStatueList.Get(), false);
    SetActive(statueSourceObj.Get(), true);
    // Offer is called only from the end of this slide, so the list of statues is not started while
    // the block is still moving.
    TweenManager::TweenMoveVelocity(statueSourceObj->GetTransform(), statueSourceObjPos->GetChild(0)->Position(),
                                    statueSourceObjPos->GetChild(1)->Position(), kBlockVelocity, false)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this] { Offer(); });
}

void Lv3_Session5::Offer() {
    StyleChoiceSession::Settings statues;
    statues.frames = {statueFrame};
    statues.list = styleStatueList;
    statues.options = styleStatueObjs;
    if (gameplay->sources) statues.pictures = gameplay->sources->statueImage;
    statues.dragScale = dragScale;
    // A later drop overwrites the recorded statue. Without a record the picture still changes, but
    // nothing is stored.
    statues.onPlaced = [this](const StyleChoiceSession::Drop& drop) {
        if (UserData::Level3* record = Record()) record->statueType = drop.option;
        ShowInIce(drop.option);
    };
    statues.onCompletable = [this] {
        if (OnCompletable) OnCompletable();
    };
    choice_.Start(*gameplay, std::move(statues));
}

void Lv3_Session5::ShowInIce(int statue) {
    const auto& sources = gameplay->sources;
    // The option number indexes statueImage: with 3 pictures, 0 to 2 pass, while -1 or 3 leaves
    // the ice as it was.
    if (!sources || statue < 0 || statue >= int(sources->statueImage.size())) return;
    engine::Image* image = statueSourceImage.Get();
    SetActive(image, true);
    image->SetSprite(sources->statueImage[size_t(statue)]);
    // Tweens of an earlier drop are stopped first, or they would go on driving the same transform
    // and alpha as the new ones.
    KillTweensOf(image->GetTransform());
    KillTweensOf(image);
    TweenManager::AnimShowObject(image->GetTransform());
    TweenManager::TweenChangeAlphaImage(image, 1, kInIce, kStatueFadeTime);
    ParticleSystemCallMaster::PlayParticle(statueSourceObj->GetTransform(), "Big star up");
}

void Lv3_Session5::CloseList(std::function<void()> onComplete) {
    choice_.Close(StyleChoiceSession::Closing::Animated, std::move(onComplete));
}

void Lv3_Session5::BreakIce() {
    SetActive(statueSourceObj.Get(), false);
    SetActive(session5.Get(), false);
    const UserData::Level3* record = Record();
    // Without a record statue 0 is shown, the same fallback as in Lv3_Session6::Reset, so the
    // close-up and the house agree.
    if (Lv3_IceHouse* house = gameplay->iceHouse.Get()) house->ShowStatue(record ? record->statueType : 0, true);
}

}  // namespace Level3
