// The rewarded-video waiting window on the virtual clock, and what a rewarded request leaves
// behind when the video fails or the board fills up while it plays.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/state/PlayerData.h"
#include "game/ui/CreaturesBankItem.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UICreatures.h"
#include "game/ui/UIHooks.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// A step that sums exactly in binary, so that the half-second checks fall on known frames.
constexpr float kStep = 0.03125f;

class UIAdsLoadingTest : public UITest {
 protected:
  UICore& BuildWindows() {
    NewGame();
    return Build({Entry("creatures", "UICreatures"), Entry("noSpace", "UINoSpace"),
                  Entry("adsLoading", "UIAdsLoading", false)});
  }
  // The ad layer as these tests need it: ready from `readyAt` seconds of waiting on, and every
  // show request kept with its reward.
  void FakeAdLayer() {
    UIHooks& hooks = UIHooks::Get();
    hooks.IsRewardedReady = [this] { return waited >= readyAt; };
    hooks.ShowRewarded = [this](const std::string& placement, std::function<void()> reward) {
      shows.push_back(placement);
      pendingReward = std::move(reward);
      shownAt = waited;
    };
  }
  void Wait(UIAdsLoading& w, int steps, float r = 1.0f) {
    for (int i = 0; i < steps; ++i) {
      waited += kStep;
      w.Step(kStep, r);
    }
  }
  PlanetSave& Planet() { return *player->PlanetsSave.CurrentPlanet(); }

  float readyAt = 1e9f;
  float waited = 0;
  float shownAt = -1;
  std::vector<std::string> shows;
  std::function<void()> pendingReward;
};

struct WaitCase {
  float readyAt;
  int showStep;  // the frame of the check that finds the video (checks every 17 frames)
};

void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << "ready at " << c.readyAt;
}

class UIAdsLoadingWaitTest : public UIAdsLoadingTest,
                             public ::testing::WithParamInterface<WaitCase> {};

TEST_P(UIAdsLoadingWaitTest, AVideoThatBecomesReadyIsShownAtTheNextHalfSecondCheck) {
  UIAdsLoading& w = *BuildWindows().adsLoading;
  FakeAdLayer();
  readyAt = GetParam().readyAt;
  w.ShowAds([] {}, "monster", "1");
  ASSERT_TRUE(w.Active());
  Wait(w, GetParam().showStep - 1);
  EXPECT_TRUE(shows.empty());
  EXPECT_LE(w.progress, 0.8f);
  Wait(w, 1);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_FALSE(w.Active());
  EXPECT_TRUE(w.complete);
}

INSTANTIATE_TEST_SUITE_P(Timing, UIAdsLoadingWaitTest,
                         ::testing::Values(WaitCase{0.1f, 17}, WaitCase{1.2f, 51},
                                           WaitCase{1.6f, 68}, WaitCase{3.5f, 119}),
                         [](const auto& info) {
                           return "check" + std::to_string(info.param.showStep / 17);
                         });

TEST_F(UIAdsLoadingTest, AReadyVideoIsShownWithoutOpeningTheWindow) {
  UIAdsLoading& w = *BuildWindows().adsLoading;
  FakeAdLayer();
  readyAt = 0;
  w.ShowAds([] {}, "crystal_bank", "");
  EXPECT_FALSE(w.Active());
  EXPECT_EQ(shows, std::vector<std::string>{"crystal_bank"});
  EXPECT_FLOAT_EQ(w.lastRewardedVideoTime, static_cast<float>(engine::Time::TimeSinceStart()));
}

TEST_F(UIAdsLoadingTest, TheCloseButtonComesAtTheFirstCheckAfterThreeSeconds) {
  UIAdsLoading& w = *BuildWindows().adsLoading;
  FakeAdLayer();
  w.ShowAds([] {}, "monster", "1");
  EXPECT_FALSE(w.closeButton->ActiveSelf());
  Wait(w, 101);  // the fifth check was at 2.66 s, the next one falls at 3.19 s
  EXPECT_FALSE(w.closeButton->ActiveSelf());
  Wait(w, 1);
  EXPECT_TRUE(w.closeButton->ActiveSelf());
  // The bar slows down and never passes 80 % while nothing is found.
  Wait(w, 2000, 1.99f);
  EXPECT_LE(w.progress, 0.8f);
  EXPECT_GT(w.progress, 0.6f);
}

