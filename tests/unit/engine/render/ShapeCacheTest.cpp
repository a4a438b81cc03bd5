#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/AtlasPages.h"
#include "engine/render/ShapeCache.h"
#include "tests/unit/engine/render/SoftwareTarget.h"

using namespace engine;

namespace {

// The shape cache of a software renderer drawing into a picture in memory.
class ShapeCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = std::make_unique<SoftwareTarget>(kSize, kSize);
    renderer_ = target_->Get();
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override { target_.reset(); }

  // A rounded panel inside a w x h box (its feathered edge too), in the box's pixels.
  static Mesh Panel(int w, int h, Color c) {
    Mesh m;
    shapes::RoundedRect(m, {2, 2, static_cast<float>(w - 4), static_cast<float>(h - 4)}, 6, c, c,
                        1);
    return m;
  }
  // The shape's picture once a second frame has drawn it (when it moves to a page).
  ShapeCache::Picture Cached(const Mesh& m, int w, int h) {
    ShapeCache& cache = renderer_->Shapes();
    const ShapeCache::Key key = ShapeCache::KeyOf(m, w, h);
    if (!cache.Has(key)) {
      EXPECT_TRUE(cache.Get(key, m)) << "a new shape is drawn from the nursery";
      cache.NewFrame();
    }
    return cache.Get(key, m);
  }

  static constexpr int kSize = 128;
  std::unique_ptr<SoftwareTarget> target_;
  Renderer* renderer_ = nullptr;
};

bool Apart(RectF a, RectF b) {
  return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
}

TEST_F(ShapeCacheTest, ShapesOfAnySizeSharePagesAndLargeOnesStandAlone) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{40, 20}, {200, 60}, {33, 33}, {512, 90}, {7, 300}};
  std::vector<ShapeCache::Picture> pictures;
  for (const Size& s : sizes) {
    Mesh m = Panel(s.w, s.h, Color(200, 100, 50));
    ShapeCache::Picture p = Cached(m, s.w, s.h);
    ASSERT_TRUE(p);
    EXPECT_EQ(p.src.w, s.w);
    EXPECT_EQ(p.src.h, s.h);
    pictures.push_back(p);
  }
  for (size_t i = 0; i < pictures.size(); ++i) {
    EXPECT_EQ(pictures[i].texture, pictures[0].texture) << "shape " << i;
    EXPECT_EQ(pictures[i].texture->Width(), AtlasPages::kPageSize);
    for (size_t j = 0; j < i; ++j)
      EXPECT_TRUE(Apart(pictures[i].src, pictures[j].src)) << i << " and " << j;
  }
  EXPECT_EQ(renderer_->Shapes().Pages(), 1u);
  const int side = AtlasPages::kMaxHeight + 88;  // taller than a page holds
  Mesh big = Panel(side, side, Color(10, 20, 30));
  ShapeCache::Picture alone = Cached(big, side, side);
  ASSERT_TRUE(alone);
  EXPECT_NE(alone.texture, pictures[0].texture);
  EXPECT_EQ(alone.texture->Width(), side);
  EXPECT_EQ(renderer_->Shapes().Size(), 6u);
}

TEST_F(ShapeCacheTest, APictureLooksAsItsTriangles) {
  const int w = 60, h = 40;
  Mesh m = Panel(w, h, Color(30, 160, 90, 230));
  ShapeCache::Picture p = Cached(m, w, h);
  ASSERT_TRUE(p);
  std::vector<uint8_t> cached, drawn;
  int pw = 0, ph = 0;
  renderer_->Clear(Color(200, 200, 200, 255));
  renderer_->DrawTexture(*p.texture, {10, 10, w, h}, &p.src);
  ASSERT_TRUE(renderer_->ReadPixels(cached, pw, ph));
  renderer_->Clear(Color(200, 200, 200, 255));
  for (Vertex& v : m.vertices) v.position = {v.position.x + 10, v.position.y + 10};
  renderer_->DrawGeometry(nullptr, m.vertices.data(), static_cast<int>(m.vertices.size()),
                          m.indices.data(), static_cast<int>(m.indices.size()));
  ASSERT_TRUE(renderer_->ReadPixels(drawn, pw, ph));
  // Feathered edges round a little differently through a picture; the game's pictures are
  // compared the same way (same-picture).
  double sum = 0;
  int apart = 0;
  for (size_t i = 0; i < cached.size(); ++i) {
    const int d = std::abs(cached[i] - drawn[i]);
    sum += d;
    apart += d > 16 ? 1 : 0;
  }
  EXPECT_LT(sum / static_cast<double>(cached.size()), 0.5);
  EXPECT_LT(apart, w * h / 50);
  // Inside the panel, its own colour over the grey.
  const size_t centre = static_cast<size_t>((30 * kSize + 40) * 4);
  EXPECT_NEAR(cached[centre + 1], (160 * 230 + 200 * 25) / 255, 2);
}

