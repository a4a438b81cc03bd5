/*
 * Checks the rules that PlanetSave and PlanetsSave keep: shop offers and prices, merge bonuses,
 * bubble charges, killable creatures, discoveries, upgrades, and the lists of planets and event
 * timers. Each test begins with a new game on planet 1, sets fields directly or calls methods, and
 * reads the answers back from the record. Effects outside the record are seen through StateHooks
 * callbacks, player events, captured log lines and recorded analytics. Many expected numbers come
 * from the test content, so changing that content moves them. player->Version serves as a counter
 * of change notifications.
 */
#include <gtest/gtest.h>

#include "StateTestSupport.h"
#include "game/state/StateServices.h"

using statetest::StateTest;

namespace {

class PlanetSaveTest : public StateTest {
 protected:
  // gtest calls only the overriding SetUp, so the base one is called by hand, and before NewGame.
  void SetUp() override {
    StateTest::SetUp();
    NewGame();
  }
  // Looks the planet up on each call, so it follows SetCurrentPlanet. It does not check for null:
  // the current id must belong to a planet in the list.
  PlanetSave& Current() { return *player->PlanetsSave.CurrentPlanet(); }
};

struct ShopCase {
  int planetId;
  std::vector<int> collection;
  std::vector<int> offered;
};

class ShopOffer : public PlanetSaveTest, public ::testing::WithParamInterface<ShopCase> {};

// With six creatures found the newest two, 5 and 6, are held back, and with five it is 4 and 5.
// Small collections differ: three found still offer two, and one found on planet 1 offers nothing.
// Planet 2 with only creature 7 found offers creature 1, and an empty collection offers none.
TEST_P(ShopOffer, TheShopHoldsBackTheNewestDiscoveries) {
  // Planet 1 is already there from the new game and is not added a second time; for planet 2 this
  // creates it.
  player->PlanetsSave.AddPlanet(GetParam().planetId);
  PlanetSave& p = *player->PlanetsSave.GetPlanet(GetParam().planetId);
  p.collection = GetParam().collection;
  EXPECT_EQ(p.GetAvailableForPurchaseCreatures(), GetParam().offered);
}

// Distance 2 in the test content.
INSTANTIATE_TEST_SUITE_P(Table, ShopOffer,
                         ::testing::Values(ShopCase{1, {1, 2, 3}, {1, 2}},
                                           ShopCase{1, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4}},
                                           ShopCase{1, {1, 2, 3, 4, 5}, {1, 2, 3}},
                                           ShopCase{1, {1}, {}}, ShopCase{1, {}, {}},
                                           ShopCase{2, {7}, {1}}, ShopCase{2, {}, {}}));

// Offsets count back from the highest entry. With six found the shop offers 1 to 4, so offset 0
// gives 4, offset 2 gives 2 and offset 50 stops at 1. The collection works the same way from 6
// down. When nothing has been found both answer creature 1, so callers always get an id.
TEST_F(PlanetSaveTest, OffsetsIntoTheShopAndTheCollectionStayInside) {
  PlanetSave& p = Current();
  p.collection = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(p.GetBankCreatureWithOffset(0), 4);
  EXPECT_EQ(p.GetBankCreatureWithOffset(2), 2);
  EXPECT_EQ(p.GetBankCreatureWithOffset(50), 1);
  EXPECT_EQ(p.GetCollectionCreatureWithOffset(0), 6);
  EXPECT_EQ(p.GetCollectionCreatureWithOffset(5), 1);
  EXPECT_EQ(p.GetCollectionCreatureWithOffset(6), 1);
  p.collection.clear();
  EXPECT_EQ(p.GetBankCreatureWithOffset(0), 1);
  EXPECT_EQ(p.GetCollectionCreatureWithOffset(3), 1);
}

struct PriceCase {
  int creatureId;
  int softPurchases;
  int hardPurchases;
  bool discount;
  // Text, because soft prices are BigInt values.
  const char* soft;
  int hard;
};

