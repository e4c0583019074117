// The grown-ups' corner on the real home screen: a long press on the quiet settings button, the
// parental gate, then the panel; its switches, "build again" and "save pictures"; and Escape closing
// what is open.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "src/core/save/LocalDataManager.h"
#include "src/core/settings/GameSettings.h"
#include "src/services/network/ParentalGate.h"
#include "src/ui/CustomButton.h"
#include "src/ui/Dialog.h"
#include "src/ui/GrownUpsPanel.h"
#include "src/ui/HomePictures.h"
#include "tests/game/GameStage.h"

namespace {

class GrownUpsCornerTest : public gametest::GameStageTest {
protected:
    void SetUp() override {
        GameStageTest::SetUp();
        runtime.Scenes().LoadScene("HomeScreen");
        ASSERT_TRUE(RunUntilScene("HomeScreen"));
        Frames(2);
    }
    void TearDown() override {
        // The gate and the dialogs are closed while the scene is still running, and one more frame
        // passes before the base class takes the run down. Either may be absent, depending on
        // where a test ended.
        if (ParentalGate* gate = ParentalGate::Current()) gate->Close();
        if (Dialog* dialogs = Dialog::Instance()) dialogs->CloseAllCurrentDialogs();
        Frames(1);
        GameStageTest::TearDown();
    }

