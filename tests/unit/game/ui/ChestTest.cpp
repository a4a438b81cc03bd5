// The flying chest's timing, the chest windows, the roulette landing on the decided reward and
// the interstitial bonus windows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/Preferences.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "game/config/GameData.h"
#include "game/state/PlayerData.h"
#include "game/ui/ChestButton.h"
#include "game/ui/ChestItemUI.h"
#include "game/ui/Roulette.h"
#include "game/ui/RouletteItem.h"
#include "game/ui/UIChestOpen.h"
#include "game/ui/UIChestReward.h"
#include "game/ui/UICore.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIInstertialRewardChoose.h"
#include "game/ui/UIInstertialRewardRandom.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;
using engine::DeviceClock;

namespace {

// Ticks in one minute; dividing a tick difference by it gives whole minutes.
constexpr int64_t kMinute = 60 * DeviceClock::kTicksPerSecond;

// Fills the four fields that ChestItem and InstertialReward have in common, so one helper serves
// both tables. valueInt is left alone, and a reward counted in it (spins, booster seconds) needs
// it set afterwards.
template <class T>
T Item(int id, int weight, RewardType type, int value) {
  T item;
  item.id = id;
  item.weight = weight;
  item.type = type;
  item.value = BigInt(value);
  return item;
}

// Fixture with reward tables whose outcomes can be told in advance. Tests that need another table
// replace or extend these rows before they open the window.
class ChestTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // Items 1, 2 and 4 weigh the same and item 3 weighs nothing, so a weighted draw can give item
    // 3 only through the rule for the first chest. The gem values 5, 15 and 50 also give the "5 -
    // 50" range text.
    data->Chest.rewards = {Item<ChestItem>(1, 10, RewardType::MoneyHard, 5),
                           Item<ChestItem>(2, 10, RewardType::MoneyHard, 15),
                           Item<ChestItem>(3, 0, RewardType::MoneySoft, 600),
                           Item<ChestItem>(4, 10, RewardType::MoneyHard, 50)};
    data->Chest.Init();
    auto& lottery = data->InstertialRewards.rewardsX2Unactive;
    lottery.clear();
    // Six entries worth id * 10 gems, of which only id 2 has a weight. Each run must therefore end
    // on index 1 and pay 20.
    for (int id = 1; id <= 6; ++id)
      lottery.push_back(
          Item<InstertialReward>(id, id == 2 ? 1 : 0, RewardType::MoneyHard, id * 10));
    data->InstertialRewards.rewardsForChoose = {
        Item<InstertialReward>(1, 1, RewardType::MoneyHard, 5),
        Item<InstertialReward>(2, 1, RewardType::MoneySoft, 0),
        Item<InstertialReward>(3, 1, RewardType::MoneySoft, 300)};
    // The helper can only write the BigInt value, so the second choice is turned into three spins
    // here.
    data->InstertialRewards.rewardsForChoose[1].type = RewardType::Spins;
    data->InstertialRewards.rewardsForChoose[1].valueInt = 3;
    NewGame();
    // Starting from zero gems lets the tests compare the balance directly with the amount granted.
    player->MoneyHard = BigInt(0);
    Build({Entry("game", "UIGame", false, AnimationType::Simple), Entry("chestOpen", "UIChestOpen"),
           Entry("chestReward", "UIChestReward"),
           Entry("instertialRewardRandom", "UIInstertialRewardRandom"),
           Entry("instertialRewardChoose", "UIInstertialRewardChoose"),
           Entry("adsLoading", "UIAdsLoading", false), Entry("quit", "UIQuit")});
    ui->SetState(UIState::Game);
    chest = ui->game->chestButton;
  }
  // Raises the player's change event n times; the chest button counts these in checkIndex to
  // decide when to look whether it is due.
  void Changes(int n) {
    for (int i = 0; i < n; ++i) player->CallOnChanged();
  }
  // Integer division drops any part of a minute: a wait one tick short of 60 minutes would read as
  // 59.
  int64_t MinutesToNextChest() const {
    return (ChestButton::NextChestTime() - DeviceClock::LocalNowTicks()) / kMinute;
  }
  ChestButton* chest = nullptr;
};

