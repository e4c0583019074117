// Pooled particle effects on a real headless world: one catalogue entry built here, then the real
// catalogue asset with every effect the game plays.
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/core/DDOL.h"
#include "tests/game/GameTestSupport.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using Par = ParticleSystemCallMaster::Par;
using Zav::Common::DDOL;

// Every particle system of an object and its descendants.
std::vector<ParticleSystem*> Systems(GameObject* obj) {
    std::vector<ParticleSystem*> out;
    obj->GetComponentsInChildren(out, true);
    return out;
}

// One playing system is enough for true, so false means that the whole effect is quiet, its
// children included. An object without systems also gives false.
bool AnyPlaying(GameObject* obj) {
    for (ParticleSystem* s : Systems(obj))
        if (s->IsPlaying()) return true;
    return false;
}

// The count is a sum, so a result above zero shows that at least one system has emitted, not that
// each has.
int Particles(GameObject* obj) {
    int n = 0;
    for (ParticleSystem* s : Systems(obj)) n += s->ParticleCount();
    return n;
}

// Both groups of tests play effects on host, an object under a canvas, because the effects draw as
// part of the UI. The persistent DDOL object is there from the start: InFrame runs code through
// its update event, and the catalogue keeps idle copies below it.
class ParticleTestBase : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        GameRuntimeTest::SetUp();
        engine::TypeRegistry::RegisterAsset<ParticleSystemCallMaster>();
        DDOL::Instance();
        GameObject* canvas = World().CreateGameObject("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        host = World().CreateGameObject("Host", canvas->GetTransform(), true);
        Frames(1);
    }
    // Runs one frame with f called inside its update pass, as the game's own code would.
    template <class F>
    void InFrame(F f) {
        // The listener is taken off after a single frame, so f runs once and later frames do not
        // repeat it. It also finishes before InFrame returns, so f may capture the test's locals
        // by reference.
        engine::ListenerToken token = DDOL::Instance()->OnUpdateE.AddListener(f);
        Frames(1);
        DDOL::Instance()->OnUpdateE.RemoveListener(token);
    }

    GameObject* host = nullptr;
};

// A burst of long-lived particles on the root and on a child, so stopping leaves particles out.
void MakeBurst(ParticleSystem& s) {
    // Nothing starts by itself, so when a system begins to play is decided by the entry under
    // test.
    s.SetPlayOnAwake(false);
    s.SetLooping(false);
    s.SetDuration(1);
    // With no steady rate the burst at time 0 is the only source of particles, and each of them
    // outlives the one-second duration by far.
    s.SetRateOverTime(0);
    s.StartLifetime() = 3;
    s.Bursts().push_back({0, 4});
}

std::shared_ptr<engine::Template> BurstTemplate() {
    auto root = GameObject::CreateDetached("Test burst", true);
    MakeBurst(*root->AddComponent<ParticleSystem>());
    auto child = GameObject::CreateDetached("Inner", true);
    MakeBurst(*child->AddComponent<ParticleSystem>());
    // The child moves into the root and the root then moves into the template, so the template
    // ends up owning both and neither local may be used afterwards.
    root->AdoptChild(std::move(child));
    return std::make_shared<engine::Template>(std::move(root));
}

// These tests use one entry built by hand, with its own pool and a known burst, so they depend on
// no catalogue data. The entry's delayTime is left alone here; the timed test sets its own.
class ParticlePrefabTest : public ParticleTestBase {
protected:
    void SetUp() override {
        ParticleTestBase::SetUp();
        holder = World().CreateGameObject("Idle copies");
        // The prefab has to be set before CreatePool, as the pool makes its copies from it.
        entry.prefab = BurstTemplate();
        entry.CreatePool(holder->GetTransform());
    }
    // A returned play shows three marks at once: the handle's isRemove is cleared, the copy is
    // inactive, and it hangs under holder again. The copy must still exist, since par->obj is
    // followed without a check.
    bool Idle(const std::shared_ptr<Par>& par) const {
        return !par->isRemove && !par->obj->ActiveSelf() && par->obj->Parent() == holder;
    }

