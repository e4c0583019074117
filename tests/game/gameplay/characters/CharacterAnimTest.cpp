// The four characters from their real templates: walking, the sheet animations and their passes, the
// victory jump's stop frame, the photo frames and the voices.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/resource/AssetValidator.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/core/LoadSource.h"
#include "src/gameplay/characters/CharacterAnimControl.h"
#include "src/gameplay/characters/CharacterTypes.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/audio/AudioTestSupport.h"

namespace {

// Each name completes a path under Prefabs/Characters. Only the sheet test walks this list; the
// others name their characters themselves, so a character added here gets no check of its photo
// frames, run or voice.
const std::vector<std::string> kCharacters = {"Kestro", "Runa", "Bolto", "Dumble"};

// Reads the authored sheets of a character, which the class keeps to itself.
struct Sheets : CharacterAnimControl {
    using Field = std::shared_ptr<SpriteSheetSO> CharacterAnimControl::*;
    static constexpr Field kJumpWin = &Sheets::jumpWinSheet;
    static constexpr Field kThink = &Sheets::thinkSheet;
    static constexpr Field kLaugh = &Sheets::laughSheet;
    static std::vector<Field> All() {
        return {&Sheets::idleSheet, &Sheets::runSheet, kThink, kLaugh, kJumpWin};
    }
};

class CharacterAnimTest : public gametest::GameRuntimeTest {
protected:
    void SetUp() override {
        // The character types are registered first, so they are known by the time the base SetUp
        // runs and Spawn builds a prefab.
        RegisterCharacterTypes();
        GameRuntimeTest::SetUp();
    }

    // Gives null when the prefab does not load, cannot be instantiated or carries no character
    // component, so each test asserts the result before using it. The object stays in the world
    // until a test switches it off or destroys it.
    CharacterAnimControl* Spawn(const std::string& name) {
        auto prefab = LoadSource::LoadPrefab("Prefabs/Characters/" + name);
        if (!prefab) return nullptr;
        engine::GameObject* object = engine::Instantiate(*prefab);
        return object ? object->GetComponent<CharacterAnimControl>() : nullptr;
    }
    static const SpriteSheetSO& Sheet(const CharacterAnimControl& c, Sheets::Field field) { return *(c.*field); }
    // The length of one pass in seconds: a sheet of 24 sprites at 12 fps would take 2. The tests
    // wait relative to this, so they hold when a sheet gets more frames or another speed.
    static float PassSeconds(const SpriteSheetSO& sheet) { return float(sheet.listSprites.size()) / sheet.fps; }
    // The index in sheet of the sprite the character shows, -1 when it shows none of the sheet's.
    static int Shown(const CharacterAnimControl& c, const SpriteSheetSO& sheet) {
        const auto& sprite = c.GetGameObject()->GetComponent<engine::Image>()->GetSprite();
        // Sprites are matched by identity, not by look, and the first match counts: a sprite
        // listed twice in a sheet reports its earlier index.
        auto at = std::find(sheet.listSprites.begin(), sheet.listSprites.end(), sprite);
        return at == sheet.listSprites.end() ? -1 : int(at - sheet.listSprites.begin());
    }
    // Whether the shown sprite changes over the next half second.
    bool Animating(const CharacterAnimControl& c) {
        const auto* before = c.GetGameObject()->GetComponent<engine::Image>()->GetSprite().get();
        // Asking this moves the clock: it returns on the first change, after 1 to 30 frames, and a
        // still character costs the full 30. Waits that follow a call start from that later
        // moment. An animation that holds a sprite for more than half a second would pass for a
        // still one.
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            if (c.GetGameObject()->GetComponent<engine::Image>()->GetSprite().get() != before) return true;
        }
        return false;
    }
};

