// The scroll-list grid: rows of items placed by anchors, the last row centred, the content fitted.
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "src/ui/widgets/GridControlSize.h"
#include "tests/game/services/network/NetworkTestSupport.h"

namespace {

// Each test lays out a fresh grid with MakeGrid, runs ResetAllItems and reads the result back from
// the item rects and the content's size. The expected numbers all follow from MakeGrid's settings:
// a row step of 120, which is the item height of 100 plus the spacing of 20.
class GridControlSizeTest : public networktest::NetworkRuntimeTest {
protected:
    // A grid of count items with 100-unit items, 20 between rows, 10 above and 30 below; columns start
    // at anchor 0.2, 0.3 apart.
    GridControlSize* MakeGrid(int count, int perRow, bool centre) {
        engine::GameObject* content = World().CreateGameObject("Content", nullptr, true);
        GridControlSize* grid = content->AddComponent<GridControlSize>();
        grid->numberOfItemInRow = perRow;
        grid->spaceOfRow = 20;
        grid->topDistance = 10;
        grid->botDistance = 30;
        grid->heightItem = 100;
        grid->anchorsLeft = 0.2f;
        grid->anchorsSpace = 0.3f;
        grid->isAlignmentCenter = centre;
        // Items are stored in creation order, so index i in the helpers is the i-th child of the
        // content.
        for (int i = 0; i < count; ++i)
            items.push_back(World().CreateGameObject("Item", content->GetTransform(), true)->GetRectTransform());
        return grid;
    }
    engine::RectTransform& Rect(GridControlSize* grid) { return *grid->GetGameObject()->GetRectTransform(); }
    float AnchorX(int i) { return items[size_t(i)]->AnchorMin().x; }
    float Y(int i) { return items[size_t(i)]->AnchoredPosition().y; }

    // MakeGrid appends here and does not clear, so a test that builds several grids has to empty
    // the list itself.
    std::vector<engine::RectTransform*> items;
};

TEST_F(GridControlSizeTest, SevenItemsInRowsOfThreeCentreTheLoneItemOfTheLastRow) {
    GridControlSize* grid = MakeGrid(7, 3, true);
    grid->ResetAllItems();
    EXPECT_EQ(grid->lastRow, 2);
    // One item is left over, so the row starts at the middle: 0.5 - 0 x 0.3 / 2.
    EXPECT_FLOAT_EQ(grid->anchorsLeftLastRow, 0.5f);
    EXPECT_FLOAT_EQ(AnchorX(6), 0.5f);
    EXPECT_EQ(items[6]->AnchorMax(), items[6]->AnchorMin());
    EXPECT_FLOAT_EQ(items[6]->AnchorMin().y, 1.f);
    // Row 2 sits at 10 above + 2 x 120 + half the item height, 50, which is 300 down from the top
    // edge.
    EXPECT_FLOAT_EQ(Y(6), -300.f);
    // The full rows keep the authored columns.
    const float columns[] = {0.2f, 0.5f, 0.8f};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(AnchorX(i), columns[i % 3]) << i;
    EXPECT_FLOAT_EQ(Y(0), -60.f);
    EXPECT_FLOAT_EQ(Y(4), -180.f);
    // Three rows: 3 x 120 - 20 between them, plus 10 above and 30 below.
    EXPECT_EQ(Rect(grid).SizeDelta(), glm::vec2(0, 380));
}

TEST_F(GridControlSizeTest, TheLastRowIsCentredOnlyWhenAsked) {
    struct Case {
        int count;
        bool centre;
        float lastRowFirstX;
    };
    // Eight items leave two in the last row, which start at 0.5 - 0.3 / 2 = 0.35. Six fill it, and
    // centring a full row gives 0.5 - 0.3 = 0.2, the authored start.
    const Case cases[] = {{7, false, 0.2f}, {8, true, 0.35f}, {8, false, 0.2f}, {6, true, 0.2f}};
    for (const Case& c : cases) {
        // Without this, AnchorX would read the items of the first case's grid.
        items.clear();
        GridControlSize* grid = MakeGrid(c.count, 3, c.centre);
        grid->ResetAllItems();
        // Taking 1 off first keeps a full last row in range: 6 items give 5 / 3 * 3 = 3, while 6 /
        // 3 * 3 would index past the end.
        int first = (c.count - 1) / 3 * 3;
        EXPECT_FLOAT_EQ(AnchorX(first), c.lastRowFirstX) << c.count << (c.centre ? " centred" : "");
    }
}

TEST_F(GridControlSizeTest, OnlyActiveItemsAreLaidOutAndNoneLeavesTheContentEmpty) {
    GridControlSize* grid = MakeGrid(4, 3, false);
    items[0]->GetGameObject()->SetActive(false);
    grid->ResetAllItems();
    EXPECT_FLOAT_EQ(AnchorX(1), 0.2f) << "the first active item takes column 0";
    // Three active items fit one row: 120 - 20 + 10 + 30 = 140. Counting the inactive one would
    // add a second row and give 260.
    EXPECT_EQ(Rect(grid).SizeDelta(), glm::vec2(0, 140));
    for (engine::RectTransform* item : items) item->GetGameObject()->SetActive(false);
    grid->ResetAllItems();
    // With no rows the margins of 10 and 30 are dropped as well.
    EXPECT_EQ(Rect(grid).SizeDelta(), glm::vec2(0, 0));
}

TEST_F(GridControlSizeTest, WithoutAColumnCountEverythingSharesTheFirstRow) {
    // A row length of 0 must not be used as a divisor; the column index simply keeps growing, 0.2,
    // 0.5, 0.8, at the height of row 0.
    GridControlSize* grid = MakeGrid(3, 0, false);
    grid->ResetAllItems();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(AnchorX(i), 0.2f + 0.3f * float(i)) << i;
        EXPECT_FLOAT_EQ(Y(i), -60.f) << i;
    }
    EXPECT_EQ(grid->lastRow, 0);
}

TEST_F(GridControlSizeTest, BeforeItsFirstFrameItStretchesAcrossTheTop) {
    GridControlSize* grid = MakeGrid(0, 3, false);
    // The test makes no layout call of its own, so the anchors have to be in place after this one
    // frame.
    Frames(1);
    EXPECT_EQ(Rect(grid).AnchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(Rect(grid).AnchorMax(), glm::vec2(1, 1));
}

}  // namespace