    GameObject* holder = nullptr;
    ParticleSystemCallMaster::ParticlePrefab entry;
};

TEST_F(ParticlePrefabTest, TwoPlaysUseTwoCopiesAndAThirdReusesOne) {
    auto first = entry.Play(host->GetTransform());
    auto second = entry.Play(host->GetTransform());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->obj.Get(), second->obj.Get());
    EXPECT_EQ(first->parName, "Test burst");
    EXPECT_TRUE(first->isRemove);
    EXPECT_EQ(first->obj->Parent(), host);
    EXPECT_TRUE(first->obj->ActiveSelf());

    entry.Remove(first);
    entry.Remove(second);
    EXPECT_TRUE(Idle(first));
    EXPECT_TRUE(Idle(second));
    auto third = entry.Play(host->GetTransform());
    // Either copy will do, as the order of reuse is not part of the rule.
    EXPECT_TRUE(third->obj == first->obj.Get() || third->obj == second->obj.Get());
    // Two copies exist, one on host and one waiting. Had the third play made a new copy, two would
    // wait here.
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 1) << "the other copy still waits";
}

TEST_F(ParticlePrefabTest, ATimedEntryReturnsItsCopyAndALaterRemoveDoesNothing) {
    entry.delayTime = 1.5f;
    auto par = entry.Play(host->GetTransform());
    // The two waits bracket the delay of 1.5 seconds: at 1.4 the play is still live, and at 1.6
    // the copy is back.
    Seconds(1.4f);
    EXPECT_TRUE(par->isRemove);
    EXPECT_EQ(par->obj->Parent(), host);
    Seconds(0.2f);
    EXPECT_TRUE(Idle(par)) << "back in the pool while the caller still holds the handle";

    auto next = entry.Play(host->GetTransform());
    // The rest of the test means something only if the new play got the very copy the old handle
    // still points to.
    ASSERT_EQ(next->obj.Get(), par->obj.Get());
    // Both handles now share a copy, so the object alone cannot tell whose play it is. The old
    // handle's cleared isRemove is what sets it apart.
    entry.Remove(par);
    entry.Stop(par);
    EXPECT_TRUE(next->isRemove) << "the stale handle must not take back the copy's new play";
    EXPECT_TRUE(next->obj->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(AnyPlaying(next->obj.Get()));
}

TEST_F(ParticlePrefabTest, StopLetsParticlesFinishAndRemoveThenHidesAtOnce) {
    auto par = entry.Play(host->GetTransform());
    // The first frame only starts the systems at its end; the frames after it let them emit.
    Frames(3);
    ASSERT_GT(Particles(par->obj.Get()), 0);
    entry.Stop(par);
    // The playing state ends inside the call, while the particles, with 3 seconds to live, are
    // still there a frame later.
    EXPECT_FALSE(AnyPlaying(par->obj.Get()));
    Frames(1);
    EXPECT_GT(Particles(par->obj.Get()), 0) << "emitted particles live on";
    EXPECT_TRUE(par->obj->ActiveSelf());
    EXPECT_EQ(par->obj->Parent(), host) << "stopped, not returned";
    entry.Remove(par);
    EXPECT_TRUE(Idle(par));
}

TEST_F(ParticlePrefabTest, SystemsStartAtTheEndOfTheFrameOfThePlay) {
    std::shared_ptr<Par> par, dropped;
    InFrame([&] {
        par = entry.Play(host->GetTransform());
        dropped = entry.Play(host->GetTransform());
        // Still inside the update pass, so the start is pending and nothing plays yet.
        EXPECT_FALSE(AnyPlaying(par->obj.Get()));
        // This removal comes between the play and its pending start, which must then be skipped,
        // or an idle copy in the pool would begin to play.
        entry.Remove(dropped);
    });
    for (ParticleSystem* s : Systems(par->obj.Get())) {
        EXPECT_TRUE(s->IsPlaying()) << s->GetGameObject()->Name();
        // Playing with no particles yet pins the order: the start comes after this frame's
        // particle update, and the first burst appears in the next frame.
        EXPECT_EQ(s->ParticleCount(), 0) << "started after the frame's updates";
    }
    EXPECT_FALSE(AnyPlaying(dropped->obj.Get())) << "a copy removed before the frame ended stays quiet";
    Frames(1);
    EXPECT_GT(Particles(par->obj.Get()), 0);
}

TEST_F(ParticlePrefabTest, APlayIsCentredOnItsParentOrAnchoredInIt) {
    // The parent's scale of 2 tells two ways of attaching apart: keeping the local scale gives 1,
    // while keeping the world size would give 0.5.
    host->GetTransform()->SetLocalScale(glm::vec3(2));
    auto centred = entry.Play(host->GetTransform());
    EXPECT_EQ(centred->obj->GetTransform()->LocalPosition(), glm::vec3(0));
    EXPECT_EQ(centred->obj->GetTransform()->LocalScale(), glm::vec3(1)) << "its own size under a scaled parent";

    // The pair {0, 1} goes to both the minimum and the maximum anchor, which makes a single anchor
    // point, and {30, -20} is the offset from it.
    auto anchored = entry.Play(host->GetTransform(), {0, 1}, {30, -20});
    engine::RectTransform* rect = anchored->obj->GetRectTransform();
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(0, 1));
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(30, -20));
}

