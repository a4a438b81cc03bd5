#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Renderer.h"
#include "tests/unit/engine/render/SoftwareTarget.h"

using namespace engine;

namespace {

// A software renderer drawing into a 64 x 64 picture in memory, as the offscreen backend does.
class RendererBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = std::make_unique<SoftwareTarget>(kSize, kSize);
    renderer_ = target_->Get();
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    red_.reset();
    blue_.reset();
    target_.reset();
  }

  // A texture of one colour, or of a colour per quarter when `quarters` is set.
  TexturePtr Solid(int w, int h, Color c, bool quarters = false) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &px[static_cast<size_t>((y * w + x) * 4)];
        const bool right = quarters && x >= w / 2, low = quarters && y >= h / 2;
        p[0] = right ? 255 - c.r : c.r;
        p[1] = low ? 255 - c.g : c.g;
        p[2] = c.b;
        p[3] = c.a;
      }
    return renderer_->CreateTexture(w, h, px.data());
  }

  std::vector<uint8_t> Picture() {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer_->ReadPixels(px, w, h));
    return px;
  }
  Color At(const std::vector<uint8_t>& px, int x, int y) {
    const uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
  }

  // The frame `draw` makes, batched or one draw at a time, with the calls it took.
  std::vector<uint8_t> Frame(bool batching, const std::function<void()>& draw, int& calls) {
    Renderer::SetBatching(batching);
    renderer_->Clear(Color(20, 30, 40, 255));
    renderer_->ResetStats();
    draw();
    renderer_->Flush();
    calls = renderer_->DrawCalls();
    return Picture();
  }

  static constexpr int kSize = 64;
  std::unique_ptr<SoftwareTarget> target_;
  Renderer* renderer_ = nullptr;
  TexturePtr red_, blue_;
};

TEST_F(RendererBatchTest, InterleavedDrawsApartGoAsOneCallPerTexture) {
  red_ = Solid(8, 8, Color(220, 20, 20));
  blue_ = Solid(8, 8, Color(20, 20, 220));
  auto draw = [&] {
    for (int i = 0; i < 4; ++i)
      renderer_->DrawTexture(i % 2 ? *blue_ : *red_, {static_cast<float>(i * 12), 4, 8, 8});
  };
  int batched = 0, oneByOne = 0;
  std::vector<uint8_t> a = Frame(true, draw, batched), b = Frame(false, draw, oneByOne);
  EXPECT_EQ(batched, 2);
  EXPECT_EQ(oneByOne, 4);
  EXPECT_EQ(a, b);
  EXPECT_EQ(At(a, 28, 8), Color(220, 20, 20, 255));
  EXPECT_EQ(At(a, 40, 8), Color(20, 20, 220, 255));
}

TEST_F(RendererBatchTest, OverlappingDrawsKeepTheirOrder) {
  red_ = Solid(16, 16, Color(220, 20, 20));
  blue_ = Solid(16, 16, Color(20, 20, 220));
  auto draw = [&] {
    renderer_->DrawTexture(*red_, {0, 0, 16, 16});
    renderer_->DrawTexture(*blue_, {8, 8, 16, 16});
    renderer_->DrawTexture(*red_, {16, 16, 16, 16});
    renderer_->DrawTexture(*blue_, {40, 40, 16, 16});  // apart: joins the first blue
  };
  int batched = 0, oneByOne = 0;
  std::vector<uint8_t> a = Frame(true, draw, batched), b = Frame(false, draw, oneByOne);
  EXPECT_EQ(batched, 3);
  EXPECT_EQ(a, b);
  EXPECT_EQ(At(a, 12, 12), Color(20, 20, 220, 255));  // blue over the first red
  EXPECT_EQ(At(a, 20, 20), Color(220, 20, 20, 255));  // the second red over blue
}

