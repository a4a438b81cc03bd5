// The map (travel, unlocking and the shop when money is short), the event planet's life cycle
// through its three panels (start, extension, give-up, victory paid once, the done mark), the
// battle's panel and reward, and the event progress bar's arithmetic. Runs on the small state
// content: planet 2 costs 2000 coins, event 1 opens at 8 discovered creatures, lasts an hour,
// pays 10 gems and is extended for 5.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/state/PlayerData.h"
#include "game/ui/EventProgressBar.h"
#include "game/ui/GameEventPlanetButton.h"
#include "game/ui/PlanetBtn.h"
#include "game/ui/UICarnageIndicator.h"
#include "game/ui/UICarnagePanel.h"
#include "game/ui/UICarnageReward.h"
#include "game/ui/UICore.h"
#include "game/ui/UIEventBubbleProgress.h"
#include "game/ui/UIEventUpgrades.h"
#include "game/ui/UIGame.h"
#include "game/ui/UIGameEventLost.h"
#include "game/ui/UIGameEventVictoryPanel.h"
#include "game/ui/UIGameEventWelcomePanel.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIMap.h"
#include "game/ui/UINotEnoughMoney.h"
#include "game/ui/UpgradeItem.h"
#include "tests/unit/game/ui/UITestSupport.h"

using namespace uitest;

namespace {

// The order of the names is the order of the rows: items[0] is the bubble charge upgrade and
// items[1] the enemies' level, and the upgrades test relies on those indexes.
WindowEntry EventUpgrades() {
  WindowEntry e = Entry("eventUpgrades", "UIEventUpgrades");
  e.items = {"EventBubbleMaxCharge", "EnemiesLevel"};
  return e;
}

// Fixture that opens on the map with the windows a planet or event tap can lead to. Hooks that
// would reach the game scene or the analytics only count or record here.
class MapTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    NewGame();
    Build({Entry("game", "UIGame", false, AnimationType::Simple),
           Entry("map", "UIMap", true, AnimationType::Simple), Entry("bank", "UIBank"),
           Entry("moneyButtons", "UIMoneyButtons", false, AnimationType::Simple),
           Entry("gameEventWelcome", "UIGameEventWelcomePanel"), EventUpgrades(),
           Entry("gameEventVictory", "UIGameEventVictoryPanel"),
           Entry("gameEventLost", "UIGameEventLost"), Entry("carnagePanel", "UICarnagePanel"),
           Entry("carnageReward", "UICarnageReward"),
           Entry("notEnoughHardMoney", "UINotEnoughMoney"),
           Entry("adsLoading", "UIAdsLoading", false)});
    UIHooks& hooks = UIHooks::Get();
    hooks.SendGameEventEvent = [this](const std::string& a) { actions.push_back(a); };
    hooks.SetupEventPlanet = [this] { ++setups; };
    hooks.StartCarnage = [this] { ++battles; };
    ui->SetState(UIState::Map);
  }
  // Throws for an id that is not on the map, so a wrong id fails with a message instead of a null
  // dereference.
  PlanetBtn& Planet(int id) {
    for (PlanetBtn* p : ui->map->planetItems)
      if (p->planetId == id) return *p;
    throw std::runtime_error("no planet " + std::to_string(id) + " on the map");
  }
  GameEventPlanetButton& EventButton() { return *ui->map->startEventButton; }
  const GameEventData& Event() { return data->GameEvents.GetEventById(1); }
  PlanetsSave& Planets() { return player->PlanetsSave; }
  // Appends ids 1 to count and then raises the change event so that listeners see the new size. It
  // does not look for ids already there, so a second call would add them twice.
  void Discover(int count) {
    for (int id = 1; id <= count; ++id) Planets().collection.push_back(id);
    player->CallOnChanged();
  }
  // Takes the player's own way into the event: eight creatures unlock the button, the button opens
  // the welcome panel, and its start button begins the event. Afterwards the player stands on
  // planet 101 in the Game state. A failed ASSERT here leaves only this helper, not the test that
  // called it.
  void StartEvent() {
    Discover(8);
    EventButton().btn->Press();
    ASSERT_TRUE(ui->gameEventWelcome->Active());
    ui->gameEventWelcome->startBtn->Press();
  }
  // 70 frames of 1/60 s make about 1.17 s, just past the one-second delay before an event planet
  // is removed.
  void RunOneSecond() {
    for (int i = 0; i < 70; ++i) Frame(1.0f / 60);
  }
  // Makes a video ready at any time and pays its reward before ShowRewarded returns, while noting
  // the placement it was shown for.
  void WatchEveryVideo() {
    UIHooks::Get().IsRewardedReady = [] { return true; };
    UIHooks::Get().ShowRewarded = [this](const std::string& placement,
                                         std::function<void()> reward) {
      videos.push_back(placement);
      reward();
    };
  }

  // Event actions such as "start" or "defeat", in the order they were sent.
  std::vector<std::string> actions;
  std::vector<std::string> videos;
  int setups = 0;
  int battles = 0;
};