TEST_F(ParticlePrefabTest, HandlesOfCopiesDestroyedWithTheirParentAreIgnored) {
    GameObject* doomed = World().CreateGameObject("Doomed", host->GetTransform(), true);
    auto par = entry.Play(doomed->GetTransform());
    World().Destroy(doomed);
    Frames(1);
    // The handle itself is still held, but its reference to the copy is now empty. Stop and Remove
    // must check that before touching the object.
    ASSERT_FALSE(par->obj);
    entry.Stop(par);
    entry.Remove(par);
    entry.Remove(nullptr);
    // The pool had this copy on its handed-out list when it was destroyed, and must still be able
    // to supply another.
    auto next = entry.Play(host->GetTransform());
    ASSERT_TRUE(next && next->obj);
    EXPECT_EQ(next->obj->Parent(), host);
}

// The real catalogue ------------------------------------------------------------------------------

class ParticleSystemCallMasterTest : public ParticleTestBase {};

TEST_F(ParticleSystemCallMasterTest, HoldsEveryEffectTheGamePlays) {
    ParticleSystemCallMaster* master = ParticleSystemCallMaster::Instance();
    ASSERT_NE(master, nullptr);
    // Expectations rather than assertions, so one run lists every missing name. The lookup uses
    // the exact spelling, odd ones included.
    for (const char* name : {"Big star up", "Big star bling", "Smoke", "Star bling", "Wrech eff", "Hammer eff",
                             "Leaf eff", "Watermelon cut", "Watermelon xuc", "Water loop", "Water drop",
                             "Water paint", "Straw", "Cement", "Ice break small prefab"})
        EXPECT_NE(master->Find(name), nullptr) << name;
}

