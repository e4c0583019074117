// The close-up panel: it flies to the middle while it grows, from where it stands or from an object on
// the scene, lets the session reset its pieces at full size, and on Close waits, flies back while it
// shrinks, hides and reports once; a panel opened again after closing is as good as new.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "src/gameplay/CloseUpPanel.h"
#include "tests/game/gameplay/SequenceTestSupport.h"

namespace {

class CloseUpPanelTest : public sequencetest::SequenceTest {
protected:
    void SetUp() override {
        SequenceTest::SetUp();
        engine::GameObject* object = World().CreateGameObject("Panel", canvas->GetTransform(), true);
        object->SetActive(false);
        panel = object->GetRectTransform();
        panel->SetAnchoredPosition(kAuthored);
        panel->SetSizeDelta({800, 600});
        piece = Point("Piece", {0, 0}, panel);
        tool = Point("Tool", {100, 0}, panel);
        source = Point("Outline on the scene", {-500, 300});
        closeUp = std::make_unique<CloseUpPanel>(*host);
    }
    // Opens the panel one way or the other; the reset puts the piece at a world point under it.
    void Open(bool fromSource) {
        auto reset = [this] {
            ++resets;
            piece->SetPosition({1, 2, 0});
            resetPieceAt = piece->Position();
        };
        auto opened = [this] { ++opens; };
        if (fromSource) {
            closeUp->OpenFrom(source, panel, {tool}, reset, opened);
        } else {
            closeUp->Open(panel, {tool}, reset, opened);
        }
    }

    static constexpr glm::vec2 kAuthored{300, -700};
    engine::RectTransform* panel = nullptr;
    engine::Transform* piece = nullptr;
    engine::Transform* tool = nullptr;
    engine::Transform* source = nullptr;
    std::unique_ptr<CloseUpPanel> closeUp;
    int resets = 0;
    int opens = 0;
    int closes = 0;
    glm::vec3 resetPieceAt{0};
};

TEST_F(CloseUpPanelTest, ItFliesInGrowingAndBackShrinkingToWhereItCameFromOnceEachWay) {
    for (bool fromSource : {false, true, false}) {
        SCOPED_TRACE(fromSource ? "from the outline" : "from its authored place");
        int opensBefore = opens;
        int closesBefore = closes;
        glm::vec2 before = panel->AnchoredPosition();
        Open(fromSource);
        EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
        EXPECT_NE(closeUp->Hint(), nullptr);
        EXPECT_TRUE(Near(resetPieceAt, {1, 2, 0})) << "the pieces were reset under a shrunk panel";
        Seconds(0.4f);
        EXPECT_EQ(opens, opensBefore) << "open before it had grown";
        Seconds(0.2f);
        EXPECT_EQ(opens, opensBefore + 1);
        EXPECT_EQ(panel->AnchoredPosition(), glm::vec2(0, 0));
        EXPECT_EQ(panel->LocalScale(), glm::vec3(1, 1, 1));

        closeUp->Close([this] { ++closes; });
        Seconds(0.9f);
        EXPECT_EQ(panel->LocalScale(), glm::vec3(1, 1, 1)) << "left before the wait was over";
        Seconds(0.7f);
        EXPECT_EQ(closes, closesBefore + 1);
        EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
        EXPECT_EQ(panel->LocalScale().x, 0);
        if (fromSource) {
            EXPECT_TRUE(Near(panel->Position(), source->Position()));
        } else {
            EXPECT_EQ(panel->AnchoredPosition(), before);
        }
    }
    Seconds(2);
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(resets, 3);
}

}  // namespace