TEST_F(ChestTest, TheChestTakesOffOnTheEleventhChangeOnceDue) {
  ASSERT_NE(chest, nullptr);
  DeviceClock::Advance(6);  // past the five seconds after the last epoch switch
  // The count starts from zero here, whatever the setup may already have added to it.
  chest->checkIndex = 0;
  Changes(10);
  EXPECT_FALSE(chest->active);
  // The eleventh change launches the chest at the left end of its path, minx, and sets the counter
  // back to 0 for the next round.
  Changes(1);
  EXPECT_TRUE(chest->active);
  EXPECT_EQ(chest->checkIndex, 0);
  EXPECT_FLOAT_EQ(chest->X(), chest->minx);
}

// Each row breaks a single condition and meets the others, so a launch in any row points at the
// check that failed: 3 s is below the five-second pause, 10 minutes are still to wait, or the
// collection is short of 1000.
TEST_F(ChestTest, NoChestRightAfterAnEpochSwitchBeforeItsTimeOrBelowTheCollectionSize) {
  struct Case {
    const char* what;
    double secondsSinceSwitch;
    int minutesToNext;
    int collectionNeeded;
  } cases[] = {{"epoch switched 3 s ago", 3, 0, 0},
               {"next chest in 10 minutes", 60, 10, 0},
               {"collection too small", 60, 0, 1000}};
  for (const Case& c : cases) {
    chest->SetActive(false);
    // The switch is raised before the clock moves, so the time since it is exactly the row's
    // number of seconds.
    UIHooks::Get().OnEpochSelected.Raise(1);
    DeviceClock::Advance(c.secondsSinceSwitch);
    // The wait is set after the clock has moved, because it counts from the present; 0 minutes
    // makes the chest due at once.
    chest->ShowAfterNMinutes(c.minutesToNext);
    // The hook stays installed after this pass of the loop, so it holds its number by value.
    UIHooks::Get().ChestCreatureId = [n = c.collectionNeeded] { return std::optional<int>(n); };
    chest->checkIndex = 0;
    // Twenty changes go well past the eleven that launch a chest that is due, so the count cannot
    // be what holds it back.
    Changes(20);
    EXPECT_FALSE(chest->active) << c.what;
  }
}

TEST_F(ChestTest, TheNextChestWaitsAfterATapAMissAndSkips) {
  DeviceClock::Advance(6);
  // Launch starts the flight directly, without the eleven changes or the checks on time and
  // collection.
  chest->Launch();
  // The tap books the next chest an hour ahead. Closing the window without opening the chest then
  // cuts that wait to 30 minutes.
  chest->OnTap();
  EXPECT_FALSE(chest->active);
  EXPECT_TRUE(ui->chestOpen->Active());
  EXPECT_EQ(MinutesToNextChest(), 60);
  ui->chestOpen->OnClose();
  EXPECT_EQ(MinutesToNextChest(), 30);

  chest->Launch();
  // 2400 steps of 1/60 s make 40 seconds of flight; a chest nobody taps books the next one in 5
  // minutes.
  for (int i = 0; i < 40 * 60; ++i) chest->Step(1.0f / 60);  // flies past the right edge
  EXPECT_FALSE(chest->active);
  EXPECT_EQ(MinutesToNextChest(), 5);

  // Switching epochs while it flies counts a skip; from the third on, misses wait an hour.
  const int expected[] = {5, 5, 60, 60};
  for (int wait : expected) {
    chest->Launch();
    UIHooks::Get().OnEpochSelected.Raise(2);
    EXPECT_FALSE(chest->active);
    EXPECT_EQ(MinutesToNextChest(), wait);
  }
  // Four epoch switches give four skips. The chest that flew off the screen earlier is not among
  // them.
  EXPECT_EQ(prefs->GetInt(ChestButton::kSkipsKey), 4);
}

TEST_F(ChestTest, TheChestWindowShowsWhatEachKindOfRewardMayBring) {
  data->Chest.rewards.push_back(Item<ChestItem>(5, 1, RewardType::BoosterIncomeX4, 0));
  data->Chest.rewards.back().valueInt = 300;
  struct Case {
    RewardType type;
    std::string text;
  } cases[] = {{RewardType::MoneyHard, "5 - 50"},
               {RewardType::MoneySoft, ""},  // not a kind the window describes
               {RewardType::BoosterIncomeX4, "5 minutes"},
               {RewardType::BoosterCreaturesDiscount, ""}};
  // The text spans the lowest and the highest value among the rows of one kind: 5, 15 and 50 gems
  // read "5 - 50". A booster's valueInt is in seconds, so a single row of 300 reads "5 minutes"
  // without a range.
  for (const Case& c : cases) EXPECT_EQ(ChestItemUI::RangeText(c.type), c.text) << EnumName(c.type);
  data->Chest.rewards.push_back(Item<ChestItem>(6, 1, RewardType::BoosterIncomeX4, 0));
  data->Chest.rewards.back().valueInt = 600;
  EXPECT_EQ(ChestItemUI::RangeText(RewardType::BoosterIncomeX4), "5 - 10 minutes");
}