TEST_F(RendererBatchTest, EachDrawKeepsTheClipItWasMadeUnder) {
  red_ = Solid(64, 64, Color(220, 20, 20));
  auto draw = [&] {
    renderer_->PushClip({0, 0, 20, 64});
    renderer_->DrawTexture(*red_, {0, 0, 64, 64});
    renderer_->PopClip();
    renderer_->PushClip({40, 0, 24, 64});
    renderer_->DrawTexture(*red_, {0, 0, 64, 32});
    renderer_->PushClip({0, 50, 10, 10});  // inside nothing of the clip above: not sent
    renderer_->DrawTexture(*red_, {0, 0, 64, 64});
    renderer_->PopClip();
    renderer_->PopClip();
  };
  int batched = 0, oneByOne = 0;
  std::vector<uint8_t> a = Frame(true, draw, batched), b = Frame(false, draw, oneByOne);
  EXPECT_EQ(a, b);
  EXPECT_EQ(batched, 2);  // the same texture under two clips
  EXPECT_EQ(At(a, 10, 60), Color(220, 20, 20, 255));
  EXPECT_EQ(At(a, 30, 10), Color(20, 30, 40, 255));
  EXPECT_EQ(At(a, 50, 10), Color(220, 20, 20, 255));
  EXPECT_EQ(At(a, 50, 40), Color(20, 30, 40, 255));
}

// A clip that cuts none of a run's draws changes nothing for them: draws of one texture beside a
// clipped one (labels beside a scrolling list) go in the same call under its clip.
TEST_F(RendererBatchTest, DrawsAClipDoesNotCutShareACallWithTheClippedOnes) {
  red_ = Solid(8, 8, Color(220, 20, 20));
  auto draw = [&] {
    renderer_->DrawTexture(*red_, {2, 2, 8, 8});
    renderer_->PushClip({0, 0, 32, 64});
    renderer_->DrawTexture(*red_, {4, 20, 40, 8});  // cut at the clip's edge
    renderer_->PopClip();
    renderer_->DrawTexture(*red_, {4, 40, 8, 8});
  };
  int batched = 0, oneByOne = 0;
  std::vector<uint8_t> a = Frame(true, draw, batched), b = Frame(false, draw, oneByOne);
  EXPECT_EQ(a, b);
  EXPECT_EQ(batched, 1);
  // One outside the clip cannot go under it: a call of its own.
  auto more = [&] {
    draw();
    renderer_->DrawTexture(*red_, {50, 50, 8, 8});
  };
  a = Frame(true, more, batched);
  b = Frame(false, more, oneByOne);
  EXPECT_EQ(a, b);
  EXPECT_EQ(batched, 2);
  EXPECT_EQ(At(a, 40, 24), Color(20, 30, 40, 255));  // cut off by the clip
}

// Tints, flips, turned copies, parts of a texture, fills and triangles, over one another: the
// batched picture is the one drawn one by one, to the byte.
TEST_F(RendererBatchTest, EveryKindOfDrawLooksAsDrawnOneByOne) {
  red_ = Solid(16, 16, Color(200, 60, 30, 200), true);
  blue_ = Solid(32, 32, Color(30, 60, 200, 255), true);
  TexturePtr odd = Solid(13, 7, Color(90, 200, 90, 180), true);
  auto draw = [&] {
    renderer_->DrawTexture(*blue_, {2.5f, 3.25f, 40.5f, 30.75f}, nullptr,
                           Color(255, 200, 100, 220));
    renderer_->FillRect({10.5f, 10.5f, 20.25f, 6.5f}, Color(250, 250, 0, 120));
    RectF part{8, 0, 8, 16};
    renderer_->DrawTexture(*red_, {20, 20, 8, 16}, &part);
    renderer_->DrawTexture(*red_, {30, 5, 16, 16}, nullptr, Color::White(), 0, {-1, -1}, true,
                           false);
    renderer_->DrawTexture(*odd, {4, 40, 26, 14}, nullptr, Color(255, 255, 255, 160), 30);
    RectF oddPart{3, 1, 5, 4};
    renderer_->DrawTexture(*odd, {36, 40, 15, 12}, &oddPart);
    const Vertex tri[3] = {{{5, 60}, Color(255, 0, 255, 150), {0, 0}},
                           {{60, 30}, Color(0, 255, 255, 150), {0, 0}},
                           {{50, 62}, Color(255, 255, 255, 150), {0, 0}}};
    const int idx[3] = {0, 1, 2};
    renderer_->DrawGeometry(nullptr, tri, 3, idx, 3);
    renderer_->DrawTexture(*blue_, {44, 2, 16, 16}, nullptr, Color::White(), 0, {-1, -1}, false,
                           true);
  };
  int batched = 0, oneByOne = 0;
  std::vector<uint8_t> a = Frame(true, draw, batched), b = Frame(false, draw, oneByOne);
  EXPECT_EQ(a, b);
  EXPECT_LE(batched, oneByOne);
}

