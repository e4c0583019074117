// The audio service's channels, pool, stop rules and volumes, with short clips made in code.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "src/core/LoadSceneManager.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace {

using audiotest::Clip;
using Strings = std::vector<std::string>;

// Gives each test a player from BarePlayer(), made anew after the base set-up has run.
class AudioPlayerTest : public audiotest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        player = BarePlayer();
    }
};

// The clip lasts a second and is replayed halfway. Had the second call been ignored, the source
// would stand just past 0.5 s; had it overlapped, two sources would sound.
TEST_F(AudioPlayerTest, ReplayingAPlayingOneShotRestartsItFromTheStart) {
    auto clip = Clip("pop", 1.f);
    player->PlaySound(clip);
    Seconds(0.5f);
    player->PlaySound(clip);
    Frames(1);
    EXPECT_EQ(Names(player->listCurrentSound), Strings{"pop"});
    auto sounding = SoundingSources();
    ASSERT_EQ(sounding.size(), 1u);
    EXPECT_LT(sounding[0]->Time(), 0.1f);
}

TEST_F(AudioPlayerTest, IgnoreIfPlayingLetsPlaysOfOneClipOverlap) {
    auto clip = Clip("pop");
    // After the clip come the loop flag, the stop-all flag, the end callback and the flag that
    // skips the restart rule.
    player->PlaySound(clip, false, false, nullptr, true);
    player->PlaySound(clip, false, false, nullptr, true);
    Frames(1);
    EXPECT_EQ(Names(player->listCurrentSound), (Strings{"pop", "pop"}));
    EXPECT_EQ(SoundingSources().size(), 2u);
}

