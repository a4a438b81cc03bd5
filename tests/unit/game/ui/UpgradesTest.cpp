// The upgrades window and its rows: which rows a planet offers, the texts of each kind, buying
// a step and its timer, the skip price and the two ways to skip, the conditions, the shortfall
// routes, and that a step in progress cannot be bought a second time.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIUpgrades.h"
#include "game/ui/UpgradeItem.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// The price goes in twice, as a number and as its text, so both must come from the same string.
// The unlock conditions stay at their defaults; a test that needs one sets it on the returned
// step.
UpgradeStep Step(int value, int64_t duration, const char* price = "100",
                 MoneyType type = MoneyType::Soft) {
  UpgradeStep s;
  s.price.priceType = type;
  s.price.priceValue = BigInt::Parse(price);
  s.price.priceValueStr = price;
  s.value = value;
  s.duration = duration;
  return s;
}

// The creature id decides when the row appears; a condition on a single step is set on that step
// instead.
UpgradeData Upgrade(UpgradeType type, std::vector<UpgradeStep> steps, int unlockCreature = 2) {
  UpgradeData u;
  u.upgradeType = type;
  u.unlockCreatureId = unlockCreature;
  u.steps = std::move(steps);
  return u;
}

// A null button counts as not shown, so an EXPECT_FALSE on it also passes when the row has no such
// button at all.
bool Shown(engine::Button* b) {
  return b != nullptr && b->GetNode().ActiveSelf();
}

bool Shown(engine::Node* n) {
  return n != nullptr && n->ActiveSelf();
}

// The tests share one order: change the table or hooks first, then BuildUpgrades, then give
// creatures and money to the new game, then show the window. Row, Progress and TimerOf look things
// up afresh on each call, so they follow the current planet and window.
class UpgradesTest : public UITest {
 protected:
  // A table of two soft upgrades, bubble time (creature 2) and magnet (creature 3), and the
  // money box (creature 3) and merge bonus (creature 3) kinds.
  void SetUp() override {
    UITest::SetUp();
    // These two rates give the numbers below: a 30 s step costs 3 gems to skip, and one ad cuts a
    // 90 s step to 30 s.
    data->Upgrades.skipSecondsByVideo = 60;
    data->Upgrades.skipSecondsByOneHard = 10;
    // The first step of each list is level 0, the starting value; each later step is a change
    // added to it and carries the price of reaching that level. Bubble time thus runs 10, 9, 8,
    // for 200 and then 400 coins.
    data->Upgrades.upgrades = {
        Upgrade(UpgradeType::BubbleTime, {Step(10, 0), Step(-1, 30, "200"), Step(-1, 90, "400")}),
        Upgrade(UpgradeType::Magnet, {Step(0, 0), Step(1, 300, "1000")}, 3),
        Upgrade(UpgradeType::MoneyBox, {Step(0, 0), Step(3600, 60), Step(5400, 60)}, 3),
        Upgrade(UpgradeType::MergeBonus, {Step(0, 0), Step(60, 60), Step(-10, 60)}, 3),
        Upgrade(UpgradeType::TapChallengeMergeBonus, {Step(0, 0), Step(50, 0)}, 3),
    };
    // A test that edits the steps afterwards calls Init again before it builds the window.
    data->Upgrades.Init();
  }

