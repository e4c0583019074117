// The window close-up relies on as many nails as nail marks and as places in every window's close-up.
// A template that disagrees is reported by the asset check with both counts; set up in play, the game
// logs the same lines and still plays every nail that has a place, to the end.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resource/AssetValidator.h"
#include "engine/resource/FaultSink.h"
#include "engine/resource/Template.h"
#include "src/gameplay/tools/HammerControl.h"
#include "tests/engine/resource/TempAssetTree.h"
#include "tests/game/levels/level0/minigames/MinigameTestSupport.h"

namespace {

using ::testing::UnorderedElementsAre;

// Both window styles and the row of nail marks get this many children. The suite runs with one
// nail fewer (2) and one more (4), so each count disagrees with the nails in both directions.
constexpr int kPlaces = 3;

// A bare window close-up: two window styles with three nail places each, three nail marks and the
// given number of nails.
std::string WindowTemplate(int nails) {
    // Places stand 260 apart around the middle: j = 0, 1, 2 gives x = -260, 0, 260, at the same
    // height (-65) as "Centre". The comma goes before each item but the first, since JSON allows
    // no trailing one.
    std::string places;
    for (int j = 0; j < kPlaces; ++j)
        places += fmt::format(R"({}{{"name": "Place {}", "rect": {{"anchoredPosition": [{}, -65]}}}})", j ? "," : "", j,
                              260 * (j - 1));
    std::string marks;
    for (int j = 0; j < kPlaces; ++j) marks += fmt::format(R"({}{{"name": "Mark {}", "rect": {{}}}})", j ? "," : "", j);
    std::string nailObjects;
    std::string nailRefs;
    // Each nail waits in a row below the places, at x = 100 * i - 150: -150 and -50 for two nails,
    // up to 150 for a fourth. Its numberAnim of 3 is the number of strikes the test gives it, so
    // the two must change together.
    for (int i = 0; i < nails; ++i) {
        nailObjects += fmt::format(R"({}{{"name": "Nail {}", "rect": {{"anchoredPosition": [{}, -380]}},
            "components": [{{"type": "NailControl", "obj": "Nails/Nail {}/Stem", "body": "Nails/Nail {}/Stem",
                             "numberAnim": 3, "time": 0.1}}],
            "children": [{{"name": "Stem", "rect": {{}}, "components": [{{"type": "Image", "raycastTarget": false}}]}}]}})",
                                   i ? "," : "", i, 100 * i - 150, i, i);
        // Quoted paths for the nailsControl array. They have to match the "Nails" parent and the
        // "Nail i" names given to the objects above.
        nailRefs += fmt::format(R"({}"Nails/Nail {}")", i ? "," : "", i);
    }
    // Doubled braces come out as single JSON braces, and only the bare {} are filled, in the order
    // of the arguments below. The places are passed twice, once for each style, so both styles
    // disagree with the nails in the same way.
    return fmt::format(R"({{"type": "Template", "name": "Window",
        "rect": {{"anchoredPosition": [0, -700], "sizeDelta": [1200, 960]}},
        "components": [
            {{"type": "Image", "raycastTarget": true}},
            {{"type": "EventTrigger"}},
            {{"type": "Lv0_Minigame1", "objTrans": ".", "eventTrigger": ".", "bgMove": "Slide",
              "nailBgTrans": "Nail marks", "nailsControl": [{}], "hammerControl": "Hammer",
              "hammerStartPos": "Hammer start", "centerPos": "Centre"}}
        ],
        "children": [
            {{"name": "Slide", "rect": {{}}, "children": [{{"name": "Style 0", "rect": {{}}, "children": [{}]}},
                                                       {{"name": "Style 1", "rect": {{}}, "children": [{}]}}]}},
            {{"name": "Centre", "rect": {{"anchoredPosition": [0, -65]}}}},
            {{"name": "Nail marks", "rect": {{}}, "children": [{}]}},
            {{"name": "Nails", "rect": {{}}, "children": [{}]}},
            {{"name": "Hammer start", "rect": {{"anchoredPosition": [430, -250]}}}},
            {{"name": "Hammer", "active": false, "rect": {{}},
              "components": [{{"type": "HammerControl", "rectTrans": "Hammer", "obj": "Hammer/Swing", "numberAnim": 3,
                               "time1": 0.05, "time2": 0.05}}],
              "children": [{{"name": "Swing", "rect": {{}}}}]}}
        ]}})",
                       nailRefs, places, places, marks, nailObjects);
}