class CreaturePrices : public PlanetSaveTest, public ::testing::WithParamInterface<PriceCase> {};

// Creature 1 costs 100 x 2 = 200 and creature 3 costs 100 x 2^3 = 800. The growth by purchases is
// cut to an integer: one purchase gives 115 / 100 = 1 and changes nothing, while five give 2 and
// so 1600. The discount leaves three quarters, 1200 of 1600 in soft money and 3 of 5 in hard,
// where 3.75 is cut down. Soft purchases leave the hard price alone, and the other way round.
TEST_P(CreaturePrices, PricesGrowByRankAndPurchasesAndTheDiscountTakesAQuarter) {
  const PriceCase& c = GetParam();
  PlanetSave& p = Current();
  p.creaturePurchases.push_back({c.creatureId, c.softPurchases, c.hardPurchases});
  if (c.discount) {
    boosters->AddBoosterTime(BoosterType::CreaturesDiscount, 60);
    // Brings the active flag up to date after the time was added. The assertion stops a discount
    // case that would otherwise run at full price.
    boosters->Refresh();
    ASSERT_TRUE(boosters->IsCreaturesDiscountActive);
  }
  Price soft = p.GetCreatureSoftPriceWithMultiplayer(c.creatureId);
  Price hard = p.GetCreatureHardPriceWithMultiplayer(c.creatureId);
  EXPECT_EQ(soft.priceType, MoneyType::Soft);
  EXPECT_EQ(soft.priceValue, BigInt::Parse(c.soft));
  EXPECT_EQ(hard.priceType, MoneyType::Hard);
  EXPECT_EQ(hard.priceValue, BigInt(c.hard));
}

// Planet 1: base 100 x factor 1, evolution base 2.00 (x2 per rank), purchases base 1.15; the
// test creatures' hard base price is 5.
INSTANTIATE_TEST_SUITE_P(
    Table, CreaturePrices,
    ::testing::Values(PriceCase{1, 0, 0, false, "200", 5}, PriceCase{3, 0, 0, false, "800", 5},
                      // 115^5 / 100^5 = 2 in integers
                      PriceCase{3, 5, 0, false, "1600", 5}, PriceCase{3, 1, 0, false, "800", 5},
                      PriceCase{3, 0, 20, false, "800", 7}, PriceCase{3, 5, 0, true, "1200", 3},
                      PriceCase{3, 0, 20, true, "600", 3}));

// Three quarters of a base price of 1 would be cut to 0 and the creature would be free, so 1 is
// the lowest hard price.
TEST_F(PlanetSaveTest, DiscountNeverMakesAHardPriceZero) {
  data->Creatures.GetMutable(1)->basePriceHard = 1;
  boosters->AddBoosterTime(BoosterType::CreaturesDiscount, 60);
  boosters->Refresh();
  EXPECT_EQ(Current().GetCreatureHardPriceWithMultiplayer(1).priceValue, BigInt(1));
}

// The flag is true for soft money and false for hard. Each purchase notifies once, so four calls
// bring the new game's version from 0 to 4.
TEST_F(PlanetSaveTest, PurchasesAreCountedPerCreatureAndCurrency) {
  PlanetSave& p = Current();
  p.AddCreaturePurchase(3, true);
  p.AddCreaturePurchase(3, true);
  p.AddCreaturePurchase(3, false);
  p.AddCreaturePurchase(4, false);
  EXPECT_EQ(p.GetCreaturePurchasesSoft(3), 2);
  EXPECT_EQ(p.GetCreaturePurchasesHard(3), 1);
  EXPECT_EQ(p.GetCreaturePurchasesSoft(4), 0);
  EXPECT_EQ(p.GetCreaturePurchasesHard(4), 1);
  EXPECT_EQ(player->Version, 4);
}

