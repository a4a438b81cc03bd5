#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickShield.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using uitest::Box;

namespace {

// The screen point of a canvas point (540 x 960 screen, 1080 x 1920 canvas).
Vec2 Screen(Vec2 canvasFromCentre) {
  return {270 + canvasFromCentre.x / 2, 480 - canvasFromCentre.y / 2};
}

Image* Picture(Node* n) {
  return n->AddComponent<Image>();
}

TEST(HitTestTest, LaterSiblingsAndChildrenAreOnTop) {
  uitest::Scene s;
  Node* back = Box(s.canvas, "Back", {0.5f, 0.5f}, {0, 0}, {400, 400});
  Picture(back);
  Node* child = Box(back, "Child", {0.5f, 0.5f}, {0, 0}, {100, 100});
  Picture(child);
  Node* front = Box(s.canvas, "Front", {0.5f, 0.5f}, {150, 0}, {200, 200});
  Picture(front);
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), child);
  EXPECT_EQ(&UISystem::Raycast(Screen({150, 0}))->GetNode(), front);
  EXPECT_EQ(&UISystem::Raycast(Screen({-150, 150}))->GetNode(), back);
  EXPECT_EQ(UISystem::Raycast(Screen({400, 400})), nullptr);
  auto all = UISystem::RaycastAll(Screen({0, 0}));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(&all[1]->GetNode(), back);
}

TEST(HitTestTest, NestedCanvasGroupsDecideWhatBlocks) {
  uitest::Scene s;
  Node* behind = Box(s.canvas, "Behind", {0.5f, 0.5f}, {0, 0}, {600, 600});
  Picture(behind);
  Node* window = Box(s.canvas, "Window", {0.5f, 0.5f}, {0, 0}, {600, 600});
  Picture(window);
  auto* outer = window->AddComponent<CanvasGroup>();
  Node* panel = Box(window, "Panel", {0.5f, 0.5f}, {0, 0}, {300, 300});
  Picture(panel);
  auto* inner = panel->AddComponent<CanvasGroup>();

  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), panel);

  // The outer group lets touches through: the whole window, panel included, is transparent.
  outer->blocksRaycasts = false;
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), behind);
  EXPECT_EQ(&UISystem::Raycast(Screen({200, 200}))->GetNode(), behind);

  // An inner group that ignores its parents blocks again.
  inner->ignoreParentGroups = true;
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), panel);
  EXPECT_EQ(&UISystem::Raycast(Screen({200, 200}))->GetNode(), behind);

  // A raycast target switched off is not hit either.
  panel->GetComponent<Image>()->raycastTarget = false;
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), behind);
}

TEST(HitTestTest, OverrideSortingCanvasIsHitBeforeLaterSiblings) {
  uitest::Scene s;
  Node* badgeHost = Box(s.canvas, "Host", {0.5f, 0.5f}, {0, 0}, {200, 200});
  Picture(badgeHost);
  Node* badge = Box(badgeHost, "Badge", {0.5f, 0.5f}, {0, 0}, {100, 100});
  Picture(badge);
  auto* bc = badge->AddComponent<Canvas>();
  Node* cover = Box(s.canvas, "Cover", {0.5f, 0.5f}, {0, 0}, {400, 400});
  Picture(cover);
  s.Layout();
  // Without override the badge draws in hierarchy order, under the later cover.
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), cover);
  bc->overrideSorting = true;
  bc->sortingOrder = 5;
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), badge);
  bc->sortingOrder = -5;
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), cover);
}

TEST(HitTestTest, RotatedAndScaledRectsAreHitWhereTheyAreDrawn) {
  uitest::Scene s;
  Node* bar = Box(s.canvas, "Bar", {0.5f, 0.5f}, {0, 0}, {400, 40});
  Picture(bar);
  bar->SetLocalRotation(90);
  s.Layout();
  EXPECT_NE(UISystem::Raycast(Screen({0, 150})), nullptr);
  EXPECT_EQ(UISystem::Raycast(Screen({150, 0})), nullptr);
  bar->SetLocalRotation(0);
  bar->SetLocalScale(0.5f);
  s.Layout();
  EXPECT_NE(UISystem::Raycast(Screen({90, 0})), nullptr);
  EXPECT_EQ(UISystem::Raycast(Screen({110, 0})), nullptr);
}