TEST_F(RendererBatchTest, OnlyTexturesWithEveryPixelOpaqueAreOpaque) {
  struct Case {
    uint8_t alpha;
    bool oneSeeThroughPixel;
    bool opaque;
  };
  for (const Case& c : {Case{255, false, true}, Case{255, true, false}, Case{254, false, false},
                        Case{0, false, false}}) {
    std::vector<uint8_t> px(static_cast<size_t>(5 * 3 * 4), 128);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = c.alpha;
    if (c.oneSeeThroughPixel) px[static_cast<size_t>((2 * 5 + 4) * 4 + 3)] = 250;
    TexturePtr t = renderer_->CreateTexture(5, 3, px.data());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Opaque(), c.opaque) << int(c.alpha) << " " << c.oneSeeThroughPixel;
  }
}

// Opaque textures go without blending when nothing of them is see-through; tinted, faded,
// turned and stretched they must still look as the blended one-by-one drawing does.
TEST_F(RendererBatchTest, OpaqueTexturesLookAsWhenBlended) {
  blue_ = Solid(32, 32, Color(30, 60, 200, 255), true);
  red_ = Solid(16, 16, Color(200, 60, 30, 120), true);
  ASSERT_TRUE(blue_->Opaque());
  ASSERT_FALSE(red_->Opaque());
  auto draw = [&] {
    renderer_->DrawTexture(*red_, {0, 0, 64, 64});
    renderer_->DrawTexture(*blue_, {0, 0, 64, 64});  // the full-screen background
    renderer_->DrawTexture(*red_, {4, 4, 20, 20});
    renderer_->DrawTexture(*blue_, {10.5f, 12.25f, 30.5f, 17.75f}, nullptr,
                           Color(255, 180, 90, 255));
    renderer_->DrawTexture(*blue_, {30, 30, 20, 20}, nullptr, Color(255, 255, 255, 140));
    renderer_->DrawTexture(*blue_, {8, 36, 20, 14}, nullptr, Color::White(), 25);
    renderer_->DrawTexture(*blue_, {40, 6, 16, 16}, nullptr, Color(255, 255, 255, 90), 40);
    const Vertex fade[4] = {{{36, 40}, Color(255, 255, 255, 255), {0, 0}},
                            {{62, 40}, Color(255, 255, 255, 60), {1, 0}},
                            {{62, 62}, Color(255, 255, 255, 255), {1, 1}},
                            {{36, 62}, Color(255, 255, 255, 255), {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    renderer_->DrawGeometry(blue_.get(), fade, 4, idx, 6);
  };
  int batched = 0, oneByOne = 0;
  std::vector<uint8_t> a = Frame(true, draw, batched), b = Frame(false, draw, oneByOne);
  EXPECT_EQ(a, b);
}

TEST_F(RendererBatchTest, ATextureGoingAwaySendsTheDrawsWaitingForIt) {
  Renderer::SetBatching(true);
  renderer_->Clear(Color(0, 0, 0, 255));
  red_ = Solid(8, 8, Color(220, 20, 20));
  renderer_->DrawTexture(*red_, {0, 0, 8, 8});
  red_.reset();
  renderer_->ResetStats();
  renderer_->Flush();
  EXPECT_EQ(renderer_->DrawCalls(), 0);  // sent already, before the texture went
  EXPECT_EQ(At(Picture(), 4, 4), Color(220, 20, 20, 255));
}

TEST_F(RendererBatchTest, ReadingThePicturesSendsWhatWaits) {
  Renderer::SetBatching(true);
  renderer_->Clear(Color(0, 0, 0, 255));
  blue_ = Solid(8, 8, Color(20, 20, 220));
  renderer_->DrawTexture(*blue_, {0, 0, 8, 8});
  EXPECT_EQ(At(Picture(), 4, 4), Color(20, 20, 220, 255));
}

// A draw wholly under a later opaque one is not sent; one partly under, or under something
// see-through, is; an opaque draw under a clip hides only what lies inside the clip.
TEST_F(RendererBatchTest, DrawsALaterOpaqueOneHidesAreNotSent) {
  struct Case {
    const char* what;
    std::function<void(Renderer&, const Texture& under, const Texture& opaque)> over;
    bool underSent;
  };
  const Case cases[] = {
      {"an opaque fill over it",
       [](Renderer& r, const Texture&, const Texture&) {
         r.FillRect({8, 8, 40, 40}, Color(1, 2, 3));
       },
       false},
      {"an opaque texture over it",
       [](Renderer& r, const Texture&, const Texture& o) {
         r.DrawTexture(o, {8, 8, 40, 40});
       },
       false},
      {"an opaque fill over half of it",
       [](Renderer& r, const Texture&, const Texture&) {
         r.FillRect({8, 8, 40, 20}, Color(1, 2, 3));
       },
       true},
      {"a see-through fill over it",
       [](Renderer& r, const Texture&, const Texture&) {
         r.FillRect({8, 8, 40, 40}, Color(1, 2, 3, 200));
       },
       true},
      {"an opaque texture faded over it",
       [](Renderer& r, const Texture&, const Texture& o) {
         r.DrawTexture(o, {8, 8, 40, 40}, nullptr, Color(255, 255, 255, 250));
       },
       true},
      {"an opaque fill on fractions of pixels over it",
       [](Renderer& r, const Texture&, const Texture&) {
         r.FillRect({8.5f, 8, 40, 40}, Color(1, 2, 3));
       },
       true},
      {"an opaque fill clipped off half of it",
       [](Renderer& r, const Texture&, const Texture&) {
         r.PushClip({0, 0, 64, 24});
         r.FillRect({8, 8, 40, 40}, Color(1, 2, 3));
         r.PopClip();
       },
       true},
      {"a picture whose middle is said to be opaque",
       [](Renderer& r, const Texture&, const Texture& o) {
         r.DrawTexture(o, {0, 0, 56, 56});
         r.CoverLast({8, 8, 40, 40});
       },
       false},
  };
  red_ = Solid(16, 16, Color(220, 20, 20, 180));
  blue_ = Solid(16, 16, Color(20, 20, 220));
  ASSERT_TRUE(blue_->Opaque());
  for (const Case& c : cases) {
    auto draw = [&] {
      renderer_->DrawTexture(*red_, {16, 16, 24, 24});
      c.over(*renderer_, *red_, *blue_);
    };
    int batched = 0, oneByOne = 0;
    std::vector<uint8_t> a = Frame(true, draw, batched);
    const int textures = renderer_->DistinctTextures();
    std::vector<uint8_t> b = Frame(false, draw, oneByOne);
    EXPECT_EQ(a, b) << c.what;
    // The opaque draw, and the red texture when it is sent.
    EXPECT_EQ(textures, c.underSent ? 2 : 1) << c.what;
  }
}

// Saying that a draw's middle is opaque speaks of that draw only: when its clip hid it, nothing
// is hidden (not the draw before it).
TEST_F(RendererBatchTest, AnOpaqueMiddleSaidOfADrawNotKeptHidesNothing) {
  red_ = Solid(16, 16, Color(220, 20, 20, 180));
  blue_ = Solid(16, 16, Color(20, 20, 220));
  auto draw = [&] {
    renderer_->DrawTexture(*red_, {16, 16, 24, 24});
    renderer_->DrawTexture(*red_, {50, 50, 10, 10});
    renderer_->PushClip({60, 0, 4, 4});
    renderer_->DrawTexture(*blue_, {0, 20, 56, 40});  // wholly outside its clip
    renderer_->CoverLast({8, 8, 40, 40});
    renderer_->PopClip();
  };
  int batched = 0, oneByOne = 0;
  std::vector<uint8_t> a = Frame(true, draw, batched), b = Frame(false, draw, oneByOne);
  EXPECT_EQ(a, b);
  EXPECT_NE(At(a, 20, 20), Color(20, 30, 40, 255));  // the red square is there
}

// A see-through fill under an opaque one is cut to the parts around it, as drawn whole.
TEST_F(RendererBatchTest, AFillPartlyUnderAnOpaqueDrawIsCutToWhatShows) {
  blue_ = Solid(16, 16, Color(20, 20, 220));
  auto draw = [&] {
    renderer_->FillRect({0, 0, 64, 64}, Color(200, 180, 20, 140));
    renderer_->FillRect({10, 12, 30, 20}, Color(9, 9, 9));
    renderer_->DrawTexture(*blue_, {20, 40, 30, 30});  // runs off the picture's edge
    renderer_->PushClip({0, 0, 64, 50});
    renderer_->DrawTexture(*blue_, {44, 4, 16, 50});  // hides only down to the clip
    renderer_->PopClip();
  };
  int batched = 0, oneByOne = 0;
  std::vector<uint8_t> a = Frame(true, draw, batched), b = Frame(false, draw, oneByOne);
  EXPECT_EQ(a, b);
  EXPECT_EQ(At(a, 2, 2), At(a, 62, 62));  // the fill's colour where nothing covers it
  EXPECT_EQ(At(a, 50, 52), At(a, 2, 2));  // under the clipped texture, below its clip
  EXPECT_EQ(At(a, 20, 20), Color(9, 9, 9, 255));
}

// Parts of textures of any size come out exact, as single copies or as one draw of several.
TEST_F(RendererBatchTest, PartsOfTexturesOfAnySizeAreTheTexelsMeant) {
  TexturePtr odd = Solid(37, 23, Color(90, 200, 90, 255), true);
  TexturePtr wide = Solid(100, 3, Color(200, 90, 90, 200), true);
  auto parts = [&](bool together) {
    const Renderer::Part p[3] = {{{0, 0, 18, 11}, {1, 1, 18, 11}},
                                 {{17, 10, 20, 13}, {30, 2, 20, 13}},
                                 {{3, 5, 31, 17}, {2, 30, 31, 17}}};
    if (together) {
      renderer_->DrawTextureParts(*odd, p, 3, Color(255, 255, 255, 230));
    } else {
      for (const Renderer::Part& part : p)
        renderer_->DrawTexture(*odd, part.dst, &part.src, Color(255, 255, 255, 230));
    }
    for (int i = 0; i < 6; ++i) {
      RectF src{static_cast<float>(i * 17), 0, 13, 3};
      renderer_->DrawTexture(*wide, {static_cast<float>(i * 10), 56, 13, 3}, &src);
    }
  };
  int batched = 0, oneByOne = 0, apart = 0;
  std::vector<uint8_t> a = Frame(
      true, [&] { parts(true); }, batched);
  std::vector<uint8_t> b = Frame(
      false, [&] { parts(false); }, oneByOne);
  std::vector<uint8_t> c = Frame(
      true, [&] { parts(false); }, apart);
  EXPECT_EQ(a, b);
  EXPECT_EQ(c, b);
  EXPECT_EQ(batched, 2);  // the parts, the strip
}

// SDL refuses a whole call over one texture coordinate outside 0..1; a faulty mesh must not
// take the frame's other draws with it.
TEST_F(RendererBatchTest, ACoordinateOutsideTheTextureSpoilsNoOtherDraw) {
  Renderer::SetBatching(true);
  renderer_->Clear(Color(0, 0, 0, 255));
  red_ = Solid(8, 8, Color(220, 20, 20));
  renderer_->DrawTexture(*red_, {0, 0, 8, 8});
  const Vertex far[3] = {{{20, 20}, Color::White(), {0, 0}},
                         {{40, 20}, Color::White(), {1.5f, 0}},
                         {{30, 40}, Color::White(), {0, -2}}};
  const int idx[3] = {0, 1, 2};
  renderer_->DrawGeometry(red_.get(), far, 3, idx, 3);
  const std::vector<uint8_t> px = Picture();
  EXPECT_EQ(At(px, 4, 4), Color(220, 20, 20, 255));
  EXPECT_EQ(At(px, 30, 25), Color(220, 20, 20, 255));
}

// Textures made in the layout of the target (as a software renderer's are) draw the same
// colours and read back the same bytes.
TEST(RendererFormatTest, TexturesInTheTargetsLayoutDrawTheSameColours) {
  std::vector<uint8_t> pictures[2];
  for (int k = 0; k < 2; ++k) {
    SoftwareTarget target(16, 16, k == 0 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_ARGB8888,
                          k == 0 ? 0 : SDL_PIXELFORMAT_ARGB8888);
    Renderer* r = target.Get();
    ASSERT_NE(r, nullptr) << SDL_GetError();
    r->Clear(Color(10, 20, 30, 255));
    std::vector<uint8_t> px(8 * 8 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = 250;
      px[i + 1] = 120;
      px[i + 2] = 7;
      px[i + 3] = 255;
    }
    TexturePtr t = r->CreateTexture(8, 8, px.data());
    r->DrawTexture(*t, {0, 0, 8, 8});
    r->FillRect({8, 8, 8, 8}, Color(1, 200, 99));
    int w = 0, h = 0;
    ASSERT_TRUE(r->ReadPixels(pictures[k], w, h));
  }
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(pictures[1][0], 250);
  EXPECT_EQ(pictures[1][2], 7);
}

}  // namespace