  UICore& BuildUpgrades(std::vector<std::string> rows = {"BubbleTime", "Magnet", "MoneyBox",
                                                         "MergeBonus", "TapChallengeMergeBonus"}) {
    // The new game comes first, so creatures, planets and money are added only after BuildUpgrades
    // has returned.
    NewGame();
    WindowEntry upgrades = Entry("upgrades", "UIUpgrades");
    upgrades.items = std::move(rows);
    // The bank is there for the shortfall routes and the ad window for the ad skip.
    return Build({upgrades, Entry("bank", "UIBank"), Entry("adsLoading", "UIAdsLoading", false)});
  }
  PlanetSave& Planet() { return *player->PlanetsSave.CurrentPlanet(); }
  // Listeners are told once, after all the ids are in. With the window already open, the tests
  // still call UpdateRows before reading the rows.
  void Discover(std::initializer_list<int> ids) {
    for (int id : ids) Planet().AddCreature(id);
    player->CallOnChanged();
  }
  // Matches the type the row was set up with, not ProgressType(), so the tap challenge row is
  // found even while it stands in for the merge bonus. The result is null for a type left out of
  // the row list, and the callers use it unchecked.
  UpgradeItem* Row(UpgradeType type) {
    for (UpgradeItem* row : ui->upgrades->items)
      if (row->upgradeType == type) return row;
    return nullptr;
  }
  UpgradeProgressData& Progress(UpgradeType type) { return Planet().GetUpgradeProgress(type); }
  // The timer is reached through the id kept in the progress record. Finish allows for a null
  // result, when there is no such timer.
  PlayerTimer* TimerOf(UpgradeType type) {
    return player->Timers.GetTimerById(Progress(type).timerId);
  }
  // Lets a running step's time run out.
  void Finish(UpgradeType type) {
    // Takes off exactly what is left, so the step ends without waiting. Tests call UpdateRows
    // before they read the row's widgets again.
    if (PlayerTimer* t = TimerOf(type)) t->MinusSeconds(t->SecondsLeft());
  }
  void AdsWatchedAtOnce(std::vector<std::string>* placements = nullptr) {
    UIHooks::Get().IsRewardedReady = [] { return true; };
    // The reward runs inside the call, so a press on the ad button returns with the seconds
    // already taken off. The list is held by pointer and must outlive the presses that write to
    // it.
    UIHooks::Get().ShowRewarded = [placements](const std::string& placement,
                                               std::function<void()> reward) {
      if (placements) placements->push_back(placement);
      if (reward) reward();
    };
  }
};

