// The windows of the time away: which of welcome back and money box an absence opens and what it
// pays, the amount staying the one on screen while the window is open, the video's double, the
// back key, the interstitial pause, the per-planet lines and the VIP gems of the day.
#include <gtest/gtest.h>

#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/TimeManager.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/ui/AbsenceIncome.h"
#include "game/ui/AbsenceLinesView.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIMoneyBox.h"
#include "game/ui/UIVipDailyReward.h"
#include "game/ui/UIWelcomeBack.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// Saved stamps and the device clock count in ticks, while absences in these tests are given in
// seconds.
constexpr int64_t kTicks = TimeManager::kTicksPerSecond;

// The windows read the income through a hook bound to a field here, so a test can change it
// between two checks. LeftAgo sets the absence, Check decides whether a window opens, and the
// amounts are compared with the player's money.
class TimeAwayTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    data->WelcomeBack.MinSecondsToFire = 1800;
    data->WelcomeBack.MoneyBoxMultiplayer = 2.0;
    // Money box: nothing at step 0, then 600 s, then 3000 s more (3600 s at step 2).
    UpgradeData box;
    box.upgradeType = UpgradeType::MoneyBox;
    // Step values add up: level 1 holds 600 s and level 2 holds 600 + 3000 = 3600 s. With the
    // multiplier of 2 above, the welcome back reaches 1200 s and 7200 s.
    for (int value : {0, 600, 3000}) {
      UpgradeStep step;
      step.value = value;
      box.steps.push_back(step);
    }
    data->Upgrades.upgrades.push_back(box);
    data->Upgrades.Init();
    NewGame();
    // These hooks capture the fixture, so the income is read at the time of each call and the ad
    // pause and show count land in its fields.
    UIHooks::Get().MoneySoftSpeed = [this] { return income; };
    UIHooks::Get().PeriodicAdsDisableForSeconds = [this](float s) { adsPausedFor = s; };
    UIHooks::Get().SendWelcomeBackShow = [this] { ++welcomeShows; };
    Build({Entry("bank", "UIBank"), Entry("moneyBox", "UIMoneyBox"),
           Entry("welcomeBack", "UIWelcomeBack"), Entry("vipDailyReward", "UIVipDailyReward"),
           Entry("adsLoading", "UIAdsLoading", false)});
    ui->SetState(UIState::Game);
  }
  void SetMoneyBoxLevel(int level) {
    // Sets the level on the planet that is current now; a planet chosen later keeps its own.
    player->PlanetsSave.CurrentPlanet()->GetUpgradeProgress(UpgradeType::MoneyBox).upgradeIndex =
        level;
  }
  // The player left `seconds` ago; the clock is read now.
  void LeftAgo(int64_t seconds) {
    // Counted back from the fixed test time, so the absence is exact to the second. A negative
    // value puts the stamp in the future, as when the clock was set back.
    player->Timers.t1 = statetest::FixedNow() - seconds * kTicks;
    time->requestTime();
  }
  void CheckBoth() {
    // The welcome back is asked first; when it opens, the money box asked after it has to stay
    // shut.
    ui->welcomeBack->Check();
    ui->moneyBox->Check();
  }
  // Rewarded videos are ready and watched to the end at once.
  void VideosWatched() {
    UIHooks::Get().IsRewardedReady = [] { return true; };
    // Calling done inside the hook means the reward is paid before Press returns.
    UIHooks::Get().ShowRewarded = [](const std::string& placement, std::function<void()> done) {
      lastPlacement = placement;
      done();
    };
  }
  BigInt income{10};
  float adsPausedFor = 0;
  int welcomeShows = 0;
  // Being static, it can be written by the hook without a capture, and it outlives the single
  // test.
  static inline std::string lastPlacement;
};

// One row of the table below. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits. The amount is compared only when a window is expected to open.
struct AbsenceCase {
  const char* name;
  int level;
  int64_t secondsAway;
  const char* opens;  // "none", "box" or "welcome"
  int64_t paid;       // at 10 coins a second
};

class AbsenceRules : public TimeAwayTest, public ::testing::WithParamInterface<AbsenceCase> {};