// The layout pass remembers each node's components by type; what changes between two passes
// must show in the second.
TEST(HitTestTest, ComponentsChangedBetweenLayoutsAreSeenByTheNextOne) {
  uitest::Scene s;
  Node* behind = Box(s.canvas, "Behind", {0.5f, 0.5f}, {0, 0}, {600, 600});
  Picture(behind);
  Node* window = Box(s.canvas, "Window", {0.5f, 0.5f}, {0, 0}, {400, 400});
  Node* panel = Box(window, "Panel", {0.5f, 0.5f}, {0, 0}, {200, 200});
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), behind);

  Image* picture = Picture(window);
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), window);

  // A second graphic on the node comes over the first.
  Image* over = Picture(window);
  s.Layout();
  EXPECT_EQ(UISystem::Raycast(Screen({0, 0})), over);
  over->Destroy();
  s.Layout();
  EXPECT_EQ(UISystem::Raycast(Screen({0, 0})), picture);

  auto* group = window->AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), behind);
  group->Destroy();
  s.scenes.EndOfFrame();
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({0, 0}))->GetNode(), window);

  // A mask added later clips what lies outside it; the panel moved under another parent leaves
  // the window's subtree and is hit where its new parent puts it.
  Picture(panel)->raycastTarget = true;
  panel->GetComponent<RectTransform>()->anchoredPosition = {150, 0};
  window->AddComponent<RectMask>();
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({150, 0}))->GetNode(), panel);
  EXPECT_EQ(&UISystem::Raycast(Screen({240, 0}))->GetNode(), behind);
  window->GetComponent<RectTransform>()->sizeDelta = {200, 200};
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({150, 0}))->GetNode(), behind);
  panel->SetParent(s.canvas);
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({150, 0}))->GetNode(), panel);
  panel->SetActive(false);
  s.Layout();
  EXPECT_EQ(&UISystem::Raycast(Screen({150, 0}))->GetNode(), behind);
}

struct ButtonScene : uitest::Scene {
  Button* button;
  int clicks = 0;
  ButtonScene() {
    Node* n = Box(canvas, "Button", {0.5f, 0.5f}, {0, 0}, {300, 120});
    Picture(n);
    button = n->AddComponent<Button>();
    button->onClick.Add([this] { ++clicks; });
    Layout();
  }
};

TEST(ButtonTest, ClicksOnReleaseInsideAndClaimsTheTouch) {
  ButtonScene s;
  uitest::Touch(Input::PointerAction::Down, Screen({0, 0}));
  EXPECT_TRUE(Input::IsClaimed(0));
  EXPECT_EQ(s.clicks, 0);
  EXPECT_TRUE(s.button->IsPressed());
  uitest::Touch(Input::PointerAction::Up, Screen({10, 10}));
  EXPECT_EQ(s.clicks, 1);
  EXPECT_FALSE(s.button->IsPressed());
}

TEST(ButtonTest, ReleasingOutsideDoesNotClick) {
  ButtonScene s;
  uitest::Touch(Input::PointerAction::Down, Screen({0, 0}));
  uitest::Touch(Input::PointerAction::Move, Screen({400, 0}));
  EXPECT_FALSE(s.button->IsPressed());
  uitest::Touch(Input::PointerAction::Up, Screen({400, 0}));
  EXPECT_EQ(s.clicks, 0);
}

TEST(ButtonTest, NotInteractableBlocksButDoesNotClick) {
  ButtonScene s;
  s.button->GetNode().AddComponent<CanvasGroup>()->interactable = false;
  s.Layout();
  uitest::Tap(Screen({0, 0}));
  EXPECT_EQ(s.clicks, 0);
  s.button->GetNode().GetComponent<CanvasGroup>()->interactable = true;
  s.button->interactable = false;
  uitest::Touch(Input::PointerAction::Down, Screen({0, 0}));
  EXPECT_TRUE(Input::IsClaimed(0));  // the board still does not get it
  uitest::Touch(Input::PointerAction::Up, Screen({0, 0}));
  EXPECT_EQ(s.clicks, 0);
}

