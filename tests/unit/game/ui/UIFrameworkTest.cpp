// The window framework: windows showing and hiding, the back key, the deferred openings, the
// countdown label and the tabs.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/core/TimeManager.h"
#include "game/ui/InterfaceBuilder.h"
#include "game/ui/Tabs.h"
#include "game/ui/Timer.h"
#include "game/ui/TutorialOverlay.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIInstagramReward.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIQuit.h"
#include "game/ui/UIRateUs.h"
#include "game/ui/UISettings.h"
#include "game/ui/UISocialReward.h"
#include "game/ui/UIWelcomeBack.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

class UIFrameworkTest : public UITest {
 protected:
  UICore& BuildDefault() {
    return Build(
        {Entry("creatures", "UICreatures"), Entry("bank", "UIBank", true, AnimationType::Simple),
         Entry("map", "UIMap", true, AnimationType::Simple), Entry("settings", "UISettings"),
         Entry("welcomeBack", "UIWelcomeBack"), Entry("quit", "UIQuit")});
  }
};

TEST_F(UIFrameworkTest, EveryWindowStartsClosedAndInactive) {
  UICore& core = BuildDefault();
  // One per entry in BuildDefault; adding a window there changes this number.
  ASSERT_EQ(core.allUI.size(), 6u);
  for (UIBase* w : core.allUI) {
    EXPECT_FALSE(w->Active());
    EXPECT_FALSE(w->GetNode().ActiveSelf());
  }
}

TEST_F(UIFrameworkTest, ShowAndHideTwiceRaiseEachEventOnce) {
  UICore& core = BuildDefault();
  int shows = 0, hides = 0;
  core.settings->onShow.Subscribe([&] { ++shows; });
  core.settings->onHide.Subscribe([&] { ++hides; });
  core.settings->Show();
  // Showing an open window, like hiding a closed one, changes nothing and raises no event.
  core.settings->Show();
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(core.settings->GetNode().ActiveSelf());
  core.settings->Hide();
  core.settings->Hide();
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(core.settings->GetNode().ActiveSelf());
}

TEST_F(UIFrameworkTest, AWindowShownBeforeTheManagerInitSetsItselfUpHiddenThenOpens) {
  engine::Node* node = scenes.CreateNode("Lonely");
  // Inactive before the component is added, so that the window does not set itself up before Show
  // is called.
  node->SetActive(false);
  auto* w = node->AddComponent<UIQuit>();
  int hides = 0;
  // Subscribed before Show so that the hide raised inside the first-time setup is counted.
  w->onHide.Subscribe([&] { ++hides; });
  EXPECT_FALSE(w->inited);
  w->Show();
  EXPECT_TRUE(w->inited);
  EXPECT_TRUE(w->Active());
  EXPECT_TRUE(node->ActiveSelf());
  EXPECT_EQ(hides, 1);  // the first-time setup closed it before it opened
}

TEST_F(UIFrameworkTest, BackWithNothingOpenAsksToQuitAndAgainClosesTheQuestion) {
  UICore& core = BuildDefault();
  core.backAction();
  EXPECT_TRUE(core.quit->Active());
  // The question is itself an open window that back may close, so the second press closes it and
  // does not ask again.
  core.backAction();
  EXPECT_FALSE(core.quit->Active());
}

TEST_F(UIFrameworkTest, BackClosesTheLastOpenWindowOfTheSceneOrderFirst) {
  UICore& core = BuildDefault();
  core.creatures->Show();
  core.settings->Show();
  // Settings comes after creatures in the list, so it closes first. Each press closes one window,
  // and the question to quit would come only on a third.
  core.backAction();
  EXPECT_FALSE(core.settings->Active());
  EXPECT_TRUE(core.creatures->Active());
  core.backAction();
  EXPECT_FALSE(core.creatures->Active());
  EXPECT_FALSE(core.quit->Active());
}

