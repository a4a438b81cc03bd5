// Touch shapes fitted to pictures, and point queries against the colliders of a scene. Pictures
// are drawn here as text, one character per block of pixels ('#' opaque, '.' transparent), and
// become textures without a GPU side (or, once, through a real software renderer).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/PolygonShape.h"
#include "engine/physics2d/PolygonShapeCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// One alpha byte per pixel, row after row with the top row first, so pixel (x, y) sits at y *
// width + x and alpha holds width * height bytes.
struct Mask {
  std::vector<uint8_t> alpha;
  int width = 0, height = 0;
};

// Rows from the top, as the picture is seen. Each character becomes block x block pixels.
Mask Art(std::initializer_list<const char*> rows, int block) {
  Mask m;
  m.height = static_cast<int>(rows.size()) * block;
  // The first row sets the width for the whole picture, so the list must not be empty and the
  // other rows must be at least as long as the first.
  m.width = static_cast<int>(std::string(*rows.begin()).size()) * block;
  m.alpha.resize(static_cast<size_t>(m.width * m.height));
  int r = 0;
  for (const char* row : rows) {
    std::string s(row);
    // With block 4, the character in column 2 of row 1 fills pixels x 8 to 11 and y 4 to 7.
    for (int py = r * block; py < (r + 1) * block; ++py)
      for (int px = 0; px < m.width; ++px)
        m.alpha[static_cast<size_t>(py * m.width + px)] =
            s[static_cast<size_t>(px / block)] == '#' ? 255 : 0;
    ++r;
  }
  return m;
}

TexturePtr TextureOf(const Mask& m) {
  return std::make_shared<Texture>(nullptr, m.width, m.height, m.alpha);
}

// With blocks of 4 pixels and 4 pixels per unit, one character is one local unit; with the pivot
// at the bottom left, the character in column c, counted from the bottom row r, covers
// [c, c+1] x [r, r+1].
constexpr int kBlock = 4;
constexpr float kPpu = 4;
const Vec2 kBottomLeft{0, 0};

// Built once and then shared. At 24 x 24 pixels and 4 pixels per unit it spans 6 x 6 units: the
// foot covers y 0 to 2, the arm x 0 to 2, and the notch is the square from (2, 2) to (6, 6). The
// points in the tests below rely on these numbers.
const Mask& LMask() {
  static const Mask m = Art({"##....",  //
                             "##....",  //
                             "##....",  //
                             "##....",  //
                             "######",  //
                             "######"},
                            kBlock);
  return m;
}

// In local units the bars cover y 0 to 2 and y 4 to 6, the back covers x 0 to 2, and the mouth is
// open from x 2 to 6 between y 2 and 4. Unlike the L, it is opaque at (5, 5), which lets tests
// tell the two pictures apart.
const Mask& CMask() {
  static const Mask m = Art({"######",  //
                             "######",  //
                             "##....",  //
                             "##....",  //
                             "######",  //
                             "######"},
                            kBlock);
  return m;
}

PolygonShape Fit(const Mask& m, const FitOptions& o = {}, float ppu = kPpu,
                 Vec2 pivot = kBottomLeft) {
  return PolygonShape::FitAlpha(m.alpha, m.width, m.height, ppu, pivot, o);
}

struct PointCase {
  const char* what;
  Vec2 point;
  bool inside;
};

// Uses EXPECT, not ASSERT, so one wrong point does not hide the others; the label and coordinates
// in the message tell which case failed.
void ExpectPoints(const PolygonShape& shape, std::initializer_list<PointCase> cases) {
  for (const PointCase& c : cases)
    EXPECT_EQ(shape.Contains(c.point), c.inside)
        << c.what << " (" << c.point.x << ", " << c.point.y << ")";
}

// --- Fitting ------------------------------------------------------------------------------------

