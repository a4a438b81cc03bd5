// The evolve offer's checks and reward, and the cooldown of the rewarded buttons.
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "engine/io/Preferences.h"
#include "engine/scene/Node.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/services/localization/Localization.h"
#include "game/services/remote/RemoteSettingsManager.h"
#include "game/state/PlayerData.h"
#include "game/ui/RewardedAdsBtn.h"
#include "game/ui/UIAdsEvolve.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINotEnoughMoney.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// Checks when the evolve offer opens, what its video does once watched, and how long a rewarded
// button rests. The fixture builds three windows over a planet holding creatures 1 to 7. The
// parameterized cases change one thing in that state and ask OfferFor directly, while the window
// tests call Show, press the button and run the captured reward by hand. Time moves by freezing
// DeviceClock or by passing a time in, so no test waits. The offer's view hooks and the localizer
// are static and have to be cleared after each test.
class UIAdsPlacementsTest : public UITest {
 public:
  void SetUp() override {
    UITest::SetUp();
    RemoteSettingsManager::SetDefaults(
        R"({"adsEvolveBonusCreatureId": 3, "timeoutBetweenRewardedAds": 30})");
    NewGame();
    Build({Entry("adsEvolve", "UIAdsEvolve"), Entry("adsLoading", "UIAdsLoading", false),
           Entry("notEnoughHardMoney", "UINotEnoughMoney")});
    // Creature 7 becomes the newest, so creature 4 is three discoveries back and creature 6 only
    // one.
    for (int id = 1; id <= 7; ++id) Planet().AddCreature(id);
  }
  // The static hooks may hold lambdas that capture a finished test's locals by reference, and
  // Localizator may point at this fixture's `texts`. Both would dangle in the next test if they
  // stayed set.
  void TearDown() override {
    Core::Localizator = nullptr;
    UIAdsEvolve::ViewShows = {};
    UIAdsEvolve::EvolveView = {};
    RemoteSettingsManager::Reset();
    UITest::TearDown();
  }
  // These accessors are public because the `arrange` functions of the cases are not members of the
  // fixture.
  PlanetSave& Planet() { return *player->PlanetsSave.CurrentPlanet(); }
  PlayerData& Player() { return *player; }
  engine::Preferences& Prefs() { return *prefs; }
  // A member, not a local, so that the pointer stored in Core::Localizator stays valid until
  // TearDown clears it.
  Localization texts{Localization::FileTextLoader(ME_CONTENT_DIR)};
  // Read from the game data at the same upgrade index 1 that the merge cases set, so "one short"
  // follows the data if the value changes.
  int MergeBonusValue() {
    return data->Upgrades.Find(UpgradeType::TapChallengeMergeBonus)->TotalValue(1);
  }
};

struct EvolveCase {
  // Also becomes the gtest name suffix, so it must be unique and hold only letters and digits.
  const char* name;
  int creatureId;
  // Runs in the test body, after SetUp has built the game, and changes that state before the offer
  // is asked for.
  std::function<void(UIAdsPlacementsTest&)> arrange;
  int next;  // 0: no offer
};

// gtest finds this by argument lookup; without it a failing case would be printed as raw bytes.
void PrintTo(const EvolveCase& c, std::ostream* os) {
  *os << c.name;
}

class UIAdsEvolveCheckTest : public UIAdsPlacementsTest,
                             public ::testing::WithParamInterface<EvolveCase> {};

TEST_P(UIAdsEvolveCheckTest, TheOfferOpensOnlyWhenEveryCheckHolds) {
  GetParam().arrange(*this);
  std::string why;
  // `why` receives the reason for a refusal and is printed only when the expectation fails.
  std::optional<int> next = UIAdsEvolve::OfferFor(GetParam().creatureId, &why);
  EXPECT_EQ(next.value_or(0), GetParam().next) << why;
}

void None(UIAdsPlacementsTest&) {}