TEST_F(AudioPlayerTest, AFinishedOneShotCallsOnDoneOnceAndFreesItsPlayer) {
    int done = 0;
    player->PlaySound(Clip("pop"), false, false, [&] { ++done; });
    // The two waits bracket the clip's end: it is still playing at 0.3 s and has finished by 0.8
    // s.
    Seconds(0.3f);
    EXPECT_EQ(done, 0);
    Seconds(0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(player->listCurrentSound.empty());
    ASSERT_EQ(player->listAvailableAud.size(), 1u);
    engine::AudioSource* source = player->listAvailableAud[0]->Source();
    // A player back in the pool lets go of its clip and its mixer output, so the next play starts
    // from a blank source.
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_EQ(source->Output().mixer, nullptr);
    // Runs on well past the end to show that the callback does not fire again from the pool.
    Seconds(1.f);
    EXPECT_EQ(done, 1);
}

// One way of ending a playing sound early, with the name that the test gets.
struct StopCase {
    const char* name;
    std::function<void(AudioPlayer&, const std::shared_ptr<engine::AudioClip>&)> stop;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case's name
// instead of its raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }


// WithParamInterface adds the parameter to a fixture that already derives from Test, so the set-up
// above is reused.
class StoppedOneShotTest : public AudioPlayerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedOneShotTest, NeverCallsOnDone) {
    auto clip = Clip("pop");
    int done = 0;
    player->PlaySound(clip, false, false, [&] { ++done; });
    // Stops the clip while it is still sounding, then waits beyond its natural end, where a
    // callback left behind would fire.
    Seconds(0.2f);
    GetParam().stop(*player, clip);
    Seconds(1.f);
    EXPECT_EQ(done, 0);
    // Looks for "pop" rather than an empty list, because the stop-all case leaves its looping
    // "other" playing. In the restart case the second play has no callback and ends by itself
    // within the wait.
    EXPECT_THAT(Names(player->listCurrentSound), ::testing::Not(::testing::Contains("pop")));
}

INSTANTIATE_TEST_SUITE_P(
    AudioPlayer, StoppedOneShotTest,
    ::testing::Values(
        StopCase{"ByName", [](AudioPlayer& p, const auto&) { p.StopSound("pop"); }},
        StopCase{"ByClip", [](AudioPlayer& p, const auto& clip) { p.StopSound(clip); }},
        StopCase{"WholeList", [](AudioPlayer& p, const auto&) { p.StopSoundList(); }},
        StopCase{"ByRestart", [](AudioPlayer& p, const auto& clip) { p.PlaySound(clip); }},
        StopCase{"ByStopAllOfAnotherPlay",
                 [](AudioPlayer& p, const auto&) { p.PlaySound(Clip("other"), true, true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// All three are loops, so whatever is missing from a list was stopped and did not just run out.
// "pop" plays on both channels to show that the name is looked up in the sound list only.
TEST_F(AudioPlayerTest, StopByNameLeavesOtherClipsAndTheOtherChannel) {
    player->PlaySound(Clip("pop"), true);
    player->PlaySound(Clip("hum"), true);
    player->PlayMusic(Clip("pop"), true);
    player->StopSound("pop");
    EXPECT_EQ(Names(player->listCurrentSound), Strings{"hum"});
    EXPECT_EQ(Names(player->listCurrentMusic), Strings{"pop"});
    player->StopMusicList();
    EXPECT_TRUE(player->listCurrentMusic.empty());
    EXPECT_EQ(Names(player->listCurrentSound), Strings{"hum"});
}

TEST_F(AudioPlayerTest, ALoopPlaysUntilStoppedAndNeverReportsAnEnd) {
    int done = 0;
    player->PlaySound(Clip("hum"), true, false, [&] { ++done; });
    // Several times the clip's length, so a loop that ended after one pass would be gone from the
    // list.
    Seconds(2.f);
    EXPECT_EQ(Names(player->listCurrentSound), Strings{"hum"});
    EXPECT_EQ(SoundingSources().size(), 1u);
    player->StopSound("hum");
    Frames(1);
    EXPECT_TRUE(SoundingSources().empty());
    EXPECT_EQ(done, 0);
}

TEST_F(AudioPlayerTest, EachChannelPlaysThroughItsOwnMixerGroup) {
    player->PlaySound(Clip("pop"), true);
    player->PlayMusic(Clip("tune"), true);
    ASSERT_EQ(player->listCurrentSound.size(), 1u);
    ASSERT_EQ(player->listCurrentMusic.size(), 1u);
    const engine::AudioOutput& sound = player->listCurrentSound[0]->Source()->Output();
    const engine::AudioOutput& music = player->listCurrentMusic[0]->Source()->Output();
    EXPECT_EQ(sound.mixer, player->audioMixer[0]);
    EXPECT_EQ(sound.group, player->audioMixerGroups[0].group);
    EXPECT_EQ(music.mixer, player->audioMixer[1]);
    EXPECT_EQ(music.group, player->audioMixerGroups[1].group);
    // Halving the sound volume must show in the sound's gain, while the music's gain still equals
    // that of its own mixer group.
    player->ChangeSoundVol(0.5f);
    EXPECT_NEAR(sound.Gain(), 0.5f, 1e-3f);
    EXPECT_NEAR(music.Gain(), player->audioMixer[1]->GroupGain(music.group), 1e-6f);
}

// Three clips at once need three sources, and all three are free again after a second. Four plays
// of one clip restart a single player, so with the music only two are in use and the count stays
// at 3. Four different clips then need exactly one more.
TEST_F(AudioPlayerTest, ThePoolGrowsOnlyToThePeakOfSimultaneousPlays) {
    for (const char* name : {"a", "b", "c"}) player->PlaySound(Clip(name));
    EXPECT_EQ(Sources().size(), 3u);
    Seconds(1.f);
    EXPECT_EQ(player->listAvailableAud.size(), 3u);

    // Fewer at a time, restarts included, reuse what is there.
    for (int i = 0; i < 4; ++i) player->PlaySound(Clip("a"));
    player->PlayMusic(Clip("tune"));
    Seconds(1.f);
    EXPECT_EQ(Sources().size(), 3u);

    for (const char* name : {"a", "b", "c", "d"}) player->PlaySound(Clip(name));
    EXPECT_EQ(Sources().size(), 4u);
    // A pooled source must sound only when the player tells it to.
    for (engine::AudioSource* source : Sources()) EXPECT_FALSE(source->PlayOnAwake());
}

// A volume change and the level expected on both channels afterwards, so a change that leaks into
// the other channel fails too.
struct VolumeCase {
    const char* name;
    std::function<void(AudioPlayer&)> change;
    float soundDecibels;
    float musicDecibels;
};
void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }


class AudioVolumeTest : public AudioPlayerTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, SetsTheChannelsExposedParameterInDecibels) {
    GetParam().change(*player);
    // Starts from a value that no case expects, so a level that was never written cannot pass.
    float sound = 99, music = 99;
    ASSERT_TRUE(player->audioMixer[0]->GetFloat("SoundVol", sound));
    ASSERT_TRUE(player->audioMixer[1]->GetFloat("MusicVol", music));
    EXPECT_NEAR(sound, GetParam().soundDecibels, 0.01f);
    EXPECT_NEAR(music, GetParam().musicDecibels, 0.01f);
}

// Levels are 20 * log10(volume): 0.5 gives -6.02 dB and 0.25 gives -12.04 dB. Silence has no
// finite logarithm, so mute is held at -60 dB.
INSTANTIATE_TEST_SUITE_P(
    AudioPlayer, AudioVolumeTest,
    ::testing::Values(VolumeCase{"SoundFull", [](AudioPlayer& p) { p.ChangeSoundVol(1); }, 0, 0},
                      VolumeCase{"SoundHalf", [](AudioPlayer& p) { p.ChangeSoundVol(0.5f); }, -6.02f, 0},
                      VolumeCase{"MusicQuarter", [](AudioPlayer& p) { p.ChangeMusicVol(0.25f); }, 0, -12.04f},
                      VolumeCase{"MuteSound", [](AudioPlayer& p) { p.MuteSound(); }, -60, 0},
                      VolumeCase{"MuteMusic", [](AudioPlayer& p) { p.MuteMusic(); }, 0, -60},
                      VolumeCase{"UnmuteKeepsTheLevel",
                                 [](AudioPlayer& p) {
                                     p.MuteSound();
                                     // Unmuting leaves the level at -60 dB; only a volume change
                                     // brings the channel back up.
                                     p.UnMuteSound();
                                 },
                                 -60, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The flags are static, shared by all players, and the per-test reset of the game's statics clears
// them again.
TEST_F(AudioPlayerTest, MuteFlagsFollowMuteAndUnmute) {
    player->MuteSound();
    player->MuteMusic();
    EXPECT_TRUE(AudioPlayer::isMuteSound);
    EXPECT_TRUE(AudioPlayer::isMuteMusic);
    player->UnMuteSound();
    player->UnMuteMusic();
    EXPECT_FALSE(AudioPlayer::isMuteSound);
    EXPECT_FALSE(AudioPlayer::isMuteMusic);
}

TEST_F(AudioPlayerTest, LeavingASceneStopsTheMusicButNotTheSounds) {
    // Works on the shared instance in place of the bare player that the set-up made.
    player = AudioPlayer::Instance();
    player->PlaySound(Clip("hum"), true);
    player->PlayMusic(Clip("tune"), true);
    // Raises the event directly, with no scene change behind it. The music list must be empty as
    // soon as the call returns, before any frame runs.
    LoadSceneManager::BeforeExitScene().Invoke();
    EXPECT_TRUE(player->listCurrentMusic.empty());
    EXPECT_EQ(Names(player->listCurrentSound), Strings{"hum"});
    Frames(1);
    EXPECT_EQ(SoundingSources().size(), 1u);
}

// A null clip has to be turned away before a player is taken, which is why no source may exist
// afterwards.
TEST_F(AudioPlayerTest, AMissingClipIsLoggedAndPlaysNothing) {
    std::vector<std::string> lines;
    engine::Log::SetCapture(&lines);
    player->PlaySound(nullptr);
    player->PlayMusic(nullptr, true);
    // Ends the capture before lines goes out of scope, since the log was given a pointer to it.
    engine::Log::SetCapture(nullptr);
    EXPECT_FALSE(lines.empty());
    EXPECT_TRUE(player->listCurrentSound.empty());
    EXPECT_TRUE(player->listCurrentMusic.empty());
    EXPECT_TRUE(Sources().empty());
}

}  // namespace