struct UnlockCase {
  const char* name;
  MoneyType pay;  // the money the player holds 2500 of
  bool owned;     // planet 2 is already the player's
  bool ownsAfter;
  int currentAfter;
  UIState stateAfter;
};

// Joins the map fixture with the table of cases, so each row runs on a map of its own.
class MapUnlockTest : public MapTest, public ::testing::WithParamInterface<UnlockCase> {};

// Planet 2 costs 2000 coins. With 2500 coins a tap buys it but leaves the player on planet 1 with
// the map open; only a tap on an owned planet travels. 2500 gems do not count as coins, so that
// tap opens the coin bank and buys nothing.
TEST_P(MapUnlockTest, ATapTravelsToAnOwnedPlanetOrBuysALockedOne) {
  const UnlockCase& c = GetParam();
  player->AddMoney(c.pay, BigInt(2500));
  if (c.owned) Planets().AddPlanet(2);
  Planet(2).btn->Press();
  EXPECT_EQ(Planets().HasPlanet(2), c.ownsAfter);
  EXPECT_EQ(Planets().currentPlanetId, c.currentAfter);
  EXPECT_EQ(ui->state(), c.stateAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, MapUnlockTest,
    ::testing::Values(UnlockCase{"Travel", MoneyType::Soft, true, true, 2, UIState::Game},
                      UnlockCase{"Buy", MoneyType::Soft, false, true, 1, UIState::Map},
                      UnlockCase{"Short", MoneyType::Hard, false, false, 1, UIState::BankSoft}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, AnUnlockedPlanetIsPaidOnceAndTheNextTapTravels) {
  player->AddMoney(MoneyType::Soft, BigInt(2500));
  Planet(2).btn->Press();
  // 2500 - 2000 leaves 500. The second tap finds the planet owned, so it travels and the balance
  // stays at 500.
  EXPECT_EQ(player->MoneySoft, BigInt(500));
  EXPECT_TRUE(Planet(2).titleField->GetNode().ActiveSelf());
  EXPECT_FALSE(Planet(2).priceObject->ActiveSelf());
  Planet(2).btn->Press();
  EXPECT_EQ(player->MoneySoft, BigInt(500));
  EXPECT_EQ(Planets().currentPlanetId, 2);
  EXPECT_EQ(ui->state(), UIState::Game);
}

TEST_F(MapTest, TheEntriesShowPriceHereSignAndTapBonus) {
  EXPECT_TRUE(Planet(1).youAreHere->ActiveSelf());
  EXPECT_FALSE(Planet(2).youAreHere->ActiveSelf());
  EXPECT_TRUE(Planet(2).priceObject->ActiveSelf());
  // The price of 2000 is shown in its short form.
  EXPECT_EQ(Planet(2).priceField->GetText(), "2K");
  EXPECT_TRUE(Planet(2).lockTitleField->GetNode().ActiveSelf());
  EXPECT_EQ(Planet(2).tapBonusField->GetText(),
            "x" + std::to_string(data->Planets.GetPlanet(2).tapIncomeMultiplayer));
}

TEST_F(MapTest, AnEventBelowItsCreatureLevelStaysLocked) {
  int clicks = 0;
  ui->map->OnEventButtonClicked.Subscribe(this, [&] { ++clicks; });
  // Seven creatures are one short of the event's eight. The press still raises the map's click
  // event, but the welcome panel stays closed.
  Discover(7);
  EXPECT_TRUE(EventButton().IsLocked());
  EventButton().btn->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui->gameEventWelcome->Active());
  // No change event is raised here, so IsLocked must count the collection at the moment it is
  // asked.
  Planets().collection.push_back(8);
  EXPECT_FALSE(EventButton().IsLocked());
}

TEST_F(MapTest, StartingAnEventTakesThePlayerToItsNewPlanet) {
  StartEvent();
  // 101 is the planet made for event 1; it begins in the event's own epoch, not in the first epoch
  // of the main game.
  PlanetSave* planet = Planets().GetPlanet(101);
  ASSERT_NE(planet, nullptr);
  EXPECT_EQ(planet->StartEpoch(), Event().eventEpochId);
  EXPECT_EQ(Planets().currentPlanetId, 101);
  EXPECT_EQ(ui->state(), UIState::Game);
  const GameEventTimer* timer = Planets().GetTimerByEventId(1);
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->timer->SecondsLeft(), 3600);
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(actions, std::vector<std::string>{"start"});
  EXPECT_FALSE(ui->gameEventWelcome->Active());
  EXPECT_TRUE(EventButton().youAreHereSign->ActiveSelf());
  EXPECT_TRUE(EventButton().timerObject->ActiveSelf());
}