TEST_F(CharacterAnimTest, TheCharacterFilesCheckCleanly) {
    // Validation covers the assets of the whole game, so faults are filtered by folder and only
    // those of the characters fail this test.
    for (const engine::AssetFault& fault : engine::ValidateAssets()) {
        bool ours = fault.file.starts_with("resources/Prefabs/Characters") ||
                    fault.file.starts_with("resources/Characters") ||
                    fault.file.starts_with("resources/Sprites/Characters");
        EXPECT_FALSE(ours) << fault.ToString();
    }
}

TEST_F(CharacterAnimTest, EveryTemplateHasFullSheetsOfEqualFramesAndAJumpLongerThanItsPhotoFrame) {
    for (const std::string& name : kCharacters) {
        SCOPED_TRACE(name);
        CharacterAnimControl* c = Spawn(name);
        ASSERT_NE(c, nullptr);
        for (Sheets::Field field : Sheets::All()) {
            // The pointer is checked before Sheet dereferences it, and the empty list before its
            // first sprite is used as the measure for the rest.
            ASSERT_NE(c->*field, nullptr);
            const SpriteSheetSO& sheet = Sheet(*c, field);
            ASSERT_FALSE(sheet.listSprites.empty());
            for (const auto& sprite : sheet.listSprites) {
                ASSERT_NE(sprite, nullptr);
                // One frame size and baseline for every frame, or the character jumps about.
                EXPECT_EQ(sprite->NativeSize(), sheet.listSprites[0]->NativeSize());
            }
        }
        // CaptureFrame draws at random, so the largest of 400 draws stands for the top of its
        // range. Frames count from zero, hence the strict comparison: a photo on frame 13 needs at
        // least 14 sprites.
        int largest = 0;
        for (int i = 0; i < 400; ++i) largest = std::max(largest, c->CaptureFrame());
        EXPECT_GT(int(Sheet(*c, Sheets::kJumpWin).listSprites.size()), largest);
    }
}

TEST_F(CharacterAnimTest, CaptureFramesStayInTheirRangesAndReachEveryValue) {
    struct Case {
        const char* name;
        std::set<int> frames;
    };
    const Case cases[] = {{"Kestro", {9, 10, 11, 12, 13}},
                          {"Runa", {9, 10, 11, 12, 13}},
                          {"Bolto", {7, 8, 9, 10}},
                          {"Dumble", {7, 8, 9, 10}}};
    // A fixed seed gives the same draws on every run, so the test cannot fail by chance now and
    // then.
    engine::Random::InitState(7);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CharacterAnimControl* c = Spawn(test.name);
        ASSERT_NE(c, nullptr);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) seen.insert(c->CaptureFrame());
        // Equal sets check both directions: a frame outside the range adds a member, and a value
        // that is never drawn leaves one out. With 2000 draws over at most five values, a gap is
        // hardly bad luck.
        EXPECT_EQ(seen, test.frames);
    }
}

TEST_F(CharacterAnimTest, RunFacesTheWayItWalksAndArrivesAtFourUnitsPerSecond) {
    struct Case {
        float fromX, toX, scaleX;
    };
    for (Case test : {Case{0, 2, 1}, Case{2, 0, -1}, Case{-1, 1, 1}}) {
        SCOPED_TRACE(test.fromX);
        CharacterAnimControl* c = Spawn("Kestro");
        ASSERT_NE(c, nullptr);
        // The character starts out facing the wrong way, so the right scale afterwards can only
        // come from Run. Facing and start position are read before any frame passes, so Run has to
        // set both at once.
        c->GetTransform()->SetLocalScale(glm::vec3(-test.scaleX, 1, 1));
        int arrived = 0;
        c->Run({test.fromX, 1, 0}, {test.toX, 1, 0}, [&] { ++arrived; });
        EXPECT_EQ(c->GetTransform()->LocalScale(), glm::vec3(test.scaleX, 1, 1));
        EXPECT_EQ(c->GetTransform()->Position(), glm::vec3(test.fromX, 1, 0));
        // Two units at four per second: half a second.
        Seconds(0.4f);
        // After 0.4 seconds the walk has covered 1.6 of its 2 units. Animating then uses up at
        // least one frame, and the next 0.2 seconds carry the clock past the half second in which
        // it must arrive.
        EXPECT_EQ(arrived, 0);
        EXPECT_TRUE(Animating(*c));
        Seconds(0.2f);
        EXPECT_EQ(arrived, 1);
        EXPECT_NEAR(c->GetTransform()->Position().x, test.toX, 1e-4f);
        EXPECT_FALSE(Animating(*c)) << "the last run frame stays";
        c->GetGameObject()->SetActive(false);
    }
}

