// The cross-promotion panel and the parental gate in front of every app or store page it opens.
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/resource/Template.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/LoadSource.h"
#include "src/services/network/CrossPromo.h"
#include "src/services/network/ItemCrossPromo.h"
#include "src/services/network/ParentalGate.h"
#include "tests/game/services/network/NetworkTestSupport.h"

namespace {

using engine::sdk::AppLaunch;
using Kind = AppLaunch::Kind;

// The order matters: entry i is the app expected in the panel's item i.
const char* const kPackages[] = {"com.littlebuilders.farm", "com.littlebuilders.bakery", "com.littlebuilders.trains"};

TEST(ParentalGateQuestionTest, EverySumHasItsAnswerOnceAmongThreeDifferentChoices) {
    std::set<std::string> sums;
    // Fixed seeds make each question repeatable, and the seed in a failure message is enough to
    // bring that question back.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        ParentalGate::Question q = ParentalGate::MakeQuestion();
        EXPECT_GE(q.first, 10);
        EXPECT_LE(q.first, 29);
        EXPECT_GE(q.second, 2);
        EXPECT_LE(q.second, 9);
        // These two are assertions because the index is used as a subscript right after them.
        ASSERT_GE(q.correctIndex, 0);
        ASSERT_LT(q.correctIndex, ParentalGate::kChoiceCount);
        EXPECT_EQ(q.choices[size_t(q.correctIndex)], q.first + q.second);
        // A set drops duplicates, so equal sizes mean all choices differ. It is also sorted, so
        // its first element is the smallest choice.
        std::set<int> distinct(q.choices.begin(), q.choices.end());
        EXPECT_EQ(distinct.size(), q.choices.size()) << "seed " << seed;
        EXPECT_GT(*distinct.begin(), 0) << "seed " << seed;
        sums.insert(ParentalGate::SumText(q));
    }
    // The ranges above allow 20 first numbers and 8 second numbers, 160 sums in all. 200 draws
    // must therefore give far more than 50 different texts, unless the numbers hardly vary.
    EXPECT_GT(sums.size(), 50u) << "the sums change from one gate to the next";
}

TEST(ParentalGateQuestionTest, TheSumReadsAsAQuestion) {
    ParentalGate::Question q;
    q.first = 14;
    q.second = 5;
    EXPECT_EQ(ParentalGate::SumText(q), "14 + 5 = ?");
}

// Builds the real panel prefab on a bare canvas. Taps invoke the buttons' click events directly,
// and whatever would be opened ends up in the launches list of the base fixture.
class CrossPromoTest : public networktest::NetworkRuntimeTest {
protected:
    void SetUp() override {
        // The base goes first: it creates the runtime, registers the types the prefab is made of
        // and starts recording launches.
        NetworkRuntimeTest::SetUp();
        engine::GameObject* canvas = World().CreateGameObject("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        canvas_ = canvas->GetTransform();
        std::shared_ptr<engine::Template> panel = LoadSource::LoadPrefab("Prefabs/CrossPromo/Cross promo");
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use promo_ without checking it.
        ASSERT_NE(panel, nullptr);
        promo_ = engine::Instantiate(*panel, canvas_)->GetComponent<CrossPromo>();
        ASSERT_NE(promo_, nullptr);
        Frames(1);
    }
    void TearDown() override {
        std::error_code ec;
        // An app marked as installed by one test must not be found by the next. The error code
        // overload keeps a failed removal from throwing.
        std::filesystem::remove(DataDir() / engine::sdk::AppLauncher::kInstalledAppsFile, ec);
        NetworkRuntimeTest::TearDown();
    }

    // The index is a child position under content and is not checked, so it must be below the
    // child count.
    ItemCrossPromo* Item(int i) {
        return promo_->content->GetChild(i)->GetGameObject()->GetComponent<ItemCrossPromo>();
    }
    // Taps the icon and answers the gate it opens.
    void TapAndAnswer(int item, bool right) {
        Item(item)->buttonIcon->OnClick().Invoke();
        ParentalGate* gate = ParentalGate::Current();
        // This leaves the helper but not the calling test, which goes on to its own checks.
        ASSERT_NE(gate, nullptr);
        int correct = gate->CurrentQuestion().correctIndex;
        // The wrong answer is the next choice, wrapping at the end: with three choices and the
        // correct one at 2, (2 + 1) % 3 picks 0.
        int chosen = right ? correct : (correct + 1) % ParentalGate::kChoiceCount;
        gate->answerButtons[size_t(chosen)]->OnClick().Invoke();
        // The gate is given one frame to go away before Current must be null.
        Frames(1);
        EXPECT_EQ(ParentalGate::Current(), nullptr) << "any answer closes the gate";
    }
    void Install(const std::string& packageId) {
        // Writes a JSON array with this single id. The file is replaced, so a second call forgets
        // the first app, and the temporary stream is flushed and closed at the end of the
        // statement.
        std::ofstream(DataDir() / engine::sdk::AppLauncher::kInstalledAppsFile) << "[\"" << packageId << "\"]";
    }

    engine::Transform* canvas_ = nullptr;
    CrossPromo* promo_ = nullptr;
};

TEST_F(CrossPromoTest, EachItemShowsItsIconAndTakesItsAppFromTheIconsName) {
    ASSERT_EQ(promo_->content->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Item(i)->packageName, kPackages[i]);
        // Compares pointers: the item must show the very sprite from the panel's list, not an
        // equal copy.
        EXPECT_EQ(Item(i)->icon->GetSprite(), promo_->icons[size_t(i)]);
    }
}