TEST_F(MapTest, ARunningEventTravelsAndATimedOutOneOpensTheLostPanel) {
  StartEvent();
  // Puts the player back on planet 1, so that the tap has somewhere to travel from while the hour
  // is still running.
  Planets().SetCurrentPlanet(1);
  ui->SetState(UIState::Map);
  EventButton().btn->Press();
  EXPECT_EQ(Planets().currentPlanetId, 101);
  EXPECT_EQ(ui->state(), UIState::Game);

  // Uses up the whole hour on the timer itself, without moving the clock. The same button then
  // opens the lost panel instead of travelling.
  Planets().GetTimerByEventId(1)->timer->MinusSeconds(3600);
  ui->SetState(UIState::Map);
  EventButton().btn->Press();
  EXPECT_TRUE(ui->gameEventLost->Active());
}

TEST_F(MapTest, AnExtensionNeedsItsPriceAndThenRunsAnotherFullEvent) {
  StartEvent();
  Planets().GetTimerByEventId(1)->timer->MinusSeconds(3600);
  ui->gameEventLost->Show(Event(), 101);
  // The extension costs 5 gems and the player has none. The notice opens on top, while the lost
  // panel stays and the timer remains finished, so the offer can be taken up later.
  ui->gameEventLost->continueBtn->Press();  // no gems
  EXPECT_TRUE(ui->notEnoughHardMoney->Active());
  EXPECT_TRUE(ui->gameEventLost->Active());
  EXPECT_TRUE(Planets().GetTimerByEventId(1)->timer->IsFinished());

  ui->notEnoughHardMoney->Hide();
  player->AddMoney(MoneyType::Hard, BigInt(7));
  ui->gameEventLost->continueBtn->Press();
  // 7 - 5 leaves 2 gems, and the timer gets the full 3600 s again.
  EXPECT_EQ(player->MoneyHard, BigInt(2));
  EXPECT_EQ(Planets().GetTimerByEventId(1)->timer->SecondsLeft(), 3600);
  EXPECT_FALSE(ui->gameEventLost->Active());
  EXPECT_EQ(actions, (std::vector<std::string>{"start", "continue"}));
}

TEST_F(MapTest, GivingUpRemovesTheEventPlanetAndTheEventCanStartAgain) {
  StartEvent();
  Planets().GetTimerByEventId(1)->timer->MinusSeconds(3600);
  ui->gameEventLost->Show(Event(), 101);
  ui->gameEventLost->okBtn->Press();
  // Giving up moves the player home and drops the timer at once; the planet itself follows only
  // after the delay.
  EXPECT_EQ(Planets().currentPlanetId, 1);
  EXPECT_EQ(Planets().GetTimerByEventId(1), nullptr);
  EXPECT_TRUE(Planets().HasPlanet(101));  // it goes a second later
  RunOneSecond();
  EXPECT_FALSE(Planets().HasPlanet(101));
  // A defeat is not recorded as completed, which is why the same tap can offer the event again
  // below.
  EXPECT_TRUE(Planets().completedEvents.empty());
  EXPECT_EQ(actions.back(), "defeat");

  ui->SetState(UIState::Map);
  EventButton().btn->Press();
  EXPECT_TRUE(ui->gameEventWelcome->Active());
}