struct MergeCase {
  int planetId;
  int mergesForBonus;
};

class MergeBonus : public PlanetSaveTest, public ::testing::WithParamInterface<MergeCase> {};

// The total of 25 is what planet 1 needs. Planet 2 needs 5 fewer and planet 3 needs 10 fewer,
// while event planet 101 pays on each merge. After a bonus the progress starts again from 0, but
// the merge count goes on.
TEST_P(MergeBonus, FurtherPlanetsNeedFewerMergesAndEventPlanetsPayEveryMerge) {
  int id = GetParam().planetId;
  player->PlanetsSave.AddPlanet(id);
  player->PlanetsSave.SetCurrentPlanet(id);
  PlanetSave& p = Current();
  // One step of the merge bonus taken and finished: total value 20 + 5 = 25.
  p.upgradesProgress.push_back({UpgradeType::MergeBonus, 1, 0});
  int bonuses = 0;
  player->OnMergeBonus.Subscribe([&] { ++bonuses; });
  // Stops one merge short of the bonus; for the event planet it does not run at all.
  for (int i = 1; i < GetParam().mergesForBonus; ++i) p.AddMergeProgress();
  EXPECT_EQ(bonuses, 0);
  p.AddMergeProgress();
  EXPECT_EQ(bonuses, 1);
  EXPECT_EQ(p.GetMergeProgress(), 0);
  EXPECT_EQ(p.GetMergeCount(), GetParam().mergesForBonus);
}

INSTANTIATE_TEST_SUITE_P(Table, MergeBonus,
                         ::testing::Values(MergeCase{1, 25}, MergeCase{2, 20}, MergeCase{3, 15},
                                           MergeCase{101, 1}));

// Two separate counters: the merge count takes in each merge, while the progress towards a bonus
// stays at 0 until the merge bonus upgrade has a step.
TEST_F(PlanetSaveTest, MergesCountButGiveNoProgressBeforeTheFirstStep) {
  PlanetSave& p = Current();
  int64_t before = player->Version;
  p.AddMergeProgress();
  p.AddMergeProgress();
  EXPECT_EQ(p.GetMergeCount(), 2);
  EXPECT_EQ(p.GetMergeProgress(), 0);
  // Only the first call added the missing progress entry (one notification).
  EXPECT_EQ(player->Version, before + 1);
}

// The maximum is 3 without the upgrade and 5 at index 1. Adding 5 therefore stops at 3, taking 10
// away stops at 0, removing one more stays at 0, and adding 9 after the upgrade stops at 5.
TEST_F(PlanetSaveTest, BubbleChargesStayBetweenZeroAndTheUpgradeMaximum) {
  PlanetSave& p = Current();
  EXPECT_EQ(p.GetMaxBubbleCharges(), 3);
  p.AddBubbleCharges(5);
  EXPECT_EQ(p.GetBubbleCharges(), 3);
  p.AddBubbleCharges(-10);
  EXPECT_EQ(p.GetBubbleCharges(), 0);
  p.RemoveBubbleCharge();
  EXPECT_EQ(p.GetBubbleCharges(), 0);
  // GetUpgradeProgress returns a reference into the record and adds a missing entry, so this
  // assignment changes the planet itself.
  p.GetUpgradeProgress(UpgradeType::EventBubbleMaxCharge).upgradeIndex = 1;
  p.AddBubbleCharges(9);
  EXPECT_EQ(p.GetBubbleCharges(), 5);
  p.RemoveBubbleCharge();
  EXPECT_EQ(p.GetBubbleCharges(), 4);
}