TEST(PolygonShapeTest, FittedLShapeKeepsItsNotchOutside) {
  // Default options simplify the outline, so the points near an edge keep 0.6 units, or 2.4
  // pixels, away from it. Closer points could fall on either side without the fit being wrong.
  PolygonShape l = Fit(LMask());
  ASSERT_EQ(l.Paths().size(), 1u);
  ExpectPoints(l, {
                      {"upright arm", {1, 5}, true},
                      {"foot", {5, 1}, true},
                      {"the elbow", {1, 1}, true},
                      {"inside the notch", {4, 4}, false},
                      {"notch, just above the foot", {3.5f, 2.6f}, false},
                      {"notch, just right of the arm", {2.6f, 3.5f}, false},
                      {"foot, just below the notch", {3.5f, 1.4f}, true},
                      {"left of the picture", {-0.6f, 3}, false},
                      {"right of the foot", {6.6f, 1}, false},
                      {"above the arm", {1, 6.6f}, false},
                  });
  // A straight side of 24 pixels and its corners need only a handful of vertices.
  EXPECT_LE(l.VertexCount(), 12u);
  // An L has six corners, so fewer vertices would mean that the notch was cut across.
  EXPECT_GE(l.VertexCount(), 6u);
}

TEST(PolygonShapeTest, FittedCShapeKeepsItsMouthOutside) {
  PolygonShape c = Fit(CMask());
  ASSERT_EQ(c.Paths().size(), 1u);
  ExpectPoints(c, {
                      {"back", {1, 3}, true},
                      {"top bar", {5, 5}, true},
                      {"bottom bar", {5, 1}, true},
                      {"mouth", {4, 3}, false},
                      {"deep in the mouth", {2.6f, 3}, false},
                  });
}

TEST(PolygonShapeTest, TopMaskRowIsTheTopOfTheShape) {
  // The mask counts rows downwards while local y grows upwards, so the opaque row 0 must land at y
  // 3 to 4. The second picture does the same for x, where left has to stay left.
  Mask top = Art({"####",  //
                  "....",  //
                  "....",  //
                  "...."},
                 kBlock);
  PolygonShape s = Fit(top);
  EXPECT_TRUE(s.Contains({2, 3.5f}));
  EXPECT_FALSE(s.Contains({2, 0.5f}));
  Mask left = Art({"#...",  //
                   "#...",  //
                   "#...",  //
                   "#..."},
                  kBlock);
  EXPECT_TRUE(Fit(left).Contains({0.5f, 2}));
  EXPECT_FALSE(Fit(left).Contains({3.5f, 2}));
}

TEST(PolygonShapeTest, PixelsPerUnitAndPivotPlaceTheShapeLikeTheSprite) {
  Mask full = Art({"#####",  //
                   "#####"},
                  kBlock);  // 20 x 8 pixels
  PolygonShape s = Fit(full, {}, 10, {0.5f, 0.25f});
  // 2 x 0.8 units, pivot a quarter up from the bottom: x in [-1, 1], y in [-0.2, 0.6].
  EXPECT_NEAR(s.BoundsMin().x, -1.0f, 0.06f);
  EXPECT_NEAR(s.BoundsMax().x, 1.0f, 0.06f);
  EXPECT_NEAR(s.BoundsMin().y, -0.2f, 0.06f);
  EXPECT_NEAR(s.BoundsMax().y, 0.6f, 0.06f);
  EXPECT_TRUE(s.Contains({0, 0}));
  EXPECT_TRUE(s.Contains({0.9f, 0.5f}));
  EXPECT_FALSE(s.Contains({0, 0.7f}));
}

TEST(PolygonShapeTest, IslandsBecomeSeparatePathsAndStrayPixelsAreDropped) {
  Mask m = Art({"##.....",  //
                "##.....",  //
                ".......",  //
                ".....##",  //
                ".....##"},
               kBlock);
  // The picture is 20 pixels high, so pixel (14, 10) covers x 3.5 to 3.75 and y 2.25 to 2.5 in
  // local units. The point (3.6, 2.4) below lies inside it.
  m.alpha[static_cast<size_t>(10 * m.width + 14)] = 255;  // a lone pixel in the gap
  PolygonShape s = Fit(m);
  EXPECT_EQ(s.Paths().size(), 2u);
  ExpectPoints(s, {
                      {"top left island", {1, 4}, true},
                      {"bottom right island", {6, 1}, true},
                      {"between them", {3.5f, 2.5f}, false},
                      {"the stray pixel", {3.6f, 2.4f}, false},
                  });
  // With no minimum area the single pixel is kept as a third path beside the two islands.
  FitOptions keepStrays;
  keepStrays.minAreaPixels = 0;
  EXPECT_EQ(Fit(m, keepStrays).Paths().size(), 3u);
}

