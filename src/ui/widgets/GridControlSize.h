#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
}  // namespace engine

// Lays out the items of a vertical scroll list in rows of numberOfItemInRow, columns placed by
// horizontal anchors, and sizes the list's content to fit its rows. Canvas units.
class GridControlSize : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "GridControlSize";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Places the active children in rows and fits the height; the screen that fills the list calls it.
    void ResetAllItems();

    int numberOfItemInRow = 0;
    float spaceOfRow = 0;
    float marginAnchor = 0;
    int topDistance = 0;
    int botDistance = 0;
    float heightItem = 0;
    float widthItem = 0;
    engine::Ref<engine::RectTransform> mainParent;
    bool isConstWidth = false;
    float widthOfContent = 0;
    // Centres the last row when it is not full.
    bool isAlignmentCenter = false;
    float realWidth = 0;
    // Horizontal anchor (0..1) of column 0, and the anchor step between columns.
    float anchorsLeft = 0;
    // Computed: anchor of column 0 in the last row.
    float anchorsLeftLastRow = 0;
    float anchorsSpace = 0;
    // Computed: index of the last row.
    int lastRow = 0;

protected:
    void Start() override;

private:
    int Row(int index) const;
    int Column(int index) const;
    void Place(engine::RectTransform& item, int index);
};