TEST_F(PlanetSaveTest, RemovingAPlanetTakesEffectOneSecondLaterByItsId) {
  std::vector<std::pair<float, std::function<void()>>> waits;
  // Keeps the delayed step instead of waiting for it, so the test can change the list in between
  // and then run the step by hand.
  StateHooks::Get().WaitBefore = [&](float s, std::function<void()> a) {
    waits.emplace_back(s, std::move(a));
  };
  player->PlanetsSave.AddPlanet(2);
  player->PlanetsSave.AddPlanet(3);
  prefs->SetInt("timeOfLastKillableCreatureSpawn", 5);
  player->PlanetsSave.RemovePlanet(2);
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_FLOAT_EQ(waits[0].first, 1.0f);
  EXPECT_TRUE(player->PlanetsSave.HasPlanet(2));
  // Meanwhile planet 1 goes first in a way that shifts the list.
  player->PlanetsSave.planets.erase(player->PlanetsSave.planets.begin());
  // The list was 1, 2, 3 and is now 2, 3. A position remembered from the call would point at
  // planet 3 by now, so the step has to look for the id again.
  waits[0].second();
  EXPECT_FALSE(player->PlanetsSave.HasPlanet(2));
  EXPECT_TRUE(player->PlanetsSave.HasPlanet(3));
  EXPECT_FALSE(prefs->HasKey("timeOfLastKillableCreatureSpawn"));
  // Ids that are not in the list schedule nothing, so the number of waits stays at 1.
  player->PlanetsSave.RemovePlanet(0);
  player->PlanetsSave.RemovePlanet(77);
  EXPECT_EQ(waits.size(), 1u);
}

// The guid is the only handle on a killable creature: 32 hex digits and four dashes make 36
// characters. An update changes the current hit points and leaves the maximum at 10, and removing
// one creature leaves the other untouched.
TEST_F(PlanetSaveTest, KillableCreaturesAreFoundByGuid) {
  player->PlanetsSave.AddPlanet(101);
  PlanetSave& p = *player->PlanetsSave.GetPlanet(101);
  std::string guid = p.AddKillableCreature(1, 101, 10, false);
  EXPECT_EQ(guid.size(), 36u);
  EXPECT_EQ(p.GetKillableCreatureHp(guid), 10);
  EXPECT_TRUE(p.UpdateKillableCreature(guid, 4));
  EXPECT_EQ(p.GetKillableCreatureHp(guid), 4);
  EXPECT_EQ(p.GetKillableCreatureMaxHp(guid), 10);
  std::string other = p.AddKillableCreature(1, 101, 7, true);
  p.RemoveKillableCreature(guid);
  ASSERT_EQ(p.killableCreatures.size(), 1u);
  EXPECT_EQ(p.GetKillableCreatureHp(other), 7);
  EXPECT_TRUE(p.killableCreatures[0].isOnCarnageMode);
  EXPECT_TRUE(analytics.Named("common_error").empty());
}

class MissingKillable : public PlanetSaveTest, public ::testing::WithParamInterface<const char*> {};

