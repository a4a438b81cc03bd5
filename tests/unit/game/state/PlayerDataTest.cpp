/*
 * Checks the rules of the player's state: money and spins, timers, epochs, missions and the saved
 * JSON. Each test calls NewGame() before it touches the fixture's shared player, then sets fields
 * directly or through the player's methods. Results are read back from the fields and from side
 * channels: OnChanged subscribers, the analytics recorder, the log and SaveText(). The
 * parameterized suites run one body over a table of cases. The reading tests parse saved text into
 * a second PlayerData, with a PlayerScope on that copy while ReadJson runs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StateTestSupport.h"
#include "engine/io/Log.h"
#include "engine/time/DeviceClock.h"
#include "game/state/SaveJsonReader.h"
#include "game/state/StateServices.h"

using statetest::StateTest;

namespace {

class PlayerDataTest : public StateTest {};

// A new game starts with Version still 0, so its set-up must not count as a change, although it
// already sends unlock events. Tests that count analytics later have to allow for those events.
TEST_F(PlayerDataTest, NewGameHasFullSpinsPlanetOneWithEpochOneAndVersionZero) {
  NewGame();
  EXPECT_TRUE(player->Initialized);
  EXPECT_TRUE(player->DefaultData);
  EXPECT_EQ(player->SpinsNumber, 20);
  EXPECT_EQ(player->PlanetsSave.currentPlanetId, 1);
  // ASSERT rather than EXPECT, because the next line indexes planets[0] and must not run on an
  // empty list.
  ASSERT_EQ(player->PlanetsSave.planets.size(), 1u);
  EXPECT_EQ(player->PlanetsSave.planets[0]->epochs, std::vector<int>{1});
  EXPECT_EQ(player->Version, 0);
  EXPECT_EQ(player->GlobalVersion, 76);
  EXPECT_EQ(player->MoneySoft, BigInt(0));
  ASSERT_EQ(analytics.Named("planet_unlock").size(), 1u);
  EXPECT_EQ(analytics.Named("level_unlock").at(0).args, (std::vector<std::string>{"1", "1"}));
}

TEST_F(PlayerDataTest, EveryChangeNotificationAddsOneToVersionFirst) {
  NewGame();
  std::vector<int64_t> seen;
  // The subscriber records Version from inside the notification. Seeing 1 and 2 proves the
  // increment comes before the subscribers run; with the opposite order they would see 0 and 1.
  player->OnChanged.Subscribe([&] { seen.push_back(player->Version); });
  player->CallOnChanged();
  player->CallOnChanged();
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2}));
}

// The amount is text because some cases are too large for any built-in integer and have to go
// through BigInt::Parse.
struct SpinsCase {
  int start;
  const char* add;
  int expected;
};

// Deriving from PlayerDataTest as well as WithParamInterface gives TEST_P bodies the same player,
// analytics and NewGame() as the plain tests.
class SpinsLimits : public PlayerDataTest, public ::testing::WithParamInterface<SpinsCase> {};

TEST_P(SpinsLimits, AddedSpinsStayBetweenZeroAndTheMaximum) {
  NewGame();
  // Written straight to the field, so the starting value does not itself pass through the limits
  // under test.
  player->SpinsNumber = GetParam().start;
  player->AddMoney(MoneyType::Spins, BigInt::Parse(GetParam().add));
  EXPECT_EQ(player->SpinsNumber, GetParam().expected);
}

// Without a bonus the maximum is 20: 18 + 5 = 23 is cut to 20, and 3 - 5 = -2 is raised to 0. The
// twenty-digit amounts do not fit in 64 bits, so the limits must hold before the result is
// narrowed to int.
INSTANTIATE_TEST_SUITE_P(Table, SpinsLimits,
                         ::testing::Values(SpinsCase{3, "-5", 0}, SpinsCase{18, "5", 20},
                                           SpinsCase{20, "1", 20}, SpinsCase{5, "3", 8},
                                           SpinsCase{0, "99999999999999999999", 20},
                                           SpinsCase{10, "-99999999999999999999", 0}));

TEST_F(PlayerDataTest, MaximumSpinsGrowWithTheSpinsBonus) {
  NewGame();
  // MaxSpinsBonus() gives back something assignable, so this changes the stored bonus. The limit
  // becomes 20 + 5 = 25, and adding 100 to the initial 20 spins stops at 25.
  player->MaxSpinsBonus() = 5;
  EXPECT_EQ(player->MaxSpinsNumber(), 25);
  player->AddMoney(MoneyType::Spins, BigInt(100));
  EXPECT_EQ(player->SpinsNumber, 25);
}

// The field stamped tells whether the spend must replace Timers.lsr with the server time or leave
// it alone.
struct LsrCase {
  int spins;
  bool stamped;
};

class SpinsRestoreStamp : public PlayerDataTest, public ::testing::WithParamInterface<LsrCase> {};

TEST_P(SpinsRestoreStamp, SpendingAtTheMaximumStartsTheRestoreCount) {
  NewGame();
  // Requested before the spend because the stamp is later compared with serverTime().
  time->requestTime();
  player->SpinsNumber = GetParam().spins;
  // A marker value: if lsr is still 5 after the spend, it was not written.
  player->Timers.lsr = 5;
  ASSERT_TRUE(player->SpendMoney(MoneyType::Spins, BigInt(1), GameCategory::slots,
                                 GameScreen::slots, "spin"));
  EXPECT_EQ(player->Timers.lsr, GetParam().stamped ? time->serverTime() : 5);
  EXPECT_EQ(player->SpinsNumber, GetParam().spins - 1);
}

// Only the spend that leaves the maximum sets the stamp: 20 to 19 writes it. At 19 to 18 and 1 to
// 0 a restore count is already under way, and writing the stamp again would restart it with every
// spin.
INSTANTIATE_TEST_SUITE_P(Table, SpinsRestoreStamp,
                         ::testing::Values(LsrCase{20, true}, LsrCase{19, false},
                                           LsrCase{1, false}));

TEST_F(PlayerDataTest, HardGrantAboveIntRangeIsAddedNotifiedAndReportedAsTheLargestInt) {
  NewGame();
  int raised = 0;
  player->OnChanged.Subscribe([&] { ++raised; });
  // 3000000000 is above the int limit of 2147483647. The balance must take the full amount, while
  // the analytics argument is capped at the limit instead of wrapping to a negative number, and a
  // warning is logged.
  player->AddMoney(MoneyType::Hard, BigInt::Parse("3000000000"), GameCategory::empty,
                   GameScreen::game, "chest");
  EXPECT_EQ(player->MoneyHard, BigInt::Parse("3000000000"));
  EXPECT_EQ(raised, 1);
  auto hard = analytics.Named("hard");
  ASSERT_EQ(hard.size(), 1u);
  EXPECT_EQ(hard[0].args, (std::vector<std::string>{"empty", "game", "chest", "2147483647"}));
  EXPECT_FALSE(logWarnings.empty());
}

TEST_F(PlayerDataTest, SpendingMoreThanHeldChangesNothingAndRaisesNothing) {
  NewGame();
  player->MoneySoft = BigInt(10);
  int raised = 0;
  player->OnChanged.Subscribe([&] { ++raised; });
  // The price is one more than the balance, the smallest amount that has to be refused. A refusal
  // leaves the balance alone and must neither notify nor send a spend event.
  EXPECT_FALSE(player->SpendMoney(MoneyType::Soft, BigInt(11), GameCategory::monster,
                                  GameScreen::monsters, "3"));
  EXPECT_EQ(player->MoneySoft, BigInt(10));
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(analytics.calls.size() == 2u);  // only the new game's unlock events
}

TEST_F(PlayerDataTest, SpendingSendsTheMoneyAnalytics) {
  NewGame();
  player->MoneySoft = BigInt(100);
  player->MoneyHard = BigInt(100);
  // Covers both ways to spend: a Price object here, and a separate type and amount below.
  EXPECT_TRUE(player->SpendMoney(Price(MoneyType::Soft, BigInt(40)), GameCategory::monster,
                                 GameScreen::monsters, "3"));
  EXPECT_TRUE(player->SpendMoney(MoneyType::Hard, BigInt(7), GameCategory::booster,
                                 GameScreen::boosters, "Income"));
  EXPECT_EQ(player->MoneySoft, BigInt(60));
  EXPECT_EQ(player->MoneyHard, BigInt(93));
  EXPECT_EQ(analytics.Named("soft").at(0).args,
            (std::vector<std::string>{"monster", "monsters", "3", "40"}));
  // The sign differs by currency: a hard spend is reported as a negative amount, "-7", while the
  // soft spend above is reported as a positive "40". Hard grants share the "hard" event with a
  // positive amount, so the sign tells the two apart.
  EXPECT_EQ(analytics.Named("hard").at(0).args,
            (std::vector<std::string>{"booster", "boosters", "Income", "-7"}));
}

TEST_F(PlayerDataTest, EventMoneyMovesWithAnalyticsOnlyOnAnEventPlanet) {
  NewGame();
  player->PlanetsSave.AddPlanet(101);
  // Keeps hold of planet 101 itself, so its balance can be checked whichever planet is current.
  PlanetSave& event = *player->PlanetsSave.GetPlanet(101);
  // On planet 1 both forms refuse event money.
  player->AddMoney(MoneyType::EventSoft, BigInt(5), GameCategory::game_event, GameScreen::game, "");
  EXPECT_EQ(player->PlanetsSave.CurrentPlanet()->eventMoneySoft, BigInt(0));
  player->AddMoney(MoneyType::EventSoft, BigInt(5));
  EXPECT_EQ(player->PlanetsSave.CurrentPlanet()->eventMoneySoft, BigInt(0));

  player->PlanetsSave.SetCurrentPlanet(101);
  player->AddMoney(MoneyType::EventSoft, BigInt(30), GameCategory::game_event, GameScreen::game,
                   "");
  EXPECT_TRUE(player->EnoughMoney(MoneyType::EventSoft, BigInt(30)));
  EXPECT_TRUE(player->SpendMoney(MoneyType::EventSoft, BigInt(12), GameCategory::game_event,
                                 GameScreen::game, "x"));
  // 30 added and 12 spent leave 18. The single event_soft call belongs to the spend, since grants
  // of event money send no analytics even when an origin is given.
  EXPECT_EQ(event.eventMoneySoft, BigInt(18));
  EXPECT_EQ(analytics.Named("event_soft").size(), 1u);
}

// The first four values are indexes into the vector built by holdings() in the grant test, so the
// two orders must be kept in step.
enum class Held { Soft, Hard, Spins, EventPlanet, Nowhere };

struct GrantCase {
  MoneyType type;
  bool onEventPlanet;
  bool withOrigin;  // the form with category, screen and item id
  Held goesTo;
  const char* analytics;  // the event sent, or nullptr
};

class MoneyGrants : public PlayerDataTest, public ::testing::WithParamInterface<GrantCase> {};

// Both forms of AddMoney follow one rule: where each kind of money goes on each kind of planet,
// and which grants send an analytics event.
TEST_P(MoneyGrants, GoWhereTheirKindBelongsWithTheAnalyticsOfTheirForm) {
  const GrantCase& c = GetParam();
  NewGame();
  player->PlanetsSave.AddPlanet(101);
  if (c.onEventPlanet) player->PlanetsSave.SetCurrentPlanet(101);
  // Leaves room below the maximum of 20: 5 + 10 = 15. From a full 20 the grant would be cut off
  // and the spins cases could not see it arrive.
  player->SpinsNumber = 5;
  // Reads the live balances on each call, in the order of Held. The last slot, event money on
  // planet 1, has no expected destination of its own and catches money that lands on the wrong
  // planet.
  auto holdings = [&] {
    return std::vector<BigInt>{player->MoneySoft, player->MoneyHard, BigInt(player->SpinsNumber),
                               player->PlanetsSave.GetPlanet(101)->eventMoneySoft,
                               player->PlanetsSave.GetPlanet(1)->eventMoneySoft};
  };
  const std::vector<BigInt> before = holdings();
  // Set-up has already sent events, so only calls recorded after this point are judged.
  const size_t callsBefore = analytics.calls.size();
  std::vector<std::string> refusals;
  // Collects the log lines that report refused event money. The match is on the wording, so
  // changing that message makes the refusal cases fail.
  const int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view line) {
    if (line.find("event money not added") != std::string_view::npos) refusals.emplace_back(line);
  });
  int raised = 0;
  player->OnChanged.Subscribe([&] { ++raised; });

  if (c.withOrigin) {
    player->AddMoney(c.type, BigInt(10), GameCategory::monster, GameScreen::game, "item");
  } else {
    player->AddMoney(c.type, BigInt(10));
  }

  std::vector<BigInt> expected = before;
  // The check for Nowhere is needed because its numeric value is 4, which is also the slot for
  // planet 1; without it the test would expect the refused money there.
  if (c.goesTo != Held::Nowhere) expected[static_cast<size_t>(c.goesTo)] += BigInt(10);
  EXPECT_EQ(holdings(), expected);
  // One notification is expected in every case, including those where event money is refused and
  // no balance moves.
  EXPECT_EQ(raised, 1);
  std::vector<statetest::AnalyticsCall> sent(analytics.calls.begin() + callsBefore,
                                             analytics.calls.end());
  if (c.analytics == nullptr) {
    EXPECT_TRUE(sent.empty());
  } else {
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, c.analytics);
    EXPECT_EQ(sent[0].args, (std::vector<std::string>{"monster", "game", "item", "10"}));
  }
  engine::Log::RemoveListener(listener);
  EXPECT_EQ(refusals.size(), c.goesTo == Held::Nowhere ? 1u : 0u);
}

// Only hard money granted with an origin sends an event; soft, spins and event grants stay silent
// in either form. Event money reaches planet 101 only while that planet is current, and on planet
// 1 both forms drop it with one log line.
INSTANTIATE_TEST_SUITE_P(
    Table, MoneyGrants,
    ::testing::Values(GrantCase{MoneyType::Soft, false, false, Held::Soft, nullptr},
                      GrantCase{MoneyType::Soft, false, true, Held::Soft, nullptr},
                      GrantCase{MoneyType::Soft, true, true, Held::Soft, nullptr},
                      GrantCase{MoneyType::Hard, false, false, Held::Hard, nullptr},
                      GrantCase{MoneyType::Hard, false, true, Held::Hard, "hard"},
                      GrantCase{MoneyType::Hard, true, true, Held::Hard, "hard"},
                      GrantCase{MoneyType::Spins, false, false, Held::Spins, nullptr},
                      GrantCase{MoneyType::Spins, true, true, Held::Spins, nullptr},
                      GrantCase{MoneyType::EventSoft, true, false, Held::EventPlanet, nullptr},
                      GrantCase{MoneyType::EventSoft, true, true, Held::EventPlanet, nullptr},
                      GrantCase{MoneyType::EventSoft, false, false, Held::Nowhere, nullptr},
                      GrantCase{MoneyType::EventSoft, false, true, Held::Nowhere, nullptr}));

// A single paid flag drives the expectations for EnoughMoney and SpendMoney, so the two can never
// disagree about a price.
struct EventSpendCase {
  bool onEventPlanet;
  int price;
  bool paid;
};

class EventMoneySpending : public PlayerDataTest,
                           public ::testing::WithParamInterface<EventSpendCase> {};

// Event money left on a normal planet by an older save is neither counted nor spent there: a
// purchase is never reported paid without its price being taken.
TEST_P(EventMoneySpending, IsCountedAndSpentOnlyOnTheCurrentEventPlanet) {
  const EventSpendCase& c = GetParam();
  NewGame();
  player->PlanetsSave.AddPlanet(101);
  if (c.onEventPlanet) player->PlanetsSave.SetCurrentPlanet(101);
  PlanetSave& current = *player->PlanetsSave.CurrentPlanet();
  // Set directly because AddMoney refuses event money on a normal planet, and the balance has to
  // exist there for the refusal to mean anything.
  current.eventMoneySoft = BigInt(250);
  int raised = 0;
  player->OnChanged.Subscribe([&] { ++raised; });
  const BigInt price(c.price);

  // Asked before spending, while the balance is still 250. After paying exactly 250 the answer for
  // the same price would be false.
  EXPECT_EQ(player->EnoughMoney(MoneyType::EventSoft, price), c.paid);
  EXPECT_EQ(player->SpendMoney(MoneyType::EventSoft, price, GameCategory::monster,
                               GameScreen::monsters, "item"),
            c.paid);
  EXPECT_EQ(current.eventMoneySoft, c.paid ? BigInt(250) - price : BigInt(250));
  EXPECT_EQ(analytics.Named("event_soft").size(), c.paid ? 1u : 0u);
  EXPECT_EQ(raised, c.paid ? 1 : 0);
}

// With 250 held, 250 is the highest price that can be paid and 251 the first that cannot. On the
// normal planet even 100 is refused, although the stored balance would cover it.
INSTANTIATE_TEST_SUITE_P(Table, EventMoneySpending,
                         ::testing::Values(EventSpendCase{true, 100, true},
                                           EventSpendCase{true, 250, true},
                                           EventSpendCase{true, 251, false},
                                           EventSpendCase{false, 100, false},
                                           EventSpendCase{false, 251, false}));

TEST_F(PlayerDataTest, NextEpochsFollowEveryPathAndLockWhenAllAreTaken) {
  NewGame();
  // Two paths lead on from epoch 1, one through 2 and one through 3, and both reach 4. The result
  // lists them one after the other, so 4 appears twice.
  EXPECT_EQ(player->getNextEpochs(1), (std::vector<int>{2, 4, 3, 4}));
  EXPECT_TRUE(player->getNextEpochs(4).empty());
  // Epoch 4 has nothing after it, and an empty list of next epochs counts as locked.
  EXPECT_TRUE(player->IsEpochLocked(4));
  EXPECT_FALSE(player->IsEpochLocked(1));
  player->PlanetsSave.CurrentPlanet()->AddEpoch(2);
  // Epochs are counted across planets. With 2 on planet 1 and 3 on planet 2, epoch 4 is still free
  // and 1 stays open; once planet 2 also gets 4, everything after 1 is taken and it locks.
  player->PlanetsSave.AddPlanet(2, true, 3);
  EXPECT_FALSE(player->IsEpochLocked(1));
  player->PlanetsSave.GetPlanet(2)->AddEpoch(4);
  EXPECT_TRUE(player->IsEpochLocked(1));
}

TEST_F(PlayerDataTest, SocialButtonsStartOnceWithoutANotification) {
  NewGame();
  int popups = 0;
  StateHooks::Get().ShowSocialsPopup = [&] { ++popups; };
  int raised = 0;
  player->OnChanged.Subscribe([&] { ++raised; });
  player->ActivateSocialsButton();
  EXPECT_EQ(player->Timers.sb, 1);
  EXPECT_EQ(player->Timers.st, statetest::FixedNow());
  EXPECT_EQ(player->Timers.lt, statetest::FixedNow());
  // Moves the device clock on, so that a second activation writing a new start time would show up
  // in st.
  engine::DeviceClock::Advance(100);
  player->ActivateSocialsButton();
  EXPECT_EQ(player->Timers.st, statetest::FixedNow());
  EXPECT_EQ(popups, 1);
  // Activation writes the timer fields without raising OnChanged, so code that listens for changes
  // does not hear of it.
  EXPECT_EQ(raised, 0);
}

TEST_F(PlayerDataTest, MissionsCountSerialsAndKeepTheirTimer) {
  NewGame();
  EXPECT_TRUE(player->Missions.IsTutorial());
  player->Missions.CreateMission(1);
  ASSERT_TRUE(player->Missions.HasActiveMission());
  EXPECT_EQ(player->Missions.missionInProgress->missionSaveId, 1);
  PlayerTimer* t = player->Timers.GetTimerById(player->Missions.missionInProgress->timerId);
  // Stops the test here if the mission's timer id matches no timer, since the next line
  // dereferences the pointer.
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->tTargetSeconds, 60);
  EXPECT_TRUE(player->Missions.IsInProgress());
  // Takes off the whole 60 seconds. IsInProgress() follows the timer and turns false, while
  // HasActiveMission() stays true until FinishMission() removes the mission. Finishing the first
  // mission is also what ends the tutorial state.
  player->Missions.MinusTime(60);
  EXPECT_FALSE(player->Missions.IsInProgress());
  EXPECT_TRUE(player->Missions.HasActiveMission());
  player->Missions.FinishMission();
  EXPECT_FALSE(player->Missions.HasActiveMission());
  EXPECT_FALSE(player->Missions.IsTutorial());
  player->Missions.CreateMission(2);
  EXPECT_EQ(player->Missions.missionInProgress->missionSaveId, 2);
}

TEST_F(PlayerDataTest, TapChallengeCountersCountWithoutNotification) {
  NewGame();
  int raised = 0;
  player->OnChanged.Subscribe([&] { ++raised; });
  // Two starts, one win and one loss show that the counters move independently and that starting
  // again is not blocked by an unfinished challenge.
  player->TapChallengeSave.ChallengeStart();
  player->TapChallengeSave.ChallengeStart();
  player->TapChallengeSave.ChallengeWin();
  player->TapChallengeSave.ChallengeLost();
  EXPECT_EQ(player->TapChallengeSave.challengesStarted, 2);
  EXPECT_EQ(player->TapChallengeSave.challengesWinedCount, 1);
  EXPECT_EQ(player->TapChallengeSave.challengesLostCount, 1);
  EXPECT_EQ(raised, 0);
}

TEST_F(PlayerDataTest, OneTimeTimerRepairRunsOncePerDevice) {
  NewGame();  // sets the device flag
  // Init() repairs timers only while this flag is absent, so it is removed to let the repair run
  // again.
  prefs->DeleteKey(PlayerData::kTimeBugKey);
  auto running = player->Timers.AddTimer(500);
  running->tMinusSeconds = 7;
  auto finished = player->Timers.AddTimer(5);
  // Uses up all 5 seconds. A finished timer must be skipped by the repair, which is why its target
  // is still 5 afterwards, whereas the running one is reset to 120 seconds with nothing
  // subtracted.
  finished->MinusSeconds(5);
  player->Init();
  EXPECT_EQ(running->tTargetSeconds, 120);
  EXPECT_EQ(running->tSeconds, 120);
  EXPECT_EQ(running->tMinusSeconds, 0);
  EXPECT_EQ(finished->tTargetSeconds, 5);
  EXPECT_EQ(prefs->GetInt(PlayerData::kTimeBugKey), 1);
  // Raises the target to 120 + 1000 = 1120. The second Init() finds the flag set and leaves it; a
  // repeated repair would bring it back to 120.
  running->AddSeconds(1000);
  player->Init();
  EXPECT_EQ(running->tTargetSeconds, 1120);
}

TEST_F(PlayerDataTest, SavingTwiceWithoutAChangeWritesTheSameText) {
  NewGame();
  // Writing must not alter the record: a save that raised Version, for example, would make the
  // second text differ.
  EXPECT_EQ(SaveText(), SaveText());
}

TEST_F(PlayerDataTest, SaveKeysComeInFileOrder) {
  NewGame();
  // ordered_json keeps keys as they stand in the text. The plain json type sorts them, which would
  // hide a change of order.
  auto doc = nlohmann::ordered_json::parse(SaveText());
  std::vector<std::string> keys;
  for (auto& [k, v] : doc.items()) keys.push_back(k);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"MoneySoftStr", "MoneyHardStr", "SpinsNumber", "Timers",
                                      "PlanetsSave", "Missions", "TapChallengeSave", "NoAds",
                                      "Version", "GlobalVersion", "Initialized", "DefaultData"}));
  std::vector<std::string> planetKeys;
  for (auto& [k, v] : doc["PlanetsSave"]["planets"][0].items()) planetKeys.push_back(k);
  EXPECT_EQ(planetKeys,
            (std::vector<std::string>{
                "planetId", "creatures", "killableCreatures", "creaturesInBox", "creaturePurchases",
                "collection", "epochs", "bubbles", "bubbleCharges", "upgradesProgress",
                "mergeProgress", "mergeCount", "eventMoneySoftStr", "carnage"}));
  std::vector<std::string> timerKeys;
  for (auto& [k, v] : doc["Timers"].items()) timerKeys.push_back(k);
  EXPECT_EQ(timerKeys.front(), "nextTimerId");
  EXPECT_EQ(timerKeys.back(), "IsInstagramRewardTaken");
  // Together with the first and last key, the count pins the set of timer keys without listing
  // them all; adding or removing a saved timer field has to change this number.
  EXPECT_EQ(timerKeys.size(), 26u);
}

// Every field set to a value other than its default.
void FillEverything(PlayerData& p) {
  // Thirty digits, far beyond 64 bits, so the round trip fails if money is ever passed through a
  // built-in number.
  p.MoneySoft = BigInt::Parse("123456789012345678901234567890");
  p.MoneyHard = BigInt(42);
  p.SpinsNumber = 17;
  PlayerTimers& t = p.Timers;
  auto a = t.AddTimer(300);
  a->tStart = statetest::FixedNow();
  a->lastTUpdate = statetest::FixedNow() + 5;
  a->tSeconds = 250;
  a->tMinusSeconds = 3;
  t.AddTimer(60);
  t.t0 = 1001;
  t.t1 = 1002;
  t.ts = 1;
  t.ir = 1;
  t.sdid = 2025364;
  t.s = 1;
  t.sb = 1;
  t.st = 1003;
  t.lt = 1004;
  t.sn = 9;
  // Two equal entries, so that a reader which drops duplicates is noticed. The creatures list
  // below repeats 2 for the same reason.
  t.vipDailyRewards = std::vector<int64_t>{2025364, 2025364};
  t.lsr = 1005;
  // The six ids differ from one another, so two fields swapped in writing or reading would be
  // caught.
  t.incomeBoosterTimerId = 1;
  t.incomeX4BoosterTimerId = 2;
  t.discountBoosterTimerId = 3;
  t.bubbleBoosterTimerId = 4;
  t.carnageCooldownTimerId = 5;
  t.carnageDurationTimerId = 6;
  PlanetsSave& ps = p.PlanetsSave;
  ps.AddPlanet(2, true, 2);
  ps.AddPlanet(101, true, 101);
  PlanetSave& p1 = *ps.GetPlanet(1);
  p1.creatures = {1, 2, 2, 3};
  p1.creaturesInBox = std::vector<int>{2};
  p1.collection = {1, 2, 3};
  p1.epochs = {1, 2};
  p1.bubbles = 3;
  p1.bubbleCharges = 1;
  p1.creaturePurchases = {{1, 4, 2}, {2, 1, 0}};
  p1.upgradesProgress.push_back({UpgradeType::MergeBonus, 2, 1});
  p1.mergeProgress = 4;
  p1.mergeCount = 30;
  p1.eventMoneySoft = BigInt(77);
  p1.carnage.carnageModificatorLevel = 3;
  p1.carnage.carnageCurrentScore = BigInt::Parse("99999999999999999999");
  KillableCreatureSave k;
  k.guid = "3f2b8c1e-9a4d-4f6b-8e2a-1c5d7e9f0a3b";
  k.id = 1;
  k.hp = 4;
  k.maxHp = 10;
  k.epochId = 101;
  k.isOnCarnageMode = true;
  ps.GetPlanet(101)->killableCreatures.push_back(k);
  ps.collection = {1, 2, 3};
  ps.completedEvents = {1};
  ps.currentPlanetId = 2;
  ps.CreateGameEventTimer(1, 101, 3600);
  // Built by hand with only its two ids set, so a game event timer whose other fields are at their
  // defaults also goes through the round trip.
  auto empty = std::make_shared<GameEventTimer>();
  empty->eventId = 2;
  empty->planetId = 102;
  ps.gameEventTimers.push_back(empty);
  ps.TutorSave.isEventTutorShown = true;
  ps.TutorSave.isDropPodTutorShow = true;
  ps.TutorSave.isEventMapTutorShow = true;
  ps.MaxSpinsBonus = 5;
  ps.SpinsUsed = 8;
  p.Missions.CreateMission(1);
  // Set after CreateMission(), so that creating the mission cannot overwrite the value.
  p.Missions.nextMissionSavedId = 4;
  p.Missions.tutorialMissionComplete = 1;
  p.TapChallengeSave = {1, 2, 3};
  p.NoAds = 1;
}

TEST_F(PlayerDataTest, FullRecordSurvivesWritingAndReadingUnchanged) {
  NewGame();
  FillEverything(*player);
  std::string first = SaveText();

  PlayerData copy;
  {
    // The scope covers the read alone and ends with this block, before the copy is written out.
    StateServices::PlayerScope scope(copy);
    copy.ReadJson(nlohmann::json::parse(first));
  }
  std::string second;
  copy.WriteJson(second);
  // DefaultData tells about this run only and is not read back.
  EXPECT_FALSE(copy.DefaultData);
  // The original was saved with DefaultData true, while the copy has false after reading. Setting
  // it by hand removes the one expected difference, so the texts can be compared whole.
  copy.DefaultData = true;
  second.clear();
  copy.WriteJson(second);
  // Compares the values regardless of key order; the exact comparison that follows also covers
  // order and number format. If only the second fails, the data survived and just the layout
  // changed.
  EXPECT_EQ(nlohmann::json::parse(first), nlohmann::json::parse(second));
  EXPECT_EQ(first, second);
  EXPECT_EQ(copy.MoneySoft, player->MoneySoft);
  // Finding timers by id and by event id shows that lookups work on the restored objects, not
  // merely that the text matches.
  EXPECT_NE(copy.Timers.GetTimerById(1), nullptr);
  EXPECT_NE(copy.PlanetsSave.GetTimerByEventId(1), nullptr);
}

TEST_F(PlayerDataTest, DerivedTimerValuesAreWrittenAndIgnoredWhenRead) {
  NewGame();
  player->Timers.AddTimer(90);
  auto doc = nlohmann::json::parse(SaveText());
  auto& timer = doc["Timers"]["timers"][0];
  EXPECT_EQ(timer["SecondsLeft"], 90);
  EXPECT_EQ(timer["IsFinished"], false);
  // One tick is 100 nanoseconds, so 90 seconds make 90 * 10,000,000 = 900,000,000 ticks.
  EXPECT_EQ(timer["TicksLeft"], 900000000);
  // Puts false derived values in the document. The timer read from it must still report 90
  // seconds, worked out from its stored fields.
  timer["SecondsLeft"] = -5;
  timer["IsFinished"] = true;
  PlayerData copy;
  StateServices::PlayerScope scope(copy);
  copy.ReadJson(doc);
  EXPECT_EQ(copy.Timers.timers.at(0)->SecondsLeft(), 90);
}

TEST_F(PlayerDataTest, LongTimerKeysWinOverTheShortOnesWhenRead) {
  NewGame();
  auto doc = nlohmann::json::parse(SaveText());
  doc["Timers"]["t0"] = 5;
  // Each pair of keys feeds one field, with conflicting values. This json type sorts its keys, so
  // the long names come before the short ones here; the long key must win by rule and not by being
  // read last. The boolean true is stored in ts as 1.
  doc["Timers"]["registrationTime"] = 6;
  doc["Timers"]["ts"] = 0;
  doc["Timers"]["IsSocialRewardTaken"] = true;
  PlayerData copy;
  StateServices::PlayerScope scope(copy);
  copy.ReadJson(doc);
  EXPECT_EQ(copy.Timers.t0, 6);
  EXPECT_EQ(copy.Timers.ts, 1);
}

TEST_F(PlayerDataTest, WrongKindsInTheFileAreFormatErrorsNamingThePath) {
  NewGame();
  auto doc = nlohmann::json::parse(SaveText());
  doc["PlanetsSave"]["planets"][0]["bubbles"] = "three";
  PlayerData copy;
  StateServices::PlayerScope scope(copy);
  try {
    copy.ReadJson(doc);
    // Reached only if the bad value is accepted. An exception of another type is not caught below
    // and fails the test as well.
    FAIL() << "no error";
  } catch (const SaveFormatError& e) {
    // The message must give the whole path, including the list index, so that the bad entry can be
    // found in a large save.
    EXPECT_NE(std::string(e.what()).find("PlanetsSave.planets[0].bubbles"), std::string::npos);
  }
}

}  // namespace