TEST(PolygonShapeTest, HolesLetTapsThroughUnlessFilled) {
  Mask ring = Art({"#######",  //
                   "#######",  //
                   "##...##",  //
                   "##.#.##",  //
                   "##...##",  //
                   "#######",  //
                   "#######"},
                  kBlock);
  PolygonShape holed = Fit(ring);
  EXPECT_EQ(holed.Paths().size(), 3u) << "outline, hole and the island inside the hole";
  ExpectPoints(holed, {
                          {"ring", {1, 3.5f}, true},
                          {"hole", {2.5f, 2.5f}, false},
                          {"island in the hole", {3.5f, 3.5f}, true},
                          {"outside", {7.5f, 3.5f}, false},
                      });
  FitOptions fill;
  fill.fillHoles = true;
  PolygonShape filled = Fit(ring, fill);
  // Filling drops the path of the hole but the island keeps its own, now nested directly in the
  // outline. The point (3.5, 3.5) is then enclosed by two paths and must still be inside, which a
  // plain even-odd count would get wrong.
  EXPECT_EQ(filled.Paths().size(), 2u);
  ExpectPoints(filled, {
                           {"ring", {1, 3.5f}, true},
                           {"filled hole", {2.5f, 2.5f}, true},
                           {"island in the filled hole", {3.5f, 3.5f}, true},
                       });
}

TEST(PolygonShapeTest, AlphaMustBeAboveTheThreshold) {
  Mask faint = Art({"##", "##"}, kBlock);
  // The comparison is strict: under the default options 8 is still transparent and 9 is opaque.
  // With the threshold raised to 128, the same 9 is transparent again.
  for (uint8_t& a : faint.alpha) a = 8;
  EXPECT_TRUE(Fit(faint).Empty());
  for (uint8_t& a : faint.alpha) a = 9;
  EXPECT_TRUE(Fit(faint).Contains({1, 1}));
  FitOptions strict;
  strict.alphaThreshold = 128;
  EXPECT_TRUE(Fit(faint, strict).Empty());
}

TEST(PolygonShapeTest, DiagonalNeighboursJoinOnlyWhenTheCellMiddleIsOpaque) {
  // Two opaque pixels touching at a corner; the cell between them is the mean of its corners.
  std::vector<uint8_t> alpha = {255, 0, 0, 255};
  // Each opaque spot is a single pixel, which the default minimum area would drop as a stray, and
  // simplification could distort outlines this small, so both are switched off. The mean is (255 +
  // 0 + 0 + 255) / 4 = 127.5, above the default threshold, and the two pixels share one path.
  FitOptions o;
  o.minAreaPixels = 0;
  o.tolerancePixels = 0;
  EXPECT_EQ(PolygonShape::FitAlpha(alpha, 2, 2, 1, kBottomLeft, o).Paths().size(), 1u);
  o.alphaThreshold = 200;  // mean 127.5 is now transparent
  EXPECT_EQ(PolygonShape::FitAlpha(alpha, 2, 2, 1, kBottomLeft, o).Paths().size(), 2u);
}

TEST(PolygonShapeTest, SimplifiedDiscStaysWithinTheTolerance) {
  const int size = 100;
  const float radius = 40, centre = 50;
  Mask disc{std::vector<uint8_t>(size * size), size, size};
  // A pixel is opaque when its centre, half a pixel in from its corner, lies within the radius.
  // The disc is symmetric, so turning rows upside down does not affect the checks.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (std::hypot(x + 0.5f - centre, y + 0.5f - centre) < radius)
        disc.alpha[static_cast<size_t>(y * size + x)] = 255;
  // At 1 pixel per unit, local units equal pixels and the centre stays at (50, 50).
  PolygonShape s = Fit(disc, {}, 1);
  ASSERT_EQ(s.Paths().size(), 1u);
  EXPECT_LT(s.VertexCount(), 80u) << "the staircase of about 300 pixel steps is simplified";
  EXPECT_GT(s.VertexCount(), 8u) << "but the disc is still round";
  // Walks around the disc in steps of 5 degrees. In each direction the point at 37.5 from the
  // centre must be inside and the one at 42.5 outside, so the simplified outline may stray less
  // than 2.5 pixels from the true circle there.
  for (int i = 0; i < 72; ++i) {
    float t = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 72;
    Vec2 dir{std::cos(t), std::sin(t)};
    Vec2 c{centre, centre};
    EXPECT_TRUE(s.Contains(c + dir * (radius - 2.5f))) << "angle step " << i;
    EXPECT_FALSE(s.Contains(c + dir * (radius + 2.5f))) << "angle step " << i;
  }
}