TEST_F(UIAdsLoadingTest, ASecondRequestWhileWaitingIsIgnoredAndClosingDropsTheFirst) {
  UIAdsLoading& w = *BuildWindows().adsLoading;
  FakeAdLayer();
  std::string cancelled;
  UIHooks::Get().SendVideoAdsCancel = [&](const std::string& id) { cancelled = id; };
  int first = 0, second = 0;
  w.ShowAds([&] { ++first; }, "monster", "7");
  w.ShowAds([&] { ++second; }, "mission", "9");
  EXPECT_EQ(w.placement, "monster");
  w.Close();
  EXPECT_FALSE(w.Active());
  EXPECT_EQ(cancelled, "7");
  readyAt = 0;
  for (int i = 0; i < 40; ++i) Frame(kStep);
  EXPECT_TRUE(shows.empty());
  EXPECT_EQ(first + second, 0);
}

TEST_F(UIAdsLoadingTest, AnEarnedRewardClosesTheWindow) {
  UIAdsLoading& w = *BuildWindows().adsLoading;
  FakeAdLayer();
  w.ShowAds([] {}, "monster", "1");
  ASSERT_TRUE(w.Active());
  UIHooks::Get().OnRewardedReceived.Raise();
  EXPECT_FALSE(w.Active());
}

// A video that could not be played was not watched: the cooldown of the rewarded buttons stays
// where it was, while a video that plays starts it.
TEST_F(UIAdsLoadingTest, AFailedShowDoesNotStartTheRewardedCooldown) {
  UIAdsLoading& w = *BuildWindows().adsLoading;
  FakeAdLayer();
  readyAt = 0;
  UIHooks::Get().ShowRewarded = [](const std::string&, std::function<void()>) {
    UIHooks::Get().OnRewardedFailedToShow.Raise();
  };
  w.ShowAds([] {}, "monster", "1");
  EXPECT_FLOAT_EQ(w.lastRewardedVideoTime, -100);
  FakeAdLayer();
  w.ShowAds([] {}, "monster", "1");
  const float started = w.lastRewardedVideoTime;
  EXPECT_FLOAT_EQ(started, static_cast<float>(engine::Time::TimeSinceStart()));
  // A failure of a later request gives back the time of the last video that played.
  UIHooks::Get().ShowRewarded = [](const std::string&, std::function<void()>) {
    UIHooks::Get().OnRewardedFailedToShow.Raise();
  };
  Frame(2);
  w.ShowAds([] {}, "monster", "1");
  EXPECT_FLOAT_EQ(w.lastRewardedVideoTime, started);
}

// The shop asks for a video only when the creature's epoch has room; if the board fills up while
// the video plays, the creature still arrives, in its box.
TEST_F(UIAdsLoadingTest, ACreatureWatchedForArrivesEvenWhenTheBoardFilledUpDuringTheAd) {
  UICore& core = BuildWindows();
  FakeAdLayer();
  readyAt = 0;
  Planet().AddCreature(1);
  Planet().AddCreature(2);
  player->CallOnChanged();
  core.creatures->Show();
  CreaturesBankItem* row = core.creatures->itemsByCreature.at(1);
  ASSERT_TRUE(row->adsBtn->GetNode().ActiveSelf());
  row->adsBtn->Press();
  ASSERT_TRUE(pendingReward);
  while (UIHooks::Get().CallAddCreatureRandomPosition(2, true)) {
  }
  const size_t before = Planet().creatures.size();
  pendingReward();
  EXPECT_EQ(Planet().creatures.size(), before + 1);
  EXPECT_EQ(Planet().creatures.back(), 1);
  ASSERT_TRUE(Planet().creaturesInBox.has_value());
  EXPECT_EQ(Planet().creaturesInBox->back(), 1);
}

}  // namespace