// The division rounds down and the result is raised to at least 1: 150 / 60 gives 2, while 59 / 60
// gives 0 and so costs 1. A rate of zero or below counts as one second per gem, so 100 s cost 100
// gems.
TEST(UpgradeSkipPrice, OneGemPerSkipSecondsAndAtLeastOne) {
  struct Case {
    int secondsLeft, secondsPerGem, gems;
  };
  const Case cases[] = {
      {30, 60, 1},
      {150, 60, 2},
      {59, 60, 1},
      {60, 60, 1},
      {121, 60, 2},
      {0, 60, 1},
      {7200, 60, 120},
      // A table that says 0 (or less) seconds per gem is refused by the content checker; the
      // game still prices a skip instead of dividing by zero.
      {100, 0, 100},
      {5, -3, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UpgradeItem::SkipPrice(c.secondsLeft, c.secondsPerGem), c.gems)
        << c.secondsLeft << " s left, " << c.secondsPerGem << " s per gem";
}

// The shown value is the sum of the steps up to the real level, and the next one adds one step
// more. For the money box at level 1 that is 3600 s, then 3600 + 5400 = 9000 s, hence "1h =>
// 2.5h". A maxed row has no next step and shows the sum alone, as 0 + 60 - 10 = 50 for the merge
// bonus.
TEST(UpgradeProgressText, EachKindReadsItsValues) {
  struct Case {
    UpgradeType type;
    std::vector<int> values;
    int real;
    bool maxed;
    std::string text;
  };
  const Case cases[] = {
      {UpgradeType::BubbleTime, {10, -1, -1}, 0, false, "10 => 9"},
      {UpgradeType::BubbleTime, {10, -1, -1}, 1, false, "9 => 8"},
      {UpgradeType::BubbleTime, {10, -1, -1}, 2, true, "8"},
      {UpgradeType::MoneyBox, {0, 3600, 5400}, 0, false, "not_purchased"},
      {UpgradeType::MoneyBox, {0, 3600, 5400}, 1, false, "1h => 2.5h"},
      {UpgradeType::MoneyBox, {0, 3600, 5400}, 2, true, "2.5h"},
      {UpgradeType::Magnet, {0, 1, 1}, 0, false, "not_purchased"},
      {UpgradeType::Magnet, {0, 1, 1}, 1, false, "1 => 2"},
      {UpgradeType::MergeBonus, {0, 60, -10}, 0, false, "not_purchased"},
      {UpgradeType::MergeBonus, {0, 60, -10}, 2, true, "50"},
      // Only the money box, the magnet and the merge bonus read "not purchased" at level 0.
      {UpgradeType::TapChallengeMergeBonus, {0, 50}, 0, false, "0 => 50"},
      {UpgradeType::BubbleCreature, {0, 1}, 0, false, "0 => 1"},
  };
  for (const Case& c : cases) {
    std::vector<UpgradeStep> steps;
    for (int v : c.values) steps.push_back(Step(v, 0));
    EXPECT_EQ(UpgradeItem::ProgressText(Upgrade(c.type, steps), c.real, c.maxed), c.text)
        << EnumName(c.type) << " at " << c.real;
  }
}

TEST_F(UpgradesTest, OnPlanetOneARowWaitsForItsCreatureFromPlanetTwoBubbleTimeIsOfferedAtOnce) {
  UICore& core = BuildUpgrades();
  core.upgrades->Show();
  EXPECT_FALSE(Row(UpgradeType::BubbleTime)->GetNode().ActiveSelf());
  Discover({1, 2});
  core.upgrades->UpdateRows();
  EXPECT_TRUE(Row(UpgradeType::BubbleTime)->GetNode().ActiveSelf());
  EXPECT_FALSE(Row(UpgradeType::Magnet)->GetNode().ActiveSelf());

  // The test discovers nothing on planet two, so bubble time shows there without its creature,
  // while the magnet still waits for creature 3.
  player->PlanetsSave.AddPlanet(2);
  player->PlanetsSave.SetCurrentPlanet(2);
  core.upgrades->UpdateRows();
  EXPECT_TRUE(Row(UpgradeType::BubbleTime)->GetNode().ActiveSelf());
  EXPECT_FALSE(Row(UpgradeType::Magnet)->GetNode().ActiveSelf());
}

TEST_F(UpgradesTest, TheMergeBonusGivesWayToTheTapChallengesWhileTheChallengeIsOn) {
  data->TapChallenge.isActive = true;
  UICore& core = BuildUpgrades();
  // Both bonus rows unlock at creature 3, so with it found only the challenge flag can hide one of
  // them.
  Discover({1, 2, 3});
  core.upgrades->Show();
  EXPECT_FALSE(Row(UpgradeType::MergeBonus)->GetNode().ActiveSelf());
  UpgradeItem* tap = Row(UpgradeType::TapChallengeMergeBonus);
  EXPECT_TRUE(tap->GetNode().ActiveSelf());
  EXPECT_EQ(tap->ProgressType(), UpgradeType::TapChallengeMergeBonus);
}

TEST_F(UpgradesTest, WithTheChallengeOffItsRowWouldRepeatTheMergeBonusAndIsLeftOut) {
  UICore& core = BuildUpgrades();
  Discover({1, 2, 3});
  core.upgrades->Show();
  EXPECT_TRUE(Row(UpgradeType::MergeBonus)->GetNode().ActiveSelf());
  UpgradeItem* tap = Row(UpgradeType::TapChallengeMergeBonus);
  // With the challenge off this row falls back to the merge bonus's progress, which the merge
  // bonus row already shows.
  EXPECT_EQ(tap->ProgressType(), UpgradeType::MergeBonus);
  EXPECT_FALSE(tap->GetNode().ActiveSelf());
  EXPECT_EQ(Row(UpgradeType::MergeBonus)->valuesField->GetText(), "not_purchased");
}

TEST_F(UpgradesTest, BuyingStartsTheStepsTimerAndTheLevelCountsOnceItRunsOut) {
  UICore& core = BuildUpgrades();
  Discover({1, 2});
  player->AddMoney(MoneyType::Soft, BigInt(1000));
  core.upgrades->Show();
  UpgradeItem* row = Row(UpgradeType::BubbleTime);
  ASSERT_TRUE(Shown(row->purchaseSoftBtn));
  EXPECT_FALSE(Shown(row->purchaseHardBtn));
  EXPECT_EQ(row->purchaseSoftField->GetText(), "200");
  EXPECT_EQ(row->valuesField->GetText(), "10 => 9");

  row->purchaseSoftBtn->Press();
  EXPECT_EQ(player->MoneySoft, BigInt(800));
  // The bought level counts in upgradeIndex at once, but RealUpgradeIndex stays behind until the
  // timer is done; the value text follows the real one.
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).upgradeIndex, 1);
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).RealUpgradeIndex(), 0);
  EXPECT_FALSE(Shown(row->purchaseSoftBtn));
  EXPECT_TRUE(Shown(row->timerObject));
  EXPECT_EQ(row->timerField->GetText(), NUtils::FormatSecondsToTime(30));
  EXPECT_EQ(row->skipHardField->GetText(), "3");      // 30 s at 10 s per gem
  EXPECT_EQ(row->valuesField->GetText(), "10 => 9");  // still the old level

  Finish(UpgradeType::BubbleTime);
  core.upgrades->UpdateRows();
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).RealUpgradeIndex(), 1);
  EXPECT_FALSE(Shown(row->timerObject));
  EXPECT_TRUE(Shown(row->purchaseSoftBtn));
  EXPECT_EQ(row->valuesField->GetText(), "9 => 8");
  EXPECT_EQ(row->purchaseSoftField->GetText(), "400");
}

