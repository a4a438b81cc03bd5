// The shared UI building steps: a band along the top, a scrolling column that stacks its rows
// and grows with them, a pill button that takes taps with its caption over it, and a picture
// that lets taps through to what is under it.
#include "engine/ui/UIBuilder.h"

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::UIBuilder;

namespace {

// The canvas is 1080 x 1920 design units on the test's 540 x 960 screen.
Vec2 ToScreen(Vec2 design) {
  return {design.x / 2, design.y / 2};
}

TEST(UIBuilderTest, AlongTopHangsANodeFromItsParentsTopEdge) {
  uitest::Scene s;
  Node* card = uitest::Box(s.canvas, "Card", {0.5f, 0.5f}, {0, 0}, {800, 1000});
  Node* band = Ui(card, "Band");
  AlongTop(band, {-60, 140}, -28);
  s.Layout();
  RectF r = Rt(band)->ScreenRect();
  RectF c = Rt(card)->ScreenRect();
  EXPECT_FLOAT_EQ(r.w, (800 - 60) / 2.0f);
  EXPECT_FLOAT_EQ(r.h, 140 / 2.0f);
  EXPECT_FLOAT_EQ(r.x, c.x + 30 / 2.0f);
  EXPECT_FLOAT_EQ(r.y, c.y + 28 / 2.0f);  // screen y grows downwards
}

TEST(UIBuilderTest, VerticalScrollStacksRowsFullWidthAndGrowsWithThem) {
  uitest::Scene s;
  Node* scroll = uitest::Box(s.canvas, "Scroll", {0.5f, 0.5f}, {0, 0}, {600, 400});
  ScrollView* sv = VerticalScroll(scroll, 10, {6, 4, 20, 30});
  ASSERT_NE(sv->content, nullptr);
  Node* content = &sv->content->GetNode();
  EXPECT_EQ(content->Name(), "Content");
  EXPECT_FALSE(sv->horizontal);
  Node* rows[3];
  for (int i = 0; i < 3; ++i) {
    rows[i] = Ui(content, "Row" + std::to_string(i));
    rows[i]->AddComponent<LayoutElement>()->preferredHeight = 100;
  }
  s.Layout();
  s.Layout();
  EXPECT_FLOAT_EQ(sv->content->Size().y, 20 + 3 * 100 + 2 * 10 + 30);
  EXPECT_FLOAT_EQ(sv->content->Size().x, 600);
  RectF view = Rt(scroll)->ScreenRect();
  for (int i = 0; i < 3; ++i) {
    RectF r = Rt(rows[i])->ScreenRect();
    EXPECT_FLOAT_EQ(r.w, (600 - 6 - 4) / 2.0f) << i;
    EXPECT_FLOAT_EQ(r.x, view.x + 6 / 2.0f) << i;
    EXPECT_FLOAT_EQ(r.y, view.y + (20 + i * 110) / 2.0f) << i;
  }
}

TEST(UIBuilderTest, APillTakesTapsThroughItsCaptionAndAPictureLetsThemThrough) {
  uitest::Scene s;
  Button* pill =
      PillButton(s.canvas, "Play", Color::Hex(0x3ccf7a), Color::Hex(0x6fe39d), {300, 100});
  Text* caption = PillCaption(&pill->GetNode(), "Play", 44);
  Icon(&pill->GetNode(), "Star", "emoji:⭐", {0.5f, 0.5f}, {0, 0}, {80, 80});
  int clicks = 0;
  pill->onClick.Add([&clicks] { ++clicks; });
  s.Layout();
  EXPECT_EQ(caption->GetNode().Name(), "Label");
  EXPECT_EQ(caption->GetText(), "Play");
  EXPECT_TRUE(caption->bold);
  EXPECT_FLOAT_EQ(Rt(&pill->GetNode())->Size().x, 300);
  EXPECT_FLOAT_EQ(pill->GetNode().GetComponent<Image>()->cornerRadius, 50);
  // The centre of the canvas is under the caption and the picture.
  uitest::Tap(ToScreen({540, 960}));
  EXPECT_EQ(clicks, 1);
  // Off the pill, nothing.
  uitest::Tap(ToScreen({540, 960 + 120}));
  EXPECT_EQ(clicks, 1);
}

TEST(UIBuilderTest, FitOneLineShrinksFromTheLabelsOwnSize) {
  uitest::Scene s;
  Text* t = Label(s.canvas, "Line", "A rather long line of text", 40, Color::White());
  FitOneLine(t, 18);
  EXPECT_FALSE(t->wrap);
  EXPECT_TRUE(t->bestFit);
  EXPECT_FLOAT_EQ(t->maxSize, 40);
  EXPECT_FLOAT_EQ(t->minSize, 18);
  EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
}

}  // namespace