// The parameter picks the method to call and is also the action name expected in the analytics
// event. The answers are 0 or false and nothing is thrown, but each call leaves exactly one error
// line and one common_error event with the same message.
TEST_P(MissingKillable, UnknownGuidIsLoggedReportedAndAnsweredNeutrally) {
  PlanetSave& p = Current();
  std::string action = GetParam();
  const std::string guid = "00000000-0000-4000-8000-000000000000";
  if (action == "GetKillableCreatureHp") {
    EXPECT_EQ(p.GetKillableCreatureHp(guid), 0);
  } else if (action == "GetKillableCreatureMaxHp") {
    EXPECT_EQ(p.GetKillableCreatureMaxHp(guid), 0);
  } else if (action == "UpdateKillableCreature") {
    EXPECT_FALSE(p.UpdateKillableCreature(guid, 3));
  } else {
    p.RemoveKillableCreature(guid);
  }
  std::string message = "[Error] Trying to get KillableCreature by not existing key: " + guid;
  ASSERT_EQ(logErrors.size(), 1u);
  EXPECT_EQ(logErrors[0], message);
  auto errors = analytics.Named("common_error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].args, (std::vector<std::string>{action, message}));
}

INSTANTIATE_TEST_SUITE_P(Table, MissingKillable,
                         ::testing::Values("GetKillableCreatureHp", "GetKillableCreatureMaxHp",
                                           "UpdateKillableCreature", "RemoveKillableCreature"));

// Creature 4 arrives twice, yet it enters the collections, the discovery event and the box once,
// while the board keeps both copies. The planet's collection is in order of entry and not sorted:
// 2 and 3 stand before 1.
TEST_F(PlanetSaveTest, NewCreaturesEnterBothCollectionsOnceAndFillTheFirstEpoch) {
  std::vector<int> discovered;
  player->OnNewCreatureInCollection.Subscribe([&](int id) { discovered.push_back(id); });
  std::vector<int> windows;
  StateHooks::Get().ShowNewCreature = [&](int id) { windows.push_back(id); };
  PlanetSave& p = Current();
  p.AddCreature(1);
  p.AddCreature(4, true);
  p.AddCreature(4);
  EXPECT_EQ(p.creatures, (std::vector<int>{1, 4, 4}));
  EXPECT_EQ(*p.creaturesInBox, std::vector<int>{4});
  EXPECT_EQ(discovered, (std::vector<int>{1, 4}));
  EXPECT_EQ(windows, std::vector<int>{4});
  // The first epoch's smaller creatures count as found on this planet, the global collection
  // keeps only what was obtained.
  EXPECT_EQ(p.collection, (std::vector<int>{2, 3, 1, 4}));
  EXPECT_EQ(player->PlanetsSave.collection, (std::vector<int>{1, 4}));
  auto unlocks = analytics.Named("moster_unlock");
  ASSERT_EQ(unlocks.size(), 2u);
  EXPECT_EQ(unlocks[1].args, (std::vector<std::string>{"4", "1", "4"}));
  p.RemoveBoxCreature(4);
  EXPECT_TRUE(p.creaturesInBox->empty());
}

TEST_F(PlanetSaveTest, EventCreaturesStayOutOfTheGlobalCollection) {
  // The last argument becomes the first epoch of the new planet.
  player->PlanetsSave.AddPlanet(101, true, 101);
  PlanetSave& p = *player->PlanetsSave.GetPlanet(101);
  p.AddCreature(201);
  EXPECT_TRUE(player->PlanetsSave.collection.empty());
  EXPECT_EQ(p.collection, std::vector<int>{201});
}

// Each id is new, so the number of discoveries equals the last id added. The eighth shows the
// event tutorial and sets the board's tutorial state to 2000 while Timers.sb is still 0; the tenth
// sets that to 1.
TEST_F(PlanetSaveTest, EnoughDiscoveriesStartTheSocialButtonsAndTheEventTutorial) {
  int tutorialState = 0;
  StateHooks::Get().SetBoardTutorialState = [&](int s) { tutorialState = s; };
  PlanetSave& p = Current();
  for (int id = 1; id <= 7; ++id) p.AddCreature(id);
  EXPECT_FALSE(player->PlanetsSave.TutorSave.isEventTutorShown);
  p.AddCreature(8);  // eight in the global collection opens the first event
  EXPECT_TRUE(player->PlanetsSave.TutorSave.isEventTutorShown);
  EXPECT_EQ(tutorialState, 2000);
  EXPECT_EQ(player->Timers.sb, 0);
  p.AddCreature(9);
  p.AddCreature(10);  // ten starts the social buttons
  EXPECT_EQ(player->Timers.sb, 1);
}

// With the threshold at 5, creature 4 is too low, the first 5 triggers the request, and the second
// 5 is no longer a new discovery.
TEST_F(PlanetSaveTest, RateUsOpensFromTheThresholdCreature) {
  int rateUs = 0;
  StateHooks::Get().RateUsCreatureThreshold = [] { return 5; };
  StateHooks::Get().TriggerRateUs = [&] { ++rateUs; };
  Current().AddCreature(4);
  Current().AddCreature(5);
  Current().AddCreature(5);
  EXPECT_EQ(rateUs, 1);
}

// The first call brings the index to 1 without an event, the second to 2 with one. While the
// second step's timer runs, upgradeIndex already says 2 but RealUpgradeIndex still gives 1, the
// level in effect.
TEST_F(PlanetSaveTest, UpgradesSendAnalyticsOnlyFromTheSecondLevel) {
  PlanetSave& p = Current();
  const UpgradeStep& step = data->Upgrades.Find(UpgradeType::BubbleTime)->steps[1];
  p.Upgrade(UpgradeType::BubbleTime, step);
  EXPECT_EQ(p.GetUpgradeProgress(UpgradeType::BubbleTime).upgradeIndex, 1);
  EXPECT_TRUE(analytics.Named("upgrade_purchse").empty());
  p.Upgrade(UpgradeType::BubbleTime, step);
  UpgradeProgressData& progress = p.GetUpgradeProgress(UpgradeType::BubbleTime);
  EXPECT_EQ(progress.upgradeIndex, 2);
  EXPECT_TRUE(progress.IsUpgradeInProgress());
  EXPECT_EQ(progress.RealUpgradeIndex(), 1);
  EXPECT_EQ(analytics.Named("upgrade_purchse").at(0).args,
            (std::vector<std::string>{"BubbleTime", "2", "1"}));
  // Takes 30 seconds off the timer, so the step finishes without any waiting.
  player->Timers.GetTimerById(progress.timerId)->MinusSeconds(30);
  EXPECT_FALSE(progress.IsUpgradeInProgress());
}

// While the tap challenge is off, asking for its bonus is answered with the MergeBonus entry,
// which is created if missing. Once it is on, the same request gets an entry of its own type, so
// the two never share their progress.
TEST_F(PlanetSaveTest, MergeBonusStandsForTheTapChallengeBonusOnlyWhileItIsOn) {
  PlanetSave& p = Current();
  p.GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus);
  ASSERT_EQ(p.upgradesProgress.size(), 1u);
  EXPECT_EQ(p.upgradesProgress[0].upgradeType, UpgradeType::MergeBonus);
  data->TapChallenge.isActive = true;
  p.GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus);
  EXPECT_EQ(p.upgradesProgress.back().upgradeType, UpgradeType::TapChallengeMergeBonus);
}

