// The real "Audio player" template: its parts and clips, the sound catalogue, the background music and
// the three music starters.
#include <functional>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/resource/AssetValidator.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "src/audio/GameplayMusic.h"
#include "src/audio/HomeMusic.h"
#include "src/audio/MenuMusic.h"
#include "src/audio/MusicPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/core/DDOL.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace {

using audiotest::Clip;
using Strings = std::vector<std::string>;
using ClipField = std::shared_ptr<engine::AudioClip> SoundPlayer::*;

// Checks the real audio service from the outside: the base fixture brings up the runtime, SetUp
// fetches the running service, and the tests start sounds through its sound and music parts.
// Results are read back from two places: the lists of current sounds and music, and the pooled
// sources that are playing. Time moves only when a test asks for frames or seconds, so whatever
// takes effect on a frame must be given one before it is checked.
class SoundCatalogueTest : public audiotest::AudioTest {
protected:
    // The base SetUp has to come first, since it registers the audio types and starts the runtime.
    // The fatal assertion keeps a test body from running with a null player.
    void SetUp() override {
        AudioTest::SetUp();
        player = AudioPlayer::Instance();
        ASSERT_NE(player, nullptr);
    }
    SoundPlayer& Catalogue() { return *AudioPlayer::SoundGlobalI(); }
};

TEST_F(SoundCatalogueTest, TheServiceLivesUnderThePersistentRootWithItsPartsOnTheirChildren) {
    engine::GameObject* service = player->GetGameObject();
    EXPECT_EQ(service->Parent(), Zav::Common::DDOL::Instance()->GetGameObject());
    // Fatal, because the two lines below index the children. Their order matters too: sound is
    // child 0, music is child 1.
    ASSERT_EQ(service->Children().size(), 2u);
    EXPECT_EQ(AudioPlayer::SoundGlobalI(), service->Children()[0]->GetComponent<SoundPlayer>());
    EXPECT_EQ(AudioPlayer::MusicGlobalI(), service->Children()[1]->GetComponent<MusicPlayer>());
    // The same pointer after a scene load shows that the service was neither destroyed nor
    // replaced by another one.
    runtime.Scenes().LoadScene("Showcase");
    Frames(3);
    EXPECT_EQ(AudioPlayer::Instance(), player);
}

TEST_F(SoundCatalogueTest, TheAudioFilesCheckCleanly) {
    // The validator goes over the assets as a whole, so faults outside the audio folder are passed
    // over here.
    for (const engine::AssetFault& fault : engine::ValidateAssets())
        EXPECT_FALSE(fault.file.starts_with("resources/Audio")) << fault.ToString();
}

TEST_F(SoundCatalogueTest, EveryClipIsAuthoredUnderItsOwnName) {
    // Pairs each field with the name its clip must carry, so two clips swapped between fields fail
    // even though both load. A new clip field needs its own row.
    const std::vector<std::pair<const char*, ClipField>> fields = {
        {"buttonClick", &SoundPlayer::buttonClick}, {"notice", &SoundPlayer::notice},
        {"success", &SoundPlayer::success},         {"fail", &SoundPlayer::fail},
        {"ting", &SoundPlayer::ting},               {"popUp", &SoundPlayer::popUp},
        {"camera", &SoundPlayer::camera},           {"howling", &SoundPlayer::howling},
        {"hooray", &SoundPlayer::hooray},           {"runaHowling", &SoundPlayer::runaHowling},
        {"runaHooray", &SoundPlayer::runaHooray},   {"blood", &SoundPlayer::blood},
        {"machine0", &SoundPlayer::machine0},       {"spray", &SoundPlayer::spray},
        {"welder", &SoundPlayer::welder}};
    for (const auto& [name, field] : fields) {
        const auto& clip = Catalogue().*field;
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(Audio::ClipName(clip.get()), name);
        // 0.05 s is three frames at 60 a second, so an empty or cut-off clip fails.
        EXPECT_GT(clip->Length(), 0.05f) << name;
    }
    const auto& tracks = AudioPlayer::MusicGlobalI()->bgMusic;
    // A lower bound, so tracks can be added without touching the test.
    ASSERT_GE(tracks.size(), 3u);
    for (const auto& track : tracks) {
        ASSERT_NE(track, nullptr);
        EXPECT_THAT(track->Length(), ::testing::AllOf(::testing::Ge(30.f), ::testing::Le(60.f)))
            << Audio::ClipName(track.get());
    }
    EXPECT_NE(engine::Resources::Load<engine::AudioClip>("Audio/Music/Home"), nullptr);
}