TEST(PolygonShapeTest, MaskOfTheWrongSizeGivesAnEmptyShapeAndAnError) {
  std::vector<std::string> errors;
  Log::SetPrintEnabled(false);
  // The listener and the print switch are set through static calls and would outlast this test, so
  // both are undone below. The lambda holds errors by reference and must be removed before that
  // vector goes away; the checks in between are EXPECTs, which do not return early.
  int id = Log::AddListener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  std::vector<uint8_t> alpha(10, 255);
  // Ten bytes cannot cover 4 x 4 = 16 pixels. The next call has a matching size, 5 x 2 = 10, but
  // zero pixels per unit, so each call fails for its own reason and logs one error.
  EXPECT_TRUE(PolygonShape::FitAlpha(alpha, 4, 4, 1, kBottomLeft).Empty());
  EXPECT_TRUE(PolygonShape::FitAlpha(alpha, 5, 2, 0, kBottomLeft).Empty());
  Log::RemoveListener(id);
  Log::SetPrintEnabled(true);
  EXPECT_EQ(errors.size(), 2u);
}

// --- Points on edges ----------------------------------------------------------------------------

// The L of the pictures above, given as its exact outline.
PolygonShape ExactL() {
  // Six corners in counter-clockwise order, in the local units of the picture.
  return PolygonShape({{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}});
}

TEST(PolygonShapeTest, PointsOnTheOutlineCountAsInside) {
  // The points 0.001 off an edge are already outside, so any slack in the edge test must be
  // smaller than that. The last point lies on the line through the notch floor but beyond its end
  // at x 6, which shows that an edge counts only between its two vertices.
  ExpectPoints(ExactL(), {
                             {"bottom edge", {3, 0}, true},
                             {"left edge", {0, 3}, true},
                             {"right end of the foot", {6, 1}, true},
                             {"top of the arm", {1, 6}, true},
                             {"notch floor", {4, 2}, true},
                             {"notch wall", {2, 4}, true},
                             {"concave corner", {2, 2}, true},
                             {"convex corner", {6, 0}, true},
                             {"just below the bottom edge", {3, -0.001f}, false},
                             {"just above the notch floor", {4, 2.001f}, false},
                             {"just right of the notch wall", {2.001f, 4}, false},
                             {"on the line of the notch floor, past the foot", {6.5f, 2}, false},
                         });
}

TEST(PolygonShapeTest, PointsOnAHoleEdgeCountAsInside) {
  // A square with a square hole, the hole turning the other way.
  PolygonShape s({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}});
  // The point (2, 2) is enclosed by both paths and must be outside, while x = 1 is the hole's left
  // side and belongs to the solid frame.
  ExpectPoints(s, {
                      {"in the hole", {2, 2}, false},
                      {"on the hole's edge", {1, 2}, true},
                      {"in the frame", {0.5f, 2}, true},
                  });
}

TEST(PolygonShapeTest, FitWithoutSimplificationPutsEdgesOnPixelBorders) {
  FitOptions exact;
  // Zero tolerance leaves the outline on the pixel borders: the notch wall is at pixel 8, and 8 /
  // 4 = 2 exactly. That allows probes 0.01 units, or 0.04 pixels, outside an edge, much closer
  // than the simplified fits permit.
  exact.tolerancePixels = 0;
  PolygonShape l = Fit(LMask(), exact);
  ExpectPoints(l, {
                      {"left border", {0, 3}, true},
                      {"notch wall", {2, 4}, true},
                      {"notch floor", {4, 2}, true},
                      {"a hair outside the notch wall", {2.01f, 4}, false},
                      {"a hair outside the left border", {-0.01f, 3}, false},
                  });
}