TEST_P(AbsenceRules, OpenTheRightWindowWithTheCappedAmount) {
  const AbsenceCase& c = GetParam();
  SetMoneyBoxLevel(c.level);
  LeftAgo(c.secondsAway);
  CheckBoth();
  // The welcome back is looked at first, so a money box open beside it would go unseen here; the
  // check inside the branch below catches that.
  const std::string opens = ui->welcomeBack->Active() ? "welcome"
                            : ui->moneyBox->Active()  ? "box"
                                                      : "none";
  EXPECT_EQ(opens, c.opens);
  if (opens == "welcome") {
    EXPECT_EQ(ui->welcomeBack->totalMoney, BigInt(c.paid));
    EXPECT_EQ(ui->welcomeBack->totalRewardField->GetText(), NUtils::FormatMoney(BigInt(c.paid)));
    EXPECT_FALSE(ui->moneyBox->Active()) << "never both";
  }
  if (opens == "box") {
    EXPECT_EQ(ui->moneyBox->totalMoney, BigInt(c.paid));
  }
}

// At 10 coins a second the amount is the seconds counted times ten. Two days at level 2 are cut to
// 7200 s, which gives 72000; 1000 s at level 1 are cut to 600 s, which gives 6000. The box needs
// more than 300 s, while the welcome back already opens at exactly 1800 s.
INSTANTIATE_TEST_SUITE_P(
    Absences, AbsenceRules,
    ::testing::Values(AbsenceCase{"Exactly300sOpensNothing", 2, 300, "none", 0},
                      AbsenceCase{"At301sTheMoneyBox", 2, 301, "box", 3010},
                      AbsenceCase{"JustBelowTheThresholdTheMoneyBox", 2, 1799, "box", 17990},
                      AbsenceCase{"AtTheThresholdWelcomeBack", 2, 1800, "welcome", 18000},
                      AbsenceCase{"AboveTheThresholdWelcomeBack", 2, 5000, "welcome", 50000},
                      AbsenceCase{"TwoDaysWelcomeBackCappedAtTwiceTheBox", 2, 172800, "welcome",
                                  72000},
                      // At level 1 the welcome back's cap (1200 s) is below its threshold: a long
                      // absence gives the money box, held to its 600 s.
                      AbsenceCase{"OverTheCapTheBoxPaysItsCapacity", 1, 1000, "box", 6000},
                      AbsenceCase{"TwoDaysWithASmallBoxStillTheBox", 1, 172800, "box", 6000},
                      AbsenceCase{"ACapOfZeroOpensNothingAfterAnHour", 0, 3600, "none", 0},
                      AbsenceCase{"ACapOfZeroOpensNothingAfterTwoDays", 0, 172800, "none", 0},
                      AbsenceCase{"AClockSetBackOpensNothing", 2, -7200, "none", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeAwayTest, NoIncomeOpensNothingAndNoStampOrClockMeansNoCheck) {
  SetMoneyBoxLevel(2);
  income = BigInt(0);
  LeftAgo(5000);
  CheckBoth();
  EXPECT_FALSE(ui->welcomeBack->Active());
  EXPECT_FALSE(ui->moneyBox->Active());

  // With the income back, the missing stamp is the only reason left for both windows to stay
  // closed.
  income = BigInt(10);
  player->Timers.t1 = 0;
  CheckBoth();
  EXPECT_FALSE(ui->welcomeBack->Active()) << "no last-action stamp yet";
  EXPECT_FALSE(ui->moneyBox->Active());
}

// 2000 s at 10 coins make 20000. The later absence and the hundredfold income must not touch that
// amount, nor count as a second showing.
TEST_F(TimeAwayTest, ASecondCheckWhileOpenKeepsTheAmountAndTakePaysWhatIsShown) {
  SetMoneyBoxLevel(2);
  LeftAgo(2000);
  ui->welcomeBack->Check();
  ASSERT_TRUE(ui->welcomeBack->Active());
  const std::string shown = ui->welcomeBack->totalRewardField->GetText();
  EXPECT_EQ(welcomeShows, 1);
  // Back from the background with another absence, the window still open.
  income = BigInt(1000);
  LeftAgo(100);
  ui->welcomeBack->Check();
  EXPECT_EQ(ui->welcomeBack->totalMoney, BigInt(20000));
  EXPECT_EQ(ui->welcomeBack->totalRewardField->GetText(), shown);
  EXPECT_EQ(welcomeShows, 1);

  const BigInt before = player->MoneySoft;
  ui->welcomeBack->takeBtn->Press();
  EXPECT_EQ(player->MoneySoft - before, BigInt(20000));
  EXPECT_FALSE(ui->welcomeBack->Active());
  EXPECT_EQ(adsPausedFor, 300.0f) << "no interstitial for 300 s after taking";
  // A second take, as from a double tap, finds the window closed and leaves the money as it was.
  ui->welcomeBack->Take();
  EXPECT_EQ(player->MoneySoft - before, BigInt(20000)) << "a closed window pays nothing";
}

// The box opens with 400 s x 10 = 4000. A recount at the second check would give 17000, so the
// 8000 paid proves that the video doubles the amount on screen.
TEST_F(TimeAwayTest, TheVideoPaysTwiceWhatTheOpenBoxShowsEvenAfterASecondCheck) {
  VideosWatched();
  SetMoneyBoxLevel(2);
  LeftAgo(400);
  ui->moneyBox->Check();
  ASSERT_TRUE(ui->moneyBox->Active());
  LeftAgo(1700);  // back again while the box is open
  ui->moneyBox->Check();
  EXPECT_EQ(ui->moneyBox->totalRewardField->GetText(), NUtils::FormatMoney(BigInt(4000)));

  const BigInt before = player->MoneySoft;
  ui->moneyBox->takeX2Btn->Press();
  EXPECT_EQ(lastPlacement, "money_box");
  EXPECT_EQ(player->MoneySoft - before, BigInt(8000));
  EXPECT_FALSE(ui->moneyBox->Active());
}

TEST_F(TimeAwayTest, AVideoEndingAfterTheBoxWasTakenPaysNothingMore) {
  // Keeps the video's callback instead of running it, so the test decides when the video ends.
  std::function<void()> pending;
  UIHooks::Get().IsRewardedReady = [] { return true; };
  UIHooks::Get().ShowRewarded = [&](const std::string&, std::function<void()> done) {
    pending = std::move(done);
  };
  SetMoneyBoxLevel(2);
  LeftAgo(400);
  ui->moneyBox->Check();
  const BigInt before = player->MoneySoft;
  ui->moneyBox->takeX2Btn->Press();
  ui->backAction();  // the back key takes the box while the video plays
  EXPECT_EQ(player->MoneySoft - before, BigInt(4000));
  ASSERT_TRUE(pending);
  // The video ends after the box has been taken: its double must not be added to the 4000 already
  // paid.
  pending();
  EXPECT_EQ(player->MoneySoft - before, BigInt(4000));
}

// The back key pays the plain amount, 400 s for the box and 1900 s for the welcome back, without
// doubling.
TEST_F(TimeAwayTest, TheBackKeyTakesTheBoxAndTheWelcomeBackWithoutTheVideo) {
  SetMoneyBoxLevel(2);
  LeftAgo(400);
  ui->moneyBox->Check();
  BigInt before = player->MoneySoft;
  ui->backAction();
  EXPECT_FALSE(ui->moneyBox->Active());
  EXPECT_EQ(player->MoneySoft - before, BigInt(4000));

  LeftAgo(1900);
  ui->welcomeBack->Check();
  before = player->MoneySoft;
  ui->backAction();
  EXPECT_FALSE(ui->welcomeBack->Active());
  EXPECT_EQ(player->MoneySoft - before, BigInt(19000));
}

TEST_F(TimeAwayTest, OnAnEventPlanetTheBoxPaysEventMoneyCappedAtStepTwo) {
  // Zero stands for "none found", so the assertion below stops the test if the content has no
  // event planet.
  int eventPlanet = 0;
  for (const PlanetData& p : data->Planets.planets)
    if (p.isEvent) eventPlanet = p.id;
  ASSERT_NE(eventPlanet, 0) << "the test content has an event planet";
  player->PlanetsSave.AddPlanet(eventPlanet, false);
  player->PlanetsSave.SetCurrentPlanet(eventPlanet, false);
  // No money box level is set in this test. The 1000 s are under the event limit, so all of them
  // are paid: 10000.
  LeftAgo(1000);  // step 2's value is 3000 s
  ui->moneyBox->Check();
  ASSERT_TRUE(ui->moneyBox->Active());
  EXPECT_EQ(ui->moneyBox->moneyType, MoneyType::EventSoft);
  ui->moneyBox->TakeAction();
  // Event money is kept on the planet itself, not in the player's soft money.
  EXPECT_EQ(player->PlanetsSave.CurrentPlanet()->eventMoneySoft, BigInt(10000));
}

TEST_F(TimeAwayTest, TheLinesNameTheEarningPlanetItsTimeAndTheCapThatCutIt) {
  SetMoneyBoxLevel(2);
  int second = 0;
  // Keeps the first ordinary planet that is not the current one; later matches leave it unchanged.
  for (const PlanetData& p : data->Planets.planets)
    if (!p.isEvent && p.id != player->PlanetsSave.currentPlanetId) second = second ? second : p.id;
  ASSERT_NE(second, 0);
  player->PlanetsSave.AddPlanet(second, false);
  LeftAgo(172800);
  ui->welcomeBack->Check();
  // A reference into the window, so the lines checked are the ones it is showing.
  const AbsenceIncome& in = ui->welcomeBack->income;
  ASSERT_EQ(in.lines.size(), 2u);
  EXPECT_TRUE(in.lines[0].current);
  // Two days are cut to twice the box's 3600 s, which the row below shows as 2h 00m.
  EXPECT_EQ(in.lines[0].seconds, 7200);
  EXPECT_TRUE(in.lines[0].capped);
  EXPECT_EQ(in.lines[0].amount, in.total);
  EXPECT_FALSE(in.lines[1].current);
  EXPECT_EQ(in.lines[1].amount, BigInt(0)) << "a planet not on the board earns nothing away";
  AbsenceLinesView* view = ui->welcomeBack->lines;
  EXPECT_NE(view->rows[0].figure->GetText().find("2h 00m"), std::string::npos)
      << view->rows[0].figure->GetText();
  // Without a localization the note shows its keys: the limit and the time away.
  EXPECT_EQ(view->capNote->GetText(), "away_capped · away_time_away");
  EXPECT_TRUE(view->rows[1].node->ActiveSelf());
  // Two planets fill two rows, and the spare row has to be hidden.
  EXPECT_FALSE(view->rows[2].node->ActiveSelf());
}

TEST_F(TimeAwayTest, AVipPlayerGetsTheDailyGemsOncePerDay) {
  bool vip = false;
  // The hook reads the local by reference, so setting vip later turns the player into a VIP
  // without a new hook.
  StateHooks::Get().VipActive = [&] { return vip; };
  time->requestTime();
  ui->vipDailyReward->Check();
  EXPECT_FALSE(ui->vipDailyReward->Active()) << "not a VIP";
  EXPECT_EQ(player->MoneyHard, BigInt(0));

  vip = true;
  ui->bank->Show();
  ui->vipDailyReward->Check();
  EXPECT_TRUE(ui->vipDailyReward->Active());
  EXPECT_FALSE(ui->bank->Active()) << "the shop closes for the gift";
  // The gems are paid when the window opens, not when it is closed.
  EXPECT_EQ(player->MoneyHard, BigInt(5));
  EXPECT_EQ(ui->vipDailyReward->rewardValueField->GetText(), "+5");
  // Closed first, so that the next check is refused because of the day and not because the window
  // is still open.
  ui->vipDailyReward->Hide();
  ui->vipDailyReward->Check();
  EXPECT_FALSE(ui->vipDailyReward->Active()) << "twice the same day";
  EXPECT_EQ(player->MoneyHard, BigInt(5));

  // The clock is moved on by a full day, and the time has to be requested again before the manager
  // sees the new day.
  engine::DeviceClock::Freeze(statetest::FixedNow() + 86400 * kTicks);
  time->requestTime();
  ui->vipDailyReward->Check();
  EXPECT_EQ(player->MoneyHard, BigInt(10));
  ASSERT_TRUE(player->Timers.vipDailyRewards.has_value());
  // Only the new day's id is left: the list is replaced, so it does not grow with each day played.
  EXPECT_EQ(*player->Timers.vipDailyRewards, std::vector<int64_t>{time->DayUniqId()});
}

}  // namespace