TEST_F(SoundCatalogueTest, EachOneShotPlaysItsClipOnceOnTheSoundChannel) {
    struct Row {
        const char* method;
        void (SoundPlayer::*play)();
        ClipField clip;
    };
    // Every row names the method and the field it should play, so a method wired to a neighbour's
    // clip fails under its own name.
    const Row rows[] = {{"PlayBtnClickSound", &SoundPlayer::PlayBtnClickSound, &SoundPlayer::buttonClick},
                        {"PlayNotiSound", &SoundPlayer::PlayNotiSound, &SoundPlayer::notice},
                        {"PlaySuccessSound", &SoundPlayer::PlaySuccessSound, &SoundPlayer::success},
                        {"PlayFailSound", &SoundPlayer::PlayFailSound, &SoundPlayer::fail},
                        {"PlayTingSound", &SoundPlayer::PlayTingSound, &SoundPlayer::ting},
                        {"PlayPopUp", &SoundPlayer::PlayPopUp, &SoundPlayer::popUp},
                        {"PlayCamera", &SoundPlayer::PlayCamera, &SoundPlayer::camera},
                        {"Blood", &SoundPlayer::Blood, &SoundPlayer::blood},
                        {"KsHowling", &SoundPlayer::KsHowling, &SoundPlayer::howling},
                        {"KsHooray", &SoundPlayer::KsHooray, &SoundPlayer::hooray},
                        {"RunaHowling", &SoundPlayer::RunaHowling, &SoundPlayer::runaHowling},
                        {"RunaHooray", &SoundPlayer::RunaHooray, &SoundPlayer::runaHooray}};
    SoundPlayer& catalogue = Catalogue();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        (catalogue.*row.play)();
        const auto& clip = catalogue.*row.clip;
        ASSERT_EQ(player->listCurrentSound.size(), 1u);
        EXPECT_EQ(player->listCurrentSound[0]->Source()->Clip(), clip);
        EXPECT_FALSE(player->listCurrentSound[0]->Source()->Loop());
        EXPECT_TRUE(player->listCurrentMusic.empty());
        // Runs six frames past the clip's end. The finished sound must leave the list by then, and
        // the next row relies on that when it expects exactly one entry.
        Seconds(clip->Length() + 0.1f);
        EXPECT_TRUE(player->listCurrentSound.empty());
    }
}

TEST_F(SoundCatalogueTest, EachLoopPlaysItsClipUntilStopped) {
    struct Row {
        const char* method;
        // Wrapped in functions because the loops are driven in two ways: some take a bool, others
        // have separate start and stop methods.
        std::function<void(SoundPlayer&)> start;
        std::function<void(SoundPlayer&)> stop;
        ClipField clip;
    };
    const Row rows[] = {
        {"PlayTingLoop", [](SoundPlayer& s) { s.PlayTingLoop(true); }, [](SoundPlayer& s) { s.PlayTingLoop(false); },
         &SoundPlayer::ting},
        {"PlayMachineSound", [](SoundPlayer& s) { s.PlayMachineSound(true); },
         [](SoundPlayer& s) { s.PlayMachineSound(false); }, &SoundPlayer::machine0},
        {"PlaySpraySound", [](SoundPlayer& s) { s.PlaySpraySound(); }, [](SoundPlayer& s) { s.StopSpraySound(); },
         &SoundPlayer::spray},
        {"PlayWelderSound", [](SoundPlayer& s) { s.PlayWelderSound(); }, [](SoundPlayer& s) { s.StopWelderSound(); },
         &SoundPlayer::welder}};
    SoundPlayer& catalogue = Catalogue();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        row.start(catalogue);
        const auto& clip = catalogue.*row.clip;
        // Two lengths and a bit more: a 0.5 s clip is checked at 1.1 s, in its third pass, when a
        // one-shot would be long gone.
        Seconds(clip->Length() * 2 + 0.1f);
        ASSERT_EQ(player->listCurrentSound.size(), 1u);
        EXPECT_EQ(player->listCurrentSound[0]->Source()->Clip(), clip);
        // One sounding source means that looping did not pile up further sources.
        EXPECT_EQ(SoundingSources().size(), 1u);
        row.stop(catalogue);
        Frames(1);
        EXPECT_TRUE(player->listCurrentSound.empty());
        EXPECT_TRUE(SoundingSources().empty());
    }
}

