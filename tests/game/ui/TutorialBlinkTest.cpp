// The idle hint stepped in fixed 1/60 s frames: the countdown, the pulse and the wiggle with their
// notice sounds, postponing, stopping, and an owner that replaces the hint from its own callback.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/ui/TutorialBlink.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Tutorial::TutorialBlink;
using Type = TutorialBlink::Type;

// The behaviour that owns a hint and runs its countdown.
class Host : public engine::Behaviour {
public:
    const char* TypeName() const override { return "Host"; }
};

class TutorialBlinkTest : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        GameRuntimeTest::SetUp();
        host = World().CreateGameObject("Host")->AddComponent<Host>();
        for (const char* name : {"Tool A", "Tool B"}) targets.push_back(World().CreateGameObject(name)->GetTransform());
        ASSERT_NE(AudioPlayer::SoundGlobalI(), nullptr);
    }

    bool NoticePlaying() const {
        for (const auto& audio : AudioPlayer::Instance()->listCurrentSound)
            if (audio->Source()->Clip() == AudioPlayer::SoundGlobalI()->notice) return true;
        return false;
    }
    void StopNotice() { AudioPlayer::Instance()->StopSoundList(); }
    static float Angle(const engine::Transform* t) {
        float z = t->LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    static bool AtRest(const engine::Transform* t) {
        return t->LocalScale() == glm::vec3(1) && std::abs(Angle(t)) < 1e-3f;
    }

    Host* host = nullptr;
    std::vector<engine::Transform*> targets;
    int after = 0;
};

TEST_F(TutorialBlinkTest, AfterTheDelayEveryTargetPulsesTwiceWithANoticeAtEachPulsesEnd) {
    TutorialBlink hint(host, targets, 4, Type::Scale);
    hint.AfterActive = [this] { ++after; };
    hint.StartTutorial();
    Seconds(3.95f);
    EXPECT_TRUE(AtRest(targets[0]));
    EXPECT_FALSE(NoticePlaying());
    Seconds(0.35f);  // 4.3 s: at the top of the first pulse
    for (engine::Transform* t : targets) EXPECT_NEAR(t->LocalScale().x, 1.2f, 0.02f);
    EXPECT_FALSE(NoticePlaying());
    Seconds(0.35f);  // 4.65 s: the first pulse has ended
    EXPECT_TRUE(NoticePlaying());
    StopNotice();
    Seconds(0.6f);  // 5.25 s: the second pulse has ended
    EXPECT_TRUE(NoticePlaying());
    for (engine::Transform* t : targets) EXPECT_TRUE(AtRest(t));
    EXPECT_EQ(after, 1);
    StopNotice();
    Seconds(3.9f);  // 9.15 s: the next countdown is not over yet
    EXPECT_TRUE(AtRest(targets[1]));
    EXPECT_FALSE(NoticePlaying());
    Seconds(0.2f);
    EXPECT_GT(targets[1]->LocalScale().x, 1);
}

TEST_F(TutorialBlinkTest, TheWiggleSwingsTenDegreesForEightTenthsOfASecond) {
    TutorialBlink hint(host, targets[0], 4, Type::Shake);
    hint.AfterActive = [this] { ++after; };
    hint.StartTutorial();
    Seconds(4.05f);
    EXPECT_TRUE(NoticePlaying());
    // Frame by frame up to 4.75 s: the widest swing, and the wiggle not yet over.
    float widest = 0;
    for (int frame = 0; frame < 42; ++frame) {
        Frames(1);
        widest = std::max(widest, std::abs(Angle(targets[0])));
    }
    EXPECT_NEAR(widest, 10, 2);
    EXPECT_EQ(after, 0);
    Seconds(0.12f);  // 4.87 s
    EXPECT_TRUE(AtRest(targets[0]));
    EXPECT_EQ(after, 1);
}

TEST_F(TutorialBlinkTest, StartingAgainPostponesTheHintByTheWholeDelay) {
    for (Type type : {Type::Scale, Type::Shake}) {
        TutorialBlink hint(host, targets, 4, type);
        hint.StartTutorial();
        Seconds(3);
        hint.StartTutorial();
        Seconds(1.3f);  // past the first call's delay
        EXPECT_TRUE(AtRest(targets[0])) << int(type);
        Seconds(2.6f);
        EXPECT_TRUE(AtRest(targets[0])) << int(type);
        Seconds(0.35f);
        EXPECT_FALSE(AtRest(targets[0])) << int(type);
    }
}

TEST_F(TutorialBlinkTest, StoppingMidHintPutsTheTargetsBackAndNothingFollows) {
    for (Type type : {Type::Scale, Type::Shake}) {
        TutorialBlink hint(host, targets, 4, type);
        hint.AfterActive = [this] { ++after; };
        hint.StartTutorial();
        Seconds(4.1f);
        ASSERT_FALSE(AtRest(targets[0])) << int(type);
        hint.StopTutorial();
        for (engine::Transform* t : targets) EXPECT_TRUE(AtRest(t)) << int(type);
        Seconds(10);
        for (engine::Transform* t : targets) EXPECT_TRUE(AtRest(t)) << int(type);
        EXPECT_EQ(after, 0) << int(type);
    }
}

TEST_F(TutorialBlinkTest, AnOwnerMayReplaceTheHintFromItsOwnCallback) {
    // As a hint that hops to another target each time it has played.
    std::unique_ptr<TutorialBlink> hint;
    size_t next = 0;
    std::function<void()> hop = [&] {
        hint = std::make_unique<TutorialBlink>(host, targets[next], 4, Type::Shake);
        next = (next + 1) % targets.size();
        hint->AfterActive = hop;
        hint->StartTutorial();
    };
    hop();
    Seconds(4.9f);  // the first hint has played on A and was replaced by one on B
    EXPECT_TRUE(AtRest(targets[0]));
    Seconds(4.1f);
    EXPECT_FALSE(AtRest(targets[1]));
    EXPECT_TRUE(AtRest(targets[0]));
    hint.reset();
}

}  // namespace
