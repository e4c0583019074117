#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/game/levels/level0/Level0TestSupport.h"

namespace level0test {
namespace {


class Lv0SessionsTest : public Level0SceneTest {
protected:
    // Waits until the list has popped in and its options can be dragged.
    void WaitForList(const engine::Ref<engine::GameObject>& list) {
        ASSERT_TRUE(RunUntil([&] { return list && list->ActiveInHierarchy(); })) << "the list opens";
        Seconds(1);
    }
    glm::vec2 OptionAt(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k) {
        return ScreenOf(options[size_t(k)]->GetGameObject());
    }
    void DropOn(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k, glm::vec2 worldTarget) {
        Drag(OptionAt(options, k), ScreenOf(glm::vec3(worldTarget, 0)));
        Frames(2);
    }
    void DropOn(const std::vector<engine::Ref<engine::EventTrigger>>& options, int k, engine::Component* target) {
        DropOn(options, k, glm::vec2(target->GetTransform()->Position()));
    }
    bool NextShown() { return NextButton()->ActiveInHierarchy(); }
    void PressNext() {
        ASSERT_TRUE(RunUntil([&] { return NextShown(); }, 120)) << "the Next button shows";
        Seconds(0.6f);
        Tap(ScreenOf(NextButton()));
    }
};

TEST_F(Lv0SessionsTest, TheDoorIsWrittenAtEachSuccessfulDropAndNextLeadsToTheWindow) {
    UserData::Level0& record = Record();
    record.doorStyle = 2;
    OpenPlayScene();
    Level0::Lv0_Gameplay* script = Lv0();
    ASSERT_NE(script, nullptr);
    Level0::Lv0_House* house = House();

    // A drop outside writes nothing, hides the outline and keeps Next hidden.
    WaitForList(script->styleDoorList);
    DropOn(script->styleDoorObjs, 1, glm::vec2(house->GetTransform()->Position()) + glm::vec2(0, 2000));
    EXPECT_EQ(record.doorStyle, 2);
    EXPECT_FALSE(NextShown());
    EXPECT_FALSE(script->doorFrame->GetGameObject()->ActiveSelf());

    // Each drop on the door place fits that style at once; a later one changes it again.
    for (int style : {1, 0}) {
        SCOPED_TRACE(style);
        DropOn(script->styleDoorObjs, style, script->doorFrame.Get());
        EXPECT_EQ(record.doorStyle, style);
        EXPECT_EQ(house->doorImage->GetSprite(), house->sources->doorSprites[size_t(style)]);
        EXPECT_TRUE(house->doorImage->GetGameObject()->ActiveInHierarchy());
        EXPECT_FALSE(script->doorFrame->GetGameObject()->ActiveSelf());
    }
    EXPECT_FALSE(record.isPlayed);

    // Next closes the door list; the screwing (skipped without its dialog) leads to the window list.
    PressNext();
    WaitForList(script->styleWindowList);
    EXPECT_FALSE(script->styleDoorList->ActiveSelf());
}

}  // namespace
}  // namespace level0test