// Calls Purchase directly, since pressing the button would not reach it once the row has hidden
// it.
TEST_F(UpgradesTest, ABuyWhileAStepRunsNeitherPaysAgainNorSkipsALevel) {
  UICore& core = BuildUpgrades();
  Discover({1, 2});
  player->AddMoney(MoneyType::Soft, BigInt(1000));
  core.upgrades->Show();
  UpgradeItem* row = Row(UpgradeType::BubbleTime);
  row->Purchase();
  ASSERT_EQ(player->MoneySoft, BigInt(800));
  // A second tap that arrives before the row hid its button (or any other caller).
  row->Purchase();
  // The 800 coins left would cover the next step's 400, so it is the running step that stops the
  // buy and not a lack of money.
  EXPECT_EQ(player->MoneySoft, BigInt(800));
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).upgradeIndex, 1);
  Finish(UpgradeType::BubbleTime);
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).RealUpgradeIndex(), 1);
}

TEST_F(UpgradesTest, SoftPricesFollowThePlanetsPriceFactor) {
  UICore& core = BuildUpgrades();
  player->PlanetsSave.AddPlanet(2);  // prices x2
  player->PlanetsSave.SetCurrentPlanet(2);
  player->AddMoney(MoneyType::Soft, BigInt(1000));
  core.upgrades->Show();
  UpgradeItem* row = Row(UpgradeType::BubbleTime);
  // The table's 200 doubled; the label and the amount paid, 1000 - 400 = 600, must agree.
  EXPECT_EQ(row->purchaseSoftField->GetText(), "400");
  row->Purchase();
  EXPECT_EQ(player->MoneySoft, BigInt(600));
}

