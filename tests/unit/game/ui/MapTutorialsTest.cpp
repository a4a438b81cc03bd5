// The map tutorials: the highlight of a button (what it changes and that it puts back only
// that), the dim overlay that lets only raised buttons take taps, and the three tutorials'
// steps as tables, then each played on a built interface. Runs on the small state content:
// the map opens with creature 5, event 1 with 8 discovered creatures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "game/board/BoardContext.h"
#include "game/core/Core.h"
#include "game/core/PrefKeys.h"
#include "game/state/PlayerData.h"
#include "game/ui/AttentionMarker.h"
#include "game/ui/GameEventPlanetButton.h"
#include "game/ui/GameEventTutorial.h"
#include "game/ui/MissionListItem.h"
#include "game/ui/MissionTutorial.h"
#include "game/ui/PlanetBtn.h"
#include "game/ui/PlanetsTutorial.h"
#include "game/ui/TutorialHighlight.h"
#include "game/ui/TutorialOverlay.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIMissionEmpty.h"
#include "game/ui/UIMissionsList.h"
#include "tests/unit/game/ui/UITestSupport.h"

using engine::Canvas;
using engine::Node;
using namespace uitest;

namespace {

// --- The highlight of one button ------------------------------------------------------------

enum class CanvasBefore { None, Plain, Sorted };

// One row of the highlight test: how the button looks before, what its window does while the
// highlight is on, and what must be left afterwards. The two "after" values for sorting are
// compared just when a canvas remains, so a row with canvasAfter false carries false and 0 there
// as fillers.
struct HighlightCase {
  const char* name;
  // None gives the button no Canvas at all, Plain gives one with overrideSorting off and order 0,
  // Sorted gives one with overrideSorting on and order 7.
  CanvasBefore canvas;
  bool markerShownBefore;
  // What the window does while the highlight is on.
  bool windowSortsMeanwhile;
  // Stands for the window hiding the marker itself; the expected result is then hidden, not a
  // return to some remembered state.
  bool windowHidesMarkerMeanwhile;
  // After the highlight is removed.
  bool canvasAfter;
  bool overrideAfter;
  int orderAfter;
  bool markerAfter;
};

// googletest finds this by argument lookup and uses it to print the parameter, so a failure shows
// the row's name and not the raw bytes of the struct.
void PrintTo(const HighlightCase& c, std::ostream* os) {
  *os << c.name;
}

class HighlightTest : public ::testing::TestWithParam<HighlightCase> {};

// Runs once per row through a whole Add and Remove. The highlight may undo a value that still is
// what it set, but a value the window changed in between belongs to the window. With the canvas
// resorted to 42 meanwhile, both the 42 and overrideSorting must survive Remove.
TEST_P(HighlightTest, PutsBackOnlyWhatItChanged) {
  const HighlightCase& c = GetParam();
  Node root("Root");
  Node* button = root.CreateChild("Button");
  Node* marker = button->CreateChild("Marker");
  marker->SetActive(c.markerShownBefore);
  Canvas* own = nullptr;
  if (c.canvas != CanvasBefore::None) {
    own = button->AddComponent<Canvas>();
    own->overrideSorting = c.canvas == CanvasBefore::Sorted;
    own->sortingOrder = c.canvas == CanvasBefore::Sorted ? 7 : 0;
  }

  // The third argument asks for the button to be raised above the overlay;
  // TwoTutorialsOnOneButtonShareWhatTheyAdded passes false to get the marker without the raise.
  TutorialHighlight h;
  h.SetTarget(button, marker, true);
  h.Add();
  Canvas* lit = button->GetComponent<Canvas>();
  ASSERT_NE(lit, nullptr) << c.name;
  // A second canvas would leave the button's own one unused, so a button that had one must be lit
  // through the very same component.
  if (own) {
    EXPECT_EQ(lit, own) << c.name << ": the button's own canvas is used";
  }
  EXPECT_TRUE(lit->overrideSorting) << c.name;
  EXPECT_EQ(lit->sortingOrder, TutorialHighlight::kAboveOverlay) << c.name;
  EXPECT_TRUE(marker->ActiveSelf()) << c.name;

  // Changes the order but leaves overrideSorting as the highlight set it. The changed order alone
  // has to tell Remove that the window has taken over the sorting.
  if (c.windowSortsMeanwhile) lit->sortingOrder = 42;
  if (c.windowHidesMarkerMeanwhile) marker->SetActive(false);
  h.Remove();

  Canvas* after = button->GetComponent<Canvas>();
  EXPECT_EQ(after != nullptr, c.canvasAfter) << c.name;
  if (after) {
    EXPECT_EQ(after->overrideSorting, c.overrideAfter) << c.name;
    EXPECT_EQ(after->sortingOrder, c.orderAfter) << c.name;
  }
  EXPECT_EQ(marker->ActiveSelf(), c.markerAfter) << c.name;
  // The record is the highlight's own component on the button. If it stayed behind, a later
  // highlight could start from stale "before" values.
  EXPECT_EQ(button->GetComponent<HighlightRecord>(), nullptr) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HighlightTest,
    ::testing::Values(HighlightCase{"a bare button", CanvasBefore::None, false, false, false, false,
                                    false, 0, false},
                      HighlightCase{"a button with a canvas of its own", CanvasBefore::Plain, false,
                                    false, false, true, false, 0, false},
                      HighlightCase{"a button sorted by its window", CanvasBefore::Sorted, false,
                                    false, false, true, true, 7, false},
                      HighlightCase{"a marker showing before", CanvasBefore::None, true, false,
                                    false, false, false, 0, true},
                      HighlightCase{"the window sorted the canvas meanwhile", CanvasBefore::Plain,
                                    false, true, false, true, true, 42, false},
                      HighlightCase{"the window hid the marker meanwhile", CanvasBefore::None,
                                    false, false, true, false, false, 0, false}),
    [](const auto& info) {
      // googletest accepts just letters, digits and underscores in a parameterized test name, so
      // "a bare button" becomes "a_bare_button". Names must still differ after this replacement.
      // The cast matters because isalnum is undefined for negative char values.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Both highlights hold the same button. The canvas and marker must last until the last holder lets
// go, while the raise goes as soon as the one highlight that asked for it is removed.
TEST(TutorialHighlightTest, TwoTutorialsOnOneButtonShareWhatTheyAdded) {
  Node root("Root");
  Node* button = root.CreateChild("Button");
  Node* marker = button->CreateChild("Marker");
  marker->SetActive(false);
  TutorialHighlight raised, plain;
  raised.SetTarget(button, marker, true);
  plain.SetTarget(button, marker, false);
  // The unraised highlight goes first, so the canvas already exists when the raising one arrives
  // and has to be reused and changed in place.
  plain.Add();
  Canvas* canvas = button->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_FALSE(canvas->overrideSorting) << "not raised when not asked";
  raised.Add();
  EXPECT_EQ(button->GetComponent<Canvas>(), canvas) << "one canvas for both";
  EXPECT_TRUE(canvas->overrideSorting);

  // Removed in the other order from a plain undo: the highlight that created the canvas is still
  // on, so just the raise may be taken back here.
  raised.Remove();
  ASSERT_EQ(button->GetComponent<Canvas>(), canvas) << "the other tutorial still holds it";
  EXPECT_FALSE(canvas->overrideSorting);
  EXPECT_TRUE(marker->ActiveSelf());
  plain.Remove();
  EXPECT_EQ(button->GetComponent<Canvas>(), nullptr);
  EXPECT_FALSE(marker->ActiveSelf());

  // Adding or removing twice counts once.
  raised.Add();
  // If the second Add were counted, the single Remove below would leave the canvas on the button.
  // The further Remove after that checks that removing with nothing on is harmless.
  raised.Add();
  raised.Remove();
  EXPECT_EQ(button->GetComponent<Canvas>(), nullptr);
  raised.Remove();
}

// Asking again returns the marker already there, even when another side is requested. Otherwise
// two tutorials pointing at one button would each build a marker of their own, and the child count
// would be 2.
TEST(TutorialHighlightTest, MarkerIsOnePerTarget) {
  Node root("Root");
  Node* button = root.CreateChild("Button");
  button->AddComponent<engine::RectTransform>();
  Node* marker = AttentionMarker::For(button);
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->ActiveSelf()) << "built hidden";
  EXPECT_EQ(AttentionMarker::For(button, AttentionMarker::Side::Left), marker);
  EXPECT_EQ(button->ChildCount(), 1u);
}

// --- The steps as tables ----------------------------------------------------------------------

using GE = GameEventTutorial;

// One row of the transition table: the state before, the signal, the state after, and the two
// one-time actions the step may ask of its caller.
struct EventStepCase {
  bool active;
  GE::Shows shows;
  GE::Signal signal;
  bool nextActive;
  GE::Shows nextShows;
  bool sendsStart;
  bool marksSeen;
};

// Checks the transition function alone, with no interface. Leaving the map turns the lights off
// but keeps the tutorial active, and a tap on the event planet is what ends it. While inactive,
// signals other than StartConditionsHold change nothing.
TEST(GameEventTutorialSteps, Table) {
  // The flags are given by position. The third one belongs to the event planet, the one thing lit
  // again on a later visit to the map.
  const GE::Shows none{}, all{true, true, true}, onlyEvent{false, false, true};
  using S = GE::Signal;
  const std::vector<EventStepCase> cases = {
      {false, none, S::StartConditionsHold, true, all, true, false},
      {true, all, S::StartConditionsHold, true, all, false, false},
      {true, all, S::MapShown, true, all, false, true},
      {true, all, S::MapHidden, true, none, false, false},
      // Back on the map after leaving it without a tap: the event planet is pointed out again.
      {true, none, S::MapShown, true, onlyEvent, false, true},
      {true, onlyEvent, S::EventButtonClicked, false, none, false, false},
      {true, all, S::EventButtonClicked, false, none, false, false},
      {false, none, S::MapShown, false, none, false, false},
      {false, none, S::EventButtonClicked, false, none, false, false},
      {false, none, S::MapHidden, false, none, false, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const EventStepCase& c = cases[i];
    // Next gets the current state as arguments and returns the new one, so rows do not depend on
    // each other or on their order. They have no names, so a failure reports the row's index from
    // 0.
    GE::Step s = GE::Next(c.active, c.shows, c.signal);
    EXPECT_EQ(s.active, c.nextActive) << "case " << i;
    EXPECT_EQ(s.shows, c.nextShows) << "case " << i;
    EXPECT_EQ(s.sendStartEvent, c.sendsStart) << "case " << i;
    EXPECT_EQ(s.markMapSeen, c.marksSeen) << "case " << i;
  }
}

// Starts from facts that just pass, then breaks one at a time. A condition dropped from
// ShouldStart shows up as the one spoiler that no longer stops it.
TEST(GameEventTutorialSteps, StartsOnlyWhenEveryConditionHolds) {
  GE::Facts ready;
  ready.playerInitialized = true;
  // Sits exactly on the limit: 8 of 8 starts the tutorial, and the spoiler with 7 does not.
  ready.collected = 8;
  ready.eventOpensAt = 8;
  ready.eventTutorialShown = true;
  EXPECT_TRUE(GE::ShouldStart(ready));
  const std::vector<std::pair<const char*, void (*)(GE::Facts&)>> spoilers = {
      {"record not ready", [](GE::Facts& f) { f.playerInitialized = false; }},
      {"collection too short", [](GE::Facts& f) { f.collected = 7; }},
      {"map already seen", [](GE::Facts& f) { f.mapSeen = true; }},
      {"new creature showing", [](GE::Facts& f) { f.newCreatureShowing = true; }},
      {"event tutorial not yet shown", [](GE::Facts& f) { f.eventTutorialShown = false; }},
      {"a window open", [](GE::Facts& f) { f.windowShowing = true; }},
      {"the board tutorial runs", [](GE::Facts& f) { f.boardTutorialState = 2301; }},
      {"on an event planet", [](GE::Facts& f) { f.eventPlanet = true; }},
      {"already active", [](GE::Facts& f) { f.active = true; }},
  };
  for (const auto& [name, spoil] : spoilers) {
    // A fresh copy for each spoiler, so that a refusal can come from that one change alone.
    GE::Facts f = ready;
    spoil(f);
    EXPECT_FALSE(GE::ShouldStart(f)) << name;
  }
}

// Unlike the event tutorial, this one has no signals or stored state here: Wanted works out the
// lights from the facts alone. So a light goes out as soon as its fact changes, and comes back if
// the fact does.
TEST(MissionTutorialSteps, Table) {
  using M = MissionTutorial;
  M::Facts ready;
  ready.playerInitialized = true;
  ready.tutorialPhase = true;
  ready.collectedMapCreature = true;
  struct Case {
    const char* name;
    void (*change)(M::Facts&);
    M::Shows shows;
  };
  // Six targets, given by position. In the rows below the third goes dark once the map shows, and
  // the fourth too once a missions window is open over it. This matches the map button and the
  // missions button in the played test.
  const M::Shows all{true, true, true, true, true, true};
  const std::vector<Case> cases = {
      {"on the main screen", [](M::Facts&) {}, all},
      {"on the map",
       [](M::Facts& f) { f.mapShowing = true; },
       {true, true, false, true, true, true}},
      {"a missions window over the map",
       [](M::Facts& f) {
         f.mapShowing = true;
         f.missionWindowShowing = true;
       },
       {true, true, false, false, true, true}},
      {"the mission started", [](M::Facts& f) { f.missionActive = true; }, {}},
      {"the mission runs",
       [](M::Facts& f) {
         f.missionActive = true;
         f.missionInProgress = true;
       },
       {}},
      {"a mission collected before", [](M::Facts& f) { f.tutorialPhase = false; }, {}},
      {"the map creature not found", [](M::Facts& f) { f.collectedMapCreature = false; }, {}},
      {"the new creature showing", [](M::Facts& f) { f.newCreatureShowing = true; }, {}},
      {"record not ready", [](M::Facts& f) { f.playerInitialized = false; }, {}},
  };
  for (const Case& c : cases) {
    M::Facts f = ready;
    c.change(f);
    EXPECT_EQ(M::Wanted(f), c.shows) << c.name;
  }
}

TEST(PlanetsTutorialSteps, Table) {
  using P = PlanetsTutorial;
  using S = P::Signal;
  // The hint has two targets, and they go on and off together in these rows.
  const P::Shows none{}, both{true, true};
  struct Case {
    bool active;
    P::Shows shows;
    S signal;
    bool nextActive;
    P::Shows nextShows;
    bool marksSeen;
  };
  // The map being shown marks the hint as seen but leaves the lights on, so the player can still
  // look at them. Hiding the map puts them out while the tutorial stays active.
  const std::vector<Case> cases = {
      {false, none, S::ConditionsHold, true, both, false},
      {true, both, S::MapShown, true, both, true},
      {true, both, S::MapHidden, true, none, false},
      {false, none, S::MapShown, false, none, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    P::Step s = P::Next(c.active, c.shows, c.signal);
    EXPECT_EQ(s.active, c.nextActive) << "case " << i;
    EXPECT_EQ(s.shows, c.nextShows) << "case " << i;
    EXPECT_EQ(s.markSeen, c.marksSeen) << "case " << i;
  }

  P::Facts ready;
  ready.playerInitialized = true;
  // The lowest collection that passes: one creature fewer, the "24 creatures" row, must fail, so
  // the limit is 25.
  ready.collected = P::kCollectionSize;
  ready.planetsOwned = 1;
  EXPECT_TRUE(P::ConditionsHold(ready));
  // Owning a second planet stops the hint too, since the facts above pass with one planet.
  const std::vector<std::pair<const char*, void (*)(P::Facts&)>> spoilers = {
      {"24 creatures", [](P::Facts& f) { f.collected = P::kCollectionSize - 1; }},
      {"two planets", [](P::Facts& f) { f.planetsOwned = 2; }},
      {"seen before", [](P::Facts& f) { f.seen = true; }},
      {"a mission active", [](P::Facts& f) { f.missionActive = true; }},
      {"new creature showing", [](P::Facts& f) { f.newCreatureShowing = true; }},
      {"record not ready", [](P::Facts& f) { f.playerInitialized = false; }},
  };
  for (const auto& [name, spoil] : spoilers) {
    P::Facts f = ready;
    spoil(f);
    EXPECT_FALSE(P::ConditionsHold(f)) << name;
  }
}

// --- Played on an interface ---------------------------------------------------------------------

class MapTutorialsTest : public UITest {
 protected:
  // Builds the windows the three tutorials pass through, plus a few that can get in their way,
  // such as the bank, and ends on the main screen after one settled frame.
  void SetUp() override {
    UITest::SetUp();
    NewGame();
    WindowEntry list = Entry("missionsList", "UIMissionsList");
    // The list needs these entries because TutorialMissionStart looks among its items for the
    // tutorial's mission.
    list.items = {"1", "2"};
    Build({Entry("game", "UIGame", false, AnimationType::Simple),
           Entry("map", "UIMap", true, AnimationType::Simple), Entry("bank", "UIBank"),
           Entry("moneyButtons", "UIMoneyButtons", false, AnimationType::Simple),
           Entry("gameEventWelcome", "UIGameEventWelcomePanel"),
           Entry("gameEventLost", "UIGameEventLost"), Entry("missionEmpty", "UIMissionEmpty"), list,
           Entry("missionActive", "UIMissionActive"), Entry("newCreature", "UINewCreature"),
           Entry("adsLoading", "UIAdsLoading", false)});
    // The same size that TapReaches lays out for, so positions and taps are measured on one
    // screen.
    engine::Screen::Set(1080, 1920);
    UIHooks::Get().IsGameScene = [] { return true; };
    // Catches the tutorial steps the game would report, in the order they are sent, so a test can
    // check both which were sent and how often.
    UIHooks::Get().SendTutorialEvent = [this](int step) { tutorialEvents.push_back(step); };
    // The board tutorial must not be running: in the event tutorial's table, a board state of 2301
    // alone is enough to keep it from starting.
    board::SetTutorialStateUnstored(0);
    ui->SetState(UIState::Game);
    Frame();
  }

  // Adds the ids to the overall collection and to the current planet's, then announces the change
  // once for the whole batch. Nothing here filters duplicates, so callers pass ids that are new.
  void Discover(std::vector<int> ids) {
    for (int id : ids) {
      player->PlanetsSave.collection.push_back(id);
      player->PlanetsSave.CurrentPlanet()->collection.push_back(id);
    }
    player->CallOnChanged();
    // The main screen's buttons that the discovery brought take their places in a frame.
    Frame();
  }

  // Callers use the result without a null check, so the overlay has to be built together with the
  // interface.
  Node* Overlay() const { return ui->GetNode().Find("TutorialOverlay/Dim"); }
  // Needs all three signs at once. A canvas alone is not enough: a highlight that does not raise
  // also adds one, with overrideSorting off. A missing button counts as not raised.
  static bool Raised(engine::Button* b) {
    Canvas* c = b ? b->GetNode().GetComponent<Canvas>() : nullptr;
    return c && c->overrideSorting && c->sortingOrder == TutorialHighlight::kAboveOverlay;
  }
  // A marker is built hidden and may stay on its target after use, so its presence alone does not
  // count; it has to be switched on.
  static bool Marked(Node* target) {
    Node* m = target ? target->Find(AttentionMarker::kNodeName) : nullptr;
    return m && m->ActiveSelf();
  }
  engine::Button* TutorialMissionStart() const {
    for (MissionListItem* item : ui->missionsList->items)
      if (item->missionId == MissionTutorial::kTutorialMissionId) return item->startBtn;
    return nullptr;
  }
  // What takes a tap at the middle of a button, after a layout of the 1080 x 1920 screen.
  static bool TapReaches(engine::Button* b) {
    // The layout comes first because the button's centre is read from it; without it the ray could
    // be sent to a stale place.
    engine::UISystem::Layout({1080, 1920});
    auto* rt = b->GetNode().GetComponent<engine::RectTransform>();
    engine::Vec2 p = rt->ScreenCenter();
    engine::Graphic* top = engine::UISystem::Raycast(p);
    // The topmost graphic may be a label or image inside the button, so the search climbs from it
    // through its parents. If the dim layer is on top, the climb never meets the button, and the
    // result is false, as it is when nothing is hit.
    for (Node* n = top ? &top->GetNode() : nullptr; n; n = n->Parent())
      if (n == &b->GetNode()) return true;
    return false;
  }

  std::vector<int> tutorialEvents;
};

// Follows the whole path: map button, missions button, choose button, start button. At most stops
// it checks that the lit button can be tapped before its click is invoked, because Invoke skips
// the raycast and would work even under the overlay.
TEST_F(MapTutorialsTest, MissionTutorialWalksThePlayerToTheFirstMission) {
  Frame();
  EXPECT_FALSE(MissionTutorial::Active) << "the map creature is not found yet";
  EXPECT_FALSE(Overlay()->ActiveSelf());

  Discover({2, 3, 4, 5});
  Frame();
  EXPECT_TRUE(MissionTutorial::Active);
  EXPECT_TRUE(Overlay()->ActiveSelf());
  EXPECT_TRUE(Raised(ui->game->mapBtn));
  EXPECT_TRUE(Marked(&ui->game->mapBtn->GetNode()));
  EXPECT_TRUE(TapReaches(ui->game->mapBtn)) << "the lit button takes the tap";
  EXPECT_FALSE(TapReaches(ui->game->creaturesBtn)) << "the dim layer takes every other tap";

  ui->SetState(UIState::Map);
  Frame();
  EXPECT_FALSE(Raised(ui->game->mapBtn)) << "the map covers the main screen";
  EXPECT_TRUE(Raised(ui->map->missionsBtn));
  EXPECT_TRUE(TapReaches(ui->map->missionsBtn));
  EXPECT_FALSE(TapReaches(ui->map->closeBtn));

  ui->map->missionsBtn->onClick.Invoke();
  Frame();
  ASSERT_TRUE(ui->missionEmpty->Active());
  EXPECT_FALSE(Raised(ui->map->missionsBtn)) << "not over the missions window";
  EXPECT_TRUE(Raised(ui->missionEmpty->chooseBtn));
  EXPECT_TRUE(TapReaches(ui->missionEmpty->chooseBtn));

  ui->missionEmpty->chooseBtn->onClick.Invoke();
  Frame();
  ASSERT_TRUE(ui->missionsList->Active());
  ASSERT_NE(TutorialMissionStart(), nullptr);
  EXPECT_TRUE(TapReaches(TutorialMissionStart()));

  // A creature found after the map's: the lights still go out when the mission starts.
  Discover({6});
  TutorialMissionStart()->onClick.Invoke();
  Frame();
  EXPECT_TRUE(player->Missions.HasActiveMission());
  EXPECT_FALSE(MissionTutorial::Active);
  EXPECT_FALSE(Overlay()->ActiveSelf());
  // These buttons had no canvas of their own, so a canvas left on any of them would be a highlight
  // that was not taken back.
  for (engine::Button* b : {ui->game->mapBtn, ui->map->missionsBtn, ui->missionEmpty->chooseBtn})
    EXPECT_EQ(b->GetNode().GetComponent<Canvas>(), nullptr) << b->GetNode().Name();
  EXPECT_FALSE(Marked(&ui->game->mapBtn->GetNode()));
}

TEST_F(MapTutorialsTest, MissionTutorialStepsAsideForAWindowOffItsPath) {
  Discover({2, 3, 4, 5});
  Frame();
  ASSERT_TRUE(Overlay()->ActiveSelf());
  ui->bank->Show();
  Frame();
  // Active says that the tutorial is wanted, not that it is visible. The overlay and the raise
  // follow whether its path is clear, which is why they return below without a new start.
  EXPECT_TRUE(MissionTutorial::Active) << "still wanted";
  EXPECT_FALSE(Overlay()->ActiveSelf()) << "the shop can be used and closed";
  EXPECT_FALSE(Raised(ui->game->mapBtn));
  ui->bank->Hide();
  Frame();
  EXPECT_TRUE(Overlay()->ActiveSelf());
  EXPECT_TRUE(Raised(ui->game->mapBtn));

  // The map button hidden (as on an event planet's main screen): nothing to tap, no overlay.
  ui->game->mapBtn->GetNode().SetActive(false);
  Frame();
  EXPECT_FALSE(Overlay()->ActiveSelf());
}

// Covers a cycle that could block the queue: the rating waits for the tutorial, and the popup
// queued behind it makes the tutorial step aside, which in turn lets the rating through.
TEST_F(MapTutorialsTest, MissionTutorialAndThePopupsQueuedMeanwhile) {
  // Frames of a tenth of a second (a frame's time is capped).
  auto run = [this](int tenths) {
    for (int i = 0; i < tenths; ++i) Frame(0.1f);
  };
  Discover({2, 3, 4, 5});
  Frame();
  ASSERT_TRUE(Overlay()->ActiveSelf());
  // The rating request waits while the dimmed path is lit, and the path stays lit.
  int rating = 0;
  ui->ShowOrder([&] { ++rating; }, UICore::Wait::WindowsAndTutorials);
  // Two seconds in all, 20 frames of 0.1, to show that the request is really held back and not
  // just slow.
  run(20);
  EXPECT_EQ(rating, 0);
  EXPECT_TRUE(Overlay()->ActiveSelf());
  EXPECT_TRUE(Raised(ui->game->mapBtn));
  // A popup on its way: the overlay stands aside before it opens, so it never dims it.
  ui->ShowOrder([this] { ui->bank->Show(); });
  Frame();
  EXPECT_FALSE(Overlay()->ActiveSelf());
  EXPECT_FALSE(Raised(ui->game->mapBtn));
  // Once the path is out of the way the rating, queued first, goes first; the shop follows.
  run(8);
  // Exactly 1 also shows that the request ran once and was not repeated over the 8 frames.
  EXPECT_EQ(rating, 1);
  Frame();
  EXPECT_TRUE(ui->bank->Active());
  EXPECT_FALSE(Overlay()->ActiveSelf());
  ui->bank->Hide();
  Frame();
  EXPECT_TRUE(Overlay()->ActiveSelf());
  EXPECT_TRUE(Raised(ui->game->mapBtn));
}

TEST_F(MapTutorialsTest, GameEventTutorialPointsAtTheEventPlanetUntilItIsTapped) {
  Discover({2, 3, 4, 5, 6, 7, 8, 9});
  Frame();
  EXPECT_FALSE(GameEventTutorial::Active) << "the event tutorial on the board comes first";
  // The missions' tutorial is behind this player.
  player->Missions.tutorialMissionComplete = 1;
  player->PlanetsSave.TutorSave.isEventTutorShown = true;
  Frame();
  ASSERT_TRUE(GameEventTutorial::Active);
  // One start event and nothing else. The size check at the end of the test shows that coming back
  // to the map did not send it again.
  EXPECT_EQ(tutorialEvents, std::vector<int>{GameEventTutorial::kStartEvent});
  EXPECT_TRUE(Overlay()->ActiveSelf());
  EXPECT_TRUE(Raised(ui->game->mapBtn));

  ui->SetState(UIState::Map);
  Frame();
  // Opening the map already marks it as seen, before any tap. Seen would prevent a new start, but
  // this run goes on because it is active.
  EXPECT_TRUE(player->PlanetsSave.TutorSave.isEventMapTutorShow);
  engine::Button* event = ui->map->startEventButton->btn;
  EXPECT_TRUE(Raised(event));
  EXPECT_TRUE(TapReaches(event));

  // Scrolled out of the map's view the planet cannot be tapped: the overlay stands aside so the
  // player can scroll it back.
  engine::RectTransform* content = ui->map->scrollRect->content;
  // Kept so the planet returns to exactly where it was tappable; 5000 units is far more than the
  // 1920 height of the screen.
  const engine::Vec2 where = content->anchoredPosition;
  content->anchoredPosition = {where.x, where.y - 5000};
  Frame();
  EXPECT_FALSE(Overlay()->ActiveSelf());
  EXPECT_FALSE(Raised(event));
  content->anchoredPosition = where;
  Frame();
  EXPECT_TRUE(Overlay()->ActiveSelf());
  EXPECT_TRUE(Raised(event));

  ui->SetState(UIState::Game);
  Frame();
  EXPECT_TRUE(GameEventTutorial::Active) << "not started again";
  EXPECT_FALSE(Overlay()->ActiveSelf());
  EXPECT_EQ(event->GetNode().GetComponent<Canvas>(), nullptr);

  ui->SetState(UIState::Map);
  Frame();
  EXPECT_TRUE(Raised(event)) << "pointed out again on the next visit";
  // The second visit lights the planet without dimming the rest, so the player is free to do other
  // things on the map.
  EXPECT_FALSE(Overlay()->ActiveSelf());
  event->onClick.Invoke();
  Frame();
  EXPECT_FALSE(GameEventTutorial::Active);
  EXPECT_EQ(event->GetNode().GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(tutorialEvents.size(), 1u);
}

TEST_F(MapTutorialsTest, PlanetsTutorialIsSeenOnceTheMapOpens) {
  // These three flags put the mission and event tutorials behind the player. The ids discovered
  // below would otherwise meet their conditions too, and their overlay would get into the checks.
  player->Missions.tutorialMissionComplete = 1;
  player->PlanetsSave.TutorSave.isEventTutorShown = true;
  player->PlanetsSave.TutorSave.isEventMapTutorShow = true;
  std::vector<int> ids;
  // Starts at 2, so the upper end is one higher to give kCollectionSize ids: 2 to 26 for 25
  // creatures.
  for (int i = 2; i <= PlanetsTutorial::kCollectionSize + 1; ++i) ids.push_back(i);
  Discover(ids);
  Frame();
  ASSERT_TRUE(PlanetsTutorial::Active);
  EXPECT_TRUE(Raised(ui->game->mapBtn));
  EXPECT_FALSE(Overlay()->ActiveSelf()) << "no overlay for this hint";
  PlanetBtn* second = nullptr;
  // Looks the planet up by its id, so the test does not rely on the order of the map's items.
  for (PlanetBtn* p : ui->map->planetItems)
    if (p->planetId == data->Planets.planets[1].id) second = p;
  ASSERT_NE(second, nullptr);
  // The planet's highlight is already on while the main screen shows: its canvas is there for the
  // marker but is not raised.
  Canvas* planetCanvas = second->GetNode().GetComponent<Canvas>();
  ASSERT_NE(planetCanvas, nullptr);
  EXPECT_FALSE(planetCanvas->overrideSorting) << "the planet is not raised";

  ui->SetState(UIState::Map);
  Frame();
  EXPECT_TRUE(prefs->HasKey(PrefKeys::kPlanetsTutorialSeen));
  EXPECT_TRUE(Marked(&second->planetImage->GetNode()));
  ui->SetState(UIState::Game);
  Frame();
  EXPECT_EQ(ui->game->mapBtn->GetNode().GetComponent<Canvas>(), nullptr);
  // Back on the main screen the hint takes its canvases off both targets. The next visit to the
  // map must not add them again, because the stored key now counts as seen.
  EXPECT_EQ(second->GetNode().GetComponent<Canvas>(), nullptr);
  EXPECT_FALSE(Marked(&second->planetImage->GetNode()));
  ui->SetState(UIState::Map);
  Frame();
  EXPECT_EQ(second->GetNode().GetComponent<Canvas>(), nullptr) << "once only";
}

}  // namespace
