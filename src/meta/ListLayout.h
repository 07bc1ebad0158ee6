#pragma once
// ListLayout: lays out the active children of its node as a grid of equal cells, row by row from the
// top, the grid centred across the node's width; with fitHeight the node's height follows the rows
// (the content of a vertical scroll view). The entries of the quest, bag and reward lists are made by
// code, so the list places them; it arranges again whenever the number of shown children changes.
//
// Template fields: columns, cellSize, spacing, padding (x: none, y: above the first row and below the
// last), fitHeight, centerLastRow.
#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

class ListLayout : public mc::Behaviour {
public:
    MC_COMPONENT(ListLayout)
    int columns = 1;
    mc::Vec2 cellSize{100, 100};
    mc::Vec2 spacing{10, 10};
    mc::Vec2 padding{0, 0};
    bool fitHeight = false;
    bool centerLastRow = false;  // a last row that is not full is centred too

    void Fields(mc::FieldVisitor& v) override;
    void OnEnable() override;
    void LateUpdate() override;
    // Places the children now.
    void Arrange();

private:
    int arranged_ = -1;  // shown children at the last arrangement
};