TEST_F(UpgradesTest, ShortCoinsOpenTheShopAtItsCoinsAndShortGemsAtItsGems) {
  // Index 1 is the magnet in the SetUp table; its first purchase now costs 5 gems instead of
  // coins.
  data->Upgrades.upgrades[1].steps[1] = Step(1, 300, "5", MoneyType::Hard);
  data->Upgrades.Init();
  UICore& core = BuildUpgrades();
  // No money is added here, so both purchases fall short and each opens the shop for its own
  // currency.
  Discover({1, 2, 3});
  core.upgrades->Show();
  UpgradeItem* magnet = Row(UpgradeType::Magnet);
  EXPECT_TRUE(Shown(magnet->purchaseHardBtn));
  EXPECT_FALSE(Shown(magnet->purchaseSoftBtn));
  EXPECT_EQ(magnet->purchaseSoftField->GetText(), "");
  magnet->purchaseHardBtn->Press();
  EXPECT_EQ(core.state(), UIState::BankHard);
  Row(UpgradeType::BubbleTime)->purchaseSoftBtn->Press();
  EXPECT_EQ(core.state(), UIState::BankSoft);
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).upgradeIndex, 0);
}

TEST_F(UpgradesTest, GemsFinishTheStepAtOnceAndWithoutGemsNothingHappens) {
  UICore& core = BuildUpgrades();
  Discover({1, 2});
  player->AddMoney(MoneyType::Soft, BigInt(1000));
  core.upgrades->Show();
  UpgradeItem* row = Row(UpgradeType::BubbleTime);
  row->Purchase();
  // Skipping 30 s costs 3 gems and the player has none yet; the state stays what it was before the
  // press.
  row->skipHardBtn->Press();
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).RealUpgradeIndex(), 0);
  EXPECT_EQ(core.state(), UIState::Loading);  // no shop for a skip

  player->AddMoney(MoneyType::Hard, BigInt(5));
  row->skipHardBtn->Press();
  // 5 gems less the 3 for 30 s.
  EXPECT_EQ(player->MoneyHard, BigInt(2));
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).RealUpgradeIndex(), 1);
  EXPECT_FALSE(Shown(row->timerObject));
}

TEST_F(UpgradesTest, AnAdTakesItsSecondsOffAndFinishesAShorterStep) {
  std::vector<std::string> placements;
  AdsWatchedAtOnce(&placements);
  UICore& core = BuildUpgrades();
  Discover({1, 2});
  player->AddMoney(MoneyType::Soft, BigInt(10000));
  core.upgrades->Show();
  UpgradeItem* row = Row(UpgradeType::BubbleTime);
  row->Purchase();
  // The first step has to end before the second can be bought, as a running step blocks the
  // purchase.
  Finish(UpgradeType::BubbleTime);
  row->Purchase();  // the 90 s step
  row->skipAdsBtn->Press();
  EXPECT_EQ(placements, std::vector<std::string>{"upgrade_skip"});
  EXPECT_EQ(core.adsLoading->objectId, "BubbleTime");
  // 90 s less the 60 s of one ad; the step still runs, so the real level stays at 1.
  EXPECT_EQ(TimerOf(UpgradeType::BubbleTime)->SecondsLeft(), 30);
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).RealUpgradeIndex(), 1);
  row->skipAdsBtn->Press();  // fewer than 60 s left
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).RealUpgradeIndex(), 2);
}

TEST_F(UpgradesTest, AMaxedRowShowsOnlyItsFinalValue) {
  UICore& core = BuildUpgrades();
  Discover({1, 2});
  player->AddMoney(MoneyType::Soft, BigInt(10000));
  core.upgrades->Show();
  UpgradeItem* row = Row(UpgradeType::BubbleTime);
  for (int i = 0; i < 2; ++i) {
    row->Purchase();
    Finish(UpgradeType::BubbleTime);
  }
  row->Purchase();  // nothing left to buy
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).upgradeIndex, 2);
  core.upgrades->UpdateRows();
  EXPECT_FALSE(Shown(row->purchaseSoftBtn));
  EXPECT_FALSE(Shown(row->purchaseHardBtn));
  EXPECT_FALSE(Shown(row->badConditions));
  EXPECT_FALSE(Shown(row->timerObject));
  EXPECT_TRUE(Shown(row->maxObject));
  EXPECT_EQ(row->valuesField->GetText(), "8");
  // Only the two real steps were paid, 200 + 400; the third call cost nothing.
  EXPECT_EQ(player->MoneySoft, BigInt(10000 - 600));
}

