// The home screen and the level-select menu on a real headless run with the built scenes: the scene
// changes, the first-visit scroll, the islands' homes and taps, and the banner.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "src/core/GameManager.h"
#include "src/core/LoadSceneManager.h"
#include "src/core/save/LocalDataManager.h"
#include "src/gameplay/LevelGameplayBase.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/services/AdsManager.h"
#include "src/ui/CustomButton.h"
#include "src/ui/Dialog.h"
#include "src/ui/PreviewDialog.h"
#include "src/ui/menu/HomeScreenUI.h"
#include "src/ui/menu/LevelViewMenu.h"
#include "src/ui/menu/MenuUIManager.h"
#include "tests/game/services/AdsTestSupport.h"

namespace {

// A home that tells which look SetObject chose from the saved record.
class MenuTestHome : public ObjectHandmadeBase {
public:
    // The same text stands as the component type in kHomeJson, so the two have to change together.
    static constexpr const char* kTypeName = "MenuTestHome";
    const char* TypeName() const override { return kTypeName; }
    // Remembers what the record said at the moment of the call, so a test can tell whether the
    // record was in place before the home was set up.
    void SetObject() override { shown = LocalDataManager::Instance()->userData.level0.isPlayed ? "saved" : "default"; }
    std::string shown = "none";
};

// A home twice as large as an island's home area in both directions, placed off centre.
constexpr const char* kHomeJson = R"({
  "type": "Template", "name": "Home", "rect": { "anchoredPosition": [300, -200], "sizeDelta": [1000, 800] },
  "components": [ { "type": "MenuTestHome" } ]
})";

// A level that no test template stands in for and that has no template of its own this round.
constexpr int kMissingLevel = 5;

class MenuScreensTest : public adstest::AdsGameTest {
protected:
    void SetUp() override {
        AdsGameTest::SetUp();
        // The JSON below names this type, so it is registered before the template is parsed.
        engine::TypeRegistry::RegisterComponent<MenuTestHome>();
        LevelViewMenu::SetHomeTemplateOverrideForTests(0, engine::Template::Parse(kHomeJson, "menu test home"));
    }
    void TearDown() override {
        // The override and the dialog hook are static and would outlast the test. The hook may
        // also hold a reference to a local variable of the test body, so it is cleared here even
        // when an assertion ended that test early.
        LevelViewMenu::SetHomeTemplateOverrideForTests(0, nullptr);
        if (Dialog* dialogs = Dialog::Instance()) dialogs->CloseAllCurrentDialogs();
        Dialog::OnTheFirstDialogOpen = nullptr;
        AdsGameTest::TearDown();
    }

    // Opens a scene directly and lets its behaviours start.
    void Open(const std::string& scene) {
        runtime.Scenes().LoadScene(scene);
        ASSERT_TRUE(RunUntilScene(scene));
        Frames(2);
    }
    // Looked up anew at each call, since a scene change replaces the canvas and a pointer kept
    // from before would be stale.
    MenuUIManager* Menu() { return World().Find("Canvas")->GetComponent<MenuUIManager>(); }
    LevelViewMenu* Island(int i) { return Menu()->levelViews[size_t(i)].Get(); }
    // Fires the click event directly, without the pointer. That works even while the first visit's
    // scroll is blocking input, so tests need not wait for it.
    static void Click(CustomButton* button) { button->btn->OnClick().Invoke(); }
    // How far the strip travels either side of its centre on the first visit, canvas units.
    float HalfTravel() {
        MenuUIManager* menu = Menu();
        // Half of what the strip has beyond the screen: a strip 3000 wide on a canvas of 1920
        // travels 540 either side.
        return (menu->content->GetRect().width - menu->GetGameObject()->GetRectTransform()->GetRect().width) * 0.5f;
    }
    PreviewDialog* OpenPreview() {
        Dialog* dialogs = Dialog::Instance();
        if (!dialogs || dialogs->listOpeningDialogs.empty()) return nullptr;
        return dynamic_cast<PreviewDialog*>(dialogs->listOpeningDialogs.back()->Dialog());
    }
};

TEST_F(MenuScreensTest, PlayOnTheHomeScreenOpensTheMenuAndHomeOnTheMenuGoesBackHidingTheBanner) {
    Zav::AdMediation::AdsManager* ads = Zav::AdMediation::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(ads->Config()->Banner_isUse());
    const std::string banner = ads->Config()->Banner_id();
    // Gives the test ad network three times its latency to answer, so that a banner can be ready
    // by the time the menu asks for it.
    Seconds(float(3 * adstest::kLatency));
    Open("HomeScreen");
    auto* home = World().Find("Canvas")->GetComponent<HomeScreenUI>();
    ASSERT_NE(home, nullptr);
    Click(home->playBtn.Get());
    ASSERT_TRUE(RunUntilScene("MenuScreen"));
    Frames(2);
    EXPECT_TRUE(net.IsBannerShown(banner));

    Click(Menu()->homeBtn.Get());
    // Checked before another frame runs, so the banner has to be hidden by the click itself and
    // not by the later scene change.
    EXPECT_FALSE(net.IsBannerShown(banner));
    EXPECT_TRUE(RunUntilScene("HomeScreen"));
}