TEST(ButtonTest, TouchesOutsideTheUiAreLeftForTheBoard) {
  ButtonScene s;
  uitest::Touch(Input::PointerAction::Down, Screen({0, 600}));
  EXPECT_FALSE(Input::IsClaimed(0));
  uitest::Touch(Input::PointerAction::Up, Screen({0, 600}));
  EXPECT_EQ(s.clicks, 0);
}

TEST(ClickShieldTest, SwallowsTapsMeantForWhatIsBehind) {
  ButtonScene s;
  Node* shieldNode = s.canvas->CreateChild("Shield");
  auto* shield = shieldNode->AddComponent<ClickShield>();
  int taps = 0;
  shield->onTap.Add([&] { ++taps; });
  s.Layout();
  uitest::Tap(Screen({0, 0}));
  EXPECT_EQ(s.clicks, 0);
  EXPECT_EQ(taps, 1);
  uitest::Touch(Input::PointerAction::Down, Screen({0, 700}));
  EXPECT_TRUE(Input::IsClaimed(0));
  uitest::Touch(Input::PointerAction::Up, Screen({0, 700}));
  shieldNode->SetActive(false);
  s.Layout();
  uitest::Tap(Screen({0, 0}));
  EXPECT_EQ(s.clicks, 1);
}

TEST(ToggleTest, ClickFlipsAndReportsTheValue) {
  uitest::Scene s;
  Node* n = Box(s.canvas, "Toggle", {0.5f, 0.5f}, {0, 0}, {150, 80});
  Picture(n);
  auto* t = n->AddComponent<Toggle>();
  std::vector<bool> seen;
  t->onValueChanged.Add([&](bool v) { seen.push_back(v); });
  s.Layout();
  uitest::Tap(Screen({0, 0}));
  uitest::Tap(Screen({0, 0}));
  t->SetIsOn(true, false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(t->IsOn());
}

TEST(ScrollRoutingTest, DraggingAListCancelsTheButtonUnderTheFinger) {
  uitest::Scene s;
  Node* view = Box(s.canvas, "View", {0.5f, 0.5f}, {0, 0}, {600, 400});
  Picture(view);
  auto* sv = view->AddComponent<ScrollView>();
  Node* content = Box(view, "Content", {0.5f, 1}, {0, 0}, {600, 1200});
  content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  sv->content = content->GetComponent<RectTransform>();
  Node* item = Box(content, "Item", {0.5f, 1}, {0, -100}, {500, 150});
  Picture(item);
  auto* b = item->AddComponent<Button>();
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  s.Layout();
  Vec2 start = Screen({0, 100});
  uitest::Touch(Input::PointerAction::Down, start);
  uitest::Touch(Input::PointerAction::Move, start + Vec2{0, -40});
  EXPECT_TRUE(sv->IsDragging());
  EXPECT_FALSE(b->IsPressed());
  // Finger moved 40 px up the screen: the content followed by 80 canvas units.
  EXPECT_FLOAT_EQ(sv->content->anchoredPosition.y, 80);
  uitest::Touch(Input::PointerAction::Up, start + Vec2{0, -40});
  EXPECT_FALSE(sv->IsDragging());
  EXPECT_EQ(clicks, 0);
  s.Layout();
  uitest::Tap(Screen({0, 100}));
  EXPECT_EQ(clicks, 1);
}

}  // namespace

#include "engine/automation/PointResolver.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Screen.h"

