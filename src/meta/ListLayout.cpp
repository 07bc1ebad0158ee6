/*
 * Places the active children in a centred grid and can size the node to its rows. OnEnable
 * arranges at once; LateUpdate arranges again only when the active count differs from arranged_. A
 * change that keeps the count, such as a new cellSize, needs a direct call of Arrange.
 */
#include "meta/ListLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

void ListLayout::Fields(mc::FieldVisitor& v) {
    v.Field("columns", columns);
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("padding", padding);
    v.Field("fitHeight", fitHeight);
    v.Field("centerLastRow", centerLastRow);
}

void ListLayout::OnEnable() {
    Arrange();
}

void ListLayout::LateUpdate() {
    int shown = 0;
    for (mc::Node* c : node()->Children()) shown += c->ActiveSelf() ? 1 : 0;
    if (shown != arranged_) Arrange();
}

void ListLayout::Arrange() {
    auto* self = mc::RectTransform::Of(node());
    if (!self) return;
    const int cols = std::max(1, columns);
    int shown = 0;
    for (mc::Node* c : node()->Children()) shown += c->ActiveSelf() ? 1 : 0;
    arranged_ = shown;
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and no children give 0.
    const int rows = (shown + cols - 1) / cols;
    if (fitHeight) {
        const float h = 2 * padding.y + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
        self->SetSizeWithCurrentAnchors(1, h);
    }
    const float width = self->Width();
    auto rowLeft = [&](int row) {
        // A remainder of 0 means the last row is full: 7 children in 3 columns leave 1 in it, 6
        // leave none over.
        const int inRow = centerLastRow && row == rows - 1 && shown % cols ? shown % cols : cols;
        return (width - (inRow * cellSize.x + (inRow - 1) * spacing.x)) / 2;
    };
    int i = 0;
    for (mc::Node* c : node()->Children()) {
        if (!c->ActiveSelf()) continue;
        auto* rt = mc::RectTransform::Of(c);
        if (!rt) continue;
        const int row = i / cols, col = i % cols;
        // Counts placed children only, so hidden ones leave no gap.
        ++i;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = cellSize;
        rt->SetAnchoredPosition({rowLeft(row) + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                                 -(padding.y + row * (cellSize.y + spacing.y) + cellSize.y / 2)});
    }
}
