/*
 * Runs the play scene's transition as a chain of callbacks: CloseIn shrinks the picture, the
 * caller resets the level, a delay routine waits, and OpenOut grows the picture and hides
 * everything. The steps hold the screen by weak reference, since it may be destroyed between them.
 * With both tweens running, the whole takes 2 + 0.3 + 2 = 4.3 seconds.
 */
#include "src/core/LoadScreenKestro.h"

#include "engine/reflect/Reflector.h"
#include "engine/tween/Tweens.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/TweenManager.h"

namespace {

// Seconds of each half, and the pause between them while the level is reset.
constexpr float kHalfTime = 2.f;
constexpr float kPause = 0.3f;
// Scale at which the picture overflows the whole screen.
constexpr float kCoverScale = 50.f;

}  // namespace

void LoadScreenKestro::Reflect(engine::Reflector& r) {
    r.Field("blackPanel", blackPanel);
    r.Field("kestroImage", kestroImage);
}

void LoadScreenKestro::Awake() { Show(false); }

void LoadScreenKestro::OnDestroy() { KillPictureTweens(); }

void LoadScreenKestro::Show(bool shown) {
    if (engine::GameObject* panel = blackPanel.Get()) panel->SetActive(shown);
    if (engine::Transform* picture = kestroImage.Get()) picture->GetGameObject()->SetActive(shown);
}

void LoadScreenKestro::KillPictureTweens() {
    engine::Tweens* tweens = engine::Tweens::Current();
    if (tweens && kestroImage) tweens->Kill(kestroImage.Get());
}

void LoadScreenKestro::Load(std::function<void()> onLoadInDone, std::function<void()> onDone) {
    engine::Ref<LoadScreenKestro> self(this);
    CloseIn([self, onLoadInDone = std::move(onLoadInDone), onDone = std::move(onDone)]() mutable {
        // Runs before the screen is looked up, because the callback itself may destroy it; the
        // lookup then decides whether the opening half follows.
        if (onLoadInDone) onLoadInDone();
        LoadScreenKestro* screen = self.Get();
        if (!screen) return;
        screen->StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(kPause, [self, onDone = std::move(onDone)] {
            if (LoadScreenKestro* s = self.Get()) s->OpenOut(onDone);
        }));
    });
}

void LoadScreenKestro::CloseIn(std::function<void()> then) {
    Show(true);
    // Two tweens on one transform would both write its scale.
    KillPictureTweens();
    TweenManager* tweens = TweenManager::Instance();
    engine::Transform* picture = kestroImage.Get();
    // Without a tween service or picture the step counts as finished at once, so the level reset
    // still happens.
    if (!tweens || !picture) {
        if (then) then();
        return;
    }
    tweens->TweenScale(picture, kCoverScale, 0.f, kHalfTime).SetEase(engine::Ease::OutQuad).OnComplete(std::move(then));
}

void LoadScreenKestro::OpenOut(std::function<void()> onDone) {
    Show(true);
    KillPictureTweens();
    TweenManager* tweens = TweenManager::Instance();
    engine::Transform* picture = kestroImage.Get();
    engine::Ref<LoadScreenKestro> self(this);
    // Shared by the animated and the immediate ending. The caller's onDone runs even if the screen
    // is gone by then.
    auto finish = [self, onDone = std::move(onDone)] {
        if (LoadScreenKestro* s = self.Get()) s->Show(false);
        if (onDone) onDone();
    };
    if (!tweens || !picture) return finish();
    tweens->TweenScale(picture, 0.f, kCoverScale, kHalfTime).SetEase(engine::Ease::InQuad).OnComplete(finish);
}