TEST_F(ChestTest, AnUnreadableNextChestTimeCountsAsNone) {
  // Text that is no number reads as 0 instead of throwing.
  prefs->SetString(ChestButton::kNextChestKey, "soon");
  EXPECT_EQ(ChestButton::NextChestTime(), 0);
}

TEST_F(ChestTest, TheFirstChestIsFreeAndLaterOnesTakeAVideo) {
  ui->chestOpen->Show();
  EXPECT_TRUE(ui->chestOpen->openBtn->GetNode().ActiveSelf());
  EXPECT_FALSE(ui->chestOpen->openAdsBtn->GetNode().ActiveSelf());
  // The free opening is carried through to OnOk, so that the next Show finds the first chest used
  // up and offers the video button instead.
  ui->chestOpen->OnOpenFree();
  EXPECT_TRUE(ui->chestReward->Active());
  ui->chestReward->OnOk();
  ui->chestOpen->Show();
  EXPECT_FALSE(ui->chestOpen->openBtn->GetNode().ActiveSelf());
  EXPECT_TRUE(ui->chestOpen->openAdsBtn->GetNode().ActiveSelf());
  // The video's reward opens the roulette.
  UIHooks::Get().IsRewardedReady = [] { return true; };
  UIHooks::Get().ShowRewarded = [](const std::string& placement, std::function<void()> done) {
    EXPECT_EQ(placement, "chest_open");
    done();
  };
  ui->chestOpen->OnOpenAds();
  EXPECT_FALSE(ui->chestOpen->Active());
  EXPECT_TRUE(ui->chestReward->Active());
}

// Item 3 has weight 0 and can come only from the first-chest rule. Thirty later openings draw by
// weight and must miss it each time.
TEST_F(ChestTest, TheFirstRewardIsItemThreeEvenWithWeightZero) {
  ui->chestReward->Show();
  ASSERT_NE(ui->chestReward->targetReward, nullptr);
  EXPECT_EQ(ui->chestReward->targetReward->id, 3);
  ui->chestReward->OnOk();
  for (int i = 0; i < 30; ++i) {
    ui->chestReward->Show();
    EXPECT_NE(ui->chestReward->targetReward->id, 3);  // weight 0 from now on
    ui->chestReward->OnOk();
  }
}

TEST_F(ChestTest, TheRouletteFillersLeaveTheNoRepeatRuleAlone) {
  // Marks the first reward as taken, so the targets come from the weighted draw and not from the
  // fixed item 3.
  prefs->SetInt(UIChestReward::kRewardTakenKey, 1);
  int repeats = 0;
  const ChestItem* previous = nullptr;
  for (int i = 0; i < 60; ++i) {
    ui->chestReward->Show();
    // The roulette drew eight fillers; the chest still remembers the reward.
    EXPECT_EQ(data->Chest.LastDrawn(), ui->chestReward->targetReward);
    // Comparing pointers compares table rows, which works because the table is not touched inside
    // the loop.
    if (ui->chestReward->targetReward == previous) ++repeats;
    previous = ui->chestReward->targetReward;
    ui->chestReward->OnOk();
  }
  // Three items of equal weight: a repeat needs six equal draws in a row.
  EXPECT_LE(repeats, 2);
}

