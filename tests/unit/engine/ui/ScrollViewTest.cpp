/*
 * Drives a ScrollView over a list taller than its view and checks where the content comes to rest.
 * ListScene builds the nodes and lays them out, the tests set a position or a velocity, and Run
 * alternates Step with a layout pass. The scroll is read from the content's anchoredPosition.y,
 * where 0 shows the top and 600 the bottom.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestKit.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// A 400-unit viewport over 1000 units of content, pinned at the top.
struct ListScene : uitest::Scene {
  ScrollView* sv;
  RectTransform* content;
  explicit ListScene(ScrollView::MovementType type) {
    Node* view = uitest::Box(canvas, "View", {0.5f, 0.5f}, {0, 0}, {600, 400});
    view->AddComponent<Image>();
    sv = view->AddComponent<ScrollView>();
    sv->movementType = type;
    Node* c = uitest::Box(view, "Content", {0.5f, 1}, {0, 0}, {600, 1000});
    content = c->GetComponent<RectTransform>();
    // With anchor and pivot both on the top edge, anchoredPosition.y is the scroll distance
    // itself, with no half heights mixed in.
    content->pivot = {0.5f, 1};
    sv->content = content;
    Layout();
  }
  void Run(float seconds, float dt = 1.0f / 60) {
    for (float t = 0; t < seconds; t += dt) {
      sv->Step(dt);
      Layout();
    }
  }
};

constexpr float kMaxScroll = 600;  // content 1000 - view 400

TEST(ScrollViewTest, ClampedStopsAtBothEnds) {
  ListScene s(ScrollView::MovementType::Clamped);
  s.sv->ScrollToPosition({0, 5000});
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.y, kMaxScroll);
  s.sv->ScrollToPosition({0, -300});
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.y, 0);
  // A fling into the end stops there, not past it.
  s.sv->velocity = {0, -3000};
  s.Run(0.5f);
  EXPECT_NEAR(s.content->anchoredPosition.y, 0, 1e-3);
  EXPECT_FLOAT_EQ(s.sv->velocity.y, 0);
}

TEST(ScrollViewTest, ElasticSpringsBackToTheEnd) {
  ListScene s(ScrollView::MovementType::Elastic);
  s.content->anchoredPosition = {0, kMaxScroll + 150};  // dragged past the bottom end
  s.Layout();
  // The offset is the correction still needed, so it is negative past the bottom: 600 - 750 =
  // -150.
  EXPECT_FLOAT_EQ(s.sv->OverscrollOffset().y, -150);
  s.Run(1.0f);
  EXPECT_NEAR(s.content->anchoredPosition.y, kMaxScroll, 0.01f);
  EXPECT_FLOAT_EQ(s.sv->velocity.y, 0);
  s.content->anchoredPosition = {0, -80};
  s.Layout();
  s.Run(1.0f);
  EXPECT_NEAR(s.content->anchoredPosition.y, 0, 0.01f);
}

TEST(ScrollViewTest, InertiaGlidesTheDistanceOfItsDeceleration) {
  ListScene s(ScrollView::MovementType::Unrestricted);
  const float v0 = 500, rate = 0.135f;
  s.sv->decelerationRate = rate;
  s.sv->velocity = {0, v0};
  // The logarithm of 0.135 is about -2, so the glide is about 250 units. The speed drops below 1
  // after roughly ln(500) / 2 = 3.1 seconds, and 6 leave ample time to stop.
  s.Run(6.0f);
  // Velocity decays as rate^t, so the glide is v0 / -ln(rate) (it stops below 1 unit/s).
  float expected = v0 / -std::log(rate);
  EXPECT_NEAR(s.content->anchoredPosition.y, expected, expected * 0.03f);
  EXPECT_FLOAT_EQ(s.sv->velocity.y, 0);
}

TEST(ScrollViewTest, FlingPastTheEndComesToRestInside) {
  ListScene s(ScrollView::MovementType::Elastic);
  s.sv->velocity = {0, 4000};
  s.Run(3.0f);
  EXPECT_NEAR(s.content->anchoredPosition.y, kMaxScroll, 0.01f);
  EXPECT_FLOAT_EQ(s.sv->velocity.y, 0);
}

TEST(ScrollViewTest, RubberBandResistsMoreTheFurtherItStretches) {
  float a = ScrollView::RubberDelta(100, 400), b = ScrollView::RubberDelta(200, 400);
  EXPECT_GT(a, 0);
  EXPECT_LT(a, 100);
  // The second 100 units of drag must add less than the first.
  EXPECT_LT(b - a, a);
  // However long the drag, the stretch stays below the view size.
  EXPECT_LT(ScrollView::RubberDelta(1e6f, 400), 400);
  EXPECT_FLOAT_EQ(ScrollView::RubberDelta(-100, 400), -a);
}

TEST(ScrollViewTest, ScrollToCentresAnElementWhereTheEndsAllow) {
  ListScene s(ScrollView::MovementType::Elastic);
  Node* mid = uitest::Box(&s.content->GetNode(), "Mid", {0.5f, 1}, {0, -500}, {100, 100});
  Node* last = uitest::Box(&s.content->GetNode(), "Last", {0.5f, 1}, {0, -950}, {100, 100});
  s.Layout();
  s.sv->ScrollTo(*mid->GetComponent<RectTransform>());
  s.Layout();
  // The element's centre is 550 below the content top (pivot at its top edge); centred it
  // sits 200 below the view top.
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.y, 350);
  // Centring this one would take 1000 - 200 = 800, beyond the end, so the scroll settles at 600.
  // It gets there over several frames, hence the Run before the check.
  s.sv->ScrollTo(*last->GetComponent<RectTransform>(), true);
  s.Run(2.0f);
  EXPECT_NEAR(s.content->anchoredPosition.y, kMaxScroll, 0.5f);
  EXPECT_NEAR(s.sv->NormalizedPosition().y, 0, 1e-3);
  // Normalised y runs against the scroll distance: 1 is the top and 0 the bottom.
  s.sv->SetNormalizedPosition({0, 1});
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.y, 0);
}

}  // namespace