TEST_F(PlanetSaveTest, TheTapChallengeBonusOpensWithItsCreature) {
  data->TapChallenge.isActive = true;
  PlanetSave& p = Current();
  p.AddCreature(4);
  EXPECT_EQ(p.GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus).upgradeIndex, 1);
  p.collection = {1, 2, 3, 4};
  // The second way to open the bonus: a record that already has creature 4 in its collection but
  // no upgrade entry is brought up to date by Init.
  p.upgradesProgress.clear();
  p.Init();
  EXPECT_EQ(p.GetUpgradeProgress(UpgradeType::TapChallengeMergeBonus).upgradeIndex, 1);
}

// A creature of rank r stands for 2^r - 1 here: 1 for rank 1 and 7 for rank 3, which makes 8.
TEST_F(PlanetSaveTest, AnEventPlanetWithoutMergeCountGetsItFromItsBoard) {
  player->PlanetsSave.AddPlanet(101, true, 101);
  PlanetSave& p = *player->PlanetsSave.GetPlanet(101);
  p.creatures = {201, 203};  // ranks 1 and 3
  p.Init();
  EXPECT_EQ(p.mergeCount, 1 + 7);
  ASSERT_FALSE(logWarnings.empty());
  EXPECT_EQ(logWarnings.back(), "Found planet with wrong mergeCount. Updating");
}