namespace {

// The whole road in a running engine: the automation resolver finds the button's centre on
// screen, and a scripted tap there goes through the engine's input hook to the click.
TEST(EngineUiTest, ScriptedTapOnAButtonFoundByItsPathClicksIt) {
  engine::Engine e(engine::EngineOptions{.offscreen = true});
  std::string err;
  ASSERT_TRUE(e.Start(err)) << err;
  Node* canvas = e.Scenes().CreateNode("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  Node* n = Box(canvas, "Play", {1, 0}, {-200, 150}, {300, 120});
  n->AddComponent<Image>();
  auto* b = n->AddComponent<Button>();
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  e.Frame();
  Node* found = e.Scenes().Find("Canvas/Play");
  ASSERT_EQ(found, n);
  auto p = PointResolvers::Resolve(*found);
  ASSERT_TRUE(p.has_value());
  // Its bottom right corner sits 200 canvas units left of the screen's right edge and 150 up;
  // its centre is half its size further in, and canvas units are half pixels here.
  EXPECT_NEAR(p->x, (1080 - 200 - 150) / 2.0f, 0.01f);
  EXPECT_NEAR(p->y, 960 - (150 + 60) / 2.0f, 0.01f);
  Input::QueuePointer(0, Input::PointerAction::Down, *p);
  Input::QueuePointer(0, Input::PointerAction::Up, *p);
  for (int i = 0; i < 3; ++i) e.Frame();
  EXPECT_EQ(clicks, 1);
  // A tap away from the UI is not claimed: it is the board's.
  Input::QueuePointer(0, Input::PointerAction::Down, {100, 100});
  e.Frame();
  EXPECT_FALSE(Input::IsClaimed(0));
  Input::QueuePointer(0, Input::PointerAction::Up, {100, 100});
  e.Frame();
}

// A row scrolled out of its list's view is tapped the way a player would: the list is scrolled
// until the row shows, and the tap lands on that row, not on what the clip hides it behind. A
// node the list cannot bring into view (beside it, where the list does not scroll) is not on
// screen.
TEST(EngineUiTest, ARowOutOfItsListsViewIsScrolledIntoViewBeforeItIsTapped) {
  engine::Engine e(engine::EngineOptions{.offscreen = true});
  std::string err;
  ASSERT_TRUE(e.Start(err)) << err;
  Node* canvas = e.Scenes().CreateNode("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  Node* view = Box(canvas, "List", {0.5f, 0.5f}, {0, 0}, {600, 400});
  view->AddComponent<Image>();
  view->AddComponent<RectMask>();
  auto* sv = view->AddComponent<ScrollView>();
  sv->movementType = ScrollView::MovementType::Clamped;
  Node* content = Box(view, "Content", {0.5f, 1}, {0, 0}, {600, 2000});
  content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  sv->content = content->GetComponent<RectTransform>();
  std::vector<int> clicks(10, 0);
  for (int i = 0; i < 10; ++i) {
    Node* row =
        Box(content, "Row" + std::to_string(i), {0.5f, 1}, {0, -100.0f - 200.0f * i}, {600, 180});
    row->AddComponent<Image>();
    row->AddComponent<Button>()->onClick.Add([&clicks, i] { ++clicks[i]; });
  }
  Node* beside = Box(content, "Beside", {0.5f, 1}, {900, -100}, {200, 180});
  beside->AddComponent<Image>();
  e.Frame();

  RectTransform* viewRect = view->GetComponent<RectTransform>();
  Node* row8 = e.Scenes().Find("Canvas/List/Content/Row8");
  ASSERT_NE(row8, nullptr);
  UISystem::Layout({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
  ASSERT_FALSE(viewRect->ContainsScreenPoint(row8->GetComponent<RectTransform>()->ScreenCenter()));
  auto p = PointResolvers::Resolve(*row8);
  ASSERT_TRUE(p.has_value());
  EXPECT_TRUE(viewRect->ContainsScreenPoint(*p));
  Input::QueuePointer(0, Input::PointerAction::Down, *p);
  Input::QueuePointer(0, Input::PointerAction::Up, *p);
  for (int i = 0; i < 3; ++i) e.Frame();
  std::vector<int> expected(10, 0);
  expected[8] = 1;
  EXPECT_EQ(clicks, expected);

  EXPECT_FALSE(PointResolvers::Resolve(*beside).has_value());
}

}  // namespace
