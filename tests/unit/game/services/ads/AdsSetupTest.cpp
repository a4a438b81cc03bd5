// The ad backend picked by name, the simulated service's settings file in the data folder, and
// the banner rules.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Core.h"
#include "game/services/ads/AdsSetup.h"
#include "game/services/ads/BannerManager.h"
#include "game/services/ads/DummyAdManager.h"
#include "game/services/ads/MediationAdManager.h"
#include "game/services/ads/SimulatedMediation.h"
#include "game/services/remote/RemoteSettingsManager.h"
#include "game/state/PlayerData.h"
#include "tests/unit/game/state/StateTestSupport.h"

namespace {

class AdsSetupTest : public statetest::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // The slots are static and installing a backend changes them, so a copy is kept and put back
    // in TearDown for the tests that follow.
    savedSlots = Core::Slots;
  }
  void TearDown() override {
    AdsServices::Reset();
    RemoteSettingsManager::Reset();
    Core::Slots = savedSlots;
    StateTest::TearDown();
  }
  void Start(AdsBackend backend) {
    // Installing has to come first, because the ad start is then called through the slots.
    InstallAdsIntoCore(backend);
    Core::Slots.initAds("user");
  }
  CoreSlots savedSlots;
};

TEST_F(AdsSetupTest, EachBackendIsPickedByItsName) {
  EXPECT_EQ(AdsBackendNamed("sim"), AdsBackend::Sim);
  EXPECT_EQ(AdsBackendNamed("dummy"), AdsBackend::Dummy);
  EXPECT_EQ(AdsBackendNamed("none"), AdsBackend::None);
  // Names are matched with their case, and an unknown one gives an empty result, not a default
  // backend.
  EXPECT_FALSE(AdsBackendNamed("Sim"));
  Start(AdsBackend::None);
  EXPECT_EQ(Core::Ads, nullptr);
  // Each backend is dropped before the next start, so the checks cannot see an object left from
  // the one before.
  AdsServices::Reset();
  Start(AdsBackend::Dummy);
  EXPECT_NE(dynamic_cast<DummyAdManager*>(Core::Ads), nullptr);
  EXPECT_EQ(AdsServices::Sim(), nullptr);
  AdsServices::Reset();
  Start(AdsBackend::Sim);
  EXPECT_NE(dynamic_cast<MediationAdManager*>(Core::Ads), nullptr);
  ASSERT_NE(AdsServices::Sim(), nullptr);
  // Until an answer has been given, the service is told there is no consent.
  EXPECT_FALSE(AdsServices::Sim()->Consent());
}

// The ad layer gets the player's answer from the consent flow, before or after it is made.
TEST_F(AdsSetupTest, TheSimulatedServiceGetsThePlayersConsentAnswer) {
  // No service exists yet, so the answer has to be remembered and handed over when the backend
  // starts. The later change to false must reach the running service directly.
  AdsServices::SetConsent(true);
  Start(AdsBackend::Sim);
  ASSERT_NE(AdsServices::Sim(), nullptr);
  EXPECT_TRUE(AdsServices::Sim()->Consent());
  AdsServices::SetConsent(false);
  EXPECT_FALSE(AdsServices::Sim()->Consent());
}

TEST_F(AdsSetupTest, TheSimulatedServiceReadsItsSettingsFromTheDataFolder) {
  // The file must be complete before Start, which is when the settings are read; the temporary
  // stream closes it at the end of the statement.
  std::ofstream(dir / SimulatedMediationSettings::kFileName)
      << R"({"rewardedSeconds": 7, "fillRate": 0.25, "seed": 42})";
  Start(AdsBackend::Sim);
  ASSERT_NE(AdsServices::Sim(), nullptr);
  EXPECT_EQ(AdsServices::Sim()->Settings().rewardedSeconds, 7.0f);
  EXPECT_EQ(AdsServices::Sim()->Settings().fillRate, 0.25f);
  EXPECT_EQ(AdsServices::Sim()->Settings().seed, 42u);
}

TEST_F(AdsSetupTest, ABrokenSettingsFileLeavesTheDefaults) {
  std::ofstream(dir / SimulatedMediationSettings::kFileName) << "{ oops";
  Start(AdsBackend::Sim);
  ASSERT_NE(AdsServices::Sim(), nullptr);
  // Compared with a default-constructed object and not a number, so the test still holds if the
  // default changes.
  EXPECT_EQ(AdsServices::Sim()->Settings().rewardedSeconds,
            SimulatedMediationSettings{}.rewardedSeconds);
  EXPECT_FALSE(logWarnings.empty());
}

// Records the banner calls in order, so a test sees each change and also whether a call was
// repeated.
class BannerAds : public DummyAdManager {
 public:
  std::vector<bool> calls;
  void ShowBanner(bool active) override { calls.push_back(active); }
};

class BannerManagerTest : public statetest::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    NewGame();
    Core::Ads = &ads;
    banner = scenes.SceneRoot().CreateChild("Banner")->AddComponent<BannerManager>();
    // The function captures this fixture, so TearDown clears it before the fixture is destroyed.
    BannerManager::IsSomethingShowing = [this] { return busy; };
  }
  void TearDown() override {
    BannerManager::IsSomethingShowing = {};
    Core::Ads = nullptr;
    scenes.Shutdown();
    StateTest::TearDown();
  }
  engine::SceneManager scenes;
  BannerAds ads;
  BannerManager* banner = nullptr;
  bool busy = false;
};

TEST_F(BannerManagerTest, AsShippedNoBannerEverShows) {
  banner->Activate();
  // No planets or monster are set, and even an active manager then makes no call at all, not even
  // one to hide the banner.
  for (int i = 0; i < 3; ++i) banner->Tick();
  EXPECT_TRUE(ads.calls.empty());
}

TEST_F(BannerManagerTest, TheBannerFollowsItsConditionAndTheBusyWindows) {
  // Puts creature 3 on the current planet, which meets the condition set by the next two calls, so
  // only activity and the busy flag decide the rest.
  player->PlanetsSave.CurrentPlanet()->AddCreature(3);
  banner->SetPlanets({player->PlanetsSave.CurrentPlanet()->planetId});
  banner->SetMonsterId(3);
  banner->Tick();
  EXPECT_TRUE(ads.calls.empty());  // not active yet
  banner->Activate();
  banner->Tick();
  busy = true;
  banner->Tick();
  busy = false;
  banner->Tick();
  // The ticks give nothing while inactive, then true, then false while a window is open, and true
  // again once it has closed.
  EXPECT_EQ(ads.calls, (std::vector<bool>{true, false, true}));
}

TEST_F(BannerManagerTest, NoAdsPlayersGetTheBannerHiddenAndTheManagerStops) {
  player->NoAds = 1;
  banner->Activate();
  banner->Tick();
  banner->Tick();
  // Two ticks give one hide call, because the first also clears the active flag and the second
  // does nothing.
  EXPECT_EQ(ads.calls, std::vector<bool>{false});
  EXPECT_FALSE(banner->active);
}

}  // namespace