TEST(PolygonShapeTest, BoxAndCircleFallbacks) {
  // 20 x 10 pixels at 10 per unit give 2 x 1 units around a centred pivot: x from -1 to 1, y from
  // -0.5 to 0.5.
  PolygonShape box = PolygonShape::Box(20, 10, 10, {0.5f, 0.5f});
  ExpectPoints(box, {
                        {"centre", {0, 0}, true},
                        {"corner", {1, 0.5f}, true},
                        {"past the corner", {1.01f, 0.5f}, false},
                    });
  // The radius is half the shorter side, 10 / 2 / 10 = 0.5. The point (0.9, 0.45) would be inside
  // the box of the same size but not inside this circle.
  PolygonShape circle = PolygonShape::Circle(20, 10, 10, {0.5f, 0.5f});
  ASSERT_TRUE(circle.IsCircle());
  EXPECT_FLOAT_EQ(circle.CircleRadius(), 0.5f);
  ExpectPoints(circle, {
                           {"centre", {0, 0}, true},
                           {"on the circle", {0, 0.5f}, true},
                           {"box corner", {0.9f, 0.45f}, false},
                           {"beside the circle", {0.6f, 0}, false},
                       });
}

// --- Colliders and queries ----------------------------------------------------------------------

class Physics2DTest : public ::testing::Test {
 protected:
  // Physics2D is queried through static functions, so colliders surviving from one test could turn
  // up in the next one's results.
  void TearDown() override { scenes.Shutdown(); }

  // A node showing a picture, with a collider fitted to it.
  PolygonCollider2D* Creature(const char* name, const TexturePtr& picture, Vec3 position = {},
                              int sortingOrder = 0, Node* parent = nullptr) {
    Node* n = parent ? parent->CreateChild(name) : scenes.CreateNode(name);
    n->SetLocalPosition(position);
    auto* sprite = n->AddComponent<SpriteRenderer>();
    sprite->texture = picture;
    sprite->pixelsPerUnit = kPpu;
    sprite->pivot = kBottomLeft;
    sprite->sortingOrder = sortingOrder;
    // The collider is added last, once the sprite is complete. Changing the texture of an active
    // sprite later does not alter the shape until Rebuild is called.
    return n->AddComponent<PolygonCollider2D>();
  }
  // A collider with a 2 x 2 box around the origin and no sprite.
  PolygonCollider2D* Plain(const char* name, Vec3 position = {}) {
    Node* n = scenes.CreateNode(name);
    n->SetLocalPosition(position);
    auto* c = n->AddComponent<PolygonCollider2D>();
    // There is no picture to fit here, so the shape is given directly; this Box overload takes the
    // lower left and upper right corners.
    c->SetShape(std::make_shared<const PolygonShape>(PolygonShape::Box({-1, -1}, {1, 1})));
    return c;
  }

  SceneManager scenes;
  // Made anew for each test, so no shape for these textures is cached when a test starts. The
  // fixture's own references keep them alive after the nodes showing them are gone.
  TexturePtr l = TextureOf(LMask());
  TexturePtr c = TextureOf(CMask());
};

TEST_F(Physics2DTest, ColliderFitsItsSpritesPicture) {
  PolygonCollider2D* col = Creature("l", l);
  EXPECT_TRUE(col->OverlapPoint({1, 5}));
  EXPECT_FALSE(col->OverlapPoint({4, 4}));
  EXPECT_EQ(Physics2D::OverlapPoint({1, 5}), col);
  EXPECT_EQ(Physics2D::OverlapPoint({4, 4}), nullptr);
}

TEST_F(Physics2DTest, MovedScaledAndRotatedNodes) {
  // Local (x, y) -> scaled by 2 -> turned a quarter counter-clockwise (-y, x) -> moved by (10, 5).
  PolygonCollider2D* col = Creature("l", l, {10, 5, 0});
  Node& n = col->GetNode();
  n.SetLocalScale(2);
  n.SetLocalRotation(90);
  // The shape itself stays in local units whatever the node does; the transform matters only when
  // a world point is tested.
  ExpectPoints(col->Shape(), {{"arm, locally", {1, 5}, true}});
  // Traced through: (1, 5) doubles to (2, 10), turns to (-10, 2) and moves to (0, 7). In the same
  // way (5, 1) ends at (8, 15) and (4, 4) at (2, 13).
  EXPECT_TRUE(col->OverlapPoint({0, 7})) << "the arm at local (1, 5)";
  EXPECT_TRUE(col->OverlapPoint({8, 15})) << "the foot at local (5, 1)";
  EXPECT_FALSE(col->OverlapPoint({2, 13})) << "the notch at local (4, 4)";
  EXPECT_FALSE(col->OverlapPoint({5, 1})) << "where the foot was before the move";

  // Under a moved parent, and squashed along one axis: local (x, y) -> (3x, 0.5y) + (100, 0).
  Node* parent = scenes.CreateNode("parent");
  parent->SetLocalPosition({100, 0, 0});
  PolygonCollider2D* child = Creature("child", l, {}, 0, parent);
  child->GetNode().SetLocalScale(Vec2{3, 0.5f});
  EXPECT_TRUE(child->OverlapPoint({103, 2.5f})) << "the arm at local (1, 5)";
  EXPECT_TRUE(child->OverlapPoint({115, 0.5f})) << "the foot at local (5, 1)";
  EXPECT_FALSE(child->OverlapPoint({112, 2})) << "the notch at local (4, 4)";
  parent->SetLocalRotation(180);  // now (x, y) -> (100 - 3x, -0.5y)
  // The arm's (1, 5) now lands at (100 - 3, -2.5), although only the parent was turned. Its former
  // place (103, 2.5) maps back to local (-1, -5), outside the picture.
  EXPECT_TRUE(child->OverlapPoint({97, -2.5f}));
  EXPECT_FALSE(child->OverlapPoint({103, 2.5f}));
}

