/*
 * Lays children out in equal cells. GridShape turns a child count and an inner width into columns
 * and rows; Arrange aligns the resulting block inside the padding and places each child in it, and
 * PreferredSize reports the size of such a block plus the padding. Both take their children from
 * Kids, so measuring and placing agree on which ones count.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
std::vector<Node*> Kids(const Node& n) {
  std::vector<Node*> out;
  for (size_t i = 0; i < n.ChildCount(); ++i) {
    Node* c = n.Child(i);
    if (c->ActiveSelf() && !c->IsDestroyed() && c->GetComponent<RectTransform>() &&
        !LayoutElement::Ignored(*c))
      out.push_back(c);
  }
  return out;
}
}  // namespace

void GridLayoutGroup::GridShape(int n, float innerWidth, int& cols, int& rows) const {
  cols = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    int r = std::max(1, constraintCount);
    // Rounds up so that a part-filled column still counts: 7 children in 3 rows need (7 + 2) / 3 =
    // 3 columns.
    cols = std::max(1, (n + r - 1) / r);
  } else {
    // Each column but the last brings a gap, so one spacing is added to the width before dividing:
    // 320 with cells of 100 and a spacing of 10 gives 330 / 110 = 3. The 0.001 keeps a rounding
    // error from losing a column that fits exactly.
    cols = std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) /
                                                   (cellSize.x + spacing.x))));
  }
  if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
  } else {
    rows = std::max(1, (n + cols - 1) / cols);
  }
  if (n == 0) rows = 0;
}

void GridLayoutGroup::Arrange() {
  auto* rt = GetNode().GetComponent<RectTransform>();
  if (!rt) return;
  RectF r = rt->Rect();
  std::vector<Node*> kids = Kids(GetNode());
  int n = static_cast<int>(kids.size());
  float innerW = r.w - padding.left - padding.right, innerH = r.h - padding.top - padding.bottom;
  int cols, rows;
  GridShape(n, innerW, cols, rows);
  // Columns left empty do not widen the block, so 2 children in a grid of 5 columns are aligned as
  // a block of 2.
  int usedCols = std::min(cols, std::max(1, n));
  float blockW =
      static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
  float blockH =
      static_cast<float>(rows) * cellSize.y + static_cast<float>(std::max(0, rows - 1)) * spacing.y;
  float ax = static_cast<float>(static_cast<int>(childAlignment) % 3) / 2;
  float ay = static_cast<float>(static_cast<int>(childAlignment) / 3) / 2;
  float x0 = padding.left + std::max(0.0f, innerW - blockW) * ax;
  float y0 = padding.top + std::max(0.0f, innerH - blockH) * ay;
  for (int i = 0; i < n; ++i) {
    int col, row;
    if (startAxis == Axis::Horizontal) {
      col = i % cols;
      row = i / cols;
    } else {
      row = i % std::max(1, rows);
      col = i / std::max(1, rows);
    }
    SetChildRect(*kids[static_cast<size_t>(i)],
                 x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
                 y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

Vec2 GridLayoutGroup::PreferredSize(float widthHint) const {
  int n = static_cast<int>(Kids(GetNode()).size());
  auto* rt = GetNode().GetComponent<RectTransform>();
  // Without a hint the current width decides how many columns fit; with no rect either it is 0,
  // and GridShape still gives one column.
  float width = widthHint >= 0 ? widthHint : (rt ? rt->Size().x : 0);
  int cols, rows;
  GridShape(n, width - padding.left - padding.right, cols, rows);
  int usedCols = std::min(cols, std::max(1, n));
  float w = padding.left + padding.right + static_cast<float>(usedCols) * cellSize.x +
            static_cast<float>(usedCols - 1) * spacing.x;
  float h = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
            static_cast<float>(std::max(0, rows - 1)) * spacing.y;
  return {w, h};
}

}  // namespace engine
