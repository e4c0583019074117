/*
 * Steps AudioSource through whole engine frames on a headless AudioSystem and checks when sounds
 * start, advance, pause and end. The fixture adds the system and runs one frame up front; its
 * tests then call a source directly, move time on with RunFor, and read the outcome from the
 * source and from the system's count of playing voices. The gain test uses a recording backend
 * instead, which writes voice gains into a vector owned by the test. Where a second AudioSystem is
 * nested inside the first, the newest one alive is the one sources play on.
 */
#include <cmath>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace engine {
namespace {

// Seconds per frame; a power of two so frame times add up exactly.
constexpr float kFrame = 1.f / 32;

// Remembers the gain each started voice was last given, by the order voices started.
class GainRecorder : public AudioBackend {
public:
    // Keeps a reference, so the vector must outlive the audio system that owns this backend.
    explicit GainRecorder(std::vector<float>& gains) : gains_(gains) {}
    void StartVoice(AudioVoice& voice) override {
        // The size before the push is the index of the new entry: the first voice gets 0, the
        // second 1. ApplyGain later finds the voice's entry by it.
        voice.output = static_cast<int>(gains_.size());
        gains_.push_back(voice.gain);
    }
    // Leaves the entry in place, since erasing it would shift the indices held by other voices.
    void StopVoice(AudioVoice&) override {}
    void PauseVoice(AudioVoice&) override {}
    void ApplyGain(AudioVoice& voice) override { gains_[voice.output] = voice.gain; }

private:
    std::vector<float>& gains_;
};

class AudioSourcePlaybackTest : public ::testing::Test {
protected:
    AudioSourcePlaybackTest() {
        engine.AddSystem(&audio);
        engine.Frame(kFrame);  // the first frame has no delta
    }

    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto* source = engine.GetWorld().CreateGameObject("Speaker")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        return source;
    }

    // Runs whole frames until at least seconds have passed.
    void RunFor(double seconds) {
        // Rounds up to whole frames: 0.2 seconds is 6.4 frames, so 7 run and 0.21875 seconds pass.
        for (double run = 0; run < seconds; run += kFrame) engine.Frame(kFrame);
    }

    Engine engine;
    // Declared after engine and so destroyed before it, while the world still holds the sources; a
    // later test covers sources that outlive their system.
    AudioSystem audio{true};
    // About 9.6 frames long, so the clip ends partway through its tenth frame.
    std::shared_ptr<AudioClip> clip = test::SilentClip(0.3f);
};

TEST_F(AudioSourcePlaybackTest, AClipPlaysForItsLengthThenStops) {
    AudioSource* source = MakeSource(clip);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);

    // 0.2375 seconds rounds up to 8 frames, or 0.25 seconds, still inside the clip. The two frames
    // that follow reach 0.3125 and pass its end.
    RunFor(clip->Length() - 2 * kFrame);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), clip->Length() - 2 * kFrame, kFrame) << "time follows the frames";

    RunFor(2 * kFrame);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);
    EXPECT_EQ(audio.Voices().PlayingCount(), 0u) << "the voice was freed";
}

TEST_F(AudioSourcePlaybackTest, ALoopingClipKeepsPlayingAndItsTimeWraps) {
    AudioSource* source = MakeSource(clip, true);
    source->Play();
    double played = 3.5 * clip->Length();
    RunFor(played);
    // RunFor overshoots, so the expected time uses what really elapsed: 1.05 seconds becomes 34
    // frames, or 1.0625, which wraps to about 0.1625 in a 0.3 second clip.
    double elapsed = std::ceil(played / kFrame) * kFrame;
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), std::fmod(elapsed, clip->Length()), 1e-4);
}

TEST_F(AudioSourcePlaybackTest, TimeRunsOnUnscaledTime) {
    AudioSource* source = MakeSource(clip);
    source->Play();
    // At scale 0 the scaled delta stays zero, so only unscaled time can carry the clip to its end.
    Time::SetTimeScale(0);
    RunFor(clip->Length() + kFrame);
    EXPECT_FALSE(source->IsPlaying()) << "a paused game does not hold its sounds";
    Time::SetTimeScale(1);
}