TEST_F(Physics2DTest, FlatNodesAndMirroredPictures) {
  PolygonCollider2D* col = Creature("l", l);
  // A zero scale cannot be inverted, so no local point belongs to a world point and the query has
  // to report a miss.
  col->GetNode().SetLocalScale(Vec2{0, 1});
  EXPECT_FALSE(col->OverlapPoint({1, 5}));
  EXPECT_FALSE(col->OverlapPoint({5, 1}));
  col->GetNode().SetLocalScale(1);

  // A sprite drawn flipped: the L becomes a J, arm on the right (picture is 6 units wide).
  col->GetNode().GetComponent<SpriteRenderer>()->flipX = true;
  // The flip takes effect through a new fit, and mirrors the picture within its own width: x
  // becomes 6 - x, so the arm's (1, 5) moves to (5, 5). The negative scale further down mirrors
  // around the node's origin instead, sending (1, 5) to (-1, 5), and needs no Rebuild.
  col->Rebuild();
  EXPECT_TRUE(col->OverlapPoint({5, 5}));
  EXPECT_FALSE(col->OverlapPoint({1, 5}));
  // Mirroring through a negative scale goes through the transform instead.
  col->GetNode().GetComponent<SpriteRenderer>()->flipX = false;
  col->Rebuild();
  col->GetNode().SetLocalScale(Vec2{-1, 1});
  EXPECT_TRUE(col->OverlapPoint({-1, 5}));
  EXPECT_FALSE(col->OverlapPoint({1, 5}));
}

TEST_F(Physics2DTest, FrontMostHitFollowsDrawingOrder) {
  // All of these cover the world point (1, 1).
  PolygonCollider2D* noSprite = Plain("no sprite", {1, 1, 0});
  PolygonCollider2D* order1 = Creature("order 1", l, {0, 0, 5}, 1);
  PolygonCollider2D* order2Far = Creature("order 2 far", l, {0, 0, 3}, 2);
  PolygonCollider2D* order2Near = Creature("order 2 near", l, {0, 0, -1}, 2);
  PolygonCollider2D* order2NearLater = Creature("order 2 near, later", c, {0, 0, -1}, 2);
  PolygonCollider2D* negative = Creature("order -1", c, {}, -1);
  // Far from (1, 1).
  Plain("elsewhere", {50, 50, -10});

  // Sorting order decides first: order 1 at z 5 still beats the box at z 0. Among equal orders the
  // smaller z is in front, and at equal z the later collider wins. A collider without a sprite
  // ranks as order 0, between 1 and -1.
  std::vector<PolygonCollider2D*> expected{order2NearLater, order2Near, order2Far,
                                           order1,          noSprite,   negative};
  EXPECT_EQ(Physics2D::OverlapPointAll({1, 1}), expected);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), order2NearLater);

  // Enabling again makes a collider the latest among its equals.
  order2Near->SetEnabled(false);
  order2Near->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), order2Near);

  // Depth adds up through parents.
  Node* back = scenes.CreateNode("back");
  back->SetLocalPosition({0, 0, -3});
  // -3 + 1 = -2 is nearer than the -1 of the other order 2 colliders. Using the local z of 1 would
  // place it behind them.
  PolygonCollider2D* nested = Creature("nested", l, {0, 0, 1}, 2, back);  // world z -2
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), nested);

  // Only the C covers (5, 5) among the sprites; the box without a sprite does not reach it.
  std::vector<PolygonCollider2D*> atTopBar{order2NearLater, negative};
  EXPECT_EQ(Physics2D::OverlapPointAll({5, 5}), atTopBar);
  // Starts with seven stale entries to show that the overload replaces the contents of the vector
  // rather than appending, and returns the number of hits.
  std::vector<PolygonCollider2D*> reused(7, nullptr);
  EXPECT_EQ(Physics2D::OverlapPointAll({5, 5}, reused), 2u);
  EXPECT_EQ(reused, atTopBar);
  EXPECT_TRUE(Physics2D::OverlapPointAll({30, 30}).empty());
}

