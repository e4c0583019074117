/*
 * Runs the leaf game: it gives the leaves their pictures, counts them down as they are torn off
 * and released, and finishes after the last one. Hints run alongside: a press stops the current
 * one, a release starts another, and a hint that ends by itself starts the next. The press and
 * release hooks are static members of the leaf class, so they are cleared at the end and on
 * destruction.
 */
#include "src/levels/level1/Lv1_Session0.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflector.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/common/DelayCallMaster.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/common/RandomMaster.h"
#include "src/levels/level1/Lv1_Gameplay.h"
#include "src/levels/level1/Lv1_Leaf.h"
#include "src/levels/level1/Lv1_Watermelon.h"
#include "src/ui/TutorialManager.h"

namespace Level1 {

namespace {

// Leaf 0 has the first picture; the others one drawn from the rest, or the first when there is no
// other.
size_t LeafPicture(int leaf, size_t pictures) {
    if (leaf == 0 || pictures < 2) return 0;
    return size_t(engine::Random::Range(1, int(pictures)));
}

}  // namespace

void Lv1_Session0::Reflect(engine::Reflector& r) {
    r.Field("session0", session0, engine::FieldFlags::Required);
    r.Field("gameplay", gameplay);
}

void Lv1_Session0::OnDestroy() {
    StopHint();
    ClearHooks();
}

bool Lv1_Session0::Setup() {
    engine::Log::Info("Setup Session");
    if (!session0 || !gameplay || !gameplay->sources || gameplay->sources->leafSprites.empty()) {
        engine::Log::Warning("Lv1_Session0: no leaves or no leaf pictures; the leaves are skipped");
        return false;
    }
    session0->GetGameObject()->SetActive(true);
    leafNumber = session0->ChildCount();
    const auto& pictures = gameplay->sources->leafSprites;
    // The hooks hold a checked reference because the static ones can outlive this object.
    engine::Ref<Lv1_Session0> self = this;
    for (int i = 0; i < session0->ChildCount(); ++i) {
        Lv1_Leaf* leaf = LeafAt(i);
        if (!leaf) continue;
        leaf->Setup(pictures[LeafPicture(i, pictures.size())]);
        leaf->OnComplete = [self] {
            if (self) self->LeafGone();
        };
    }
    Lv1_Leaf::PointerDownListener = [self](Lv1_Leaf*) {
        if (!self) return;
        self->StopHint();
        if (Tutorial::TutorialManager* hand = Tutorial::TutorialManager::Instance()) hand->StopPointer();
    };
    Lv1_Leaf::PointerUpListener = [self](Lv1_Leaf*) {
        if (self) self->NewHint();
    };
    NewHint();
    return true;
}

Lv1_Leaf* Lv1_Session0::LeafAt(int index) const {
    return session0->GetChild(index)->GetGameObject()->GetComponent<Lv1_Leaf>();
}

void Lv1_Session0::LeafGone() {
    // The count drops on release of a torn leaf, not at the tearing. With three leaves it goes 2,
    // 1, 0, and only the last goes on below.
    if (--leafNumber > 0) return;
    StopHint();
    // The leaf raises its release listener right after this callback. Clearing it here keeps that
    // last release from starting a new hint.
    ClearHooks();
    if (SoundPlayer* sounds = AudioPlayer::SoundGlobalI()) sounds->PlaySuccessSound();
    Lv1_Watermelon* home = gameplay ? gameplay->watermelon.Get() : nullptr;
    if (home && home->normalObj)
        ParticleSystemCallMaster::PlayParticle(home->normalObj->GetTransform(), "Big star bling", {0.5f, 0.5f}, {0, 0});
    // The leaves' parent stays active during the wait, which leaves time for the last leaf's 0.2
    // second fade and the stars.
    StartRoutine(Zav::Common::DelayCallMaster::WaitAndDoIE(kEndWait, [this] {
        session0->GetGameObject()->SetActive(false);
        if (OnComplete) OnComplete();
    }));
}

// Picks a random leaf that is still attached and shakes it. Any running hint is stopped first, so
// there is at most one, and with no leaf left none is started.
void Lv1_Session0::NewHint() {
    StopHint();
    std::vector<Lv1_Leaf*> on;
    for (int i = 0; session0 && i < session0->ChildCount(); ++i) {
        Lv1_Leaf* leaf = LeafAt(i);
        if (leaf && leaf->CurrentState() != Lv1_Leaf::State::Die && leaf->CurrentState() != Lv1_Leaf::State::None)
            on.push_back(leaf);
    }
    if (on.empty()) return;
    Lv1_Leaf* leaf = Zav::Common::RandomMaster::RandomInList(on);
    engine::Transform* target = leaf->image ? leaf->image->GetTransform() : leaf->GetTransform();
    tutorial = std::make_unique<Tutorial::TutorialBlink>(this, target, 4.f, Tutorial::TutorialBlink::Type::Shake);
    tutorial->AfterActive = [this] { NewHint(); };
    // The hand joins only when the count is odd, so every other hint also shows the downward pull:
    // a count of 4 shakes only, 5 adds the hand.
    if (tutorialCount % 2 == 1) {
        if (Tutorial::TutorialManager* hand = Tutorial::TutorialManager::Instance()) {
            glm::vec3 from = target->Position();
            hand->StartPointer(from, from - glm::vec3(0, kHandPull, 0), 4.f);
        }
    }
    tutorial->StartTutorial();
    ++tutorialCount;
}

void Lv1_Session0::StopHint() {
    // Stopped before it is released; with no hint running both steps do nothing, so callers
    // needn't check.
    if (tutorial) tutorial->StopTutorial();
    tutorial.reset();
}

void Lv1_Session0::ClearHooks() {
    Lv1_Leaf::PointerDownListener = nullptr;
    Lv1_Leaf::PointerUpListener = nullptr;
}

}  // namespace Level1