TEST_F(AudioSourcePlaybackTest, PlayRestartsFromTheBeginningAndStopMakesTheNextPlayStartAtZero) {
    AudioSource* source = MakeSource(clip);
    // Both rounds use the same source; the second begins after the first has played out.
    for (bool stopFirst : {false, true}) {
        SCOPED_TRACE(stopFirst ? "stop, then play" : "play while playing");
        source->Play();
        RunFor(clip->Length() / 2);
        if (stopFirst) {
            source->Stop();
            EXPECT_FALSE(source->IsPlaying());
            EXPECT_EQ(source->Time(), 0);
        }
        source->Play();
        EXPECT_EQ(source->Time(), 0);
        EXPECT_EQ(audio.Voices().PlayingCount(), 1u) << "the first play does not linger";
        // Five frames ran before the restart and eight run here. Thirteen frames are about 0.41
        // seconds, longer than the clip, so still playing proves that the position went back to
        // zero.
        RunFor(clip->Length() - 2 * kFrame);
        EXPECT_TRUE(source->IsPlaying()) << "the whole length plays again";
        RunFor(2 * kFrame);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioSourcePlaybackTest, OneShotsLayerOverTheClipAndKeepTheSourcePlaying) {
    AudioSource* source = MakeSource(test::SilentClip(0.1f));
    auto longShot = test::SilentClip(0.5f);
    source->Play();
    RunFor(2 * kFrame);
    source->PlayOneShot(longShot, 0.5f);
    source->PlayOneShot(test::SilentClip(0.05f));
    EXPECT_NEAR(source->Time(), 2 * kFrame, 1e-5) << "one-shots interrupt nothing";
    // The main clip and both one-shots; no frame has run since the one-shots started, so even the
    // 0.05 second one still counts.
    EXPECT_EQ(audio.Voices().PlayingCount(), 3u);

    RunFor(0.2);
    EXPECT_TRUE(source->IsPlaying()) << "the main clip ended, the long one-shot still sounds";
    // Time reports the main clip only, so it is zero although a one-shot still keeps IsPlaying
    // true.
    EXPECT_EQ(source->Time(), 0);
    RunFor(longShot->Length());
    EXPECT_FALSE(source->IsPlaying());
}

// Calls a function from its Update, once.
class UpdateOnce : public Behaviour {
public:
    const char* TypeName() const override { return "UpdateOnce"; }
    std::function<void()> action;

protected:
    void Update() override {
        // The exchange empties the member before the call, so the action cannot run a second time,
        // and the callable stays alive as a temporary until it returns.
        if (action) std::exchange(action, nullptr)();
    }
};

TEST_F(AudioSourcePlaybackTest, PauseHoldsTheClipWhereItIs) {
    AudioSource* source = MakeSource(clip);
    source->Play();
    RunFor(4 * kFrame);
    // Paused during a frame: the part of the frame before the pause still counts.
    source->GetGameObject()->AddComponent<UpdateOnce>()->action = [source] { source->Pause(); };
    engine.Frame(kFrame);
    float held = source->Time();
    EXPECT_NEAR(held, 5 * kFrame, 1e-5);
    // Long enough to finish the clip if the pause did not hold it.
    RunFor(clip->Length());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), held);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    RunFor(2 * kFrame);
    EXPECT_NEAR(source->Time(), held + 2 * kFrame, 1e-5);
}