TEST_F(ShapeCacheTest, AShapeThatChangesEveryFrameNeverFillsThePages) {
  ShapeCache& cache = renderer_->Shapes();
  const Texture* page = nullptr;
  // Many more new shapes than the nursery holds, each drawn in one frame only.
  for (int frame = 0; frame < 200; ++frame) {
    cache.NewFrame();
    const int side = 60 + frame;
    Mesh m = Panel(side, 60, Color(255, 0, 0));
    ShapeCache::Picture p = cache.Get(ShapeCache::KeyOf(m, side, 60), m);
    ASSERT_TRUE(p);
    if (!page) page = p.texture;
    EXPECT_EQ(p.texture, page);
    EXPECT_GE(p.src.y, AtlasPages::kPageSize - AtlasPages::kNurseryRows) << "in the nursery";
  }
  EXPECT_EQ(cache.Pages(), 1u);
  EXPECT_LT(cache.Size(), 40u);
}

TEST_F(ShapeCacheTest, AShapeDrawnAgainAfterTheNurseryEmptiedMovesToThePages) {
  ShapeCache& cache = renderer_->Shapes();
  Mesh tall = Panel(100, 200, Color(0, 0, 255));
  const ShapeCache::Key key = ShapeCache::KeyOf(tall, 100, 200);
  ASSERT_TRUE(cache.Get(key, tall));  // more than half the nursery: emptied at the next frame
  cache.NewFrame();
  ShapeCache::Picture p = cache.Get(key, tall);
  ASSERT_TRUE(p);
  EXPECT_LT(p.src.y, AtlasPages::kPageSize - AtlasPages::kNurseryRows);
}

// A passing shape (drawn at its own size while an animation scales it) stays in the nursery
// however many frames draw it, and is made again once the nursery is emptied under it.
TEST_F(ShapeCacheTest, APassingShapeStaysInTheNursery) {
  ShapeCache& cache = renderer_->Shapes();
  const Mesh m = Panel(120, 40, Color(90, 160, 250));
  const ShapeCache::Key key = ShapeCache::KeyOf(m, 120, 40);
  for (int frame = 0; frame < 4; ++frame) {
    const ShapeCache::Picture p = cache.Get(key, m, true);
    ASSERT_TRUE(p) << frame;
    EXPECT_GE(p.src.y, AtlasPages::kPageSize - AtlasPages::kNurseryRows) << frame;
    cache.NewFrame();
  }
  renderer_->Atlas().EmptyNursery();
  cache.NewFrame();
  const ShapeCache::Picture again = cache.Get(key, m, true);
  ASSERT_TRUE(again);
  EXPECT_GE(again.src.y, AtlasPages::kPageSize - AtlasPages::kNurseryRows);
  // Drawn the ordinary way in a later frame, it moves to the pages.
  cache.NewFrame();
  const ShapeCache::Picture kept = cache.Get(key, m);
  ASSERT_TRUE(kept);
  EXPECT_LT(kept.src.y, AtlasPages::kPageSize - AtlasPages::kNurseryRows);
}

TEST_F(ShapeCacheTest, WhenThePagesStartAgainItsShapesAreMadeAgain) {
  ShapeCache& cache = renderer_->Shapes();
  std::vector<Mesh> meshes;
  // Shapes of nearly a quarter page, up to four to a page: enough of them to fill every page
  // and more.
  const int q = AtlasPages::kPageSize / 2 - 12;
  for (int i = 0; i < 4 * static_cast<int>(AtlasPages::kMaxPages) + 2; ++i)
    meshes.push_back(Panel(q, q, Color(static_cast<uint8_t>(i), 10, 200)));
  for (const Mesh& m : meshes) {
    cache.NewFrame();
    ASSERT_TRUE(Cached(m, q, q));
    EXPECT_LE(cache.Pages(), AtlasPages::kMaxPages);
    EXPECT_LE(cache.Pixels(),
              AtlasPages::kMaxPages * AtlasPages::kPageSize * AtlasPages::kPageSize);
  }
  EXPECT_GT(renderer_->Atlas().Generation(), 1u);
  cache.NewFrame();
  ASSERT_TRUE(cache.Get(ShapeCache::KeyOf(meshes.back(), q, q), meshes.back()));
  EXPECT_FALSE(cache.Has(ShapeCache::KeyOf(meshes.front(), q, q)));
  EXPECT_TRUE(cache.Has(ShapeCache::KeyOf(meshes.back(), q, q)));
}

TEST_F(ShapeCacheTest, ClearedItHoldsNothingAndMakesShapesAgain) {
  ShapeCache& cache = renderer_->Shapes();
  Mesh small = Panel(50, 50, Color(9, 9, 9)), big = Panel(700, 700, Color(9, 9, 9));
  ASSERT_TRUE(Cached(small, 50, 50));
  ASSERT_TRUE(Cached(big, 700, 700));
  EXPECT_GT(cache.Pixels(), 0u);
  cache.Clear();
  renderer_->Atlas().Clear();
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(cache.Pixels(), 0u);
  EXPECT_EQ(cache.Pages(), 0u);
  cache.NewFrame();
  EXPECT_TRUE(Cached(small, 50, 50));
}