// Each template instantiates, draws on a canvas and emits. A one-shot effect is over before it takes
// itself back; a lasting one loops until its caller removes it.
TEST_F(ParticleSystemCallMasterTest, EveryEntryPlaysDrawsAndEndsAsItsDelaySays) {
    ParticleSystemCallMaster* master = ParticleSystemCallMaster::Instance();
    ASSERT_NE(master, nullptr);
    ASSERT_FALSE(master->parsP.empty());
    for (const ParticleSystemCallMaster::ParticlePrefab& entry : master->parsP) {
        // Names the entry in each failure below, as the same checks run for the whole catalogue.
        SCOPED_TRACE(entry.Name());
        auto par = ParticleSystemCallMaster::PlayParticle(host->GetTransform(), entry.Name(), {0.5f, 0.5f}, {0, 0});
        ASSERT_TRUE(par && par->obj);
        EXPECT_EQ(par->obj->Name(), entry.Name());
        GameObject* copy = par->obj.Get();
        std::vector<ParticleSystem*> systems = Systems(copy);
        ASSERT_FALSE(systems.empty());
        // Each system needs its own graphic to be drawn on the canvas, so a child without one
        // would emit unseen.
        for (ParticleSystem* s : systems)
            EXPECT_NE(s->GetComponent<engine::ParticleGraphic>(), nullptr) << s->GetGameObject()->Name();
        Frames(6);
        EXPECT_GT(Particles(copy), 0);
        if (entry.delayTime > 0) {
            Seconds(entry.delayTime - 0.1f);
            // The return hides the copy at once, so a particle still alive at this point would be
            // cut off in view. Each system is asked on its own, so a failure names the one that
            // lasts too long.
            for (ParticleSystem* s : systems) EXPECT_FALSE(s->IsAlive(false)) << s->GetGameObject()->Name();
            Seconds(0.2f);
            EXPECT_FALSE(par->isRemove);
        } else {
            Seconds(3);
            // Still playing after three more seconds means that the effect loops, and nothing but
            // the explicit removal below ends it.
            EXPECT_TRUE(AnyPlaying(copy));
            ParticleSystemCallMaster::RemoveParticle(par);
        }
        // Both branches must end alike, with the copy hidden and back under the catalogue's own
        // root, whether the delay or the caller returned it.
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(copy->Parent(), master->trans->GetGameObject());
    }
}

TEST_F(ParticleSystemCallMasterTest, IdleCopiesWaitUnderThePersistentRootAcrossScenes) {
    ParticleSystemCallMaster* master = ParticleSystemCallMaster::Instance();
    ASSERT_NE(master, nullptr);
    ASSERT_TRUE(master->trans);
    EXPECT_EQ(master->trans->GetGameObject()->Name(), "Particle trans");
    EXPECT_EQ(master->trans->Parent(), DDOL::Instance()->GetTransform());

    // Two copies in different states meet the scene change: this one is returned first and waits
    // under the persistent root, the other stays on host, which belongs to the scene that goes
    // away.
    auto idle = ParticleSystemCallMaster::PlayParticle(host->GetTransform(), "Smoke");
    ParticleSystemCallMaster::RemoveParticle(idle);
    auto attached = ParticleSystemCallMaster::PlayParticle(host->GetTransform(), "Star bling");
    runtime.Scenes().LoadScene("Showcase");
    // The frames give the scene change time to happen before the references are read.
    Frames(3);
    EXPECT_TRUE(idle->obj) << "an idle copy survives the scene change";
    EXPECT_FALSE(attached->obj) << "a live copy goes with the object it was played on";
    ParticleSystemCallMaster::RemoveParticle(attached);
    ParticleSystemCallMaster::StopParticle(attached);
    EXPECT_EQ(ParticleSystemCallMaster::Instance(), master);
}

TEST_F(ParticleSystemCallMasterTest, UnknownNamesAndEmptyHandlesAreIgnored) {
    EXPECT_EQ(ParticleSystemCallMaster::PlayParticle(host->GetTransform(), "No such effect"), nullptr);
    EXPECT_EQ(ParticleSystemCallMaster::PlayParticle(nullptr, "Smoke"), nullptr);
    ParticleSystemCallMaster::StopParticle(nullptr);
    ParticleSystemCallMaster::RemoveParticle(nullptr);
    // A valid play after the bad calls shows that they left the catalogue usable.
    EXPECT_NE(ParticleSystemCallMaster::PlayParticle(host->GetTransform(), "Smoke"), nullptr);
}

}  // namespace