TEST_F(MapTest, AVictoryPaysOnceAndLeavesTheDoneMark) {
  StartEvent();
  ui->gameEventVictory->Show(Event(), 101);
  ui->gameEventVictory->okBtn->Press();
  EXPECT_EQ(player->MoneyHard, BigInt(10));
  // The event is already in completedEvents, so the panel refuses to open. Calling OkAction
  // directly then shows that the payment is guarded too, and not just the window.
  ui->gameEventVictory->Show(Event(), 101);  // a second victory of the same event
  EXPECT_FALSE(ui->gameEventVictory->Active());
  ui->gameEventVictory->OkAction();
  EXPECT_EQ(player->MoneyHard, BigInt(10));
  EXPECT_EQ(Planets().completedEvents, std::vector<int>{1});
  EXPECT_EQ(Planets().currentPlanetId, 1);
  RunOneSecond();
  EXPECT_FALSE(Planets().HasPlanet(101));
  EXPECT_EQ(actions.back(), "victory");

  int clicks = 0;
  EventButton().OnEventButtonClick.Subscribe(this, [&] { ++clicks; });
  ui->SetState(UIState::Map);
  EXPECT_TRUE(EventButton().eventDone->ActiveSelf());
  // A finished event still reports the click to its subscribers but opens neither the welcome
  // panel nor the lost panel.
  EventButton().btn->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui->gameEventWelcome->Active());
  EXPECT_FALSE(ui->gameEventLost->Active());
}

TEST_F(MapTest, ABattleStartsForAVideoOnlyOnAnEventPlanetAndThenCoolsDown) {
  data->Carnage.cooldownSec = 100;
  data->Carnage.duration = 60;
  WatchEveryVideo();
  // On planet 1 the start button must not even ask for a video, so no placement is recorded and no
  // cooldown timer is made.
  ui->carnagePanel->Show();
  ui->carnagePanel->startBtn->Press();  // planet 1
  EXPECT_TRUE(videos.empty());
  EXPECT_EQ(player->Timers.carnageCooldownTimerId, 0);

  StartEvent();
  ui->carnagePanel->Show();
  ui->carnagePanel->startBtn->Press();
  EXPECT_EQ(videos, std::vector<std::string>{"carnage_mode_start"});
  EXPECT_EQ(battles, 1);
  EXPECT_FALSE(ui->carnagePanel->Active());
  const PlayerTimer* cooldown = player->Timers.GetTimerById(player->Timers.carnageCooldownTimerId);
  ASSERT_NE(cooldown, nullptr);
  // The timer starts together with the battle, so it covers both: 100 s of cooldown plus 60 s of
  // battle give 160 s.
  EXPECT_EQ(cooldown->SecondsLeft(), data->Carnage.cooldownSec + data->Carnage.duration);

  ui->carnagePanel->Show();
  // During the cooldown the start button gives way to the paid skip.
  EXPECT_FALSE(ui->carnagePanel->startBtn->GetNode().ActiveSelf());
  EXPECT_TRUE(ui->carnagePanel->skipBtn->GetNode().ActiveSelf());
  ui->carnagePanel->OnStartRewarded();  // a video watched during the cooldown starts nothing
  EXPECT_EQ(battles, 1);
}

TEST_F(MapTest, TheCooldownIsSkippedForItsPriceOrTheGemsNoticeOpens) {
  data->Carnage.skipPrice = Price(MoneyType::Hard, BigInt(20));
  data->Carnage.cooldownSec = 100;
  data->Carnage.duration = 60;
  WatchEveryVideo();
  StartEvent();
  ui->carnagePanel->Show();
  ui->carnagePanel->startBtn->Press();
  ui->carnagePanel->Show();
  // With no gems the skip opens the notice and the cooldown keeps running.
  ui->carnagePanel->skipBtn->Press();
  EXPECT_TRUE(ui->notEnoughHardMoney->Active());
  EXPECT_TRUE(UICarnagePanel::CooldownRunning());

  player->AddMoney(MoneyType::Hard, BigInt(25));
  // 25 - 20 leaves 5 gems; the cooldown ends at once and the open panel brings its start button
  // back.
  ui->carnagePanel->skipBtn->Press();
  EXPECT_EQ(player->MoneyHard, BigInt(5));
  EXPECT_FALSE(UICarnagePanel::CooldownRunning());
  EXPECT_TRUE(ui->carnagePanel->startBtn->GetNode().ActiveSelf());
}