TEST_F(UIFrameworkTest, WindowsWithoutTheBackFlagAreNotClosedByBack) {
  // The `false` keeps settings out of the windows that back may close. With none of those open,
  // back goes on to the quit question although settings is still showing.
  UICore& core = Build({Entry("settings", "UISettings", false), Entry("quit", "UIQuit")});
  core.settings->Show();
  core.backAction();
  EXPECT_TRUE(core.settings->Active());
  EXPECT_TRUE(core.quit->Active());
}

struct BackState {
  UIState state;
};
class BackOnBigScreens : public UIFrameworkTest, public ::testing::WithParamInterface<BackState> {};

// The big screens belong to a state, so back changes the state and the windows follow from that.
TEST_P(BackOnBigScreens, ReturnToStateGameInsteadOfHiding) {
  UICore& core = BuildDefault();
  std::vector<UIState> seen;
  core.onStateChanged.Subscribe([&](UIState s) { seen.push_back(s); });
  core.SetState(GetParam().state);
  core.backAction();
  EXPECT_EQ(core.state(), UIState::Game);
  // The listener also hears the state set by the test, so only the last entry is compared.
  EXPECT_EQ(seen.back(), UIState::Game);
  EXPECT_FALSE(core.map->Active());
  EXPECT_FALSE(core.bank->Active());
}

INSTANTIATE_TEST_SUITE_P(States, BackOnBigScreens,
                         ::testing::Values(BackState{UIState::Map}, BackState{UIState::BankSoft},
                                           BackState{UIState::BankHard},
                                           BackState{UIState::Boosters}));

TEST_F(UIFrameworkTest, StatesOpenTheirWindows) {
  UICore& core = BuildDefault();
  core.SetState(UIState::BankHard);
  EXPECT_TRUE(core.bank->Active());
  // The bank counts as the boosters screen even when it was opened for hard money.
  EXPECT_EQ(core.GetGameScreen(), GameScreen::boosters);
  // Going straight from one big screen to another must close the first without passing through
  // Game.
  core.SetState(UIState::Map);
  EXPECT_FALSE(core.bank->Active());
  EXPECT_TRUE(core.map->Active());
  EXPECT_TRUE(core.IsSomethingFullScreenOpened());
  EXPECT_EQ(core.GetGameScreen(), GameScreen::map);
  core.SetState(UIState::Game);
  core.creatures->Show();
  EXPECT_EQ(core.GetGameScreen(), GameScreen::monsters);
}

TEST_F(UIFrameworkTest, OnlyBusyWindowsCountAsSomethingShowing) {
  UICore& core = BuildDefault();
  core.welcomeBack->Show();
  // The welcome-back window is open but not busy, so it must not hold back queued openings.
  EXPECT_FALSE(core.IsSomethingShowing());
  core.settings->Show();
  EXPECT_TRUE(core.IsSomethingShowing());
}

TEST_F(UIFrameworkTest, QueuedOpeningsWaitForBusyWindowsThenFireAfterTheDelay) {
  UICore& core = BuildDefault();
  int fired = 0;
  core.settings->Show();
  core.ShowOrder([&] { ++fired; });
  core.ShowOrder([&] { ++fired; });
  // The wait restarts while a busy window is open: these 2 s count for nothing and
  // timeWithoutPopups stays at 0.
  core.Tick(2.0f, false);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(core.timeWithoutPopups, 0);
  core.settings->Hide();
  core.Tick(0.5f, false);
  EXPECT_EQ(fired, 0);
  // 0.5 + 0.25 is exact in binary, so this tick lands on 0.75 and not just below it. Only one
  // opening fires per tick, but the next needs no further wait.
  core.Tick(0.25f, false);
  EXPECT_EQ(fired, 1);  // 0.75 s after the last busy window closed
  core.Tick(0.01f, false);
  EXPECT_EQ(fired, 2);  // the next one follows a frame later
  EXPECT_TRUE(core.showOrder.empty());
}

