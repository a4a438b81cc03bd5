// The ad layer over the simulated mediation service: loading and retrying, showing, the one
// payment of a rewarded request, the reports to analytics, sound, and the stand-in adapter.
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>
#include <vector>

#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "game/services/ads/AdAnalyticsAdapter.h"
#include "game/services/ads/AdSoundsAdapter.h"
#include "game/services/ads/DummyAdManager.h"
#include "game/services/ads/IMutable.h"
#include "game/services/ads/MediationAdManager.h"
#include "game/services/ads/PeriodicAdManager.h"
#include "game/services/ads/RecordingLTVAnalytics.h"
#include "game/services/ads/SimulatedMediation.h"

namespace {

using Outcome = SimulatedMediation::Outcome;
using Kind = SimulatedMediation::Kind;

// The smallest text these tests need for Initialize to succeed; a key that is not a string is
// refused, as the config test below shows.
constexpr const char* kConfig = R"({"MediationConfig": {"AndroidAppKey": "k"}})";

// Keeps the calls in order, so a test can see that each mute is followed by its unmute and not
// just count them.
struct CountingMute : IMutable {
  std::vector<std::string> calls;
  void Mute() override { calls.push_back("mute"); }
  void Unmute() override { calls.push_back("unmute"); }
};

// With a fill rate of 1 and the failure rates at 0, loads and shows succeed unless a test forces
// another outcome. Equal load limits make the timing exact: 0.5 s to start plus 0.5 s to load
// means ads are ready after about 1 s.
SimulatedMediationSettings QuietSettings() {
  SimulatedMediationSettings s;
  s.initSeconds = 0.5f;
  s.loadSecondsMin = s.loadSecondsMax = 0.5f;
  s.fillRate = 1;
  s.loadFailRate = s.showFailRate = s.skipRate = s.clickRate = 0;
  s.lateRewardRate = s.duplicateRewardRate = 0;
  s.rewardedSeconds = 5;
  s.autoClose = true;
  return s;
}

class AdLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock, the scheduler and the config source are static, so they are reset before and
    // after each test to keep one test's timers and time out of the next.
    engine::Time::Reset();
    engine::Scheduler::Clear();
    AdManager::SetConfigSource([](const std::string&) { return std::string(kConfig); });
    // Counts reward events, which is not the same as payments: a duplicate reward raises the event
    // twice but runs the request's callback once.
    ads.RewardedReceived.Subscribe([this](const AdInfo&) { ++received; });
    ads.RewardedFailedToShow.Subscribe(
        [this](const AdErrorInfo& e) { failedPlacement = e.placement(); });
    analyticsAdapter.Initialize(ads, reports);
  }
  void TearDown() override {
    AdManager::SetConfigSource({});
    engine::Scheduler::Clear();
    engine::Time::Reset();
  }
  // Real and game time move together by `seconds`, in tenths.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest step, so a product such as 11.9999 still gives 12 steps
    // instead of being cut to 11.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) {
      // The clock moves first so that RunDue sees the new time; the service is updated after the
      // timers that may have asked it for a load.
      engine::Time::Advance(0.1);
      engine::Scheduler::RunDue();
      sim.Update(0.1f);
    }
  }
  void Start() {
    ads.Initialize();
    // Start and load take about 1 s together, and 1.2 s leaves two steps to spare.
    Run(1.2f);
    ASSERT_TRUE(ads.IsRewardedReady());
  }

  // The manager is constructed from the service, so the service must be declared first; members
  // are destroyed in reverse order, which keeps it alive longer than the manager.
  SimulatedMediation sim{QuietSettings()};
  MediationAdManager ads{sim};
  RecordingLTVAnalytics reports;
  AdAnalyticsAdapter analyticsAdapter;
  int received = 0;
  std::string failedPlacement;
};

TEST_F(AdLayerTest, TheServiceStartsThenBothKindsLoadByThemselves) {
  bool initialized = false;
  ads.Initialized.Subscribe([&] { initialized = true; });
  ads.Initialize();
  // Initialize only asks for the start, which needs 0.5 s of updates to finish.
  EXPECT_FALSE(sim.Started());
  Run(0.6f);
  EXPECT_TRUE(initialized);
  // At 0.6 s the service is up, but the loads it set off need another 0.5 s.
  EXPECT_FALSE(ads.IsRewardedReady());
  Run(0.6f);
  EXPECT_TRUE(ads.IsRewardedReady());
  EXPECT_TRUE(ads.IsInterstitialReady());
}

struct RewardCase {
  const char* name;
  Outcome outcome;
  int paid;
  int receivedEvents;
  const char* watchReport;  // the one watch result, or "" for none
};

// GoogleTest finds this by argument type and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const RewardCase& c, std::ostream* os) {
  *os << c.name;
}