// A condition belongs to the step about to be bought, so each row first buys its free first step
// and only then shows what is missing. The first text stands for a missing creature, the second
// for another upgrade's level.
TEST_F(UpgradesTest, TheNextStepsConditionsNameWhatIsMissing) {
  UpgradeStep needsCreature = Step(-1, 30, "200");
  needsCreature.unlockCreatureId = 5;
  UpgradeStep needsLevel = Step(1, 30, "200");
  needsLevel.unlockUpgrade = UpgradeCondition{UpgradeType::BubbleTime, 2};
  data->Upgrades.upgrades[0].steps[2] = needsCreature;
  data->Upgrades.upgrades[1].steps.push_back(needsLevel);
  data->Upgrades.Init();
  UICore& core = BuildUpgrades();
  Discover({1, 2, 3});
  player->AddMoney(MoneyType::Soft, BigInt(100000));
  core.upgrades->Show();
  UpgradeItem* bubble = Row(UpgradeType::BubbleTime);
  bubble->Purchase();
  Finish(UpgradeType::BubbleTime);
  core.upgrades->UpdateRows();
  EXPECT_TRUE(Shown(bubble->badConditions));
  EXPECT_FALSE(Shown(bubble->purchaseSoftBtn));
  EXPECT_TRUE(Shown(&bubble->conditionText1->GetNode()));
  EXPECT_FALSE(Shown(&bubble->conditionText2->GetNode()));
  // Money is plentiful, so only the missing creature 5 can refuse this purchase.
  bubble->Purchase();
  EXPECT_EQ(Progress(UpgradeType::BubbleTime).upgradeIndex, 1);

  UpgradeItem* magnet = Row(UpgradeType::Magnet);
  magnet->Purchase();
  Finish(UpgradeType::Magnet);
  core.upgrades->UpdateRows();
  // The magnet's added step wants bubble time at level 2, and it stands at 1.
  EXPECT_TRUE(Shown(magnet->badConditions));
  EXPECT_FALSE(Shown(&magnet->conditionText1->GetNode()));
  EXPECT_TRUE(Shown(&magnet->conditionText2->GetNode()));

  Discover({5});
  core.upgrades->UpdateRows();
  EXPECT_TRUE(Shown(bubble->purchaseSoftBtn));
  EXPECT_FALSE(Shown(bubble->badConditions));
}

TEST_F(UpgradesTest, ClosingTheOpenWindowInTheGameSceneIsAMomentForAnInterstitial) {
  int triggers = 0;
  UIHooks::Get().PeriodicAdsTrigger = [&] { ++triggers; };
  UIHooks::Get().IsGameScene = [] { return true; };
  UICore& core = BuildUpgrades();
  // Hiding a window that was never shown must not count as closing it.
  core.upgrades->Hide();
  EXPECT_EQ(triggers, 0);
  core.upgrades->Show();
  core.upgrades->Hide();
  EXPECT_EQ(triggers, 1);
}

TEST_F(UpgradesTest, WhileOpenTheRowsFollowTheClockEveryFrame) {
  UICore& core = BuildUpgrades();
  Discover({1, 2});
  player->AddMoney(MoneyType::Soft, BigInt(1000));
  core.upgrades->Show();
  UpgradeItem* row = Row(UpgradeType::BubbleTime);
  row->Purchase();
  TimerOf(UpgradeType::BubbleTime)->MinusSeconds(10);
  // One frame stands in for UpdateRows here: the open window refreshes its own rows. Of 30 s, 20
  // are left, which is 2 gems.
  Frame();
  EXPECT_EQ(row->timerField->GetText(), NUtils::FormatSecondsToTime(20));
  EXPECT_EQ(row->skipHardField->GetText(), "2");
}

}  // namespace