// Where an offer is expected it is the next id: 4 gives 5. Each refusing case starts from the
// fixture's state and expects 0, which value_or(0) makes of an empty result.
INSTANTIATE_TEST_SUITE_P(
    Checks, UIAdsEvolveCheckTest,
    ::testing::Values(
        EvolveCase{"threeDiscoveriesAgo", 4, None, 5}, EvolveCase{"twoDiscoveriesAgo", 5, None, 6},
        EvolveCase{"sixDiscoveriesAgo", 1, None, 0},  // rank 1 is below the threshold
        EvolveCase{"oneDiscoveryAgo", 6, None, 0},
        EvolveCase{"sevenDiscoveriesAgo", 3,
                   [](UIAdsPlacementsTest& t) {
                     for (int id = 8; id <= 11; ++id) t.Planet().AddCreature(id);
                   },
                   0},
        EvolveCase{"rankBelowTheSetting", 2,
                   [](UIAdsPlacementsTest&) {
                     RemoteSettingsManager::SetDefaults(R"({"adsEvolveBonusCreatureId": 3})");
                   },
                   0},
        EvolveCase{"unknownCreature", 999, None, 0},
        EvolveCase{"eventPlanet", 4,
                   [](UIAdsPlacementsTest& t) {
                     t.Player().PlanetsSave.AddPlanet(101, false);
                     t.Player().PlanetsSave.SetCurrentPlanet(101, false);
                   },
                   0},
        EvolveCase{"tooSoon", 4,
                   [](UIAdsPlacementsTest& t) {
                     // The key stores, as decimal text, the tick at which offers may start again.
                     // Here that is 600'000'000 ticks ahead, a minute at ten million ticks a
                     // second. Text that is no number, like "soon" in the next case, holds nothing
                     // back.
                     t.Prefs().SetString(
                         UIAdsEvolve::kNextOfferKey,
                         std::to_string(engine::DeviceClock::UtcNowTicks() + 600'000'000));
                   },
                   0},
        EvolveCase{
            "damagedPreference", 4,
            [](UIAdsPlacementsTest& t) { t.Prefs().SetString(UIAdsEvolve::kNextOfferKey, "soon"); },
            5},
        EvolveCase{
            "mergeBonusEmpty", 4,
            [](UIAdsPlacementsTest& t) {
              // With the upgrade at index 1 the merge progress starts to matter, and a progress of
              // 0 refuses the offer.
              t.Planet().GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus).upgradeIndex = 1;
              t.Planet().mergeProgress = 0;
            },
            0},
        EvolveCase{
            "mergeBonusOneShort", 4,
            [](UIAdsPlacementsTest& t) {
              t.Planet().GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus).upgradeIndex = 1;
              t.Planet().mergeProgress = t.MergeBonusValue() - 1;
            },
            0},
        EvolveCase{
            "mergeBonusMidway", 4,
            [](UIAdsPlacementsTest& t) {
              // This case needs a bonus value above 2. With a value of 2, "one short" would also
              // set the progress to 1 and the two cases would expect opposite results.
              t.Planet().GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus).upgradeIndex = 1;
              t.Planet().mergeProgress = 1;
            },
            5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIAdsPlacementsTest, TheOfferOpensOncePerTenMinutesWatchedOrNot) {
  // The view may be null because this test never presses the evolve button.
  ui->adsEvolve->Show(4, nullptr);
  ASSERT_TRUE(ui->adsEvolve->Active());
  EXPECT_EQ(ui->adsEvolve->nextCreatureId, 5);
  // Closed without watching: showing the offer is what starts the pause.
  ui->adsEvolve->Hide();
  ui->adsEvolve->Show(4, nullptr);
  EXPECT_FALSE(ui->adsEvolve->Active());
  // With the first Show at FixedNow, exactly one full pause later is already enough; the end of
  // the pause is inclusive.
  engine::DeviceClock::Freeze(statetest::FixedNow() + UIAdsEvolve::kOfferPauseTicks);
  ui->adsEvolve->Show(4, nullptr);
  EXPECT_TRUE(ui->adsEvolve->Active());
}