TEST_F(MenuScreensTest, TheFirstVisitBlocksInputWhileTheStripScrollsAcrossAndTheSecondStartsWhereTheChildLeft) {
    Open("MenuScreen");
    float d = HalfTravel();
    ASSERT_GT(d, 0.f) << "the strip is wider than the screen";
    EXPECT_TRUE(Menu()->blockArea->ActiveSelf());
    // The strip starts at one end, -d, and ends at the other, d, so the full way is 2d. The wait
    // below is the delay, then 2d over the speed, then half a second to spare.
    EXPECT_FLOAT_EQ(Menu()->content->AnchoredPosition().x, -d);
    Seconds(MenuUIManager::kFirstScrollDelay + 2 * d / MenuUIManager::kFirstScrollVelocity + 0.5f);
    EXPECT_FALSE(Menu()->blockArea->ActiveSelf());
    EXPECT_NEAR(Menu()->content->AnchoredPosition().x, d, 0.5f);

    // A place that is neither an end nor the centre, so finding it again cannot be the result of a
    // default position or of a scroll.
    const glm::vec2 left(d * 0.3f, Menu()->content->AnchoredPosition().y);
    Menu()->content->SetAnchoredPosition(left);
    Open("HomeScreen");
    Open("MenuScreen");
    EXPECT_FALSE(Menu()->blockArea->ActiveSelf());
    EXPECT_NEAR(Menu()->content->AnchoredPosition().x, left.x, 0.5f);
    // Long enough for a scroll that begins after a delay to show itself.
    Seconds(2);
    EXPECT_NEAR(Menu()->content->AnchoredPosition().x, left.x, 0.5f) << "no second scroll";
}

TEST_F(MenuScreensTest, AnIslandTapSetsTheLevelFirstAndOpensThePreviewWithTheNoticeOnlyForAMissingLevel) {
    // The missing-level cases only make sense while level 5 has no template; once it has one, the
    // test skips itself.
    if (engine::Resources::Exists("Prefabs/Level/" + std::to_string(kMissingLevel), engine::Template::kTypeName))
        GTEST_SKIP() << "every level has its template now";
    struct Case {
        int order;
        bool dropCharacter;
        bool notice;
    };
    // An ordinary level, a missing one, and the missing one again on an island without its
    // character, where neither the setup nor the tap may depend on it.
    for (Case c : {Case{0, false, false}, Case{kMissingLevel, false, true}, Case{kMissingLevel, true, true}}) {
        SCOPED_TRACE(c.order);
        Open("MenuScreen");
        LevelViewMenu* island = Island(c.order);
        if (c.dropCharacter) {
            island->_character = nullptr;
            // Setup runs again because the scene has already set the island up with its character.
            island->Setup(c.order);
        }
        // The current level is first set to a different one, 3 before tapping island 0 and 0
        // before island 5, so a match below can only come from the tap.
        GameManager::Instance()->SetCurrentLevel(c.order == 0 ? 3 : 0);
        int levelAtOpen = -1;
        // Records the level at the moment the dialog opens. Reading it after the click would not
        // show whether it was set before or after the opening.
        Dialog::OnTheFirstDialogOpen = [&] { levelAtOpen = GameManager::Instance()->CurrentLevel(); };
        Click(island->_btn.Get());
        EXPECT_EQ(levelAtOpen, c.order);
        PreviewDialog* preview = OpenPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->updateTextObj->ActiveSelf(), c.notice);
        EXPECT_EQ(preview->playBtn->GetGameObject()->ActiveSelf(), !c.notice);
        EXPECT_EQ(island->unbuiltObj->ActiveSelf(), c.notice);
        Dialog::Instance()->CloseAllCurrentDialogs();
        Dialog::OnTheFirstDialogOpen = nullptr;
    }
}