// Every line logged while it lives.
class LogCapture {
public:
    // The log is handed the address of this object's own list. That is why copying is deleted and
    // why the destructor takes the address back before the list goes.
    LogCapture() { engine::Log::SetCapture(&lines); }
    // Clears the capture instead of putting an earlier one back, so two of these must not be alive
    // at once.
    ~LogCapture() { engine::Log::SetCapture(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Matches any part of a line, so a caller can leave out whatever the log puts before or after
    // the text.
    bool Has(const std::string& text) const {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class Lv0MinigameCountsTest : public minigametest::MinigameTest, public ::testing::WithParamInterface<int> {
protected:
    // The asset check's faults in the template, in a tree that holds nothing else.
    static std::vector<engine::AssetFault> Check(const std::string& text) {
        // Declared first so that the tree is still there when ValidateAssets runs below.
        engine::test::TempAssetTree tree;
        tree.Write("resources/Prefabs/Window.json", text);
        std::vector<engine::AssetFault> faults;
        // Faults reported against other files are dropped, so the exact match in the test depends
        // on this template alone.
        for (engine::AssetFault& fault : engine::ValidateAssets())
            if (fault.file == "resources/Prefabs/Window.json") faults.push_back(std::move(fault));
        return faults;
    }
};

std::vector<std::string> Lines(const std::vector<engine::AssetFault>& faults) {
    std::vector<std::string> lines;
    for (const engine::AssetFault& fault : faults) lines.push_back(fault.ToString());
    return lines;
}

// Spells out the layout that ToString gives, so the two must agree. With 2 nails the first
// expected line reads "resources/Prefabs/Window.json: Window: Lv0_Minigame1: 2 nails but 'Nail
// marks' has 3 children".
std::string CountFault(const std::string& field, const std::string& message) {
    return "resources/Prefabs/Window.json: Window: " + field + ": " + message;
}

TEST_P(Lv0MinigameCountsTest, TheCheckNamesBothCountsAndTheGameLogsThemAtSetUpThenPlaysToTheEnd) {
    const int nails = GetParam();
    const std::string text = WindowTemplate(nails);
    std::vector<engine::AssetFault> faults = Check(text);
    // Exactly three faults in any order: one for the marks and one for each style. An extra fault
    // fails the test just as a missing one does.
    EXPECT_THAT(
        Lines(faults),
        UnorderedElementsAre(
            CountFault("Lv0_Minigame1", fmt::format("{} nails but 'Nail marks' has 3 children", nails)),
            CountFault("Lv0_Minigame1.bgMove", fmt::format("{} nails but 'Slide/Style 0' has 3 children", nails)),
            CountFault("Lv0_Minigame1.bgMove", fmt::format("{} nails but 'Slide/Style 1' has 3 children", nails))));

    // Declared outside the block so that it outlives the collector, which covers the parsing only.
    // The lines from the set-up are read from the log instead.
    std::shared_ptr<engine::Template> window;
    {
        engine::FaultCollector parsing;  // the same faults, already checked above
        window = engine::Template::Parse(text, "Window fixture");
    }
    ASSERT_NE(window, nullptr);
    auto* game = engine::Instantiate(*window, canvas->GetTransform())->GetComponent<Level0::Lv0_Minigame1>();
    ASSERT_NE(game, nullptr);
    Frames(1);
    // Has to start before Init, which is the call expected to log the mismatches.
    LogCapture log;
    game->Init();
    game->OnComplete = [this] { ++completions; };
    // The log is searched for the field and message alone, without the file and object name that
    // ToString puts in front.
    for (const engine::AssetFault& fault : faults) {
        EXPECT_TRUE(log.Has(fault.field + ": " + fault.message)) << "not logged at set-up: " << fault.message;
    }

    // Every nail that has a place is driven; one without is left out rather than read past the places.
    int driven = 0;
    // The bound lets one nail too many through and then stops. If a fourth nail were driven,
    // driven would reach 4 and fail the last check instead of looping on.
    while (completions == 0 && driven <= kPlaces) {
        // Waits for the end as well as for the next nail, because after the last playable nail no
        // further one becomes clickable.
        ASSERT_TRUE(RunUntil([&] { return game->Clickable() || completions > 0; }))
            << "nail " << driven << " never came";
        if (completions > 0) break;
        // One tap for each of the nail's three strikes. Each waits for the hammer to be free, as a
        // tap during a strike would not count.
        for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(RunUntil([&] { return !game->hammerControl->IsDoing(); }));
            Tap();
        }
        ASSERT_TRUE(RunUntil([&] { return game->CurrentPos() > driven; })) << "nail " << driven;
        ++driven;
    }
    // Needed when the loop ended on its bound or straight after the last nail, before the end was
    // reported.
    ASSERT_TRUE(RunUntil([&] { return completions > 0; }));
    // Leaves time for a wrong second report to arrive before the count is checked.
    Seconds(1);
    EXPECT_EQ(completions, 1);
    // With 2 nails min(2, 3) = 2 are driven and one place stays empty; with 4 nails min(4, 3) = 3
    // are driven and the last nail is left out.
    EXPECT_EQ(driven, std::min(nails, kPlaces));
}

// Equal counts are left out on purpose: the test expects three faults, and a matching template
// would give none of them.
INSTANTIATE_TEST_SUITE_P(OneNailShortOrOver, Lv0MinigameCountsTest, ::testing::Values(kPlaces - 1, kPlaces + 1));

}  // namespace
