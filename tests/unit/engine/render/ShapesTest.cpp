/*
 * Checks the geometry that the shape builders put into a Mesh, without drawing anything. Each test
 * hands an empty Mesh to one builder, then measures the result: total triangle area, bounding box,
 * or the positions, texture coordinates and colours of single vertices. Area tells how much is
 * covered and the box tells where, so the fill table checks both. Positions have y growing
 * upwards, so the bottom of a rect is at its smallest y. The tests share only a constant square
 * and a bounds helper, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Shapes.h"

using namespace engine;

namespace {

// With an area of 10000, a fill's expected area is its amount times 10000: 0.3 gives 3000.
const RectF kSquare{0, 0, 100, 100};

// The limits start inside out so that the first vertex sets all four. A mesh without vertices
// keeps them and yields a negative size, so ask only for meshes that have some.
RectF Bounds(const Mesh& m) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vertex& v : m.vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

struct FillCase {
  // Becomes the end of the gtest name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  FillMethod method;
  // Its meaning depends on the method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  FillOrigin origin;
  float amount;
  bool clockwise;
  float expectArea;  // of the 100 x 100 square
  RectF expectBounds;
};

class FillGeometryTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillGeometryTest, CoversTheFilledPartOnly) {
  const FillCase& c = GetParam();
  Mesh m;
  shapes::Filled(m, kSquare, {0, 0, 1, 1}, Color::White(), c.method, c.origin, c.amount,
                 c.clockwise);
  // The box alone can't tell an eighth from a quarter turn: both reach from the centre to the
  // corner (100, 100), but the eighth is one triangle of 50 * 50 / 2 = 1250 and the quarter a
  // square of 2500.
  EXPECT_NEAR(m.Area(), c.expectArea, 0.01f);
  // An empty fill has no meaningful box, so its row leaves expectBounds blank.
  if (c.expectArea > 0) {
    RectF b = Bounds(m);
    EXPECT_NEAR(b.x, c.expectBounds.x, 0.01f);
    EXPECT_NEAR(b.y, c.expectBounds.y, 0.01f);
    EXPECT_NEAR(b.w, c.expectBounds.w, 0.01f);
    EXPECT_NEAR(b.h, c.expectBounds.h, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FillGeometryTest,
    ::testing::Values(
        FillCase{
            "HorizontalFromLeft", FillMethod::Horizontal, 0, 0.3f, true, 3000, {0, 0, 30, 100}},
        FillCase{
            "HorizontalFromRight", FillMethod::Horizontal, 1, 0.3f, true, 3000, {70, 0, 30, 100}},
        FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, 0.25f, true, 2500, {0, 0, 100, 25}},
        FillCase{"VerticalFromTop", FillMethod::Vertical, 1, 0.25f, true, 2500, {0, 75, 100, 25}},
        FillCase{"Empty", FillMethod::Horizontal, 0, 0, true, 0, {}},
        FillCase{"RadialEighthFromTopClockwise",
                 FillMethod::Radial360,
                 2,
                 0.125f,
                 true,
                 1250,
                 {50, 50, 50, 50}},
        FillCase{"RadialQuarterFromTopClockwise",
                 FillMethod::Radial360,
                 2,
                 0.25f,
                 true,
                 2500,
                 {50, 50, 50, 50}},
        FillCase{"RadialQuarterFromTopCounterClockwise",
                 FillMethod::Radial360,
                 2,
                 0.25f,
                 false,
                 2500,
                 {0, 50, 50, 50}},
        FillCase{"RadialHalfFromBottomClockwise",
                 FillMethod::Radial360,
                 0,
                 0.5f,
                 true,
                 5000,
                 {0, 0, 50, 100}},
        FillCase{"RadialHalfFromRightCounterClockwise",
                 FillMethod::Radial360,
                 1,
                 0.5f,
                 false,
                 5000,
                 {0, 50, 100, 50}},
        FillCase{"RadialThreeQuartersFromLeft",
                 FillMethod::Radial360,
                 3,
                 0.75f,
                 true,
                 7500,
                 {0, 0, 100, 100}},
        FillCase{"RadialFull", FillMethod::Radial360, 2, 1.0f, true, 10000, {0, 0, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillGeometryTest, HorizontalFillCutsTheTextureWithTheQuad) {
  Mesh m;
  shapes::Filled(m, kSquare, {0, 0, 1, 1}, Color::White(), FillMethod::Horizontal, 0, 0.5f, true);
  float maxU = 0;
  for (const Vertex& v : m.vertices) maxU = std::max(maxU, v.uv.x);
  // Squeezing the whole texture into the filled half would give 1 here.
  EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST(FillGeometryTest, RadialFillGrowsSteadilyWithTheAmount) {
  float last = 0;
  for (int i = 1; i <= 20; ++i) {
    Mesh m;
    // Steps of a twentieth pass the square's corners (an eighth, three eighths and so on) between
    // two amounts, where the outline turns onto another side.
    shapes::Filled(m, kSquare, {0, 0, 1, 1}, Color::White(), FillMethod::Radial360, 2, i / 20.0f,
                   true);
    EXPECT_GT(m.Area(), last);
    last = m.Area();
  }
}

TEST(NineSliceTest, BordersKeepTheirSizeWhileTheMiddleStretches) {
  Mesh m;
  float border[4] = {10, 20, 30, 40}, borderUv[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  shapes::NineSlice(m, {0, 0, 300, 200}, border, borderUv, {0, 0, 1, 1}, Color::White());
  EXPECT_NEAR(m.Area(), 300 * 200, 0.01f);
  std::vector<float> xs;
  for (const Vertex& v : m.vertices) xs.push_back(v.position.x);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  // Entries 0 and 2 of the border are left and right: 300 - 30 = 270. Only exactly equal floats
  // were merged, so neighbouring pieces must agree on their shared edge to the last bit.
  EXPECT_EQ(xs, (std::vector<float>{0, 10, 270, 300}));
  // The left column shows the left tenth of the texture.
  for (const Vertex& v : m.vertices)
    if (v.position.x == 10) {
      EXPECT_FLOAT_EQ(v.uv.x, 0.1f);
    }
}

TEST(NineSliceTest, BordersShrinkTogetherInATinyRect) {
  Mesh m;
  // Opposite borders ask for 40 + 40 = 80 units of a side that has 40.
  float border[4] = {40, 40, 40, 40}, borderUv[4] = {0.25f, 0.25f, 0.25f, 0.25f};
  shapes::NineSlice(m, {0, 0, 40, 40}, border, borderUv, {0, 0, 1, 1}, Color::White());
  EXPECT_NEAR(m.Area(), 1600, 0.01f);
  RectF b = Bounds(m);
  EXPECT_FLOAT_EQ(b.w, 40);
}

TEST(ShapeTest, RoundedRectLosesOnlyItsCorners) {
  Mesh m;
  shapes::RoundedRect(m, {0, 0, 200, 100}, 20, Color::White(), Color::White(), 0);
  // Each corner loses its square less a quarter circle, together (4 - pi) * 400, about 343. The
  // tolerance, about 98, allows for arcs made of straight pieces yet still fails a rect with
  // square corners.
  float expected = 200 * 100 - (4 - 3.14159265f) * 20 * 20;
  EXPECT_NEAR(m.Area(), expected, expected * 0.005f);
}

TEST(ShapeTest, RadiusIsClampedToHalfTheShorterSide) {
  Mesh m;
  shapes::RoundedRect(m, {0, 0, 200, 100}, 500, Color::White(), Color::White(), 0);
  // A radius held to 50 leaves a 100 x 100 middle with a half circle at each end.
  float stadium = 100 * 100 + 3.14159265f * 50 * 50;
  EXPECT_NEAR(m.Area(), stadium, stadium * 0.01f);
}

TEST(ShapeTest, GradientRunsFromBottomToTop) {
  Mesh m;
  shapes::RoundedRect(m, {0, 0, 100, 100}, 10, Color::Black(), Color::White(), 0);
  // The first colour belongs to the bottom, so red runs from 0 at y = 0 to 255 at y = 100. The
  // tolerance leaves room for rounding to whole colour steps.
  for (const Vertex& v : m.vertices) EXPECT_NEAR(v.color.r, 255 * v.position.y / 100, 1.01f);
}

TEST(ShapeTest, SoftShadowIsSolidInsideAndFadesToNothing) {
  Mesh m;
  shapes::SoftShadow(m, {0, 0, 200, 200}, 20, 40, Color(0, 0, 0, 200));
  RectF b = Bounds(m);
  EXPECT_NEAR(b.x, -20, 0.01f);
  // 20 units beyond the rect on both sides: 200 + 2 * 20.
  EXPECT_NEAR(b.w, 240, 0.01f);
  int solid = 0, clear = 0;
  for (const Vertex& v : m.vertices) {
    if (v.color.a == 200) ++solid;
    if (v.color.a == 0) ++clear;
  }
  EXPECT_GT(solid, 0);
  EXPECT_GT(clear, 0);
  for (const Vertex& v : m.vertices)
    if (v.position.x < -19.9f) {
      // Any alpha left on the outermost vertices would show as a hard line where the shadow ends.
      EXPECT_EQ(v.color.a, 0);
    }
}

TEST(ShapeTest, PieCoversItsShareOfTheCircle) {
  Mesh m;
  shapes::Pie(m, {0, 0, 100, 100}, Color::White(), 2, 0.25f, true, 0);
  // A quarter of a circle of radius 50 is about 1963. Area says nothing of where the slice starts
  // or which way it turns.
  EXPECT_NEAR(m.Area(), 3.14159265f * 50 * 50 / 4, 10);
}

}  // namespace