TEST_F(MapTest, TheBattleRewardPaysOnceOrTwiceForAVideo) {
  StartEvent();
  PlanetSave& planet = *Planets().CurrentPlanet();
  ui->carnageReward->Show(BigInt(70));
  ui->carnageReward->takeBtn->Press();
  // The second take comes after the reward was paid, so the balance must stay at 70.
  ui->carnageReward->TakeAction();
  EXPECT_EQ(planet.eventMoneySoft, BigInt(70));

  WatchEveryVideo();
  ui->carnageReward->Show(BigInt(40));
  ui->carnageReward->takeTwiceBtn->Press();
  EXPECT_EQ(videos, std::vector<std::string>{"carnage_mode_2x"});
  // The video doubles the 40 to 80, which joins the 70 from the first reward: 150.
  EXPECT_EQ(planet.eventMoneySoft, BigInt(150));
  EXPECT_FALSE(ui->carnageReward->Active());
}

TEST_F(MapTest, OnTheEventPlanetTheUpgradesButtonOpensTheEventUpgradesPaidInEventMoney) {
  // Every upgrade step is priced in event money, so a purchase that charged ordinary coins would
  // show in the balances below.
  for (UpgradeData& u : data->Upgrades.upgrades)
    for (UpgradeStep& step : u.steps) step.price.priceType = MoneyType::EventSoft;
  StartEvent();
  PlanetSave& planet = *Planets().CurrentPlanet();
  // Creature 201 on this planet is what unlocks the charges row.
  planet.AddCreature(201);
  // Event money is kept on the current planet's save, so it can be added only once the event has
  // put the player there. Equal sums of both kinds make it plain which one is spent.
  player->AddMoney(MoneyType::EventSoft, BigInt(1000));
  player->AddMoney(MoneyType::Soft, BigInt(1000));
  ui->game->Show();
  ui->game->eventUpgradeBtn->Press();
  ASSERT_TRUE(ui->eventUpgrades->Active());
  ASSERT_EQ(ui->eventUpgrades->items.size(), 2u);
  UpgradeItem& charges = *ui->eventUpgrades->items[0];
  ASSERT_TRUE(charges.IsUnlocked());
  charges.Purchase();
  // The first step costs 100, so 1000 event coins become 900 while the ordinary coins stay at
  // 1000.
  EXPECT_EQ(planet.eventMoneySoft, BigInt(900));
  EXPECT_EQ(player->MoneySoft, BigInt(1000));
  EXPECT_EQ(planet.GetUpgradeProgress(UpgradeType::EventBubbleMaxCharge).upgradeIndex, 1);
  EXPECT_FALSE(ui->eventUpgrades->items[1]->IsUnlocked());  // the monsters' level needs 202
}

TEST_F(MapTest, ClosingTheMapIsAMomentForAnInterstitialAndPutsOutTheMapBadge) {
  int triggers = 0;
  UIHooks::Get().PeriodicAdsTrigger = [&] { ++triggers; };
  UIHooks::Get().IsGameScene = [] { return true; };
  // The badge is lit by hand so that the test can see the closing of the map put it out.
  ui->game->attentionMap->SetActive(true);
  ui->SetState(UIState::Game);
  EXPECT_EQ(triggers, 1);
  EXPECT_FALSE(ui->game->attentionMap->ActiveSelf());
  // Hiding a window that is not open must not count as another moment for an ad.
  ui->map->Hide();  // already closed
  EXPECT_EQ(triggers, 1);
}