TEST_F(AudioSourcePlaybackTest, DisablingOrDestroyingASourceStopsItsSound) {
    struct Case {
        const char* name;
        void (*end)(World&, AudioSource*);
    };
    const Case cases[] = {
        {"disable", [](World&, AudioSource* s) { s->SetEnabled(false); }},
        {"deactivate", [](World&, AudioSource* s) { s->GetGameObject()->SetActive(false); }},
        {"destroy", [](World& w, AudioSource* s) { w.Destroy(s->GetGameObject()); }},
        {"destroy component", [](World& w, AudioSource* s) { w.Destroy(s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The main voice loops and the one-shot lasts 0.3 seconds, while only two frames run.
        // Neither can end by itself, so a count of zero comes from the action under test.
        AudioSource* source = MakeSource(clip, true);
        source->Play();
        source->PlayOneShot(clip);
        engine.Frame(kFrame);
        c.end(engine.GetWorld(), source);
        // Destroy takes effect during a frame, so the count is read only after one more has run.
        engine.Frame(kFrame);
        EXPECT_EQ(audio.Voices().PlayingCount(), 0u);
    }
}

TEST_F(AudioSourcePlaybackTest, PlayOnAwakeStartsTheClipWhenEnabledAndDisabledSourcesRefuseToPlay) {
    GameObject* go = engine.GetWorld().CreateGameObject("Speaker");
    // Inactive before the component is added, so that play on awake cannot fire while there is no
    // clip yet.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    std::vector<std::string> logged;
    // Captures only the refused Play; the message has to name the object so that it can be found.
    Log::SetCapture(&logged);
    source->Play();
    Log::SetCapture(nullptr);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("Speaker")));

    go->SetActive(true);
    EXPECT_TRUE(source->IsPlaying()) << "play on awake is on by default";
    source->SetEnabled(false);
    // Changed while disabled, which shows that the flag is consulted again at each enabling and
    // not just the first time.
    source->SetPlayOnAwake(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourcePlaybackTest, ASourceOutlivingItsAudioSystemFallsSilentAndPlaysOnTheNextOne) {
    AudioSource* source = MakeSource(clip, true);
    {
        // Becomes the current system when constructed, so Play uses it although it was never added
        // to the engine.
        AudioSystem inner(true);
        source->Play();
        EXPECT_EQ(inner.Voices().PlayingCount(), 1u);
    }
    // The system went away with its voice; the source has to notice this and not reach for the old
    // voice.
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio.Voices().PlayingCount(), 1u);
}

TEST(AudioSourceGainTest, VoicesPlayAtSourceVolumeTimesOneShotScaleTimesGroupGainsEachFrame) {
    // Declared first so that it is destroyed last, after the system whose backend writes to it.
    std::vector<float> gains;
    Engine engine;
    AudioSystem audio(std::make_unique<GainRecorder>(gains));
    engine.AddSystem(&audio);
    auto mixer = std::make_shared<AudioMixer>();
    mixer->AddGroup({"Master", "", "MasterVol", 0});
    mixer->AddGroup({"Sound", "Master", "SoundVol", 0});
    auto* source = engine.GetWorld().CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(test::SilentClip(1));
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->SetOutput({mixer, "Sound"});
    source->Play();
    source->PlayOneShot(test::SilentClip(1), 0.5f);
    // Both gains arrive through StartVoice, before any frame runs: 0.8 for the clip and 0.8 * 0.5
    // = 0.4 for the one-shot.
    ASSERT_EQ(gains.size(), 2u);
    EXPECT_FLOAT_EQ(gains[0], 0.8f);
    EXPECT_FLOAT_EQ(gains[1], 0.4f);

    mixer->SetFloat("SoundVol", -6.0206f);
    mixer->SetFloat("MasterVol", -20);
    // Mixer changes reach voices that are already playing when the next frame runs.
    engine.Frame(kFrame);
    EXPECT_NEAR(gains[0], 0.8f * 0.5f * 0.1f, 1e-5f);
    EXPECT_NEAR(gains[1], 0.4f * 0.5f * 0.1f, 1e-5f);

    source->SetOutput({});
    source->SetVolume(0.25f);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(gains[0], 0.25f) << "unrouted";

    std::vector<std::string> logged;
    Log::SetCapture(&logged);
    source->SetOutput({mixer, "Nowhere"});
    // The capture ends before the frame, so the single expected message must come from SetOutput
    // itself.
    Log::SetCapture(nullptr);
    engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(gains[0], 0.25f) << "a missing group plays unrouted";
    EXPECT_THAT(logged, testing::ElementsAre(testing::HasSubstr("Nowhere")));

    mixer->SetFloat("SoundVol", -80);
    source->SetOutput({mixer, "Sound"});
    engine.Frame(kFrame);
    EXPECT_EQ(gains[0], 0) << "-80 dB is silence";
}

TEST(AudioSystemTest, HeadlessSystemsPlaySilentlyAndTheNewestIsCurrent) {
    AudioSystem outer(true);
    EXPECT_TRUE(outer.IsSilent());
    EXPECT_EQ(AudioSystem::Current(), &outer);
    {
        AudioSystem inner(true);
        EXPECT_EQ(AudioSystem::Current(), &inner);
    }
    // Destroying the newest system makes the one before it current again.
    EXPECT_EQ(AudioSystem::Current(), &outer);
}

}  // namespace
}  // namespace engine