    static glm::vec2 Centre(const engine::GameObject* object) {
        engine::Canvas* canvas = engine::Canvas::RootCanvasOf(object);
        // The canvas is refreshed before the rectangle is read, so the point matches the present
        // layout, also for objects that were shown or moved a moment ago.
        canvas->Refresh();
        return canvas->ScreenRect(object->GetRectTransform()).Center();
    }
    engine::GameObject* Settings() { return World().Find("Canvas")->GetTransform()->Find("Settings")->GetGameObject(); }
    // Press and release happen at one point taken before the hold, so the length of the hold is
    // the only thing that varies between callers.
    void HoldSettings(float seconds) {
        glm::vec2 at = Centre(Settings());
        Press(at);
        Seconds(seconds);
        Release(at);
    }
    // Taps one of the gate's answers. The ASSERT here leaves only this helper, not the test that
    // called it, so tests still have to check what followed.
    void Answer(bool right) {
        ParentalGate* gate = ParentalGate::Current();
        ASSERT_NE(gate, nullptr);
        int correct = gate->CurrentQuestion().correctIndex;
        // A wrong answer is the one after the right one, wrapped round at the end: with the last
        // choice correct, index 0 is tapped.
        int chosen = right ? correct : (correct + 1) % ParentalGate::kChoiceCount;
        Tap(Centre(gate->answerButtons[size_t(chosen)]->GetGameObject()));
        Frames(1);
    }
    // Gives the panel only if it is the last dialog opened and is active in the scene. Another
    // dialog on top, an empty list or a hidden panel all count as no open panel.
    static GrownUpsPanel* OpenPanel() {
        Dialog* dialogs = Dialog::Instance();
        if (!dialogs || dialogs->listOpeningDialogs.empty()) return nullptr;
        auto* panel = dynamic_cast<GrownUpsPanel*>(dialogs->listOpeningDialogs.back()->Dialog());
        return panel && panel->GetGameObject()->ActiveInHierarchy() ? panel : nullptr;
    }
    // The whole way in: a hold longer than two seconds, the right answer, and a wait. It returns
    // null if any step failed, so callers assert on the result before using it.
    GrownUpsPanel* ThroughTheGate() {
        HoldSettings(2.2f);
        Answer(true);
        // The panel scales in before it takes taps where it is drawn.
        Seconds(1);
        return OpenPanel();
    }
    void Key(engine::Key key) {
        // The key is only queued here; the frame that follows is what delivers it.
        runtime.Events().QueueKey(key);
        Frames(1);
    }
};

struct HoldCase {
    const char* name;
    float seconds;
    bool opensGate;
};
// GoogleTest finds this by the argument's type and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class SettingsHoldTest : public GrownUpsCornerTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(SettingsHoldTest, OnlyATwoSecondHoldAsksTheGate) {
    HoldSettings(GetParam().seconds);
    // The four cases bracket the threshold: 0.05 s and 1.5 s must leave the gate shut, 2.2 s and 4
    // s must open it. No sum is answered, so the panel stays closed in every case.
    EXPECT_EQ(ParentalGate::Current() != nullptr, GetParam().opensGate);
    EXPECT_EQ(OpenPanel(), nullptr) << "the panel waits for the sum";
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(GrownUps, SettingsHoldTest,
                         ::testing::Values(HoldCase{"Tap", 0.05f, false}, HoldCase{"ShortHold", 1.5f, false},
                                           HoldCase{"TwoSeconds", 2.2f, true}, HoldCase{"LongHold", 4.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GrownUpsCornerTest, AFingerThatSlidesOffTheButtonOpensNothing) {
    glm::vec2 at = Centre(Settings());
    Press(at);
    // The finger leaves while still pressed. The wait is longer than the 2.2 s that opens the gate
    // elsewhere, so only the move can be what prevents it.
    runtime.Events().QueuePointerMove({960, 540});
    Seconds(2.5f);
    Release({960, 540});
    EXPECT_EQ(ParentalGate::Current(), nullptr);
}

TEST_F(GrownUpsCornerTest, AWrongSumOpensNothingAndTheRightOneOpensThePanel) {
    HoldSettings(2.2f);
    Answer(false);
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    EXPECT_EQ(OpenPanel(), nullptr);

    // The same hold again shows that a wrong answer closes the gate without locking the button.
    HoldSettings(2.2f);
    Answer(true);
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    EXPECT_NE(OpenPanel(), nullptr);
}

TEST_F(GrownUpsCornerTest, ASwitchTappedOnThePanelChangesTheSettingAndShowsItsCross) {
    GrownUpsPanel* panel = ThroughTheGate();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* music = panel->switchButtons[GrownUpsPanel::kMusic]->GetGameObject();
    engine::GameObject* cross = panel->switchOffMarks[GrownUpsPanel::kMusic].Get();
    // The cross marks a switch that is off, so it starts hidden with music on and must change
    // opposite to the setting at each tap.
    EXPECT_FALSE(cross->ActiveSelf());
    Tap(Centre(music));
    EXPECT_FALSE(GameSettings::Current().music);
    EXPECT_TRUE(cross->ActiveSelf());
    EXPECT_TRUE(GameSettings::Current().sounds) << "only the tapped switch changes";
    Tap(Centre(music));
    EXPECT_TRUE(GameSettings::Current().music);
    EXPECT_FALSE(cross->ActiveSelf());
}

TEST_F(GrownUpsCornerTest, BuildAgainAsksTwiceAndResetsOnlyItsLevel) {
    LocalDataManager* data = LocalDataManager::Instance();
    // Two levels are marked as played and written to the file, so that the reload at the end can
    // tell a reset of one level from a wipe of the whole record.
    data->userData.level0.isPlayed = true;
    data->userData.level2.isPlayed = true;
    data->SaveLocalData();
    GrownUpsPanel* panel = ThroughTheGate();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* button = panel->buildAgainButtons[0]->GetGameObject();

    Tap(Centre(button));
    EXPECT_TRUE(data->userData.level0.isPlayed) << "the first tap only asks";
    EXPECT_TRUE(panel->buildAgainConfirms[0]->ActiveSelf());
    // The same button serves as the question and the answer: the second tap on it confirms, and
    // the confirm mark goes away again.
    Tap(Centre(button));
    EXPECT_FALSE(panel->buildAgainConfirms[0]->ActiveSelf());

    // What the next run reads from the file.
    LocalDataManager::ResetForTests();
    // The record is fetched through Instance() again, not through data, which was taken before the
    // reset. The values below therefore come from the file and not from memory.
    const UserData& saved = LocalDataManager::Instance()->userData;
    EXPECT_FALSE(saved.level0.isPlayed);
    EXPECT_TRUE(saved.level2.isPlayed);
}

TEST_F(GrownUpsCornerTest, AskingForAnotherLevelMovesTheQuestionThere) {
    GrownUpsPanel* panel = ThroughTheGate();
    ASSERT_NE(panel, nullptr);
    LocalDataManager::Instance()->userData.level1.isPlayed = true;
    // Both calls are first requests, for different levels. The second moves the pending question
    // from 0 to 1 and must not pass for a confirmation, so level 1 keeps its played mark.
    panel->BuildAgain(0);
    panel->BuildAgain(1);
    EXPECT_EQ(panel->PendingBuildAgain(), 1);
    EXPECT_FALSE(panel->buildAgainConfirms[0]->ActiveSelf());
    EXPECT_TRUE(LocalDataManager::Instance()->userData.level1.isPlayed);
}

namespace fs = std::filesystem;

// How much of a PNG file, decoded by the image library, is drawn (not transparent); empty when it
// does not decode.
std::optional<double> DrawnShare(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) return std::nullopt;
    // Converting to one known format lets the loop read every file alike, whatever pixel format it
    // was stored in. The loaded surface is freed before the result is checked, so a failed
    // conversion does not leak it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    size_t drawn = 0;
    // The pitch is the length of a row in bytes and may include padding, so it is divided by 4 to
    // step in pixels. RGBA32 keeps the bytes in the order R, G, B, A, which puts alpha in the top
    // byte on a little-endian machine; any value above zero counts as drawn.
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x)
            if (static_cast<const uint32_t*>(rgba->pixels)[y * (rgba->pitch / 4) + x] >> 24) ++drawn;
    // With 4000 drawn pixels in a 100 by 100 picture this gives 0.4.
    double share = double(drawn) / double(rgba->w * rgba->h);
    SDL_FreeSurface(rgba);
    return share;
}

std::string Bytes(const fs::path& path) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The panel with homes 1 and 3 finished, saving into a folder of the test's own.
class SavePicturesTest : public GrownUpsCornerTest {
protected:
    void SetUp() override {
        GrownUpsCornerTest::SetUp();
        folder = DataDir() / "Pictures";
        fs::create_directories(folder);
        HomePictures::SetFolderOverride(folder.string());
        // Levels count from 0 while the homes' file names count from 1, so level0 and level2 are
        // homes 1 and 3. The marks are set in memory only, which is where the panel's save finds
        // them.
        UserData& record = LocalDataManager::Instance()->userData;
        record.level0.isPlayed = true;
        record.level2.isPlayed = true;
    }
    fs::path Home(int level) const { return folder / HomePictures::HomeFileName(level); }
    // Goes through the gate and taps the save button. Tests read LastSave() right after this
    // returns, so the save has to be complete by the end of the tap.
    GrownUpsPanel* Save() {
        GrownUpsPanel* panel = ThroughTheGate();
        if (!panel) return nullptr;
        Tap(Centre(panel->savePicturesBtn->GetGameObject()));
        return panel;
    }