TEST_F(UIFrameworkTest, ANewQueuedOpeningRestartsTheWait) {
  UICore& core = BuildDefault();
  int fired = 0;
  core.ShowOrder([&] { ++fired; });
  core.Tick(0.5f, false);
  core.ShowOrder([&] { ++fired; });
  // A full second has passed since the first opening was queued, but only 0.5 s since the second,
  // so neither may fire until 0.25 s more.
  core.Tick(0.5f, false);
  EXPECT_EQ(fired, 0);
  core.Tick(0.25f, false);
  EXPECT_EQ(fired, 1);
}

TEST_F(UIFrameworkTest, AQueuedOpeningOfABusyWindowHoldsTheNextOne) {
  UICore& core = BuildDefault();
  int fired = 0;
  core.ShowOrder([&] { core.settings->Show(); });
  core.ShowOrder([&] { ++fired; });
  core.Tick(0.8f, false);
  // The first opening made settings busy on the tick before, so the second stays queued however
  // long it has already waited.
  core.Tick(0.1f, false);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(core.settings->Active());
}

// An opening that waits for the tutorials too (the rating request) stays queued while a step
// runs; a discovery popup queued after it goes first; it follows 0.75 s after the step's end.
struct TutorialWaitCase {
  const char* what;
  // Written to the preferences as the saved step. It works apart from `overlayHeld`: either one
  // alone can make a step count as running.
  int tutorialState;
  bool overlayHeld;
  // The expected answer of IsTutorialStepRunning, and so whether the rating has to wait.
  bool held;
};

class QueueAndTutorials : public UIFrameworkTest,
                          public ::testing::WithParamInterface<TutorialWaitCase> {};

TEST_P(QueueAndTutorials, TheRatingWaitsForNoStepTheOthersDoNot) {
  const TutorialWaitCase& c = GetParam();
  UICore& core = BuildDefault();
  ASSERT_NE(core.tutorialOverlay, nullptr);
  prefs->SetInt(PrefKeys::kTutorialState, c.tutorialState);
  // Only the address matters: it identifies the holder, and the release below must pass the same
  // one.
  const int owner = 0;
  if (c.overlayHeld) core.tutorialOverlay->Hold(&owner, true);
  EXPECT_EQ(core.IsTutorialStepRunning(), c.held);
  int rating = 0, discovery = 0;
  // Queued first on purpose. When it is held, the discovery behind it must pass it and fire at
  // 0.75 s; when it is not, the two fire on the two ticks in order.
  core.ShowOrder([&] { ++rating; }, UICore::Wait::WindowsAndTutorials);
  core.ShowOrder([&] { ++discovery; });
  // True in every case, because the discovery does not wait for tutorials even when the rating
  // does.
  EXPECT_TRUE(core.IsPopupComing());
  core.Tick(0.75f, false);
  core.Tick(0.01f, false);
  EXPECT_EQ(discovery, 1);
  EXPECT_EQ(rating, c.held ? 0 : 1);
  // A held opening is not on its way: the tutorial it waits for goes on undisturbed.
  EXPECT_FALSE(core.IsPopupComing());
  if (!c.held) return;
  // Waiting alone never frees the rating while the step is running.
  core.Tick(5.0f, false);
  EXPECT_EQ(rating, 0);
  // Clears both possible causes, whichever of them the case used.
  prefs->SetInt(PrefKeys::kTutorialState, 0);
  core.tutorialOverlay->Hold(&owner, false);
  EXPECT_TRUE(core.IsPopupComing());
  // The 5 s spent during the step do not count; the 0.75 s start at its end, so 0.5 is too early
  // and 0.25 more is enough.
  core.Tick(0.5f, false);
  EXPECT_EQ(rating, 0);
  core.Tick(0.25f, false);
  EXPECT_EQ(rating, 1);
  EXPECT_TRUE(core.showOrder.empty());
}

// A state other than 0 is not enough to hold the rating: 2000 lets it through while 2150 and 2303
// do not. The last case has state 0 and is held by the overlay alone.
INSTANTIATE_TEST_SUITE_P(
    Steps, QueueAndTutorials,
    ::testing::Values(TutorialWaitCase{"no tutorial", 0, false, false},
                      TutorialWaitCase{"the first game's hand", 2, false, true},
                      TutorialWaitCase{"its last free bubble", 1600, false, true},
                      TutorialWaitCase{"the event tutorial waiting for its moment", 2000, false,
                                       false},
                      TutorialWaitCase{"the event tutorial's monsters", 2150, false, true},
                      TutorialWaitCase{"the interface coming back", 2303, false, true},
                      TutorialWaitCase{"a map tutorial's dimmed path", 0, true, true}));

