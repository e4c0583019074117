/*
 * Arranges the active children of a list in a grid and sets the list's height to match.
 * ResetAllItems gathers the children, works out lastRow and anchorsLeftLastRow, then hands each
 * item to Place, which reads both, so they must be computed before the loop. Columns are fractions
 * of the parent's width, while rows are distances down from its top.
 */
#include "src/ui/widgets/GridControlSize.h"

#include <vector>

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

void GridControlSize::Reflect(engine::Reflector& r) {
    r.Field("numberOfItemInRow", numberOfItemInRow);
    r.Field("spaceOfRow", spaceOfRow);
    r.Field("marginAnchor", marginAnchor);
    r.Field("topDistance", topDistance);
    r.Field("botDistance", botDistance);
    r.Field("heightItem", heightItem);
    r.Field("widthItem", widthItem);
    r.Field("mainParent", mainParent);
    r.Field("isConstWidth", isConstWidth);
    r.Field("widthOfContent", widthOfContent);
    r.Field("isAlignmentCenter", isAlignmentCenter);
    r.Field("realWidth", realWidth);
    r.Field("anchorsLeft", anchorsLeft);
    r.Field("anchorsLeftLastRow", anchorsLeftLastRow);
    r.Field("anchorsSpace", anchorsSpace);
    r.Field("lastRow", lastRow);
}

void GridControlSize::Start() {
    // Stretched across the top of the scroll view, growing downwards.
    if (engine::RectTransform* rect = GetGameObject()->GetRectTransform()) rect->SetAnchors({0, 1}, {1, 1});
}

// A row length of 0 stands for one endless row: each index stays in row 0 and is its own column.
int GridControlSize::Row(int index) const { return numberOfItemInRow == 0 ? 0 : index / numberOfItemInRow; }

int GridControlSize::Column(int index) const {
    return numberOfItemInRow == 0 ? index : index % numberOfItemInRow;
}

void GridControlSize::ResetAllItems() {
    engine::RectTransform* grid = GetGameObject()->GetRectTransform();
    if (!grid) return;
    std::vector<engine::RectTransform*> items;
    // Inactive children take no cell, so hiding one closes its gap at the next call.
    for (const auto& child : GetGameObject()->Children())
        if (child->ActiveSelf() && child->GetRectTransform()) items.push_back(child->GetRectTransform());
    int count = static_cast<int>(items.size());
    if (count == 0) {
        grid->SetSizeDelta({0, 0});
        return;
    }
    lastRow = Row(count - 1);
    // A remainder of 0 means a full last row: with rows of 3, 7 items leave 1, but 6 leave 0,
    // which the next line turns back into 3.
    int lastRowCount = numberOfItemInRow == 0 ? count : count % numberOfItemInRow;
    if (lastRowCount == 0) lastRowCount = numberOfItemInRow;
    // Spreads the row evenly about 0.5: two items with a step of 0.3 sit at 0.35 and 0.65.
    anchorsLeftLastRow = lastRowCount >= 2 ? 0.5f - anchorsSpace * float(lastRowCount - 1) * 0.5f : 0.5f;
    for (int i = 0; i < count; ++i) {
        // There is one gap fewer than rows, hence the subtraction: two rows of 100 with a gap of
        // 10 and distances of 5 and 5 need 220. The last item's pass leaves the final height.
        float height = (spaceOfRow + heightItem) * float(Row(i) + 1) - spaceOfRow + float(topDistance + botDistance);
        grid->SetSizeDelta({0, height});
        Place(*items[size_t(i)], i);
    }
}

void GridControlSize::Place(engine::RectTransform& item, int index) {
    int row = Row(index);
    bool centred = isAlignmentCenter && row == lastRow;
    float x = anchorsSpace * float(Column(index)) + (centred ? anchorsLeftLastRow : anchorsLeft);
    item.SetAnchors({x, 1}, {x, 1});
    // Down is negative. With the same numbers, row 1 lands at -50 - 110 - 5 = -165, the middle of
    // its cell.
    item.SetAnchoredPosition({0, -0.5f * heightItem - (heightItem + spaceOfRow) * float(row) - float(topDistance)});
}
