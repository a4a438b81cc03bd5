#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/ShapeCache.h"
#include "engine/render/Shapes.h"
#include "engine/ui/Graphic.h"
#include "tests/unit/engine/render/SoftwareTarget.h"

using namespace engine;

namespace {

// Shapes drawn through the interface's draw context onto a software renderer in memory, frame
// after frame, as a badge pulses or a chest flies across the screen.
class ShapeDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = std::make_unique<SoftwareTarget>(kSize, kSize, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_PIXELFORMAT_ARGB8888);
    renderer_ = target_->Get();
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override { target_.reset(); }

  // A disc with a ring, 40 canvas units across, centred on `at` (screen pixels), its node scaled
  // by `scale`, the canvas at half size (two canvas units a pixel).
  void Draw(Vec2 at, float scale) {
    const float canvas = 0.5f;
    UIDrawContext ctx{*renderer_,
                      {-20, -20, 40, 40},
                      Affine2D::TRS(at, 0, {canvas * scale, -canvas * scale}),
                      1,
                      canvas};
    Mesh m;
    const float px = ctx.PixelSize();
    shapes::RoundedRect(m, ctx.rect, 20, Color(250, 80, 110), Color(250, 80, 110), px);
    shapes::RoundedRectRing(m, ctx.rect, 20, 3, Color::White(), px);
    ctx.DrawShape(m);
  }
  void NextFrame() {
    renderer_->Flush();
    renderer_->Shapes().NewFrame();
  }

  static constexpr int kSize = 96;
  std::unique_ptr<SoftwareTarget> target_;
  Renderer* renderer_ = nullptr;
};

TEST_F(ShapeDrawingTest, APulsingShapeIsDrawnOnceAndCopiedScaled) {
  const ShapeCache& cache = renderer_->Shapes();
  Draw({48, 48}, 1.03f);
  NextFrame();
  const size_t afterFirst = cache.Size();
  for (int frame = 1; frame < 30; ++frame) {
    Draw({48, 48}, 1.0f + 0.18f * std::fabs(std::sin(frame * 0.3f)) + 0.01f);
    NextFrame();
  }
  EXPECT_EQ(cache.Size(), afterFirst);
}

TEST_F(ShapeDrawingTest, AMovingShapeIsNotDrawnAnewEveryFrame) {
  const ShapeCache& cache = renderer_->Shapes();
  for (int frame = 0; frame < 40; ++frame) {
    Draw({30 + frame * 0.37f, 40 + frame * 0.29f}, 1);
    NextFrame();
  }
  // Its first frame or two at exact places, then one picture copied along.
  EXPECT_LE(cache.Size(), 3u);
}

// A shape standing still on a fraction of a pixel keeps its exact picture: only shapes seen
// somewhere else in the frame before are snapped to whole pixels.
TEST_F(ShapeDrawingTest, AShapeStandingStillIsDrawnExactly) {
  auto picture = [&]() {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer_->ReadPixels(px, w, h));
    return px;
  };
  const Vec2 at{40.37f, 50.71f};
  ShapeCache::SetEnabled(false);
  renderer_->Clear(Color(0, 0, 0, 255));
  Draw(at, 1);
  const std::vector<uint8_t> triangles = picture();
  ShapeCache::SetEnabled(true);
  for (int frame = 0; frame < 3; ++frame) {
    renderer_->Clear(Color(0, 0, 0, 255));
    Draw(at, 1);
    std::vector<uint8_t> cached = picture();
    NextFrame();
    int off = 0;
    for (size_t i = 0; i < cached.size(); ++i)
      off = std::max(off, std::abs(int(cached[i]) - int(triangles[i])));
    EXPECT_LE(off, 2) << "frame " << frame;  // the blending's rounding, not a shifted shape
  }
  // Stopping after a move: exact again from the second frame at rest.
  Draw({20.5f, 20.5f}, 1);
  NextFrame();
  Draw(at, 1);
  NextFrame();
  renderer_->Clear(Color(0, 0, 0, 255));
  Draw(at, 1);
  std::vector<uint8_t> cached = picture();
  int off = 0;
  for (size_t i = 0; i < cached.size(); ++i)
    off = std::max(off, std::abs(int(cached[i]) - int(triangles[i])));
  EXPECT_LE(off, 2);
}

}  // namespace