TEST_F(CrossPromoTest, TheGateShowsOnlyTheSumAndTheNumbersOfItsChoices) {
    Item(0)->buttonIcon->OnClick().Invoke();
    ParentalGate* gate = ParentalGate::Current();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetTransform()->Parent(), canvas_) << "the gate covers the icon's canvas";
    // A reference into the open gate, so it may be used only while that gate exists.
    const ParentalGate::Question& q = gate->CurrentQuestion();
    EXPECT_EQ(gate->sumText->GetText(), ParentalGate::SumText(q));
    for (size_t i = 0; i < q.choices.size(); ++i)
        EXPECT_EQ(gate->answerTexts[i]->GetText(), std::to_string(q.choices[i]));
    std::vector<engine::Text*> texts;
    gate->GetGameObject()->GetComponentsInChildren(texts, true);
    for (engine::Text* text : texts) {
        const std::string& shown = text->GetText();
        // A number is a non-empty run of digits. An empty text, a sign or a space fails, so a
        // stray label anywhere under the gate is caught.
        bool number = !shown.empty() && shown.find_first_not_of("0123456789") == std::string::npos;
        EXPECT_TRUE(shown == gate->sumText->GetText() || number) << "no words for the child: '" << shown << "'";
    }

    // The tap is on another item than the one that opened the gate, and the first gate must still
    // stay.
    Item(1)->buttonIcon->OnClick().Invoke();
    EXPECT_EQ(ParentalGate::Current(), gate) << "a second tap opens no second gate";
    EXPECT_TRUE(launches.empty()) << "nothing opens before the gate is passed";
}

TEST_F(CrossPromoTest, TheRightAnswerOpensTheStorePageOfAnAppThatIsNotInstalled) {
    TapAndAnswer(1, true);
    std::vector<AppLaunch> expected = {
        {Kind::Url, "https://play.google.com/store/apps/details?id=com.littlebuilders.bakery"}};
    // The whole list is compared, so a second launch would fail the test as surely as a wrong
    // address.
    EXPECT_EQ(launches, expected);
}

TEST_F(CrossPromoTest, TheRightAnswerOpensAnInstalledAppAndNeverTheStore) {
    // The app is marked as installed before the tap; the same tap without this file leads to the
    // store, as the test above shows.
    Install(kPackages[2]);
    TapAndAnswer(2, true);
    std::vector<AppLaunch> expected = {{Kind::App, kPackages[2]}};
    EXPECT_EQ(launches, expected);
}

TEST_F(CrossPromoTest, AWrongAnswerOrATapBesideThePanelOnlyCloses) {
    TapAndAnswer(0, false);
    // The wrong answer has closed the first gate, so a new one is opened to try the close button.
    Item(0)->buttonIcon->OnClick().Invoke();
    ASSERT_NE(ParentalGate::Current(), nullptr);
    ParentalGate::Current()->closeButton->OnClick().Invoke();
    Frames(1);
    EXPECT_EQ(ParentalGate::Current(), nullptr);
    EXPECT_TRUE(launches.empty());
    // The list was empty until here, so the single launch expected below can come only from this
    // right answer.
    TapAndAnswer(0, true);
    std::vector<AppLaunch> expected = {{Kind::Url, ItemCrossPromo::StoreUrl(kPackages[0])}};
    EXPECT_EQ(launches, expected) << "a closed gate opens again on the next tap";
}

}  // namespace