class RewardOutcomeTest : public AdLayerTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardOutcomeTest, ARewardedRequestPaysAtMostOnce) {
  const RewardCase& c = GetParam();
  Start();
  // Start has already loaded an ad, so the forced outcome falls on the show that follows.
  sim.ForceNext(Kind::Rewarded, c.outcome);
  int paid = 0;
  ads.ShowRewarded("monster", [&] { ++paid; });
  // The video lasts 5 s; the extra time covers the closing and a reward that arrives after it.
  Run(7);
  EXPECT_FALSE(sim.Showing().has_value());
  EXPECT_EQ(paid, c.paid);
  EXPECT_EQ(received, c.receivedEvents);
  std::vector<std::string> watches;
  // The availability and start reports are in the same list, so only lines that begin with the
  // watch prefix are kept.
  for (const std::string& r : reports.reports)
    if (r.rfind("video_ads_watch", 0) == 0) watches.push_back(r);
  if (*c.watchReport) {
    // ASSERT stops the test here if the list is empty, before its first element is read.
    ASSERT_EQ(watches.size(), 1u);
    EXPECT_EQ(watches[0], std::string("video_ads_watch rewarded monster ") + c.watchReport);
  } else {
    EXPECT_TRUE(watches.empty());
  }
}

// Two rows show where the numbers part. A duplicate reward raises two events but pays once, and a
// late one is reported as canceled because the ad closed first, yet the player is still paid.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardOutcomeTest,
    ::testing::Values(RewardCase{"watched", Outcome::Watch, 1, 1, "watched"},
                      RewardCase{"duplicate", Outcome::DuplicateReward, 1, 2, "watched"},
                      RewardCase{"late", Outcome::LateReward, 1, 1, "canceled"},
                      RewardCase{"clicked", Outcome::Click, 1, 1, "clicked"},
                      RewardCase{"skipped", Outcome::Skip, 0, 0, "canceled"},
                      RewardCase{"showfail", Outcome::ShowFail, 0, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdLayerTest, AStrayRewardPaysNeitherTheLastRequestAgainNorAFailedOne) {
  Start();
  int first = 0, second = 0;
  ads.ShowRewarded("monster", [&] { ++first; });
  Run(6);
  ASSERT_EQ(first, 1);
  // The request was paid when the video ended, so another reward for the same placement must find
  // no callback left to run.
  sim.SendStrayReward("monster");
  EXPECT_EQ(first, 1);
  // Gives the next rewarded ad its 0.5 s to load before it is shown.
  Run(1);
  sim.ForceNext(Kind::Rewarded, Outcome::ShowFail);
  ads.ShowRewarded("crystal_bank", [&] { ++second; });
  Run(1);
  EXPECT_EQ(failedPlacement, "crystal_bank");
  // The failed show has dropped its request, so a reward that turns up afterwards has nobody to
  // pay.
  sim.SendStrayReward("crystal_bank");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(AdLayerTest, AFailedShowLoadsAgainAtOnce) {
  Start();
  sim.ForceNext(Kind::Rewarded, Outcome::ShowFail);
  ads.ShowRewarded("monster", [] {});
  // Shorter than the 0.5 s load, so the new load can be caught while it is still running.
  Run(0.3f);
  EXPECT_EQ(failedPlacement, "monster");
  EXPECT_TRUE(sim.Loading(Kind::Rewarded));
  EXPECT_FALSE(ads.RewardPending());
}

TEST_F(AdLayerTest, AFailedLoadIsRetriedEveryThreeSecondsOfGameTime) {
  // Forced outcomes are used up in the order given: the first load fails, the second finds no ad,
  // and the third follows the settings and succeeds.
  sim.ForceNext(Kind::Interstitial, Outcome::LoadFail);
  sim.ForceNext(Kind::Interstitial, Outcome::NoFill);
  int failures = 0;
  ads.InterstitialFailedToLoad.Subscribe([&](const AdErrorInfo&) { ++failures; });
  ads.Initialize();
  Run(1.1f);
  EXPECT_EQ(failures, 1);
  EXPECT_FALSE(sim.Loading(Kind::Interstitial));
  // The first load fails at about 1.0 s, so the retry is due at about 4.0 s. At 3.8 s nothing is
  // loading yet; at 4.3 s the second load is running, and it fails at about 4.5 s. The third
  // starts near 7.5 s and is ready by 8.4 s.
  Run(2.7f);
  EXPECT_FALSE(sim.Loading(Kind::Interstitial));
  Run(0.5f);
  EXPECT_TRUE(sim.Loading(Kind::Interstitial));
  Run(0.5f);
  EXPECT_EQ(failures, 2);
  Run(3.6f);
  EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(AdLayerTest, AnInterstitialReportsItsAvailabilityStartAndWatch) {
  Start();
  ads.ShowInterstitial("periodic");
  Run(3);
  // The whole list is compared, so the loading done in Start must have added no report of its own.
  EXPECT_EQ(reports.reports,
            (std::vector<std::string>{"video_ads_available interstitial periodic ready=1 waited=0",
                                      "video_ads_started interstitial periodic start",
                                      "video_ads_watch interstitial periodic watched"}));
}

TEST_F(AdLayerTest, BannersAreNotImplementedAndTheProcessFormPaysNobody) {
  Start();
  int paid = 0;
  ads.ShowRewarded("monster", [&] { ++paid; });
  Run(6);
  auto process = ads.ShowRewarded("monster");
  Run(6);
  EXPECT_EQ(paid, 1);
  // Under mediation this form never settles its result here, and the first request's callback is
  // not run again by the second video.
  EXPECT_EQ(process->Result, RewardProcessResult::None);
  ads.ShowBanner(true);
}

TEST(AdvertisingConfigTest, AMissingOrBrokenConfigIsOneErrorNamingTheFile) {
  SimulatedMediation sim;
  MediationAdManager ads(sim);
  // No text, text that is not JSON and a key of the wrong type must all end in the same exception
  // type, and a failed Initialize can be called again.
  for (std::optional<std::string> text :
       {std::optional<std::string>{}, std::optional<std::string>{"{not json"},
        std::optional<std::string>{R"({"MediationConfig": {"AndroidAppKey": 5}})"}}) {
    AdManager::SetConfigSource([text](const std::string&) { return text; });
    try {
      ads.Initialize();
      // Without this line an Initialize that did not throw would pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const AdvertisingConfigError& e) {
      EXPECT_NE(std::string(e.what()).find("Advertising/OrriskAdvertisingConfig.json"),
                std::string::npos)
          << e.what();
    }
  }
  AdManager::SetConfigSource({});
  // The config is checked before the service is asked to start.
  EXPECT_FALSE(sim.Started());
}

TEST(DummyAdManagerTest, EveryRewardedShowPaysAndEveryInterstitialMutesThenUnmutes) {
  DummyAdManager ads;
  CountingMute mute;
  AdSoundsAdapter sounds(ads, mute);
  int paid = 0;
  ads.ShowRewarded("monster", [&] { ++paid; });
  ads.ShowInterstitial("periodic");
  // Nothing advances the clock, so the payment has to happen inside the call itself.
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(mute.calls, (std::vector<std::string>{"mute", "unmute", "mute", "unmute"}));
  EXPECT_EQ(ads.ShowRewarded("monster")->Result, RewardProcessResult::Success);
}

// Steps of 0.25 are exact in binary, so 5 s is 20 steps with no drift; the small margin prevents
// an extra step.
void AdvanceRealTime(double seconds) {
  for (double t = 0; t < seconds - 1e-9; t += 0.25) engine::Time::Advance(0.25);
}

TEST(PeriodicAdManagerTest, TheIntervalCountsFromTheLastCloseAndForceIgnoresIt) {
  engine::Time::Reset();
  DummyAdManager ads;
  RecordingLTVAnalytics reports;
  PeriodicAdManager periodic;
  periodic.Initialize({30}, ads, reports);
  // Before the first ad the elapsed time is the largest float, so no interval can hold that ad
  // back.
  EXPECT_EQ(periodic.TimeSinceLastAd(), std::numeric_limits<float>::max());
  int shown = 0;
  ads.InterstitialShowed.Subscribe([&](const AdInfo&) { ++shown; });
  AdvanceRealTime(31);
  periodic.Trigger("periodic");
  EXPECT_EQ(shown, 1);
  AdvanceRealTime(5);
  periodic.Trigger("periodic");
  EXPECT_EQ(shown, 1);
  // The refused trigger has not restarted the count, which still runs from the close 5 s ago.
  EXPECT_FLOAT_EQ(periodic.TimeSinceLastAd(), 5);
  periodic.Trigger("periodic", true);
  EXPECT_EQ(shown, 2);
  engine::Time::Reset();
}

TEST(SimulatedMediationSettingsTest, ReadsItsFileAndKeepsSaneValues) {
  std::string error;
  // Valid JSON is not enough, since the top level must be an object.
  EXPECT_FALSE(SimulatedMediationSettings::Parse("[1]", error));
  EXPECT_FALSE(SimulatedMediationSettings::Parse("nope", error));
  auto s = SimulatedMediationSettings::Parse(
      R"({"seed": 9, "fillRate": 3, "rewardedSeconds": -4, "autoClose": true, "x": 1})", error);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->seed, 9u);
  // Out-of-range numbers are pulled to the nearest limit instead of being refused: 3 becomes 1 and
  // -4 seconds becomes 1. The unknown key is ignored.
  EXPECT_EQ(s->fillRate, 1.0f);
  EXPECT_EQ(s->rewardedSeconds, 1.0f);
  EXPECT_TRUE(s->autoClose);
}

}  // namespace
