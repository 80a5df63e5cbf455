/*
 * Lays children out in cells of equal size. The preferred size and the arrangement take their
 * column count from one rule, so they agree; in Flexible mode that rule reads the object's current
 * width, so the width must be settled before either is used. Positions are measured from the
 * top-left with y downwards and handed to Place.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::ColumnsFor(int count) const {
    if (count <= 0) {
        return 1;
    }
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
        // Rounds up so that the children need no more than the asked rows: 7 children in 3 rows
        // give (7 + 2) / 3 = 3 columns.
        int rows = std::max(1, constraintCount);
        return std::max(1, (count + rows - 1) / rows);
    }
    case Constraint::Flexible:
        break;
    }
    Rect r = RectOf(gameObject())->rect();
    float inner = r.width - padding.left - padding.right;
    // Columns have one gap fewer than cells, so one gap is added to the width: inner 320, cell 100
    // and gap 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down to 2.
    int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x) + 0.001f));
    return std::clamp(fit, 1, count);
}

int GridLayoutGroup::ColumnCount() const {
    return ColumnsFor(static_cast<int>(LayoutChildren().size()));
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int n = static_cast<int>(LayoutChildren().size());
    int cols = std::min(ColumnsFor(n), std::max(n, 1));
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x + padding.left + padding.right;
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y + padding.top + padding.bottom;
    return {w, h};
}

void GridLayoutGroup::ArrangeChildren() {
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }
    int cols = ColumnsFor(n);
    int rows = (n + cols - 1) / cols;
    int usedCols = std::min(cols, n);
    Rect r = RectOf(gameObject())->rect();
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    Vec2 align = AlignmentFactor();
    float x0 = padding.left + (r.width - padding.left - padding.right - blockW) * align.x;
    float y0 = padding.top + (r.height - padding.top - padding.bottom - blockH) * align.y;
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col = i % cols, row = i / cols;
        if (fromRight) {
            // Mirrors within the used columns, so a short last row starts at the right edge of the
            // block.
            col = usedCols - 1 - col;
        }
        if (fromBottom) {
            row = rows - 1 - row;
        }
        Place(children[static_cast<std::size_t>(i)], x0 + col * (cellSize.x + spacing.x),
              y0 + row * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

} // namespace engine