TEST_F(MenuScreensTest, TheIslandShowsItsLevelsHomeFittedToItsAreaWithTheSavedRecord) {
    for (bool played : {false, true}) {
        SCOPED_TRACE(played);
        // Set before the scene opens, because the home reads the record while its island is being
        // built.
        LocalDataManager::Instance()->userData.level0.isPlayed = played;
        Open("MenuScreen");
        LevelViewMenu* island = Island(0);
        auto* home = dynamic_cast<MenuTestHome*>(island->_objectHandmade.Get());
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->shown, played ? "saved" : "default");
        engine::Transform* placed = home->GetTransform();
        EXPECT_EQ(placed->Parent(), island->homeArea.Get());
        glm::vec2 area = island->homeArea->GetRect().Size();
        // The size on the island is the home's own size times its scale: 1000 by 800 at 0.5 covers
        // 500 by 400. It may exceed the area on neither side and must match it on at least one,
        // which makes it the largest fit that keeps its proportions.
        glm::vec2 fitted = home->GetGameObject()->GetRectTransform()->GetRect().Size() * glm::vec2(placed->LocalScale());
        EXPECT_LE(fitted.x, area.x + 0.01f);
        EXPECT_LE(fitted.y, area.y + 0.01f);
        EXPECT_TRUE(std::abs(fitted.x - area.x) < 0.01f || std::abs(fitted.y - area.y) < 0.01f) << "fills one side";
        // The template places the home at x 300; on the island it has to be centred instead.
        EXPECT_NEAR(home->GetGameObject()->GetRectTransform()->AnchoredPosition().x, 0, 0.01f);
    }
}

// The names of every object below root, with their paths, and their component types.
std::vector<std::string> Outline(engine::GameObject& root, const std::string& path = "") {
    std::vector<std::string> lines;
    // Each component gives one line, its object's path and then its type, such as
    // "/Wall/Door:Button". The path starts empty at the root, so the root's own name is not in the
    // outline and has to be compared separately.
    for (auto& component : root.Components()) lines.push_back(path + ":" + component->TypeName());
    for (auto& child : root.Children()) {
        std::vector<std::string> below = Outline(*child, path + "/" + child->Name());
        lines.insert(lines.end(), below.begin(), below.end());
    }
    return lines;
}

TEST_F(MenuScreensTest, EachIslandCopiesTheVeryHomeItsLevelBuilds) {
    // SetUp puts the test home on level 0; without clearing it, that island would be compared with
    // the wrong template.
    LevelViewMenu::SetHomeTemplateOverrideForTests(0, nullptr);
    Open("MenuScreen");
    for (int order = 0; order < UserData::kLevelCount; ++order) {
        SCOPED_TRACE(order);
        auto level = engine::Resources::Load<engine::Template>("Prefabs/Level/" + std::to_string(order));
        std::shared_ptr<engine::Template> home = Island(order)->homeTemplate;
        ASSERT_NE(level, nullptr);
        ASSERT_NE(home, nullptr);
        // Both are shared pointers, so this asks for the very same template object, not merely an
        // equal one.
        EXPECT_EQ(home, LevelViewMenu::HomeTemplate(order)) << "the island names its level's home";
        auto* manager = level->Root().GetComponent<LevelGameplayBase>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->handmadeObj.Get(), nullptr);
        engine::GameObject& built = *manager->handmadeObj->GetGameObject();
        EXPECT_EQ(built.Name(), home->Root().Name());
        // Equal outlines mean the same objects, in the same order, with the same component types.
        // Positions and other values are not compared.
        EXPECT_EQ(Outline(built), Outline(home->Root()));
    }
}

TEST_F(MenuScreensTest, OnlyIslandsNearTheScreenCentreCountAsNear) {
    Open("MenuScreen");
    MenuUIManager* menu = Menu();
    // Bring island 3 to the middle of the screen.
    float islandX = Island(3)->GetGameObject()->GetRectTransform()->AnchoredPosition().x;
    menu->content->SetAnchoredPosition({-islandX, menu->content->AnchoredPosition().y});
    // Called by hand, with no frame in between, so the first visit's scroll cannot move the strip
    // away before the near islands are worked out.
    menu->OnScroll({});
    std::vector<int>& near = menu->nearIsland;
    EXPECT_NE(std::find(near.begin(), near.end(), 3), near.end());
    EXPECT_EQ(std::find(near.begin(), near.end(), 0), near.end()) << "island 0 is far off screen";
    EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
}

TEST_F(MenuScreensTest, TheHappyAnimationGoesToANearIslandOrToLevelZeroWhenNoneIsNear) {
    // A manager outside any scene is enough, since the pick rests on nearIsland alone. With a
    // single entry the result is fixed, however one is chosen among several.
    MenuUIManager menu;
    EXPECT_EQ(menu.PickIsland(), 0);
    menu.nearIsland = {4};
    EXPECT_EQ(menu.PickIsland(), 4);
}

// Writes a picture of the menu after the first scroll when LB_MENU_SHOT names a file.
TEST_F(MenuScreensTest, Picture) {
    // Without the variable the test is skipped, so ordinary runs write no file.
    const char* file = std::getenv("LB_MENU_SHOT");
    if (!file) GTEST_SKIP() << "set LB_MENU_SHOT to write a picture";
    Open("MenuScreen");
    Seconds(6);
    runtime.Step(true);
    ASSERT_TRUE(runtime.SaveScreenshot(file));
}

}  // namespace