// Availability follows the planet's collection and not its board: filling the collection alone is
// enough to offer two upgrades.
TEST_F(PlanetSaveTest, UpgradesAreOfferedOnceTheirCreatureIsHere) {
  PlanetSave& p = Current();
  EXPECT_FALSE(p.HasAnyUpgradesAvailable());
  p.collection = {1, 2, 3};
  EXPECT_EQ(p.GetAvailableUpgradesNumber(), 2);
  EXPECT_TRUE(p.HasAnyUpgradesAvailable());
}

// The second AddPlanet for planet 2 is ignored as a whole, so its epoch stays 2 and does not
// become 3. The list is 1, 2, 101, and LastNotEventPlanet passes over 101 to reach 2.
TEST_F(PlanetSaveTest, PlanetsAreAddedOnceAndTheLastNormalOneIsFound) {
  PlanetsSave& ps = player->PlanetsSave;
  ps.AddPlanet(2, true, 2);
  ps.AddPlanet(2, true, 3);
  ps.AddPlanet(101);
  EXPECT_EQ(ps.planets.size(), 3u);
  EXPECT_EQ(ps.GetPlanet(2)->epochs, std::vector<int>{2});
  EXPECT_EQ(ps.LastPlanet()->planetId, 101);
  EXPECT_EQ(ps.LastNotEventPlanet()->planetId, 2);
  EXPECT_TRUE(ps.GetPlanet(101)->IsEvent());
  EXPECT_EQ(ps.GetPlanet(101)->EventId(), 1);
  EXPECT_EQ(ps.GetPlanet(2)->StartEpoch(), 2);
}

TEST_F(PlanetSaveTest, ChangingThePlanetTellsItsListenersBeforeTheSave) {
  std::vector<std::string> order;
  player->OnCurrentPlanetChanged.Subscribe([&] { order.push_back("planet"); });
  player->OnChanged.Subscribe([&] { order.push_back("changed"); });
  player->PlanetsSave.SetCurrentPlanet(2);
  // With false the change of planet is still announced but OnChanged is not raised, which is why
  // three entries are expected and not four.
  player->PlanetsSave.SetCurrentPlanet(1, false);
  EXPECT_EQ(order, (std::vector<std::string>{"planet", "changed", "planet"}));
}

// The ordinary timer takes id 1 and the event timer id 2, and nextTimerId then reads 2, the id
// last given out. A second timer for the same event reuses the existing object with the new
// duration, so a pointer to it stays valid and the list does not grow.
TEST_F(PlanetSaveTest, EventTimersTakeTheNextTimerIdAndAreReplacedPerEvent) {
  PlanetsSave& ps = player->PlanetsSave;
  player->Timers.AddTimer(5);
  GameEventTimer* t = ps.CreateGameEventTimer(1, 101, 3600);
  EXPECT_EQ(t->timer->tId, 2);
  EXPECT_EQ(player->Timers.nextTimerId, 2);
  EXPECT_TRUE(t->IsActive());
  GameEventTimer* again = ps.CreateGameEventTimer(1, 101, 10);
  EXPECT_EQ(again, t);
  EXPECT_EQ(t->timer->tTargetSeconds, 10);
  EXPECT_EQ(ps.gameEventTimers.size(), 1u);
  ps.RemoveGameEventTimer(1);
  EXPECT_EQ(ps.GetTimerByEventId(1), nullptr);
  EXPECT_TRUE(ps.gameEventTimers.empty());
}

// Planets are looked up by id, so a second planet 1 would make the lookup ambiguous, and Init
// throws instead of choosing one. AuthManagerTest puts the same state into a save file and expects
// the backup to be loaded.
TEST_F(PlanetSaveTest, TwoPlanetsWithOneIdStopInit) {
  player->PlanetsSave.planets.push_back(std::make_shared<PlanetSave>());
  player->PlanetsSave.planets.back()->planetId = 1;
  EXPECT_THROW(player->PlanetsSave.Init(), std::runtime_error);
}

}  // namespace