TEST_F(CharacterAnimTest, ThinkPlaysOnePassWhateverPassCountIsAsked) {
    // A single pass, several and -1 must all behave alike. If the count were obeyed, 3 or -1 would
    // still be playing when done is expected to be 1.
    for (int loop : {1, 3, -1}) {
        SCOPED_TRACE(loop);
        CharacterAnimControl* c = Spawn("Runa");
        ASSERT_NE(c, nullptr);
        const SpriteSheetSO& think = Sheet(*c, Sheets::kThink);
        int done = 0;
        c->PlayAnim("think", loop, [&] { ++done; });
        // The first sprite shows as soon as PlayAnim returns, before any frame has passed.
        EXPECT_EQ(Shown(*c, think), 0);
        // The end is bracketed: 0.2 seconds before it nothing is reported, 0.2 seconds after it
        // the callback has come once and the last sprite stays.
        Seconds(PassSeconds(think) - 0.2f);
        EXPECT_EQ(done, 0);
        Seconds(0.4f);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Shown(*c, think), int(think.listSprites.size()) - 1);
        EXPECT_FALSE(Animating(*c));
        c->GetGameObject()->SetActive(false);
    }
}

TEST_F(CharacterAnimTest, AnUnknownNameStopsTheCurrentAnimationAndStartsNothing) {
    struct Case {
        const char* character;
        const char* anim;
        bool known;
    };
    // "howling" is known to Kestro and Runa but not to Bolto, so the set of names depends on the
    // character. An empty name counts as unknown too.
    const Case cases[] = {{"Kestro", "dance", false}, {"Bolto", "howling", false}, {"Dumble", "", false},
                          {"Kestro", "howling", true}, {"Runa", "howling", true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.character) + " " + test.anim);
        CharacterAnimControl* c = Spawn(test.character);
        ASSERT_NE(c, nullptr);
        int previousDone = 0, done = 0, frames = 0;
        // This animation exists only to be interrupted. Its callback must stay silent in every
        // case, whether the next name is known or not.
        c->PlayAnim("jump win", 1, [&] { ++previousDone; });
        c->PlayAnim(test.anim, 1, [&] { ++done; }, [&](int) { ++frames; });
        EXPECT_EQ(Animating(*c), test.known);
        // Three seconds leave a known animation room to finish its single pass.
        Seconds(3);
        EXPECT_EQ(previousDone, 0);
        EXPECT_EQ(done, test.known ? 1 : 0);
        EXPECT_EQ(frames > 0, test.known);
        c->GetGameObject()->SetActive(false);
    }
}

