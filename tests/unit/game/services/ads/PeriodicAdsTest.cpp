// The interstitial cadence: every gate of a cadence point in its order, the reward window after
// an interstitial, and the pauses.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/services/ads/DummyAdManager.h"
#include "game/services/ads/PeriodicAds.h"
#include "game/services/remote/RemoteSettingsManager.h"
#include "game/ui/UIHooks.h"
#include "tests/unit/game/state/StateTestSupport.h"

namespace {

// Counts the shows and still forwards them to the dummy manager, so that the base class carries
// out the show and its events reach the code under test.
class CountingAds : public DummyAdManager {
 public:
  bool ready = true;
  int shown = 0;
  bool IsInterstitialReady() override { return ready; }
  void ShowInterstitial(const std::string& placement) override {
    ++shown;
    DummyAdManager::ShowInterstitial(placement);
  }
};

// The members are public because the arrange functions of the gate cases are plain lambdas outside
// the class and change them directly.
class PeriodicAdsTest : public statetest::StateTest {
 public:
  void SetUp() override {
    StateTest::SetUp();
    engine::Time::Reset();
    UIHooks::Reset();
    PeriodicAds::IsGameScene = [this] { return gameScene; };
    // Delays are recorded and their actions run at once, so whatever follows an interstitial has
    // happened by the time Trigger returns.
    StateHooks::Get().WaitBefore = [this](float seconds, std::function<void()> action) {
      waits.push_back(seconds);
      action();
    };
    // The base rules for each test: 20 s between ads, no pause at the start and 30 s after a
    // reward. Single tests replace them later.
    RemoteSettingsManager::SetDefaults(
        R"({"defaultTimeout": 20, "startTimeout": 0, "rewardVideoTimeout": 30,
            "timeoutByCreatureRank": "", "instertialRewardType": 0})");
    PeriodicAds::ShowInterstitialReward = [this](bool random) {
      rewardWindows.push_back(random ? "random" : "choose");
    };
    PeriodicAds::SendInstertialNotReady = [this](int n) { notReady.push_back(n); };
    // The listener gets only a view of the line, so a copy is stored. The returned id is needed to
    // remove it, which TearDown does first because the function writes into this fixture.
    listener = engine::Log::AddListener(
        [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    NewGame();
    periodic = scenes.SceneRoot().CreateChild("PeriodicAds")->AddComponent<PeriodicAds>();
    periodic->Init(&ads);
  }
  void TearDown() override {
    engine::Log::RemoveListener(listener);
    PeriodicAds::ShowInterstitialReward = {};
    PeriodicAds::SendInstertialNotReady = {};
    PeriodicAds::IsGameScene = {};
    RemoteSettingsManager::Reset();
    scenes.Shutdown();
    UIHooks::Reset();
    engine::Time::Reset();
    StateTest::TearDown();
  }
  // Moves the clock alone, in exact quarter seconds, and runs no scene update; a countdown kept by
  // a component's update does not advance here.
  void Play(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.25f) engine::Time::Advance(0.25);
  }
  bool Logged(const std::string& text) const {
    for (const std::string& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  // Gives the arrange functions, which are not members, a way to the player's data.
  PlayerData& Player() { return *player; }

  engine::SceneManager scenes;
  CountingAds ads;
  PeriodicAds* periodic = nullptr;
  bool gameScene = true;
  std::vector<float> waits;
  std::vector<std::string> rewardWindows;
  std::vector<int> notReady;
  std::vector<std::string> lines;
  int listener = 0;
};

struct GateCase {
  const char* name;
  std::function<void(PeriodicAdsTest&)> arrange;
  bool shown;
  const char* logged;  // a line the gate writes ("" for none)
  // Shows the order of the gates: if a later gate's line is absent, the point was stopped before
  // reaching it.
  const char* notLogged;
};

void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}

class PeriodicAdsGateTest : public PeriodicAdsTest,
                            public ::testing::WithParamInterface<GateCase> {};

TEST_P(PeriodicAdsGateTest, ACadencePointPassesEveryGateInOrder) {
  const GateCase& c = GetParam();
  // After 25 s the 20 s interval has passed, so the way is open and only what the case arranges
  // next can close it.
  Play(25);
  c.arrange(*this);
  periodic->Trigger();
  EXPECT_EQ(ads.shown, c.shown ? 1 : 0);
  if (*c.logged) {
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
  }
  if (*c.notLogged) {
    EXPECT_FALSE(Logged(c.notLogged)) << c.notLogged;
  }
}

void Nothing(PeriodicAdsTest&) {}

// The lines tell where each case stops. The wrong scene and the welcome-back pause write nothing,
// the pauses and the interval write their own line, and the last three cases get as far as the
// triggered line but show no ad.
INSTANTIATE_TEST_SUITE_P(
    Gates, PeriodicAdsGateTest,
    ::testing::Values(
        GateCase{"open", Nothing, true, "Periodic ads triggered", ""},
        GateCase{"notGameScene", [](PeriodicAdsTest& t) { t.gameScene = false; }, false, "",
                 "Periodic ads"},
        GateCase{"welcomeBackPause",
                 [](PeriodicAdsTest& t) { t.periodic->DisableAdsForNSeconds = 300; }, false, "",
                 "Periodic ads"},
        GateCase{"justStarted",
                 [](PeriodicAdsTest& t) {
                   RemoteSettingsManager::SetDefaults(
                       R"({"defaultTimeout": 20, "startTimeout": 60})");
                   t.periodic->OnGameStarted();
                 },
                 false, "Periodic ads paused for 60", "Periodic ads triggered"},
        GateCase{"afterAReward",
                 [](PeriodicAdsTest& t) {
                   // The start pause is 0 in the base rules, so the pause of 30 in the log can
                   // only come from the reward raised next.
                   t.periodic->OnGameStarted();
                   t.ads.RewardedReceived.Raise(AdInfo("monster"));
                 },
                 false, "Periodic ads paused for 30", "Periodic ads triggered"},
        GateCase{"rankRuleOfZero",
                 [](PeriodicAdsTest&) {
                   // A rank rule with a timeout of 0 stops the ads; it does not mean an ad at
                   // every point.
                   RemoteSettingsManager::SetDefaults(R"({"timeoutByCreatureRank": "0,0"})");
                 },
                 false, "Periodic ads paused", "Periodic ads triggered"},
        GateCase{"withinTheInterval",
                 [](PeriodicAdsTest&) {
                   // 25 s of the 40 have passed, so the log gives the remaining 15.
                   RemoteSettingsManager::SetDefaults(R"({"defaultTimeout": 40})");
                 },
                 false, "Periodic ads timeout 15", "Periodic ads triggered"},
        GateCase{"noAds", [](PeriodicAdsTest& t) { t.Player().NoAds = 1; }, false,
                 "Periodic ads triggered", ""},
        GateCase{"vip", [](PeriodicAdsTest&) { StateHooks::Get().VipActive = [] { return true; }; },
                 false, "Periodic ads triggered", ""},
        GateCase{"notLoaded", [](PeriodicAdsTest& t) { t.ads.ready = false; }, false,
                 "Periodic ads triggered", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PeriodicAdsTest, AnInterstitialNotLoadedIsCountedAndReported) {
  Play(25);
  ads.ready = false;
  periodic->Trigger();
  periodic->Trigger();
  // The counter goes up before it is reported, so the first miss is sent as 1, and it is kept
  // between triggers.
  EXPECT_EQ(notReady, (std::vector<int>{1, 2}));
  EXPECT_EQ(periodic->NotReadyCounter(), 2);
}

TEST_F(PeriodicAdsTest, AShownInterstitialRestartsTheIntervalAndOpensARewardWindow) {
  Play(25);
  periodic->Trigger();
  ASSERT_EQ(ads.shown, 1);
  // The reward window is asked for half a second after the ad, through the hook that this fixture
  // runs at once.
  EXPECT_EQ(waits, std::vector<float>{0.5f});
  EXPECT_EQ(rewardWindows, std::vector<std::string>{"random"});
  Play(10);
  periodic->Trigger();
  EXPECT_EQ(ads.shown, 1);
  // The refused trigger must not restart the interval: 10 + 11 = 21 s since the ad is enough,
  // while 11 s since the refusal would not be.
  Play(11);
  // Reward type 1 opens the window where the player chooses, while the base value 0 opened the
  // random one.
  RemoteSettingsManager::SetDefaults(R"({"defaultTimeout": 20, "instertialRewardType": 1})");
  periodic->Trigger();
  EXPECT_EQ(ads.shown, 2);
  EXPECT_EQ(rewardWindows, (std::vector<std::string>{"random", "choose"}));
}

TEST_F(PeriodicAdsTest, OnAnEventPlanetNoRewardWindowFollows) {
  player->PlanetsSave.AddPlanet(101, false);
  player->PlanetsSave.SetCurrentPlanet(101, false);
  Play(25);
  periodic->Trigger();
  // The ad itself is still shown on this planet; only the window after it is left out.
  EXPECT_EQ(ads.shown, 1);
  EXPECT_TRUE(rewardWindows.empty());
}

TEST_F(PeriodicAdsTest, TheWelcomeBackPauseRunsOutWithGameTime) {
  Play(25);
  periodic->DisableAdsForNSeconds = 300;
  EXPECT_TRUE(periodic->AdsTemporarilyDisabled());
  // 1210 steps of 0.25 s make 302.5 s, just past the pause of 300. The scene has to be updated in
  // each step because the pause runs down in the component's update, which Play does not run.
  for (int i = 0; i < 1210; ++i) {
    engine::Time::Advance(0.25);
    scenes.RunStarts();
    scenes.RunUpdate();
  }
  EXPECT_FALSE(periodic->AdsTemporarilyDisabled());
  periodic->Trigger();
  EXPECT_EQ(ads.shown, 1);
}

TEST_F(PeriodicAdsTest, SelectingAnEpochIsACadencePointOnlyAfterFifteenSeconds) {
  // An interval of 5 s has already passed after 10 s, so the first refusal can only come from the
  // fifteen-second rule, which logs nothing. At 16 s the same call goes through.
  RemoteSettingsManager::SetDefaults(R"({"defaultTimeout": 5})");
  Play(10);
  periodic->OnEpochSelected();
  EXPECT_FALSE(Logged("Periodic ads"));
  Play(6);
  periodic->OnEpochSelected();
  EXPECT_EQ(ads.shown, 1);
}

}  // namespace