TEST_F(Physics2DTest, OnlyActiveEnabledCollidersAreHit) {
  Node* parent = scenes.CreateNode("parent");
  PolygonCollider2D* col = Creature("l", l, {}, 0, parent);
  ASSERT_EQ(Physics2D::OverlapPoint({1, 1}), col);

  col->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), nullptr);
  col->SetEnabled(true);
  // The collider stays enabled from here on; first its own node and then its parent is switched
  // off, and either one alone is enough to stop hits.
  col->GetNode().SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), nullptr);
  col->GetNode().SetActive(true);
  parent->SetActive(false);
  EXPECT_TRUE(Physics2D::OverlapPointAll({1, 1}).empty());
  parent->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), col);

  // A node built inactive is not hit until it is switched on.
  Node* hidden = scenes.CreateNode("hidden");
  hidden->SetActive(false);
  auto* sprite = hidden->AddComponent<SpriteRenderer>();
  sprite->texture = l;
  sprite->pixelsPerUnit = kPpu;
  sprite->pivot = kBottomLeft;
  // Order 9 would put this node in front of the other one, so a hit on col below can only mean
  // that the hidden collider is left out.
  sprite->sortingOrder = 9;
  PolygonCollider2D* late = hidden->AddComponent<PolygonCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), col);
  hidden->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), late);

  // A destroyed node takes no more touches, even before the end of the frame removes it.
  parent->Destroy();
  EXPECT_EQ(Physics2D::OverlapPointAll({1, 1}), std::vector<PolygonCollider2D*>{late});
  late->Destroy();
  EXPECT_EQ(Physics2D::OverlapPoint({1, 1}), nullptr);
  scenes.EndOfFrame();
  EXPECT_TRUE(Physics2D::Colliders().empty());
}

TEST_F(Physics2DTest, RebuildFollowsAChangedPicture) {
  PolygonCollider2D* col = Creature("box", c);
  EXPECT_TRUE(col->OverlapPoint({5, 5})) << "the C's top bar";
  auto* sprite = col->GetNode().GetComponent<SpriteRenderer>();
  sprite->texture = l;
  EXPECT_TRUE(col->OverlapPoint({5, 5})) << "the shape waits for Rebuild";
  col->Rebuild();
  EXPECT_FALSE(col->OverlapPoint({5, 5})) << "the L's notch";

  // At 2 pixels per unit the L is 12 units high and its arm covers x 0 to 4, so (2, 10) is the old
  // (1, 5) doubled. At the former scale that point was above the picture.
  sprite->pixelsPerUnit = kPpu / 2;  // twice as big
  col->Rebuild();
  EXPECT_TRUE(col->OverlapPoint({2, 10}));

  // Paths set by hand replace the fitted shape only until the next Rebuild, which goes back to the
  // sprite.
  col->SetPaths({{{20, 20}, {21, 20}, {21, 21}}});
  EXPECT_TRUE(col->OverlapPoint({20.5f, 20.2f}));
  EXPECT_FALSE(col->OverlapPoint({2, 10}));
  col->Rebuild();  // back to the picture
  EXPECT_TRUE(col->OverlapPoint({2, 10}));

  // Without a texture the result is an empty shape, not the box or circle used for a texture that
  // has no mask.
  sprite->texture = nullptr;
  col->Rebuild();
  EXPECT_TRUE(col->Shape().Empty());
  EXPECT_EQ(Physics2D::OverlapPoint({2, 10}), nullptr);
}