TEST_F(ShapeCacheTest, SwitchedOffItKeepsNothing) {
  ShapeCache::SetEnabled(false);
  Mesh m = Panel(20, 20, Color(1, 1, 1));
  ShapeCache& cache = renderer_->Shapes();
  for (int i = 0; i < 3; ++i) {
    cache.NewFrame();
    EXPECT_FALSE(cache.Get(ShapeCache::KeyOf(m, 20, 20), m));
  }
  EXPECT_EQ(cache.Size(), 0u);
}

// The core of a picture: the largest rectangle of its centre pixel's colour, nothing when that is
// too small to be worth filling instead of copying.
TEST(ShapeCoreTest, TheCoreIsTheLargestRectangleOfTheCentreColour) {
  struct Case {
    const char* what;
    int w, h;
    RectF block;  // painted in the centre colour over a background of another
    Color centre;
    RectF expected;  // empty: no core
  };
  const Color body(240, 230, 250, 255), clear(0, 0, 0, 0), shade(0, 0, 0, 90);
  const Case cases[] = {
      {"a panel's body", 120, 80, {6, 4, 108, 72}, body, {6, 4, 108, 72}},
      {"a ring's empty inside", 100, 100, {10, 10, 80, 80}, clear, {10, 10, 80, 80}},
      {"a shadow's even middle", 90, 70, {20, 15, 50, 40}, shade, {20, 15, 50, 40}},
      {"too small to pay", 40, 40, {8, 8, 24, 24}, body, {}},
      {"a thin bar", 300, 6, {0, 1, 300, 4}, body, {0, 1, 300, 4}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> px(static_cast<size_t>(c.w * c.h * 4));
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        uint8_t* p = &px[static_cast<size_t>((y * c.w + x) * 4)];
        const bool in = x >= c.block.x && x < c.block.x + c.block.w && y >= c.block.y &&
                        y < c.block.y + c.block.h;
        const Color col = in ? c.centre : Color(static_cast<uint8_t>(x * 7), 100, 50, 200);
        p[0] = col.r;
        p[1] = col.g;
        p[2] = col.b;
        p[3] = col.a;
      }
    const ShapeCache::Core core = ShapeCache::FindCore(px.data(), c.w, c.h);
    EXPECT_EQ(static_cast<bool>(core), c.expected.w > 0) << c.what;
    if (!core) continue;
    EXPECT_EQ(core.rect.x, c.expected.x) << c.what;
    EXPECT_EQ(core.rect.y, c.expected.y) << c.what;
    EXPECT_EQ(core.rect.w, c.expected.w) << c.what;
    EXPECT_EQ(core.rect.h, c.expected.h) << c.what;
    EXPECT_EQ(core.color, c.centre) << c.what;
  }
}

TEST(ShapeCoreTest, AnOddPixelLeavesTheLargerSide) {
  const int w = 100, h = 60;
  std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 200);
  px[static_cast<size_t>((10 * w + 70) * 4)] = 3;  // column 70, row 10
  const ShapeCache::Core core = ShapeCache::FindCore(px.data(), w, h);
  ASSERT_TRUE(core);
  // Of the rectangles beside it, rows 11..59 across the whole width (4900 pixels) are the
  // largest (columns 0..69 over every row make 4200).
  EXPECT_EQ(core.rect.y, 11);
  EXPECT_EQ(core.rect.h, 49);
  EXPECT_EQ(core.rect.w, 100);
}

// A picture of a real panel: its core lies inside it and every pixel there is the core's colour.
TEST_F(ShapeCacheTest, APanelsCoreIsItsBody) {
  const Mesh m = Panel(90, 60, Color(200, 180, 250, 255));
  const ShapeCache::Picture p = Cached(m, 90, 60);
  ASSERT_TRUE(p);
  ASSERT_TRUE(p.core);
  EXPECT_EQ(p.core.color, Color(200, 180, 250, 255));
  EXPECT_GE(p.core.rect.x, 2);
  EXPECT_LE(p.core.rect.x + p.core.rect.w, 88);
  EXPECT_GE(p.core.rect.w * p.core.rect.h, 70 * 40);
}

TEST_F(ShapeCacheTest, AShapeMovedWhenLastSeenElsewhereInAnEarlierFrame) {
  ShapeCache& cache = renderer_->Shapes();
  auto key = [](uint64_t a) {
    ShapeCache::Key k;
    k.a = a;
    k.width = k.height = 10;
    return k;
  };
  const ShapeCache::Key still = key(1), here = key(2), there = key(3);
  EXPECT_FALSE(cache.Moved(still, here));   // first seen
  EXPECT_FALSE(cache.Moved(still, there));  // two of it in one frame, not a move
  cache.NewFrame();
  EXPECT_TRUE(cache.Moved(still, here));  // last frame it was at `there`
  cache.NewFrame();
  EXPECT_FALSE(cache.Moved(still, here));  // standing still now
  cache.NewFrame();
  EXPECT_TRUE(cache.Moved(still, there));
  // Drawn again after frames that were not drawn (offscreen, between two screenshots): it
  // stands where it is.
  cache.NewFrame(1000);
  EXPECT_FALSE(cache.Moved(still, here));
  cache.Clear();
  cache.NewFrame();
  EXPECT_FALSE(cache.Moved(still, here));  // forgotten with the cache
}

}  // namespace