// Runs the wheel at 20, 60 and 144 frames a second, and twice with one long frame in the middle. A
// slowFrameAt of -1 means no long frame.
TEST_F(ChestTest, TheRouletteStopsOnTheRewardAtAnyFrameRate) {
  struct Case {
    float dt;
    float slowFrameAt;
  } cases[] = {
      {1.0f / 20, -1}, {1.0f / 60, -1}, {1.0f / 144, -1}, {1.0f / 60, 2.1f}, {1.0f / 144, 3.0f}};
  for (const Case& c : cases) {
    ui->chestReward->Show();
    ui->chestReward->OnSpin();
    Roulette* r = ui->chestReward->roulette;
    float t = 0;
    bool slow = false;
    // The limit of 30 simulated seconds turns a wheel that never stops into a failed assertion
    // instead of an endless loop.
    while (!r->Finished() && t < 30) {
      // Only the first frame at or after slowFrameAt lasts 0.2 s; the flag then keeps the row's
      // own step for the rest of the run.
      const float dt = !slow && c.slowFrameAt >= 0 && t >= c.slowFrameAt ? 0.2f : c.dt;
      slow = slow || dt == 0.2f;
      Frame(dt);
      t += dt;
    }
    ASSERT_TRUE(r->Finished()) << "dt " << c.dt;
    const RouletteItem* target = r->targetRewardItem;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->item, ui->chestReward->targetReward);
    // The target card rests off centre by finishOffsetX, whose size must lie between 70 and 130;
    // the 0.01 allows for float rounding.
    EXPECT_NEAR(target->x, -r->finishOffsetX, 0.01f);
    EXPECT_GE(std::fabs(target->x), 70 - 0.01f);
    EXPECT_LE(std::fabs(target->x), 130 + 0.01f);
    // The centre line is under the target card and no other.
    for (const RouletteItem* cell : r->items) {
      if (cell != target) {
        // A card covers the centre line when it is less than half its width away, so every other
        // card must be farther off than that.
        EXPECT_GT(std::fabs(cell->x), r->width / 2) << "dt " << c.dt;
      }
    }
    EXPECT_TRUE(ui->chestReward->okBtn->GetNode().ActiveSelf());
    ui->chestReward->OnOk();
  }
}

TEST_F(ChestTest, TheBackKeyOnTheChestRewardGrantsItOnce) {
  // Without this the window would look for the first-chest item 3, which the one-row table below
  // does not hold.
  prefs->SetInt(UIChestReward::kRewardTakenKey, 1);
  data->Chest.rewards = {Item<ChestItem>(1, 1, RewardType::MoneyHard, 15)};
  data->Chest.Init();
  ui->chestReward->Show();
  ui->chestReward->OnSpin();
  Frame();
  // The wheel has had a single frame since OnSpin; the key closes the window and pays the reward
  // already decided, without waiting for the stop.
  ui->backAction();
  EXPECT_FALSE(ui->chestReward->Active());
  EXPECT_EQ(player->MoneyHard, BigInt(15));
  ui->backAction();  // the quit question now, nothing more granted
  EXPECT_EQ(player->MoneyHard, BigInt(15));
}

TEST_F(ChestTest, AnEmptyChestTableNeitherCrashesNorGrants) {
  data->Chest.rewards.clear();
  ui->chestReward->Show();
  EXPECT_EQ(ui->chestReward->targetReward, nullptr);
  // With no target there is nothing to roll to, so the OK button is there without a single frame
  // passing.
  ui->chestReward->OnSpin();
  EXPECT_TRUE(ui->chestReward->okBtn->GetNode().ActiveSelf());
  ui->chestReward->OnOk();
  EXPECT_EQ(player->MoneyHard, BigInt(0));
}

TEST_F(ChestTest, TheLotteryPicksByWeightAndClaimsOnlyOnceStopped) {
  for (float dt : {1.0f / 20, 1.0f / 60, 1.0f / 144, 0.2f}) {
    player->MoneyHard = BigInt(0);
    auto* w = ui->instertialRewardRandom;
    w->Show();
    // A claim before the spin is ignored: the window stays open and nothing is paid.
    w->OnClaim();
    EXPECT_TRUE(w->Active());
    w->OnSpin();
    float t = 0;
    for (; t < 0.5f; t += dt) Frame(dt);
    w->OnClaim();  // still running
    EXPECT_TRUE(w->Active());
    EXPECT_EQ(player->MoneyHard, BigInt(0));
    while (!w->Finished() && t < 10) {
      Frame(dt);
      t += dt;
    }
    ASSERT_TRUE(w->Finished()) << "dt " << dt;
    // The run lasts spiningTime plus six blinks, whatever the frames.
    EXPECT_NEAR(t, w->spiningTime + w->finalBlinksNumber * w->blinkTime, dt + 0.101f);
    ASSERT_NE(w->chosenReward, nullptr);
    EXPECT_EQ(w->chosenReward->id, 2);  // the only weight
    // Ids start at 1 and the rows are in order, so id 2 is the cell with index 1, and its
    // background is the one left lit.
    EXPECT_EQ(w->currentActiveItem, 1);
    EXPECT_TRUE(w->activeBGs[1]->ActiveSelf());
    w->OnClaim();
    EXPECT_FALSE(w->Active());
    EXPECT_EQ(player->MoneyHard, BigInt(20));
  }
}