TEST_F(SoundCatalogueTest, StoppingTheTingLoopAlsoSilencesAOneShotTing) {
    // No loop is started here. The one-shot shares its clip with the ting loop, and the notice is
    // there to show that other sounds are left alone.
    Catalogue().PlayTingSound();
    Catalogue().PlayNotiSound();
    Frames(1);
    Catalogue().PlayTingLoop(false);
    EXPECT_EQ(Names(player->listCurrentSound), Strings{"notice"});
    Frames(1);
    EXPECT_EQ(SoundingSources().size(), 1u);
}

TEST_F(SoundCatalogueTest, BackgroundMusicGoesOnWithRandomTracksWithoutAGap) {
    MusicPlayer* music = AudioPlayer::MusicGlobalI();
    // Half-second clips replace the real tracks, so the 600 frames below (10 s) hold about twenty
    // tracks, enough for all three names to turn up.
    music->bgMusic = {Clip("t0"), Clip("t1"), Clip("t2")};
    music->PlayBgMusic();
    std::set<std::string> heard;
    for (int frame = 0; frame < 600; ++frame) {
        Frames(1);
        // Checked on every frame: zero entries would be a gap between tracks, two an overlap.
        ASSERT_EQ(player->listCurrentMusic.size(), 1u) << "frame " << frame;
        heard.emplace(player->listCurrentMusic[0]->NameClip());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"t0", "t1", "t2"}));
}

TEST_F(SoundCatalogueTest, TheHomeTrackLoopsInPlaceOfOtherMusic) {
    // Gives the home track something to displace. The real tracks last at least 30 s, so one left
    // running would still sound after the two seconds below.
    AudioPlayer::MusicGlobalI()->PlayBgMusic();
    auto* home = World().CreateGameObject("Home music")->AddComponent<HomeMusic>();
    // Set before the first frame, which is when the music starts.
    home->audioclip = Clip("home");
    Frames(1);
    Seconds(2.f);
    EXPECT_EQ(Names(player->listCurrentMusic), Strings{"home"});
    EXPECT_TRUE(player->listCurrentMusic[0]->Source()->Loop());
    EXPECT_EQ(SoundingSources().size(), 1u);
}

struct StarterCase {
    const char* name;
    std::function<void(engine::GameObject*)> add;
};
// GoogleTest finds this by argument type, so it must stay in the same namespace as the struct.
// Without it, a failure would print the parameter as raw bytes.
void PrintTo(const StarterCase& c, std::ostream* os) { *os << c.name; }


// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class MusicStarterTest : public SoundCatalogueTest, public ::testing::WithParamInterface<StarterCase> {};

TEST_P(MusicStarterTest, StartsABackgroundTrackBeforeItsFirstFrame) {
    GetParam().add(World().CreateGameObject("Music starter"));
    // Adding the component alone must not play anything; the music comes with the frame that
    // follows.
    EXPECT_TRUE(player->listCurrentMusic.empty());
    Frames(1);
    ASSERT_EQ(player->listCurrentMusic.size(), 1u);
    // The track is picked at random, so any member of the list will do.
    EXPECT_THAT(AudioPlayer::MusicGlobalI()->bgMusic,
                ::testing::Contains(player->listCurrentMusic[0]->Source()->Clip()));
}

// HomeMusic is left out because it plays its own clip and not one from the background list. The
// last argument turns the case name into the test's suffix, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    MusicStarters, MusicStarterTest,
    ::testing::Values(StarterCase{"MenuMusic", [](engine::GameObject* o) { o->AddComponent<MenuMusic>(); }},
                      StarterCase{"GameplayMusic", [](engine::GameObject* o) { o->AddComponent<GameplayMusic>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