TEST_F(UIAdsPlacementsTest, TheVideoEvolvesTheCreatureOnlyIfTheBoardStillShowsIt) {
  std::string placement;
  std::function<void()> reward;
  // A video that is ready at once lets the request skip the waiting window.
  UIHooks::Get().IsRewardedReady = [] { return true; };
  // Keeps the reward instead of running it, so the board can change between the press and the end
  // of the video.
  UIHooks::Get().ShowRewarded = [&](const std::string& p, std::function<void()> r) {
    placement = p;
    reward = std::move(r);
  };
  bool stillThere = true;
  int evolvedInto = 0;
  // Asks about creature 4, the one the offer was made for, not about the 5 it would become.
  UIAdsEvolve::ViewShows = [&](CreatureView*, int id) { return stillThere && id == 4; };
  UIAdsEvolve::EvolveView = [&](CreatureView*, int next) { evolvedInto = next; };
  // Neither hook above dereferences the pointer, so it only has to be non-null.
  auto* view = reinterpret_cast<CreatureView*>(this);  // any address stands for the view
  ui->adsEvolve->Show(4, view);
  ui->adsEvolve->evolveButton->Press();
  EXPECT_EQ(placement, "monster_evolve");
  EXPECT_FALSE(ui->adsEvolve->Active());
  stillThere = false;
  reward();
  EXPECT_EQ(evolvedInto, 0);
  stillThere = true;
  ui->adsEvolve->Show(4, view);  // held back: the pause of the first offer still runs
  engine::DeviceClock::Freeze(statetest::FixedNow() + UIAdsEvolve::kOfferPauseTicks);
  ui->adsEvolve->Show(4, view);
  ui->adsEvolve->evolveButton->Press();
  reward();
  EXPECT_EQ(evolvedInto, 5);
  // Counted from the third Show, at FixedNow plus one pause, so the next offer is due two pauses
  // after FixedNow.
  EXPECT_EQ(UIAdsEvolve::NextEvolveBonusAvailable(),
            engine::DeviceClock::UtcNowTicks() + UIAdsEvolve::kOfferPauseTicks);
}

struct CooldownCase {
  // Both in seconds on one clock. A `last` of -100 is what the waiting window holds before any
  // video has played.
  float now, last;
  int cooldown;
  int left;  // -1: ready
};

void PrintTo(const CooldownCase& c, std::ostream* os) {
  *os << c.now << " " << c.last << " " << c.cooldown;
}

class RewardedAdsBtnTest : public ::testing::TestWithParam<CooldownCase> {};

// The rest is rounded up: at 112.4 with the last video at 100, 30 - 12.4 = 17.6 shows as 18, and
// half a second shows as 1. At exactly 130 nothing is left and the result is empty, not 0, as it
// also is with a cooldown of 0.
TEST_P(RewardedAdsBtnTest, TheLabelCountsTheCooldownUp) {
  const CooldownCase& c = GetParam();
  std::optional<int> left = RewardedAdsBtn::SecondsLeft(c.now, c.last, c.cooldown);
  EXPECT_EQ(left.value_or(-1), c.left);
}

INSTANTIATE_TEST_SUITE_P(Cooldowns, RewardedAdsBtnTest,
                         ::testing::Values(CooldownCase{112.4f, 100, 30, 18},
                                           CooldownCase{100, 100, 30, 30},
                                           CooldownCase{129.5f, 100, 30, 1},
                                           CooldownCase{130, 100, 30, -1},
                                           CooldownCase{0, -100, 30, -1}, CooldownCase{5, 5, 0, -1},
                                           CooldownCase{2000, 1990, 600, 590}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(UIAdsPlacementsTest, ARestingButtonShowsItsSecondsAndCannotBePressed) {
  texts.Init(SystemLanguage::English);
  Core::Localizator = &texts;
  // The button sits in one window and its cooldown starts from a time kept by adsLoading, so both
  // windows must be built.
  engine::Button* button = ui->notEnoughHardMoney->adsBtn;
  auto* cooldown = button->GetNode().GetComponent<RewardedAdsBtn>();
  ASSERT_NE(cooldown, nullptr);
  ui->adsLoading->lastRewardedVideoTime = 100;
  cooldown->Refresh(112.4f);
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(cooldown->timerText->GetNode().ActiveSelf());
  EXPECT_EQ(cooldown->timerText->GetText(), "18 sec");
  // The seconds and the normal content replace each other; they are not visible together.
  for (engine::Node* n : cooldown->content) EXPECT_FALSE(n->ActiveSelf());
  cooldown->Refresh(130);
  EXPECT_TRUE(button->interactable);
  EXPECT_FALSE(cooldown->timerText->GetNode().ActiveSelf());
  for (engine::Node* n : cooldown->content) EXPECT_TRUE(n->ActiveSelf());
}

}  // namespace
