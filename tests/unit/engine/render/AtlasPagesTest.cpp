/*
 * Checks how the renderer's atlas hands out places for pictures: packing without overlap, starting
 * again when its pages are full, the short-lived nursery area, and clearing. Each test gets its
 * own small software target and reaches the atlas through that target's renderer, so page and
 * generation counts start fresh. Places are plain records that can go stale, which is why the
 * tests ask Holds or HoldsYoung before and after the atlas changes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/AtlasPages.h"
#include "tests/unit/engine/render/SoftwareTarget.h"

using namespace engine;

namespace {

class AtlasPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = std::make_unique<SoftwareTarget>(16, 16);
    renderer_ = target_->Get();
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  // renderer_ is a plain pointer obtained from target_, so it must not be used after this.
  void TearDown() override { target_.reset(); }
  AtlasPages& Atlas() { return renderer_->Atlas(); }

  std::unique_ptr<SoftwareTarget> target_;
  Renderer* renderer_ = nullptr;
};

// Places on different pages never clash. On one page, touching edges count as apart: x 0 with
// width 5 beside x 5 gives 5 < 6, but beside x 4 gives 5 < 5 and fails.
bool Apart(const AtlasPages::Place& a, const AtlasPages::Place& b) {
  return a.page != b.page || a.x + a.w < b.x + 1 || b.x + b.w < a.x + 1 || a.y + a.h < b.y + 1 ||
         b.y + b.h < a.y + 1;
}

TEST_F(AtlasPagesTest, PicturesOfManySizesArePackedApartInsideTheirArea) {
  std::vector<AtlasPages::Place> places;
  // Glyph-like and panel-like sizes, mixed.
  for (int i = 0; i < 400; ++i) {
    // Widths run from 5 to 124 and heights from 8 to 77; i = 1 gives 42 by 61.
    const int w = 5 + (i * 37) % 120, h = 8 + (i * 53) % 70;
    AtlasPages::Place p = Atlas().Add(w, h);
    ASSERT_TRUE(p) << i;
    EXPECT_EQ(p.w, w);
    EXPECT_EQ(p.h, h);
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x + w, AtlasPages::kPageSize);
    EXPECT_GE(p.y, 0);
    // Only the first page gives up its bottom rows to the nursery, so ordinary places there must
    // end above them.
    const bool first = places.empty() || p.page == places.front().page;
    EXPECT_LE(p.y + h, AtlasPages::kPageSize - (first ? AtlasPages::kNurseryRows : 0));
    places.push_back(p);
  }
  for (size_t i = 0; i < places.size(); ++i)
    for (size_t j = 0; j < i; ++j) ASSERT_TRUE(Apart(places[i], places[j])) << i << ", " << j;
  // About 1.2 million pixels: well packed, they take two pages.
  EXPECT_LE(Atlas().Pages(), 2u);
  EXPECT_EQ(Atlas().Generation(), 1u);
}

TEST_F(AtlasPagesTest, FullPagesStartAgainWithinTheBoundAndOldPlacesAreNoLongerHeld) {
  const int q = AtlasPages::kPageSize / 2 - 12;  // four to a page
  AtlasPages::Place first = Atlas().Add(q, q);
  ASSERT_TRUE(first);
  EXPECT_TRUE(Atlas().Holds(first));
  // With the first one this adds one more than four per page can hold, forcing a restart, which
  // raises the generation to 2.
  for (int i = 0; i < 4 * static_cast<int>(AtlasPages::kMaxPages); ++i) {
    ASSERT_TRUE(Atlas().Add(q, q));
    EXPECT_LE(Atlas().Pages(), AtlasPages::kMaxPages);
  }
  EXPECT_EQ(Atlas().Generation(), 2u);
  EXPECT_FALSE(Atlas().Holds(first));
  EXPECT_NE(first.page, nullptr);  // still alive for whoever holds it
  EXPECT_FALSE(Atlas().Add(AtlasPages::kMaxWidth + 1, 10));
  EXPECT_FALSE(Atlas().Add(10, AtlasPages::kMaxHeight + 1));
}

TEST_F(AtlasPagesTest, TheNurseryIsInTheFirstPageAndEmptyingItSendsTheDrawsReadingIt) {
  AtlasPages::Place young = Atlas().AddYoung(40, 40);
  ASSERT_TRUE(young);
  EXPECT_GE(young.y, AtlasPages::kPageSize - AtlasPages::kNurseryRows);
  std::vector<uint8_t> green(40 * 40 * 4);
  for (size_t i = 0; i < green.size(); i += 4) {
    green[i] = 0;
    green[i + 1] = 255;
    green[i + 2] = 0;
    green[i + 3] = 255;
  }
  ASSERT_TRUE(Atlas().Upload(young, green.data(), 40 * 4));
  EXPECT_TRUE(Atlas().HoldsYoung(young));
  renderer_->Clear(Color(0, 0, 0, 255));
  RectF src{static_cast<float>(young.x), static_cast<float>(young.y), 40, 40};
  // This draw may still be waiting in a batch, so EmptyNursery has to send it before the texels
  // can be reused.
  renderer_->DrawTexture(*young.page, {0, 0, 16, 16}, &src);
  Atlas().EmptyNursery();
  EXPECT_FALSE(Atlas().HoldsYoung(young));
  EXPECT_EQ(Atlas().NurseryRowsUsed(), 0);
  // Overwriting the place now does not change what was drawn from it.
  std::vector<uint8_t> red(green);
  for (size_t i = 0; i < red.size(); i += 4) std::swap(red[i], red[i + 1]);
  AtlasPages::Place again = Atlas().AddYoung(40, 40);
  ASSERT_TRUE(again);
  // The emptied nursery packs from its start again, so the red upload really lands on the texels
  // that were drawn.
  EXPECT_EQ(again.x, young.x);
  EXPECT_EQ(again.y, young.y);
  ASSERT_TRUE(Atlas().Upload(again, red.data(), 40 * 4));
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer_->ReadPixels(px, w, h));
  // The middle pixel starts at byte 544: green at 545 must be full and red at 544 zero, or the
  // draw read the later upload.
  EXPECT_EQ(px[static_cast<size_t>((8 * 16 + 8) * 4 + 1)], 255);
  EXPECT_EQ(px[static_cast<size_t>((8 * 16 + 8) * 4)], 0);
}

TEST_F(AtlasPagesTest, ClearedItHoldsNoPage) {
  AtlasPages::Place p = Atlas().Add(10, 10);
  ASSERT_TRUE(p);
  Atlas().Clear();
  EXPECT_EQ(Atlas().Pages(), 0u);
  EXPECT_FALSE(Atlas().Holds(p));
}

}  // namespace
