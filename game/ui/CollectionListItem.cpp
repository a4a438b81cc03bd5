/*
 * Lays out one row of the collection window from a CollectionRow description. Build makes the bare
 * row with its layout; Setup then sizes it, picks a fork and makes or hides cells, and can be
 * called again because forks and cells are kept and reused. CellWidth is shared by the cells and
 * by the fork drawing, which keeps the fork's bars in line with the columns around it. Filling the
 * cells with creatures or names is left to the caller.
 */
#include "game/ui/CollectionListItem.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CollectionSingleItem.h"
#include "game/ui/CollectionTree.h"
#include "game/ui/UIStyle.h"

using namespace engine;
using namespace UIStyle;

namespace {

constexpr Color kBranch = Color::Hex(0xb39ce8);

// The centres of n columns of a row, as the row's layout places them.
std::vector<float> Columns(size_t n) {
  // Positions are offsets from the row's middle. Two columns are 260 wide with a 220 gap, so the
  // step is 480 and the centres are -240 and 240; four columns are 240 wide with no gap, giving
  // -360, -120, 120 and 360.
  const float w = CollectionListItem::CellWidth(n);
  const float step = w + (n == 2 ? CollectionTree::kTwoColumnSpacing : 0);
  std::vector<float> xs;
  for (size_t k = 0; k < n; ++k) xs.push_back((static_cast<float>(k) - (n - 1) / 2.0f) * step);
  return xs;
}

void Bar(Node* parent, const std::string& name, Vec2 center, Vec2 size) {
  Node* n = Ui(parent, name);
  Place(n, {0.5f, 0.5f}, center, size);
  auto* img = n->AddComponent<Image>();
  img->shape = Image::Shape::RoundedRect;
  // Half the shorter side as radius gives the bar fully round ends.
  img->cornerRadius = std::min(size.x, size.y) / 2;
  img->color = kBranch;
  img->raycastTarget = false;
}

// A fork from `from` columns into `to`: each source column drops to a knot and spreads to its
// share of the target columns, which drop on to the names below.
Node* Fork(Node* row, const char* name, size_t from, size_t to) {
  Node* fork = Ui(row, name);
  auto* frt = Rt(fork);
  frt->Stretch();
  auto* le = fork->AddComponent<LayoutElement>();
  // The row's layout must skip the fork, or it would be placed as one more column beside the cells
  // instead of stretching over the row.
  le->ignoreLayout = true;
  const std::vector<float> src = Columns(from);
  const std::vector<float> dst = Columns(to);
  // The target count must be a multiple of the source count, as in 1 to 2, 1 to 3, 2 to 4 and 3 to
  // 6, so that each source column gets an equal share.
  const size_t share = to / from;
  for (size_t j = 0; j < from; ++j) {
    const float x0 = dst[j * share];
    const float x1 = dst[j * share + share - 1];
    Bar(fork, "Stem" + std::to_string(j), {src[j], 50}, {12, 100});
    // The extra 12 is one bar thickness, so the span covers the outer edges of its drops. From two
    // into four, the first span runs between -360 and -120: its centre is -240 and its length 252.
    Bar(fork, "Span" + std::to_string(j), {(x0 + x1) / 2, 0}, {x1 - x0 + 12, 12});
    Node* knot = Ui(fork, "Knot" + std::to_string(j));
    Place(knot, {0.5f, 0.5f}, {src[j], 0}, {44, 44});
    auto* k = knot->AddComponent<Image>();
    k->shape = Image::Shape::Circle;
    k->color = kPurple;
    k->outlineWidth = 5;
    k->outlineColor = Color::White();
    k->raycastTarget = false;
  }
  for (size_t k = 0; k < to; ++k) Bar(fork, "Drop" + std::to_string(k), {dst[k], -50}, {12, 100});
  // A fork starts hidden; Setup switches on the one the row needs.
  fork->SetActive(false);
  return fork;
}

}  // namespace

float CollectionListItem::CellWidth(size_t columns) {
  // Up to three columns keep the full 260. Beyond that 960 is shared out, so four columns get 240
  // each and six get 160. A count of zero takes the first case and never reaches the division.
  return columns <= 3 ? 260.0f : 960.0f / static_cast<float>(columns);
}

CollectionListItem* CollectionListItem::Build(Node& list) {
  Node* row = Ui(&list, "Row");
  auto* item = row->AddComponent<CollectionListItem>();
  item->lElement = row->AddComponent<LayoutElement>();
  item->lElement->preferredHeight = CollectionTree::kCreatureRowHeight;
  item->layout = row->AddComponent<HorizontalLayoutGroup>();
  item->layout->childAlignment = TextAnchor::MiddleCenter;
  // The layout only positions the cells; their width and height come from the sizeDelta that Setup
  // writes.
  item->layout->childControlWidth = false;
  item->layout->childControlHeight = false;
  return item;
}

Node* CollectionListItem::Decoration(int epochs) const {
  switch (epochs) {
    case 2:
      return circle_1_2;
    case 3:
      return circle_1_3;
    case 4:
      return circle_2_4;
    case 6:
      return circle_3_6;
    default:
      return nullptr;
  }
}

void CollectionListItem::Setup(const CollectionRow& row) {
  GetNode().SetActive(!row.hidden);
  if (lElement) lElement->preferredHeight = row.height;
  if (layout) layout->spacing = row.spacing;
  // All forks are switched off first, so one left from an earlier Setup cannot stay visible under
  // a new row shape.
  for (Node* d : {circle_1_2, circle_1_3, circle_2_4, circle_3_6})
    if (d) d->SetActive(false);
  // Decorations and cells are made when a row first needs them: most rows hold one creature.
  if (row.kind == CollectionRow::Kind::Branch && !row.hidden) {
    struct ForkKind {
      int to;
      size_t from;
      const char* name;
      Node* CollectionListItem::*slot;
    };
    static const ForkKind kForks[] = {{2, 1, "circle_1_2", &CollectionListItem::circle_1_2},
                                      {3, 1, "circle_1_3", &CollectionListItem::circle_1_3},
                                      {4, 2, "circle_2_4", &CollectionListItem::circle_2_4},
                                      {6, 3, "circle_3_6", &CollectionListItem::circle_3_6}};
    for (const ForkKind& f : kForks) {
      if (f.to != row.decoration) continue;
      // A reference to the member itself, so a newly built fork is stored in the row and found
      // again on the next Setup.
      Node*& slot = this->*f.slot;
      if (slot == nullptr) slot = Fork(&GetNode(), f.name, f.from, static_cast<size_t>(f.to));
      slot->SetActive(true);
    }
  }
  // Cells are only added, up to kCells; when a later row needs fewer, the surplus is hidden below
  // rather than destroyed.
  const size_t wanted = std::min<size_t>(row.cells.size(), kCells);
  while (innerItems.size() < wanted)
    innerItems.push_back(
        CollectionSingleItem::Build(GetNode(), static_cast<int>(innerItems.size())));
  const float w = CellWidth(row.cells.size());
  for (size_t k = 0; k < innerItems.size(); ++k) {
    CollectionSingleItem* cell = innerItems[k];
    // Hidden cells keep their place only up to the row's columns, so the columns stay centred.
    const bool used = k < row.cells.size();
    cell->GetNode().SetActive(used);
    if (auto* rt = cell->GetNode().GetComponent<RectTransform>()) rt->sizeDelta = {w, row.height};
  }
}