TEST_F(UIFrameworkTest, APopupDueAfterAShortWaitIsComingUntilItOpens) {
  UICore& core = BuildDefault();
  // A popup on its way counts as coming but not yet as showing. After 0.1 s it is still pending;
  // at 0.3 s it has opened, and "coming" ends.
  core.ShowAfter(0.25f, [&] { core.settings->Show(); });
  EXPECT_TRUE(core.IsPopupComing());
  EXPECT_FALSE(core.IsSomethingShowing());
  Frame(0.1f);
  EXPECT_TRUE(core.IsPopupComing());
  Frame(0.2f);
  EXPECT_FALSE(core.IsPopupComing());
  EXPECT_TRUE(core.settings->Active());
}

TEST_F(UIFrameworkTest, ATimerPastItsTargetShowsTheCountAndCallsBackAtOnce) {
  // Asked for first, because the timer's target below is computed from the server time.
  time->requestTime();
  engine::Node* n = scenes.CreateNode("Timer");
  auto* label = n->AddComponent<engine::Text>();
  auto* t = n->AddComponent<Timer>();
  int calls = 0;
  engine::Text* got = nullptr;
  // Five seconds in the past, at ten million ticks a second. The callback runs inside Init and
  // receives the text on the timer's own node.
  t->Init(time->serverTime() - 5 * 10'000'000LL, [&](engine::Text* l) {
    ++calls;
    got = l;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, label);
  // The sign is kept on the seconds: zero minutes and minus five.
  EXPECT_EQ(label->GetText(), "00m -05s");
  // A timer that has finished drops out of its initialized state, which is why the Tick below does
  // not call back again.
  EXPECT_FALSE(t->Initialized());
  t->Tick(2.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(UIFrameworkTest, ATimerCountsDownOncePerSecond) {
  time->requestTime();
  engine::Node* n = scenes.CreateNode("Timer");
  auto* label = n->AddComponent<engine::Text>();
  auto* t = n->AddComponent<Timer>();
  // 3661 s is 3600 + 60 + 1, one of each unit. Init writes the label itself, before any Tick.
  t->Init(time->serverTime() + 3661 * 10'000'000LL);
  EXPECT_EQ(label->GetText(), "01h 01m 01s");
}

struct CountdownCase {
  int64_t seconds;
  const char* timer;
  const char* booster;
};
class Countdowns : public ::testing::TestWithParam<CountdownCase> {};

// The two formats agree below an hour. From 3600 s on the booster's drops the seconds while the
// timer's keeps all three parts.
TEST_P(Countdowns, ReadAsThePlayerExpects) {
  EXPECT_EQ(Timer::Format(GetParam().seconds), GetParam().timer);
  EXPECT_EQ(FormatBoosterCountdown(GetParam().seconds), GetParam().booster);
}

INSTANTIATE_TEST_SUITE_P(Values, Countdowns,
                         ::testing::Values(CountdownCase{3599, "59m 59s", "59m 59s"},
                                           CountdownCase{3600, "01h 00m 00s", "01h 00m"},
                                           CountdownCase{65, "01m 05s", "01m 05s"},
                                           CountdownCase{0, "00m 00s", "00m 00s"}));

TEST_F(UIFrameworkTest, TabsOfUnequalLengthLeaveThePagesAsBuilt) {
  engine::Node* strip = scenes.CreateNode("Tabs");
  // Kept inactive while the lists are filled; activating the strip then sets up the tabs with both
  // lists in place.
  strip->SetActive(false);
  engine::Node* b1 = strip->CreateChild("B1");
  engine::Node* b2 = strip->CreateChild("B2");
  engine::Node* p1 = strip->CreateChild("P1");
  auto* tabs = strip->AddComponent<Tabs>();
  tabs->buttons = {b1->AddComponent<engine::Button>(), b2->AddComponent<engine::Button>()};
  // Two buttons but one page. The tabs then stay unwired: the first button is not disabled as the
  // current one, and pressing the second changes nothing.
  tabs->contents = {p1};
  strip->SetActive(true);
  EXPECT_TRUE(p1->ActiveSelf());
  EXPECT_TRUE(tabs->buttons[0]->interactable);
  tabs->buttons[1]->Press();
  EXPECT_EQ(tabs->CurrentTab, 0);
}

TEST_F(UIFrameworkTest, TabsShowOnePageAndReclickTheCurrentOneWhenEnabled) {
  engine::Node* strip = scenes.CreateNode("Tabs");
  strip->SetActive(false);
  auto* tabs = strip->AddComponent<Tabs>();
  engine::Node* p1 = strip->CreateChild("P1");
  engine::Node* p2 = strip->CreateChild("P2");
  tabs->buttons = {strip->CreateChild("B1")->AddComponent<engine::Button>(),
                   strip->CreateChild("B2")->AddComponent<engine::Button>()};
  tabs->contents = {p1, p2};
  strip->SetActive(true);
  EXPECT_TRUE(p1->ActiveSelf());
  EXPECT_FALSE(p2->ActiveSelf());
  // The current tab's button is disabled, so its page cannot be chosen twice by the player.
  EXPECT_FALSE(tabs->buttons[0]->interactable);
  tabs->buttons[1]->Press();
  EXPECT_FALSE(p1->ActiveSelf());
  EXPECT_TRUE(p2->ActiveSelf());
  EXPECT_TRUE(tabs->buttons[0]->interactable);
  // Hidden without the tabs knowing. Switching the strip off and on must select the current tab
  // again and bring its page back.
  p2->SetActive(false);
  strip->SetActive(false);
  strip->SetActive(true);
  EXPECT_TRUE(p2->ActiveSelf());
}

TEST_F(UIFrameworkTest, TheSceneDataOfTheGameBuildsEveryWindowOfTheManager) {
  // Uses the game's own window list. A null field here means that no entry filled that pointer of
  // the manager.
  UICore& core = Build(InterfaceSceneData::Load().windows);
  EXPECT_NE(core.loader, nullptr);
  EXPECT_NE(core.game, nullptr);
  EXPECT_NE(core.creatures, nullptr);
  EXPECT_NE(core.noSpace, nullptr);
  EXPECT_NE(core.notEnoughHardMoney, nullptr);
  EXPECT_NE(core.adsLoading, nullptr);
  EXPECT_NE(core.quit, nullptr);
  EXPECT_NE(core.gdpr, nullptr);
  EXPECT_NE(core.rewardPopup, nullptr);
  EXPECT_FALSE(core.backUIs.empty());
}

struct BrokenScene {
  const char* text;
  // Only a part of the expected message; the test searches for it inside what().
  const char* message;
};
class BrokenSceneData : public ::testing::TestWithParam<BrokenScene> {};

TEST_P(BrokenSceneData, NamesTheFault) {
  try {
    InterfaceSceneData::Parse(GetParam().text);
    // Reached only if Parse returns. An exception that is not a runtime_error also fails the test,
    // since it is not caught here.
    FAIL() << "parsed";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// A missing list is reported like one of the wrong type, faults in an entry can carry its index,
// as in windows[0], and a flag given as the number 1 is refused rather than read as true.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSceneData,
    ::testing::Values(BrokenScene{"[]", "not a JSON object"},
                      BrokenScene{"{}", "windows must be a list"},
                      BrokenScene{R"({"windows":[{"field":"a"}]})", "windows[0].class is required"},
                      BrokenScene{R"({"windows":[{"class":"UIQuit","animType":"Fade"}]})",
                                  "animType must be Simple or Popup"},
                      BrokenScene{R"({"windows":[{"class":"UIQuit","instaShow":1}]})",
                                  "instaShow must be true or false"}));

}  // namespace