    fs::path folder;
};

TEST_F(SavePicturesTest, APictureOfEachFinishedHomeAndNoneOfTheOthersThenTheFolderShows) {
    GrownUpsPanel* panel = Save();
    ASSERT_NE(panel, nullptr);
    // LastSave() may be empty before a save has run, so it is tested before the lines below look
    // inside it.
    ASSERT_TRUE(panel->LastSave());
    EXPECT_TRUE(panel->LastSave()->Ok()) << panel->LastSave()->error;
    EXPECT_EQ(panel->LastSave()->written, 2);
    for (int level = 0; level < UserData::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        if (level != 0 && level != 2) {
            EXPECT_FALSE(fs::exists(Home(level))) << "an unfinished home has no picture";
            continue;
        }
        std::optional<double> drawn = DrawnShare(Home(level));
        ASSERT_TRUE(drawn) << "not a PNG file";
        EXPECT_GT(*drawn, 0.3) << "the home fills its picture";
        EXPECT_TRUE(HomePictures::IsOurs(Home(level).string()));
    }
    // Counting the folder's entries also catches stray files, such as a temporary one left behind
    // by the writing.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "nothing else is left";
    EXPECT_TRUE(panel->picturesSavedMark->ActiveSelf());
    EXPECT_FALSE(panel->picturesFailedMark->ActiveSelf());
    EXPECT_EQ(panel->picturesFolderText->GetText(), folder.string());
    // The stage the homes are drawn on has to be inactive again once the save is over.
    EXPECT_FALSE(panel->pictureStage->GetGameObject()->ActiveSelf()) << "the homes were never on show";
}

TEST_F(SavePicturesTest, AHomeIsPicturedWithItsSavedChoicesAndASecondSaveReplacesOnlyOurOwnFiles) {
    GrownUpsPanel* panel = Save();
    ASSERT_NE(panel, nullptr);
    std::string first = Bytes(Home(0));
    // Somebody's own file where the second picture would go.
    const std::string theirs = "not a picture of ours";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next save looks at the file.
    std::ofstream(Home(2)) << theirs;
    LocalDataManager::Instance()->userData.level0.doorStyle = 2;
    // Called directly because the panel is still open; another Save() would start again with the
    // hold on the settings button.
    panel->SavePictures();
    ASSERT_TRUE(panel->LastSave()->Ok()) << panel->LastSave()->error;
    EXPECT_NE(Bytes(Home(0)), first) << "the picture shows the door chosen now";
    EXPECT_EQ(Bytes(Home(2)), theirs);
    // Level 2 is home 3 in the file names, and since the plain name is taken by a foreign file the
    // picture gets the suffix 2.
    fs::path renamed = folder / "little-builders-home-3-2.png";
    EXPECT_TRUE(DrawnShare(renamed)) << "the picture takes the next free name";
    // On the third save the plain name is still foreign, but the file with suffix 2 is now the
    // game's own, so it is reused and no suffix 3 appears.
    panel->SavePictures();
    EXPECT_FALSE(fs::exists(folder / "little-builders-home-3-3.png")) << "our own file is written over";
    EXPECT_EQ(Bytes(Home(2)), theirs);
}

TEST_F(SavePicturesTest, TheKeptPhotoGoesWithTheHomesButOnlyIfItIsOurs) {
    GrownUpsPanel* panel = ThroughTheGate();
    ASSERT_NE(panel, nullptr);
    // A picture this game made stands in for the photo.
    panel->SavePictures();
    fs::copy_file(Home(0), HomePictures::KeptPhotoPath(), fs::copy_options::overwrite_existing);
    panel->SavePictures();
    // Two finished homes and the photo make three.
    EXPECT_EQ(panel->LastSave()->written, 3);
    fs::path photo = folder / (std::string(HomePictures::kPhotoStem) + ".png");
    EXPECT_EQ(Bytes(photo), Bytes(HomePictures::KeptPhotoPath()));

    // The copy from the previous save is removed first, otherwise it would still be there for the
    // last check. The kept photo is then overwritten with plain text, which must be left out
    // without turning the save into a failure: two written, and Ok().
    fs::remove(photo);
    std::ofstream(HomePictures::KeptPhotoPath(), std::ios::trunc) << "something else";
    panel->SavePictures();
    EXPECT_TRUE(panel->LastSave()->Ok());
    EXPECT_EQ(panel->LastSave()->written, 2);
    EXPECT_FALSE(fs::exists(photo));
}

TEST_F(SavePicturesTest, AFolderThatCannotBeWrittenIsShownAsNotSaved) {
    std::ofstream(folder / "a file") << "x";
    // Two ways to fail: a folder whose parent does not exist either, and one placed below an
    // ordinary file, where no folder can be.
    for (const fs::path& unwritable : {folder / "gone" / "deeper", folder / "a file" / "inside"}) {
        SCOPED_TRACE(unwritable.string());
        HomePictures::SetFolderOverride(unwritable.string());
        GrownUpsPanel* panel = Save();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->LastSave());
        EXPECT_FALSE(panel->LastSave()->Ok());
        EXPECT_EQ(panel->LastSave()->written, 0);
        EXPECT_TRUE(panel->picturesFailedMark->ActiveSelf());
        EXPECT_FALSE(panel->picturesSavedMark->ActiveSelf());
        // The folder is named after a failure too, so the adult can see where the save was tried.
        EXPECT_EQ(panel->picturesFolderText->GetText(), unwritable.string());
        // Closing the panel uncovers the settings button, which the next pass has to hold again.
        Key(engine::Key::Escape);
    }
}