TEST_F(MapTest, TheEventBubbleButtonFillsTowardTheNextChargeAndCountsTheFirstTap) {
  StartEvent();
  PlanetSave& planet = *Planets().CurrentPlanet();
  std::vector<int> steps;
  int released = 0;
  UIHooks& hooks = UIHooks::Get();
  hooks.SendTutorialEvent = [&](int step) { steps.push_back(step); };
  // A 40 s period with 10 s gone gives a fill of 10 / 40 = 0.25 and 30 seconds left on the label.
  hooks.BubbleSpawnPeriod = [] { return 40.0f; };
  hooks.TimeFromLastBubbleSpawn = [] { return 10.0f; };
  UIEventBubbleProgress& bubble = *ui->game->eventBubble;
  bubble.OnBubbleClick.Subscribe(this, [&] { ++released; });
  bubble.Tick();
  EXPECT_FLOAT_EQ(bubble.progressImage->fillAmount, 0.25f);
  EXPECT_EQ(bubble.progressField->GetText(), "30");
  planet.AddBubbleCharges(1);
  bubble.Tick();
  EXPECT_FLOAT_EQ(bubble.progressImage->fillAmount, 1.0f);  // a charge waits
  // Both presses release a bubble, but the tutorial step is sent for the first one only; the saved
  // flag isDropPodTutorShow records that it was done.
  bubble.releaseBubbleBtn->Press();
  bubble.releaseBubbleBtn->Press();
  EXPECT_EQ(released, 2);
  EXPECT_EQ(steps, std::vector<int>{2006});
  EXPECT_TRUE(Planets().TutorSave.isDropPodTutorShow);
  EXPECT_FALSE(bubble.attentionObject->ActiveSelf());
}

// Trailing zeros are dropped: 1.5 reads "x1.5" and a whole number has no decimal point.
TEST(CarnageIndicatorTest, TheMultiplierReadsAsTheTableWritesIt) {
  EXPECT_EQ(UICarnageIndicator::ModificatorText(1.0f), "x1");
  EXPECT_EQ(UICarnageIndicator::ModificatorText(1.25f), "x1.25");
  EXPECT_EQ(UICarnageIndicator::ModificatorText(1.5f), "x1.5");
  EXPECT_EQ(UICarnageIndicator::ModificatorText(3.0f), "x3");
}

TEST(EventProgressBarTest, TheBarFillsTowardTwoToTheDepthWithoutOverflow) {
  EXPECT_FLOAT_EQ(EventProgressBar::Fill(0, 7), 0.0f);
  // The fill is the count over two to the depth, held at 1: 64 / 128 = 0.5, while 500 / 128 would
  // go past the end.
  EXPECT_FLOAT_EQ(EventProgressBar::Fill(64, 7), 0.5f);
  EXPECT_FLOAT_EQ(EventProgressBar::Fill(500, 7), 1.0f);
  // Depths of an int's width and beyond neither wrap nor divide by zero.
  EXPECT_FLOAT_EQ(EventProgressBar::Fill(1000, 31), 1000.0f / 2147483648.0f);
  // 1000 / 2^64 is about 5e-17, not exactly zero, so the check allows a tiny remainder.
  EXPECT_NEAR(EventProgressBar::Fill(1000, 64), 0.0f, 1e-12);
  EXPECT_FLOAT_EQ(EventProgressBar::Fill(1000, 100000), 0.0f);
  // A pointer stands at two to its level over two to the depth: level 0 of 3 is 1/8 and level 2 of
  // 3 is 4/8.
  EXPECT_FLOAT_EQ(EventProgressBar::PointerPlace(0, 3), 0.125f);
  EXPECT_FLOAT_EQ(EventProgressBar::PointerPlace(2, 3), 0.5f);
  EXPECT_FLOAT_EQ(EventProgressBar::PointerPlace(0, 4000), 0.0f);
}

TEST(EventProgressBarTest, TheDepthWalkEndsOnAnEpochMetTwice) {
  EpochsData epochs;
  EpochData a, b, c;
  a.id = 101;
  a.creatures = {1, 2, 3};
  a.nextEpochs = {102};
  b.id = 102;
  b.creatures = {4, 5};
  b.nextEpochs = {103, 101};
  c.id = 103;
  c.creatures = {6};
  c.nextEpochs = {102};  // back again
  for (EpochData* e : {&a, &b, &c}) e->epochLevel = 1;
  epochs.epochs = {a, b, c};
  // The creature table stays empty, since the depth is counted from the id lists of the epochs
  // themselves.
  CreaturesData creatures;
  epochs.Init(creatures);
  // From 101 the walk adds 3 + 2 + 1 creatures, meets 102 again and stops at 6. From 103 it adds 1
  // + 2 and then comes back to 103, so the three creatures of 101 are left out. An unknown id
  // gives 0.
  EXPECT_EQ(EventProgressBar::Depth(epochs, 101), 6);
  EXPECT_EQ(EventProgressBar::Depth(epochs, 103), 3);
  EXPECT_EQ(EventProgressBar::Depth(epochs, 999), 0);
}

}  // namespace
