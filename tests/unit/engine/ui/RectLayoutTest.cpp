/*
 * Checks how interface rectangles get their size and place, from a single RectTransform up to
 * groups that arrange whole lists and grids. The first tests feed tables of numbers straight to
 * Compute and ComputeScale; the later ones build nodes under a uitest::Scene canvas, run a layout
 * pass and read the results back. They set components and fields first, lay out, then read,
 * because the rectangles they look at come from that pass. In canvas space y grows upward, while
 * ScreenRect and the TopLeft helper count down from the top, so expected values change sign
 * between the two.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;

namespace {

// Rows are filled by position, and five Vec2 fields stand side by side: two swapped values still
// compile and only show up as a wrong expectation.
struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  RectF expectRect;  // relative to the pivot
  Vec2 expectPivot;  // in the parent's space (parent rect: -500..500 x -1000..1000)
};

// The edges are left -500, bottom -1000, right 500 and top 1000, since RectF holds the lower-left
// corner and a size. The origin is the centre, so an element anchored at {.5, .5} has its pivot
// exactly at anchoredPosition.
const RectF kParent{-500, -1000, 1000, 2000};

class AnchorPivotTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorPivotTest, PlacesRectAndPivotInsideTheParent) {
  const AnchorCase& c = GetParam();
  RectTransform rt;
  rt.anchorMin = c.anchorMin;
  rt.anchorMax = c.anchorMax;
  rt.pivot = c.pivot;
  rt.anchoredPosition = c.anchoredPosition;
  rt.sizeDelta = c.sizeDelta;
  RectF r;
  Vec2 p;
  // The size is the anchor span times the parent's size, plus sizeDelta, and the rect starts at
  // minus pivot times that size. TopBarStretchedAcross: width 1 * 1000 - 60 = 940 and height 0 *
  // 2000 + 150 = 150, so x = -0.5 * 940 = -470 and y = -1 * 150 = -150.
  rt.Compute(kParent, r, p);
  EXPECT_FLOAT_EQ(r.x, c.expectRect.x);
  EXPECT_FLOAT_EQ(r.y, c.expectRect.y);
  EXPECT_FLOAT_EQ(r.w, c.expectRect.w);
  EXPECT_FLOAT_EQ(r.h, c.expectRect.h);
  // The pivot's place is a point between the two anchors, chosen by the pivot fractions, plus
  // anchoredPosition. BottomRightCentrePivot: both anchors meet at (500, -1000), and adding (-100,
  // 60) gives (400, -940).
  EXPECT_FLOAT_EQ(p.x, c.expectPivot.x);
  EXPECT_FLOAT_EQ(p.y, c.expectPivot.y);
}

// With both anchors at one point sizeDelta is the size itself; with anchors apart it is added to
// their span, so negative values inset the edges. AnchorsAtFractions adds nothing: x runs from
// -250 to 250 and y from -500 to 0, a 500 x 500 rect with its pivot at the lower-left corner. The
// names end up in the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, AnchorPivotTest,
                         ::testing::Values(AnchorCase{"CentredFixed",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {-100, -50, 200, 100},
                                                      {0, 0}},
                                           AnchorCase{"CentredMoved",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {30, -40},
                                                      {200, 100},
                                                      {-100, -50, 200, 100},
                                                      {30, -40}},
                                           AnchorCase{"TopLeftCornerPivot",
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {20, -30},
                                                      {300, 80},
                                                      {0, -80, 300, 80},
                                                      {-480, 970}},
                                           AnchorCase{"BottomRightCentrePivot",
                                                      {1, 0},
                                                      {1, 0},
                                                      {.5f, .5f},
                                                      {-100, 60},
                                                      {120, 120},
                                                      {-60, -60, 120, 120},
                                                      {400, -940}},
                                           AnchorCase{"FullStretchWithInsets",
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {5, 10},
                                                      {-50, -100},
                                                      {-475, -950, 950, 1900},
                                                      {5, 10}},
                                           AnchorCase{"TopBarStretchedAcross",
                                                      {0, 1},
                                                      {1, 1},
                                                      {.5f, 1},
                                                      {0, -20},
                                                      {-60, 150},
                                                      {-470, -150, 940, 150},
                                                      {0, 980}},
                                           AnchorCase{"AnchorsAtFractions",
                                                      {.25f, .25f},
                                                      {.75f, .5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0, 500, 500},
                                                      {-250, -500}},
                                           AnchorCase{"PivotAtRightEdge",
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {1, .5f},
                                                      {0, 0},
                                                      {100, 40},
                                                      {-100, -20, 100, 40},
                                                      {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformTest, OffsetsRoundTripThroughSizeAndPosition) {
  RectTransform rt;
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.pivot = {0.3f, 0.8f};
  // Offsets are the distances of the lower-left and upper-right corners from their anchors, so
  // sizeDelta is max minus min: (-30 - 10, -40 - 20) = (-40, -60). An uneven pivot makes the
  // position depend on it too: x is 10 - 0.3 * 40 = -2 and y is 20 - 0.8 * 60 = -28.
  rt.SetOffsets({10, 20}, {-30, -40});
  EXPECT_FLOAT_EQ(rt.OffsetMin().x, 10);
  EXPECT_FLOAT_EQ(rt.OffsetMin().y, 20);
  EXPECT_FLOAT_EQ(rt.OffsetMax().x, -30);
  EXPECT_FLOAT_EQ(rt.OffsetMax().y, -40);
  RectF r;
  Vec2 p;
  rt.Compute(kParent, r, p);
  EXPECT_FLOAT_EQ(r.w, 1000 - 40);
  EXPECT_FLOAT_EQ(r.h, 2000 - 60);
  // The rect is relative to the pivot, so an edge in the parent's space needs both. Here p.x =
  // -200 - 2 = -202 and r.x = -0.3 * 960 = -288, together -490.
  EXPECT_FLOAT_EQ(p.x + r.x, -500 + 10);        // left edge
  EXPECT_FLOAT_EQ(p.y + r.y + r.h, 1000 - 40);  // top edge
}

struct ScalerCase {
  Vec2 screen;
  float expectScale;
};

class CanvasScalerTest : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTest, ExpandKeepsTheWholeDesignOnScreen) {
  CanvasScaler s;  // defaults: 1080 x 1920, Expand
  // Expand takes the smaller of the two ratios of screen to design. For 1440 x 1920 they are 1.333
  // and 1, so the scale is 1 and the canvas gets wider than the design instead of cropping its
  // height.
  float k = s.ComputeScale(GetParam().screen);
  EXPECT_NEAR(k, GetParam().expectScale, 1e-4);
  Vec2 canvas = GetParam().screen / k;
  // On the axis that decided the scale the canvas equals the design size, so the small allowance
  // keeps float rounding in the division from failing the check.
  EXPECT_GE(canvas.x + 1e-3f, 1080);
  EXPECT_GE(canvas.y + 1e-3f, 1920);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CanvasScalerTest,
                         ::testing::Values(ScalerCase{{540, 960}, 0.5f},    // 9:16, the window
                                           ScalerCase{{1080, 1920}, 1.0f},  // the design
                                           ScalerCase{{1080, 2520}, 1.0f},  // 9:21, tall phone
                                           ScalerCase{{1440, 1920}, 1.0f},  // 3:4, tablet
                                           ScalerCase{{720, 960}, 0.5f},    // 3:4, small
                                           ScalerCase{{1170, 2532}, 1170.0f / 1080}));

TEST(CanvasScalerTest, MatchWidthOrHeightBlendsInLogSpace) {
  CanvasScaler s;
  s.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  // The logarithms to base 2 are 1 and -1, their even mix is 0, and 2 to the power 0 is 1. A plain
  // average of the scales would give 1.25.
  s.matchWidthOrHeight = 0.5f;
  // Width fits at 2x, height at 0.5x: halfway in log space is 1x.
  EXPECT_NEAR(s.ComputeScale({2160, 960}), 1.0f, 1e-4);
  // At 0 the width alone decides, 2160 / 1080 = 2, and the height's 0.5 drops out.
  s.matchWidthOrHeight = 0;
  EXPECT_NEAR(s.ComputeScale({2160, 960}), 2.0f, 1e-4);
}

TEST(CanvasLayoutTest, CornerAnchoredElementsStayOnScreenFromTallToWide) {
  for (Vec2 screen : {Vec2{540, 1260}, Vec2{540, 960}, Vec2{720, 960}}) {
    uitest::Scene s;
    Node* topRight = uitest::Box(s.canvas, "Coins", {1, 1}, {-20, -20}, {300, 80});
    topRight->GetComponent<RectTransform>()->pivot = {1, 1};
    Node* bottomBar = s.canvas->CreateChild("Bar");
    auto* bar = bottomBar->AddComponent<RectTransform>();
    // Anchors across the full bottom edge with a sizeDelta.x of 0 tie the bar's width to the
    // canvas, whatever the aspect ratio.
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->sizeDelta = {0, 150};
    UISystem::Layout(screen);
    RectF c = topRight->GetComponent<RectTransform>()->ScreenRect();
    // The margin of 20 is in canvas units and has to be turned into pixels. On 540 x 1260 the
    // canvas is 1080 wide, so the right edge falls at 540 - 10 = 530; on 720 x 960 it is 1440
    // wide, which gives 710.
    EXPECT_NEAR(c.x + c.w, screen.x - 20 * screen.x / s.canvas->GetComponent<Canvas>()->Size().x,
                0.01f);
    EXPECT_GE(c.y, 0);
    RectF b = bar->ScreenRect();
    EXPECT_NEAR(b.w, screen.x, 0.01f);
    // In screen space y + h is the lower edge, which has to meet the bottom of the screen.
    EXPECT_NEAR(b.y + b.h, screen.y, 0.01f);
  }
}

// Anchored at the centre with no offset, so without a group the children pile up on the parent's
// middle, and any other place a test sees comes from the group.
Node* Child(Node* parent, const char* name, Vec2 size) {
  return uitest::Box(parent, name, {0.5f, 0.5f}, {0, 0}, size);
}

// Top-left corner of a child in its parent's space measured from the parent's top left, y down.
Vec2 TopLeft(Node* parent, Node* child) {
  RectF pr = parent->GetComponent<RectTransform>()->Rect();
  RectF cr = child->GetComponent<RectTransform>()->Rect();
  // LocalPosition carries the child's pivot into the parent's space, so adding the child's own
  // rect gives its edges there. For a list 1000 high and a centred child 60 high, y is 500 - (0 -
  // 30 + 60) = 470.
  Vec3 lp = child->LocalPosition();
  return {lp.x + cr.x - pr.x, (pr.y + pr.h) - (lp.y + cr.y + cr.h)};
}

TEST(LayoutGroupTest, VerticalGroupStacksChildrenInsidePaddingWithSpacing) {
  uitest::Scene s;
  Node* list = uitest::Box(s.canvas, "List", {0.5f, 0.5f}, {0, 0}, {400, 1000});
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: the inner width is 400 - 10 - 20 = 370 and the first
  // row starts at 30.
  v->padding = {10, 20, 30, 40};
  v->spacing = 5;
  v->childAlignment = TextAnchor::UpperCenter;
  Node* a = Child(list, "A", {100, 50});
  Node* b = Child(list, "B", {200, 60});
  Node* hidden = Child(list, "Hidden", {200, 60});
  // An inactive child must cost neither its height nor a gap, so C starts at 85 + 60 + 5 = 150,
  // right after B.
  hidden->SetActive(false);
  Node* c = Child(list, "C", {300, 70});
  s.Layout();
  // Inner width 370: each child centred in it, rows 30 + 50 + 5 + 60 + 5 ...
  EXPECT_FLOAT_EQ(TopLeft(list, a).x, 10 + (370 - 100) / 2.0f);
  EXPECT_FLOAT_EQ(TopLeft(list, a).y, 30);
  EXPECT_FLOAT_EQ(TopLeft(list, b).x, 10 + (370 - 200) / 2.0f);
  EXPECT_FLOAT_EQ(TopLeft(list, b).y, 85);
  EXPECT_FLOAT_EQ(TopLeft(list, c).y, 150);
  // Both paddings, three visible heights and two gaps make 260, regardless of the 1000 the list
  // really has.
  EXPECT_FLOAT_EQ(v->PreferredSize(-1).y, 30 + 50 + 5 + 60 + 5 + 70 + 40);
}

TEST(LayoutGroupTest, AGroupAndElementsAddedAfterALayoutTakeOverTheNext) {
  uitest::Scene s;
  Node* list = uitest::Box(s.canvas, "List", {0.5f, 0.5f}, {0, 0}, {400, 1000});
  Node* a = Child(list, "A", {100, 50});
  Node* b = Child(list, "B", {100, 60});
  Node* c = Child(list, "C", {100, 70});
  // This pass without a group comes first so that the later ones must notice components added to
  // nodes already laid out.
  s.Layout();
  EXPECT_FLOAT_EQ(TopLeft(list, b).y, 500 - 30);  // centred, no group yet

  list->AddComponent<VerticalLayoutGroup>();
  s.Layout();
  EXPECT_FLOAT_EQ(TopLeft(list, a).y, 0);
  EXPECT_FLOAT_EQ(TopLeft(list, b).y, 50);
  EXPECT_FLOAT_EQ(TopLeft(list, c).y, 110);

  auto* skip = b->AddComponent<LayoutElement>();
  // B leaves the flow together with its 60 units, so C moves up from 110 to 50, directly under A.
  skip->ignoreLayout = true;
  s.Layout();
  EXPECT_FLOAT_EQ(TopLeft(list, c).y, 50);
  // Taking the element away has to count as a change as well: the next pass puts B back and C
  // returns to 110.
  skip->Destroy();
  s.Layout();
  EXPECT_FLOAT_EQ(TopLeft(list, c).y, 110);
}

TEST(LayoutGroupTest, HorizontalGroupCentresTheRowAndControlsSizes) {
  uitest::Scene s;
  Node* row = uitest::Box(s.canvas, "Row", {0.5f, 0.5f}, {0, 0}, {1000, 200});
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 20;
  h->childAlignment = TextAnchor::MiddleCenter;
  // The group rules the heights here, while the widths stay the children's own, which makes the
  // row 200 + 20 + 300 = 520 wide and its start (1000 - 520) / 2 = 240.
  h->childControlHeight = true;
  h->childForceExpandHeight = true;
  Node* a = Child(row, "A", {200, 10});
  Node* b = Child(row, "B", {300, 10});
  s.Layout();
  // Row width 520, centred in 1000.
  EXPECT_FLOAT_EQ(TopLeft(row, a).x, 240);
  EXPECT_FLOAT_EQ(TopLeft(row, b).x, 460);
  // Control and expansion together replace the child's own height of 10 with the row's full 200.
  EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->Rect().h, 200);
}

TEST(LayoutGroupTest, FlexibleChildTakesTheSpareRoom) {
  uitest::Scene s;
  Node* row = uitest::Box(s.canvas, "Row", {0.5f, 0.5f}, {0, 0}, {1000, 100});
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  // With the width under the group's control, the children's own zero widths give way to the
  // values in their LayoutElements.
  h->childControlWidth = true;
  Node* fixed = Child(row, "Fixed", {0, 0});
  fixed->AddComponent<LayoutElement>()->preferredWidth = 300;
  Node* flex = Child(row, "Flex", {0, 0});
  auto* le = flex->AddComponent<LayoutElement>();
  le->preferredWidth = 100;
  le->flexibleWidth = 1;
  s.Layout();
  // The preferred widths use 300 + 100, and the 600 left over go to the one child with a flexible
  // share: 100 + 600 = 700.
  EXPECT_FLOAT_EQ(flex->GetComponent<RectTransform>()->Rect().w, 700);
  EXPECT_FLOAT_EQ(TopLeft(row, flex).x, 300);
}

TEST(LayoutGroupTest, GridFillsRowsLeftToRightWithAsManyColumnsAsFit) {
  uitest::Scene s;
  Node* grid = uitest::Box(s.canvas, "Grid", {0.5f, 0.5f}, {0, 0}, {350, 400});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 20};
  g->padding = {5, 5, 5, 5};
  std::vector<Node*> cells;
  // The 1 x 1 size must give way to cellSize, which the width check on cells[4] confirms.
  for (int i = 0; i < 5; ++i) cells.push_back(Child(grid, "Cell", {1, 1}));
  s.Layout();
  // Inner width 340: three columns of 100 with 10 between.
  EXPECT_FLOAT_EQ(TopLeft(grid, cells[0]).x, 5);
  // Three columns need 3 * 100 + 2 * 10 = 320 and fit into 340; a fourth would need 430. The third
  // cell starts after two cells and two gaps, 2 * 110 = 220.
  EXPECT_FLOAT_EQ(TopLeft(grid, cells[2]).x, 5 + 220);
  EXPECT_FLOAT_EQ(TopLeft(grid, cells[3]).x, 5);
  EXPECT_FLOAT_EQ(TopLeft(grid, cells[3]).y, 5 + 100);
  EXPECT_FLOAT_EQ(cells[4]->GetComponent<RectTransform>()->Rect().w, 100);
  // At a width of 350 five cells make two rows, so the preferred height is 195 and not the grid's
  // own 400.
  EXPECT_FLOAT_EQ(g->PreferredSize(350).y, 5 + 80 + 20 + 80 + 5);
}

TEST(LayoutGroupTest, FixedColumnCountGridWrapsAfterTheCount) {
  uitest::Scene s;
  Node* grid = uitest::Box(s.canvas, "Grid", {0.5f, 0.5f}, {0, 0}, {1000, 400});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 100};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // Ten columns would fit into 1000, but the count wins, so the third cell opens the second row.
  g->constraintCount = 2;
  std::vector<Node*> cells;
  for (int i = 0; i < 3; ++i) cells.push_back(Child(grid, "Cell", {1, 1}));
  s.Layout();
  EXPECT_FLOAT_EQ(TopLeft(grid, cells[2]).x, 0);
  EXPECT_FLOAT_EQ(TopLeft(grid, cells[2]).y, 100);
}

TEST(LayoutGroupTest, ContentSizeFitterGrowsAListToItsChildren) {
  uitest::Scene s;
  Node* list = s.canvas->CreateChild("List");
  auto* rt = list->AddComponent<RectTransform>();
  // Stretched along the canvas top with zero sizeDelta, the list takes its width from the canvas
  // and leaves its height, 0 so far, to the fitter. The pivot on the top edge lets it grow
  // downward.
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {0, 0};
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  // Rows take the preferred 90 from their LayoutElement; with their own height of 10 the list
  // would come to 70 instead of 390.
  v->childControlHeight = true;
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i)
    Child(list, "Row", {10, 10})->AddComponent<LayoutElement>()->preferredHeight = 90;
  s.Layout();
  EXPECT_FLOAT_EQ(rt->Rect().h, 4 * 90 + 3 * 10);
  // The test sets verticalFit and leaves the horizontal side alone, so the width stays that of the
  // canvas.
  EXPECT_FLOAT_EQ(rt->Rect().w, 1080);
}

}  // namespace