TEST_F(Physics2DTest, ShapesAreFittedOncePerPicture) {
  // The counter keeps running across tests, so the checks compare against its value at this point.
  size_t fits = PolygonShapeCache::FitCount();
  PolygonCollider2D* a = Creature("a", l);
  PolygonCollider2D* b = Creature("b", l, {10, 0, 0});
  EXPECT_EQ(PolygonShapeCache::FitCount(), fits + 1);
  // Equal addresses show that both colliders share one shape object; the different node positions
  // play no part in the fit.
  EXPECT_EQ(&a->Shape(), &b->Shape());

  // A pooled view: switched off, given another picture and back its old one, switched on.
  auto* sprite = a->GetNode().GetComponent<SpriteRenderer>();
  a->GetNode().SetActive(false);
  sprite->texture = c;
  // Switching the node on refits by itself if the sprite has changed, without a call to Rebuild.
  a->GetNode().SetActive(true);
  EXPECT_EQ(PolygonShapeCache::FitCount(), fits + 2) << "the C is new";
  a->GetNode().SetActive(false);
  sprite->texture = l;
  a->GetNode().SetActive(true);
  a->Rebuild();
  EXPECT_EQ(PolygonShapeCache::FitCount(), fits + 2) << "the L was fitted before";
  EXPECT_EQ(&a->Shape(), &b->Shape());

  // Another scale of the same picture is another shape.
  sprite->pixelsPerUnit = 8;
  a->Rebuild();
  EXPECT_EQ(PolygonShapeCache::FitCount(), fits + 3);

  // Entries go with their textures.
  size_t entries = PolygonShapeCache::Size();
  scenes.Shutdown();
  c.reset();
  EXPECT_EQ(PolygonShapeCache::Size(), entries - 1);
}

TEST_F(Physics2DTest, PictureWithoutAlphaMaskFallsBackToBoxOrCircle) {
  // The empty vector means that there is no alpha mask. The size still counts: 24 / 4 = 6 units
  // per side, hence the probes at 5.9 and 6.1.
  auto plain = std::make_shared<Texture>(nullptr, 24, 24, std::vector<uint8_t>{});
  PolygonCollider2D* box = Creature("box", plain);
  EXPECT_TRUE(box->OverlapPoint({5.9f, 5.9f}));
  EXPECT_FALSE(box->OverlapPoint({6.1f, 3}));

  Node* n = scenes.CreateNode("round");
  auto* sprite = n->AddComponent<SpriteRenderer>();
  sprite->texture = plain;
  sprite->pixelsPerUnit = kPpu;
  auto* round = n->AddComponent<PolygonCollider2D>();
  // The collider was added with the default fallback, so the new choice needs a Rebuild to take
  // effect. The point (2.5, 2.5) is about 3.54 from the centre, outside the circle though a box of
  // this size would contain it.
  round->fit.fallback = ShapeFallback::Circle;
  round->Rebuild();
  // Centred pivot: a circle of radius 3 around the origin.
  EXPECT_TRUE(round->OverlapPoint({0, 2.9f}));
  EXPECT_TRUE(round->OverlapPoint({0, 3}));
  EXPECT_FALSE(round->OverlapPoint({2.5f, 2.5f}));
}

TEST_F(Physics2DTest, TexturesFromTheSoftwareRendererKeepTheirMaskTheRightWayUp) {
  // The surface is only a target for the software renderer, which therefore needs no window;
  // nothing is drawn to it in this test.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    // The inner scope makes the texture handle and the Renderer go away before SDL_DestroyRenderer
    // below, since SDL textures must not be used once their renderer is destroyed.
    Renderer renderer(sdl);
    // Rows from the top: the top half opaque, the bottom half clear.
    std::vector<uint8_t> rgba(16 * 16 * 4, 0);
    // Byte 3 of each pixel is its alpha. Rows 0 to 7 become opaque, which is y 2 to 4 in local
    // units, so a mask stored upside down would swap the two results below.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) rgba[static_cast<size_t>((y * 16 + x) * 4 + 3)] = 255;
    TexturePtr half = renderer.CreateTexture(16, 16, rgba.data(), true);
    ASSERT_NE(half, nullptr);
    PolygonCollider2D* col = Creature("half", half);  // 4 x 4 units
    EXPECT_TRUE(col->OverlapPoint({2, 3}));
    EXPECT_FALSE(col->OverlapPoint({2, 1}));
    // The sprite also holds the texture, so the nodes must be released here, while the renderer
    // still exists, and not as late as TearDown.
    scenes.Shutdown();
  }
  // The renderer draws into the surface, so it is destroyed first.
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

}  // namespace