TEST_F(SavePicturesTest, WithNothingFinishedNothingIsWrittenOrShown) {
    // Replaces the record with a fresh one, undoing the two finished homes from SetUp. The outcome
    // is neither saved nor failed, so both marks stay hidden and no folder is named.
    LocalDataManager::Instance()->userData = UserData{};
    GrownUpsPanel* panel = Save();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->LastSave()->written, 0);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_FALSE(panel->picturesSavedMark->ActiveSelf());
    EXPECT_FALSE(panel->picturesFailedMark->ActiveSelf());
    EXPECT_EQ(panel->picturesFolderText->GetText(), "");
}

// The desktop's variables for the pictures folder, pointed at a home of the test's own and put back after.
class PicturesFolderTest : public GrownUpsCornerTest {
protected:
    void SetUp() override {
        GrownUpsCornerTest::SetUp();
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied into a string because the memory getenv points to may change
            // once setenv is called. An unset variable is kept apart from one set to an empty
            // text.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        home = DataDir() / "home";
        fs::create_directories(home);
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        ::unsetenv("XDG_PICTURES_DIR");
    }
    void TearDown() override {
        // Puts back each value, and removes the variables that were not set before, so later tests
        // in the same process see the real environment.
        for (const auto& [name, value] : saved) {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
        GrownUpsCornerTest::TearDown();
    }

    // The names SetUp changes. A variable changed there but missing here would not be put back.
    static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    fs::path home;
};

TEST_F(PicturesFolderTest, WithoutAPicturesFolderThePicturesGoToTheDataFolder) {
    LocalDataManager::Instance()->userData.level0.isPlayed = true;
    const std::string dataFolder = engine::Application::PersistentDataPath();
    // The test's home directory exists but has no Pictures folder yet, so the data folder is the
    // fallback.
    EXPECT_EQ(HomePictures::Folder(), dataFolder);
    GrownUpsPanel* panel = ThroughTheGate();
    ASSERT_NE(panel, nullptr);
    panel->SavePictures();
    EXPECT_TRUE(panel->LastSave()->Ok()) << panel->LastSave()->error;
    EXPECT_TRUE(DrawnShare(fs::path(dataFolder) / HomePictures::HomeFileName(0)));
    EXPECT_EQ(panel->picturesFolderText->GetText(), dataFolder);

    // Folder() has already answered once with the data folder, so this also shows that the answer
    // is worked out anew on each call and not kept.
    fs::create_directories(home / "Pictures");
    EXPECT_EQ(HomePictures::Folder(), (home / "Pictures").string()) << "once there is one, it is used";
}

TEST_F(GrownUpsCornerTest, EscapeClosesTheGateThenThePanel) {
    HoldSettings(2.2f);
    ASSERT_NE(ParentalGate::Current(), nullptr);
    // The gate is up but unanswered, so this Escape has to close it without letting the panel
    // open.
    Key(engine::Key::Escape);
    EXPECT_EQ(ParentalGate::Current(), nullptr);

    // The first Escape must leave the corner usable: the whole way in is walked again before the
    // panel is closed the same way.
    ASSERT_NE(ThroughTheGate(), nullptr);
    Key(engine::Key::Escape);
    EXPECT_EQ(OpenPanel(), nullptr);
    EXPECT_EQ(ActiveScene(), "HomeScreen") << "the home screen has no back button to press";
}

TEST_F(GrownUpsCornerTest, EscapeOnTheMenuGoesHomeAsItsHomeButtonDoes) {
    runtime.Scenes().LoadScene("MenuScreen");
    ASSERT_TRUE(RunUntilScene("MenuScreen"));
    Frames(2);
    // Escape goes to whatever is open; with no gate or dialog up, it takes the menu back to the
    // home screen.
    Key(engine::Key::Escape);
    EXPECT_TRUE(RunUntilScene("HomeScreen"));
}

}  // namespace
