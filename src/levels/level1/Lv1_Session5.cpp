/*
 * Plays a single-screw step inside a close-up panel. Setup opens the panel and hands it two
 * callbacks: ResetGame, which loads the screw and its touch area into the hold sequence, and the
 * start of that sequence. When the sequence reports that it is done, Finish celebrates and closes
 * the panel, and the session is switched off once the closing has ended.
 */
#include "src/levels/level1/Lv1_Session5.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/gameplay/HoldDriven.h"
#include "src/gameplay/tools/ScrewControl2.h"

namespace Level1 {

namespace {

// The panel takes its settings in the constructor's initializer list, so they are put together in
// a function; everything but endWait keeps its default.
CloseUpPanel::Settings PanelSettings() {
    CloseUpPanel::Settings settings;
    settings.endWait = Lv1_Session5::kEndWait;
    return settings;
}

}  // namespace

Lv1_Session5::Lv1_Session5() : closeUp(*this, PanelSettings()) {}

void Lv1_Session5::Reflect(engine::Reflector& r) {
    r.Field("session5", session5, engine::FieldFlags::Required);
    r.Field("frameBg", frameBg, engine::FieldFlags::Required);
    r.Field("eventTrigger", eventTrigger, engine::FieldFlags::Required);
    r.Field("screwControl", screwControl, engine::FieldFlags::Required);
}

void Lv1_Session5::OnDisable() {
    // The loop belongs to the shared sound player, so switching this object off in the middle of a
    // turn would not silence it by itself.
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlayTingLoop(false);
}

bool Lv1_Session5::Setup() {
    if (!session5 || !frameBg || !eventTrigger || !screwControl) {
        engine::Log::Warning("Lv1_Session5: the panel, the touch area or the screw is missing; the screw is skipped");
        return false;
    }
    session5->SetActive(true);
    closeUp.Open(
        frameBg.Get(), {screwControl->GetTransform()}, [this] { ResetGame(); }, [this] { screws.Start(); });
    return true;
}

void Lv1_Session5::ResetGame() {
    HoldSequence::Pieces pieces;
    pieces.area = eventTrigger;
    pieces.screws = {HoldDriven::Of(screwControl.Get())};
    pieces.hint = closeUp.Hint();
    screws.Reset(std::move(pieces));
    screws.OnDone = [this] { Finish(); };
}

void Lv1_Session5::Finish() {
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    ParticleSystemCallMaster::PlayParticle(screwControl->GetTransform(), "Big star bling");
    // The session is hidden only in the callback, since doing it earlier would cut off the panel's
    // closing.
    closeUp.Close([this] {
        session5->SetActive(false);
        if (OnComplete) OnComplete();
    });
}

}  // namespace Level1