TEST_F(ChestTest, EveryLotteryCanBeSpunWithItsButtonNotOnlyTheFirst) {
  auto* w = ui->instertialRewardRandom;
  // The second round shows that a finished and claimed run leaves the spin button usable. Real
  // presses are used, since calling OnSpin would pass over a disabled button.
  for (int lottery = 1; lottery <= 2; ++lottery) {
    player->MoneyHard = BigInt(0);
    w->Show();
    ASSERT_TRUE(w->spinBtn->IsInteractable()) << "lottery " << lottery;
    w->spinBtn->Press();
    for (float t = 0; t < 10 && !w->Finished(); t += 0.05f) Frame(0.05f);
    ASSERT_TRUE(w->Finished()) << "lottery " << lottery;
    w->claimBtn->Press();
    EXPECT_FALSE(w->Active()) << "lottery " << lottery;
    EXPECT_EQ(player->MoneyHard, BigInt(20)) << "lottery " << lottery;
  }
}

TEST_F(ChestTest, TheBackKeyOnARunningLotteryGrantsTheBonusOnce) {
  auto* w = ui->instertialRewardRandom;
  w->Show();
  ui->backAction();  // before the run: nothing decided, nothing given
  EXPECT_FALSE(w->Active());
  EXPECT_EQ(player->MoneyHard, BigInt(0));
  w->Show();
  w->OnSpin();
  Frame(0.3f);
  // The reward is decided when the run starts, so leaving 0.3 s into it still pays the 20 gems.
  // The later OnClaim finds the window closed and adds nothing.
  ui->backAction();
  EXPECT_FALSE(w->Active());
  EXPECT_EQ(player->MoneyHard, BigInt(20));
  w->OnClaim();
  EXPECT_EQ(player->MoneyHard, BigInt(20));
}

TEST_F(ChestTest, AnEmptyLotteryFallsBackWithoutCrashing) {
  data->InstertialRewards.rewardsX2Unactive.clear();
  auto* w = ui->instertialRewardRandom;
  w->Show();
  w->OnSpin();
  // 200 frames of 1/30 s give the run about 6.7 seconds to end by itself, even with no entry to
  // choose.
  for (int i = 0; i < 200 && !w->Finished(); ++i) Frame(1.0f / 30);
  EXPECT_TRUE(w->Finished());
  EXPECT_EQ(w->chosenReward, nullptr);
  w->OnClaim();
  EXPECT_FALSE(w->Active());
  EXPECT_EQ(player->MoneyHard, BigInt(0));
}

// Take uses the button's index as the row of rewardsForChoose. Both balances are checked for each
// row, so a grant of the wrong kind shows up as well as a missing one.
TEST_F(ChestTest, TheChoiceGrantsTheEntryOfItsButton) {
  struct Case {
    int index;
    int gems;
    int spins;
  } cases[] = {{0, 5, 0}, {1, 0, 3}};
  for (const Case& c : cases) {
    player->MoneyHard = BigInt(0);
    player->SpinsNumber = 0;
    ui->instertialRewardChoose->Show();
    ui->instertialRewardChoose->Take(c.index);
    EXPECT_FALSE(ui->instertialRewardChoose->Active());
    EXPECT_EQ(player->MoneyHard, BigInt(c.gems));
    EXPECT_EQ(player->SpinsNumber, c.spins);
  }
}

}  // namespace

namespace {

TEST_F(ChestTest, OpeningAnOpenRewardWindowAgainKeepsWhatItDecided) {
  prefs->SetInt(UIChestReward::kRewardTakenKey, 1);
  ui->chestReward->Show();
  const ChestItem* decided = ui->chestReward->targetReward;
  for (int i = 0; i < 10; ++i) {
    // Show on a window that is already open must not draw again; ten repeats make a redraw
    // unlikely to go unnoticed.
    ui->chestReward->Show();
    EXPECT_EQ(ui->chestReward->targetReward, decided);
  }
  auto* lottery = ui->instertialRewardRandom;
  lottery->Show();
  lottery->OnSpin();
  Frame(0.3f);
  // Showing the lottery in the middle of its run leaves it running instead of setting it back to
  // the start.
  lottery->Show();
  EXPECT_TRUE(lottery->spining);
}

}  // namespace