TEST_F(CharacterAnimTest, JumpVictoryStopsOnItsFrameInTheTurnAskedOrNeverWithMinusOne) {
    struct Case {
        int endFrame, endTurn;
        bool completes;
    };
    for (Case test : {Case{9, 1, true}, Case{12, 0, true}, Case{9, -1, false}, Case{-1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << test.endFrame << " " << test.endTurn);
        CharacterAnimControl* c = Spawn("Kestro");
        ASSERT_NE(c, nullptr);
        const SpriteSheetSO& jump = Sheet(*c, Sheets::kJumpWin);
        // Turns count from zero, so frame 9 in turn 1 comes one whole sheet plus 9 frames after
        // the start, and frame 12 in turn 0 after 12 frames. For the cases with -1 the value means
        // nothing and is not used.
        float stopAt = (float(test.endTurn) * float(jump.listSprites.size()) + float(test.endFrame)) / jump.fps;
        int done = 0;
        c->JumpVictory(test.endFrame, test.endTurn, [&] { ++done; });
        if (test.completes) {
            // The stop is bracketed by 0.15 seconds on either side. The callback must come once,
            // with the asked frame left showing.
            Seconds(stopAt - 0.15f);
            EXPECT_EQ(done, 0);
            Seconds(0.3f);
            EXPECT_EQ(done, 1);
            EXPECT_EQ(Shown(*c, jump), test.endFrame);
            EXPECT_FALSE(Animating(*c));
        } else {
            // Six passes go well beyond the turns used above, so a jump that was going to stop
            // would have done so by now.
            Seconds(6 * PassSeconds(jump));
            EXPECT_EQ(done, 0);
            EXPECT_TRUE(Animating(*c));
        }
        c->GetGameObject()->SetActive(false);
    }
}

TEST_F(CharacterAnimTest, KestroHowlsTwiceBeforeLaughingWhileBoltoLaughsAtOnce) {
    for (const char* name : {"Kestro", "Bolto"}) {
        SCOPED_TRACE(name);
        CharacterAnimControl* c = Spawn(name);
        ASSERT_NE(c, nullptr);
        const SpriteSheetSO& laugh = Sheet(*c, Sheets::kLaugh);
        bool howls = std::string(name) == "Kestro";
        c->Happy();
        // Read straight after Happy: Bolto already shows the first laughing sprite, while Kestro
        // shows none of that sheet yet.
        EXPECT_EQ(Shown(*c, laugh) == 0, !howls);
        // Loaded for Bolto as well, because the wait further down is measured in howls for both
        // characters.
        auto howl = LoadSource::LoadObject<SpriteSheetSO>("Characters/Kestro/Howling");
        ASSERT_NE(howl, nullptr);
        if (howls) {
            // Shortly before the second howl would end, Kestro must still show a howling sprite; a
            // single howl would have given way to laughter long before.
            Seconds(2 * PassSeconds(*howl) - 0.2f);
            EXPECT_GE(Shown(*c, *howl), 0);
        }
        // For Kestro this makes three howl lengths less 0.2 seconds since Happy, well past the two
        // he needs before laughing.
        Seconds(PassSeconds(*howl));
        EXPECT_GE(Shown(*c, laugh), 0);
        Seconds(10 * PassSeconds(laugh));
        EXPECT_GE(Shown(*c, laugh), 0);
        EXPECT_TRUE(Animating(*c)) << "laughs on and on";
        c->GetGameObject()->SetActive(false);
    }
}

TEST_F(CharacterAnimTest, SetupDefaultStopsTheWalkItsTweenAndTheSheet) {
    CharacterAnimControl* c = Spawn("Dumble");
    ASSERT_NE(c, nullptr);
    int arrived = 0;
    c->Run({0, 0, 0}, {4, 0, 0}, [&] { ++arrived; });
    // At four units per second a quarter of a second brings him about one unit along the four, so
    // he is stopped with most of the walk still ahead.
    Seconds(0.25f);
    c->SetupDefault();
    glm::vec3 stoppedAt = c->GetTransform()->Position();
    EXPECT_FALSE(Animating(*c));
    // Together with the half second that Animating has used, two seconds pass, twice what the
    // whole walk needs. A surviving tween would have moved him, and a surviving routine would have
    // reported the arrival.
    Seconds(1.5f);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(c->GetTransform()->Position(), stoppedAt);
    // Guards the test itself: a character that never set off would also stand still.
    EXPECT_GT(stoppedAt.x, 0.f);
}

TEST_F(CharacterAnimTest, DestroyedMidWalkItNeverCallsBack) {
    CharacterAnimControl* c = Spawn("Runa");
    ASSERT_NE(c, nullptr);
    int arrived = 0;
    c->Run({0, 0, 0}, {1, 0, 0}, [&] { ++arrived; });
    Seconds(0.1f);
    // The walk takes a quarter of a second, so he is destroyed on the way, and c must not be used
    // after this.
    World().Destroy(c->GetGameObject());
    Seconds(1);
    EXPECT_EQ(arrived, 0);
}

// Each voice play restarts its clip, so a play shows as a source of that clip at its very start.
class CharacterVoiceTest : public CharacterAnimTest {
protected:
    int FreshPlays(const std::shared_ptr<engine::AudioClip>& clip) {
        int fresh = 0;
        for (const auto& audio : AudioPlayer::Instance()->listCurrentSound) {
            engine::AudioSource* source = audio->Source();
            // A frame lasts about 0.017 seconds, so a time under 0.001 means that the clip began
            // in this very frame. Earlier plays of the same clip may still be sounding and are not
            // counted.
            if (source && source->Clip() == clip && source->IsPlaying() && source->Time() < 1e-3f) ++fresh;
        }
        return fresh;
    }
};

// The voices are slots of the shared catalogue, named by member pointers so that each case can say
// which one must sound and which must stay silent.
TEST_F(CharacterVoiceTest, EachPassOfAJumpOrHowlSoundsItsVoiceOnFrameZeroBeforeTheFrameIsReported) {
    using ClipField = std::shared_ptr<engine::AudioClip> SoundPlayer::*;
    struct Case {
        const char* character;
        const char* anim;
        bool hasSound;
        ClipField voice;
        ClipField silent;
    };
    const Case cases[] = {
        {"Kestro", "jump win", true, &SoundPlayer::hooray, &SoundPlayer::runaHooray},
        {"Runa", "jump win", true, &SoundPlayer::runaHooray, &SoundPlayer::hooray},
        {"Dumble", "jump win", true, &SoundPlayer::hooray, &SoundPlayer::runaHooray},
        {"Kestro", "howling", true, &SoundPlayer::howling, &SoundPlayer::runaHowling},
        {"Runa", "howling", true, &SoundPlayer::runaHowling, &SoundPlayer::howling},
        {"Bolto", "jump win", false, &SoundPlayer::hooray, &SoundPlayer::runaHooray},
    };
    SoundPlayer* catalogue = AudioPlayer::SoundGlobalI();
    ASSERT_NE(catalogue, nullptr);
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.character) + " " + test.anim);
        // Long clips, so that an earlier play is still sounding when the next pass begins.
        catalogue->*test.voice = audiotest::Clip("voice", 30);
        // The other slot gets a clip of its own, so a character using the wrong voice shows up as
        // a different clip.
        catalogue->*test.silent = audiotest::Clip("other", 30);
        CharacterAnimControl* c = Spawn(test.character);
        ASSERT_NE(c, nullptr);
        std::vector<int> heardOnFrame;
        int other = 0;
        // The check runs inside the frame report, which fixes the order: a voice started only
        // after the report would not be there on frame 0 and would no longer be fresh on frame 1.
        c->PlayAnim(test.anim, 3, nullptr, [&](int frame) {
            if (FreshPlays(catalogue->*test.voice) > 0) heardOnFrame.push_back(frame);
            other += FreshPlays(catalogue->*test.silent);
        }, test.hasSound);
        Seconds(8);
        // Three passes give one fresh voice each, all on frame 0. Bolto plays with sound turned
        // off, so his list stays empty.
        const std::vector<int> expected = test.hasSound ? std::vector<int>{0, 0, 0} : std::vector<int>{};
        EXPECT_EQ(heardOnFrame, expected);
        EXPECT_EQ(other, 0);
        // The clips last 30 seconds and the case only 8, so they are stopped here rather than left
        // sounding into the next one.
        AudioPlayer::Instance()->StopSoundList();
        c->GetGameObject()->SetActive(false);
    }
}

}  // namespace
