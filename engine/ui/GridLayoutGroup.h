#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of one size, row by row from the start corner: from the
// top-left by default, from the top-right in a right-to-left layout. The column
// count is fixed by constraintCount (it may change at run time) or, when
// Flexible, as many as fit the width. The block of cells is placed by
// childAlignment whatever the corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    // The cell of the first child; the rows fill away from it.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    Corner startCorner = Corner::UpperLeft;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void ArrangeChildren() override;
    Vec2 PreferredSize() const override;
    int ColumnCount() const;

    std::string TypeName() const override { return "GridLayoutGroup"; }

private:
    int ColumnsFor(int childCount) const;
};

} // namespace engine
