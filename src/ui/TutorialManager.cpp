/*
 * Creates the pointer service on demand and moves its hand between two points. Both StartPointer
 * forms begin with StopPointer, so a new hint replaces the old one, and both move the hand through
 * Glide; the repeating form calls itself again on arrival. The pause routine, the tween on the
 * hand and the hand's visibility are the shared state, and StopPointer resets all three.
 */
#include "src/ui/TutorialManager.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/TweenManager.h"
#include "src/core/DDOL.h"
#include "src/core/LoadSceneManager.h"
#include "src/core/LoadSource.h"

namespace Tutorial {

engine::Ref<TutorialManager> TutorialManager::instance;

void TutorialManager::Reflect(engine::Reflector& r) { r.Field("pointer", pointer, engine::FieldFlags::Required); }

TutorialManager* TutorialManager::Instance() {
    // While instance resolves, nothing is loaded. A failed attempt leaves it unset, so the next
    // call tries again.
    if (TutorialManager* existing = instance.Get()) return existing;
    std::shared_ptr<engine::Template> prefab = LoadSource::LoadPrefab("Tutorial Canvas");
    Zav::Common::DDOL* root = Zav::Common::DDOL::Instance();
    if (!prefab || !root) return nullptr;
    engine::GameObject* canvas = engine::Instantiate(*prefab, root->GetTransform());
    TutorialManager* created = canvas ? canvas->GetComponent<TutorialManager>() : nullptr;
    if (!created) {
        engine::Log::Error("Tutorial Canvas has no TutorialManager");
        // Without this, each retry would leave another useless canvas under the persistent root.
        if (canvas) canvas->GetWorld()->Destroy(canvas);
        return nullptr;
    }
    instance = created;
    created->ShowPointer(false);
    return created;
}

void TutorialManager::Awake() { LoadSceneManager::BeforeExitScene().AddListener(this, &TutorialManager::StopPointer); }

void TutorialManager::OnDestroy() {
    // Pairs with Awake, so the static event keeps no listener for a destroyed object.
    LoadSceneManager::BeforeExitScene().RemoveListener(this, &TutorialManager::StopPointer);
}

void TutorialManager::StartPointer(glm::vec3 startPos, glm::vec3 endPos, float delayTime,
                                   std::function<void()> afterActive) {
    StopPointer();
    // Captures the arguments by value because it runs after the pause, when the caller's own are
    // gone.
    auto glide = [this, startPos, endPos, delayTime, afterActive] {
        corou = {};
        Glide(startPos, endPos, [this, startPos, endPos, delayTime, afterActive] {
            // The restart below replaces this glide; keep the callback out of its reach.
            std::function<void()> after = afterActive;
            // Restarting comes before the callback, so the callback can call StopPointer or start
            // another hint without being overruled.
            StartPointer(startPos, endPos, delayTime, after);
            if (after) after();
        });
    };
    corou = StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(delayTime, glide));
}

void TutorialManager::StartPointer(glm::vec3 startPos, glm::vec3 endPos, std::function<void()> onComplete) {
    StopPointer();
    Glide(startPos, endPos, [this, onComplete] {
        // The hand is hidden first, so a new glide started by onComplete stays visible.
        ShowPointer(false);
        if (onComplete) onComplete();
    });
}

void TutorialManager::StopPointer() {
    if (corou) StopRoutine(corou);
    corou = {};
    engine::Transform* hand = pointer.Get();
    // No tween handle is stored, so the glide is found by its target, the hand.
    if (engine::Tweens* tweens = engine::Tweens::Current(); tweens && hand) tweens->Kill(hand);
    ShowPointer(false);
}

void TutorialManager::Glide(glm::vec3 startPos, glm::vec3 endPos, std::function<void()> onArrived) {
    engine::Transform* hand = pointer.Get();
    // Without a hand onArrived does not run, so a repeating hint ends here too.
    if (!hand) return;
    ShowPointer(true);
    // The duration follows from the distance: 10 units at a velocity of 5 take 2 seconds.
    TweenManager::TweenMoveVelocity(hand, startPos, endPos, kGlideVelocity, false).OnComplete(std::move(onArrived));
}

void TutorialManager::ShowPointer(bool show) {
    if (engine::Transform* hand = pointer.Get()) hand->GetGameObject()->SetActive(show);
}

}  // namespace Tutorial
