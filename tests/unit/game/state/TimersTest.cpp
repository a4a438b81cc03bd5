/*
 * Checks how countdown timers, the game clock and boosters work together. A timer test usually
 * calls Init on the TimersManager, requests the time, adds timers and ticks frames; without a
 * clock reading, frame time does the counting. The device clock is frozen, so time away is
 * simulated by advancing it and requesting the time again. Tests that register a local clock or
 * record put the fixture's own back at the end, because TearDown runs after those locals are gone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StateTestSupport.h"
#include "engine/time/DeviceClock.h"
#include "game/state/StateServices.h"
#include "game/state/TimersManager.h"

using statetest::StateTest;

namespace {

class TimersTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // Timers stand still while this hook returns false, as a test below shows, so the fixture
    // turns it on.
    StateHooks::Get().CoreInitialized = [] { return true; };
    NewGame();
  }
  // A frame of one second and a bit, as the game's updates need more than a second.
  void Second(TimersManager& m) { m.Tick(1.01f); }
};

// Two frames leave the timer running because the clock has not moved. After the hour away no frame
// is ticked: the new clock reading alone takes the timer to 60 - 3600 = -3540 seconds.
TEST_F(TimersTest, ARunningTimerFinishesAtTheFirstUpdateAfterAnHourAway) {
  TimersManager manager;
  manager.Init();
  time->requestTime();
  auto t = player->Timers.AddTimer(60);
  Second(manager);
  EXPECT_EQ(t->tStart, time->serverTime());
  Second(manager);
  EXPECT_FALSE(t->IsFinished());

  // The game closes; an hour later it starts again from the save.
  std::string save = SaveText();
  engine::DeviceClock::Advance(3600);
  PlayerData restarted;
  StateServices::SetPlayer(&restarted);
  {
    restarted.ReadJson(nlohmann::json::parse(save));
    restarted.Initialized = true;
  }
  TimeManager clock;
  StateServices::SetTime(&clock);
  TimersManager again;
  again.Init();
  clock.requestTime();
  EXPECT_TRUE(restarted.Timers.timers.at(0)->IsFinished());
  EXPECT_LT(restarted.Timers.timers.at(0)->SecondsLeft(), -3500);
  StateServices::SetTime(time.get());
  StateServices::SetPlayer(player.get());
}

// The second reading leaves 60 - 50 = 10 seconds, and 30 more make 40. The last frame takes
// nothing off, since ticking the manager does not move the server time.
TEST_F(TimersTest, AddedSecondsExtendARunningTimer) {
  TimersManager manager;
  manager.Init();
  time->requestTime();
  auto t = player->Timers.AddTimer(60);
  Second(manager);
  engine::DeviceClock::Advance(50);
  time->requestTime();
  EXPECT_EQ(t->SecondsLeft(), 10);
  t->AddSeconds(30);
  Second(manager);
  EXPECT_EQ(t->SecondsLeft(), 40);
}

// Time left is not clamped at zero: 60 - 100 gives -40 seconds, at ten million ticks each.
TEST_F(TimersTest, ASkipLongerThanTheTimeLeftFinishesIt) {
  auto t = player->Timers.AddTimer(60);
  t->MinusSeconds(100);
  EXPECT_EQ(t->SecondsLeft(), -40);
  EXPECT_TRUE(t->IsFinished());
  EXPECT_EQ(t->TicksLeft(), -400000000);
}

// Adding a timer is what clears the finished ones, hence the extra one before the checks. The
// mission, running and new timers make three, and the new id is 4 although an earlier timer has
// gone.
TEST_F(TimersTest, NewTimersDropFinishedOnesButKeepTheMissionTimer) {
  player->Missions.CreateMission(1);
  int missionTimer = player->Missions.missionInProgress->timerId;
  auto done = player->Timers.AddTimer(5);
  auto running = player->Timers.AddTimer(50);
  player->Timers.GetTimerById(missionTimer)->MinusSeconds(60);
  done->MinusSeconds(5);
  auto added = player->Timers.AddTimer(7);
  EXPECT_NE(player->Timers.GetTimerById(missionTimer), nullptr);
  EXPECT_EQ(player->Timers.GetTimerById(done->tId), nullptr);
  EXPECT_NE(player->Timers.GetTimerById(running->tId), nullptr);
  EXPECT_EQ(added->tId, 4);
  EXPECT_EQ(player->Timers.timers.size(), 3u);
  player->Timers.RemoveTimer(running->tId);
  player->Timers.RemoveTimer(999);
  EXPECT_EQ(player->Timers.GetTimerById(running->tId), nullptr);
}

// No time is requested, so tStart stays 0 and frames do the counting. 40 frames of 0.1 make 4
// seconds, short of 5; 25 more make 6.5, which leaves room for updates in steps of over a second.
TEST_F(TimersTest, WithoutTheClockTimersCountDownByGameTime) {
  TimersManager manager;
  manager.Init();
  auto t = player->Timers.AddTimer(5);
  for (int frame = 0; frame < 40; ++frame) manager.Tick(0.1f);
  EXPECT_FALSE(t->IsFinished());
  for (int frame = 0; frame < 25; ++frame) manager.Tick(0.1f);
  EXPECT_TRUE(t->IsFinished());
  EXPECT_EQ(t->tStart, 0);
}

TEST_F(TimersTest, NothingMovesBeforeTheGameSceneHasStarted) {
  StateHooks::Get().CoreInitialized = [] { return false; };
  TimersManager manager;
  auto t = player->Timers.AddTimer(5);
  for (int frame = 0; frame < 100; ++frame) manager.Tick(0.1f);
  EXPECT_EQ(t->SecondsLeft(), 5);
}

TEST_F(TimersTest, EventTimersAreAdvancedWithTheOthers) {
  TimersManager manager;
  manager.Init();
  time->requestTime();
  GameEventTimer* e = player->PlanetsSave.CreateGameEventTimer(1, 101, 100);
  Second(manager);
  engine::DeviceClock::Advance(30);
  time->requestTime();
  EXPECT_EQ(e->timer->SecondsLeft(), 70);
}

TEST_F(TimersTest, EachTimerStepRaisesTheChangeNotification) {
  TimersManager manager;
  manager.Init();
  time->requestTime();
  player->Timers.AddTimer(100);
  player->Timers.AddTimer(100);
  int raised = 0;
  // Subscribed after both timers are added, so that the count covers the steps alone: one frame
  // steps two timers, and the half second after it is too short for another step.
  player->OnChanged.Subscribe([&] { ++raised; });
  Second(manager);
  EXPECT_EQ(raised, 2);
  manager.Tick(0.5f);
  EXPECT_EQ(raised, 2);
}

TEST_F(TimersTest, LastActionTimeFollowsTheClockOnceASecond) {
  TimersManager manager;
  manager.Init();
  time->requestTime();
  engine::DeviceClock::Advance(10);
  // 0.6 seconds is too short for an update; the second frame brings the total to 1.2.
  manager.Tick(0.6f);
  EXPECT_EQ(player->Timers.t1, 0);
  manager.Tick(0.6f);
  EXPECT_EQ(player->Timers.t1, time->serverTime());
}

// Taking the reward twice in a day records the same id twice, and taking it on the next day
// replaces the list. 2025364 is year 2025, month 3 and day 64 of the year (31 + 28 + 5).
TEST_F(TimersTest, VipRewardIsTakenOncePerDay) {
  EXPECT_FALSE(player->Timers.IsVipTakenToday());
  time->requestTime();
  player->Timers.OnVipTaken();
  player->Timers.OnVipTaken();
  EXPECT_EQ(*player->Timers.vipDailyRewards, (std::vector<int64_t>{2025364, 2025364}));
  EXPECT_TRUE(player->Timers.IsVipTakenToday());
  engine::DeviceClock::Advance(86400);
  time->requestTime();
  EXPECT_FALSE(player->Timers.IsVipTakenToday());
  player->Timers.OnVipTaken();
  EXPECT_EQ(*player->Timers.vipDailyRewards, std::vector<int64_t>{2025365});
}

struct DayCase {
  int year, month, day;
  int id;
};

class DayIds : public ::testing::TestWithParam<DayCase> {};

// The parts are joined without padding, so 1 January 2025 becomes 202511, and the leap year 2024
// ends on day 366.
TEST_P(DayIds, DayIdJoinsYearMonthAndDayOfTheYear) {
  const DayCase& c = GetParam();
  // Days from 1970-01-01 by the calendar.
  std::tm tm{};
  tm.tm_year = c.year - 1900;
  tm.tm_mon = c.month - 1;
  tm.tm_mday = c.day;
  // timegm reads the date as UTC whatever the machine's time zone; 23:00 checks that a late hour
  // still belongs to the same day.
  int64_t seconds = timegm(&tm) + 3600 * 23;
  int64_t ticks = engine::DeviceClock::kUnixEpochTicks + seconds * 10'000'000LL;
  EXPECT_EQ(TimeManager::TicksToDayId(ticks), c.id);
}

INSTANTIATE_TEST_SUITE_P(Table, DayIds,
                         ::testing::Values(DayCase{2025, 3, 5, 2025364},
                                           DayCase{2024, 12, 31, 202412366},
                                           DayCase{2025, 1, 1, 202511},
                                           DayCase{2023, 10, 9, 202310282}));

TEST_F(TimersTest, TheClockIsFirstReadFourSecondsAfterTheRecordIsReady) {
  TimeManager clock;
  StateServices::SetTime(&clock);
  int loaded = 0;
  clock.onTimeLoaded.Subscribe([&] { ++loaded; });
  player->Timers.t0 = 0;
  for (int i = 0; i < 39; ++i) clock.Tick(0.1, 0.1);
  EXPECT_FALSE(clock.Initialized());
  // Before the first reading the time is the default date plus the seconds gone by.
  EXPECT_NEAR(static_cast<double>(clock.serverTime()) / 1e7, 3.9, 1e-6);
  clock.Tick(0.2, 0.2);
  EXPECT_TRUE(clock.Initialized());
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(player->Timers.t0, statetest::FixedNow());
  // The first argument moves the server time: 2.5 seconds are 25000000 ticks. The next reading
  // drops them, as the device clock is frozen.
  clock.Tick(2.5, 0);
  EXPECT_EQ(clock.serverTime(), statetest::FixedNow() + 25'000'000);
  // Coming back from the background reads the clock again and tells the timers.
  clock.requestTime();
  EXPECT_EQ(loaded, 2);
  EXPECT_EQ(player->Timers.t0, statetest::FixedNow());
  StateServices::SetTime(time.get());
}

TEST_F(TimersTest, TheClockWaitsForTheRecordAndKeepsCountingOverDays) {
  TimeManager clock;
  StateServices::SetTime(&clock);
  player->Initialized = false;
  clock.Tick(10, 10);
  EXPECT_FALSE(clock.Initialized());
  player->Initialized = true;
  clock.Tick(4.5, 4.5);
  ASSERT_TRUE(clock.Initialized());
  // A week of frames at 60 per second keeps adding time (a float of seconds would stall).
  for (int i = 0; i < 7 * 24 * 60; ++i) clock.Tick(60.0, 60.0);
  // Near 604800 seconds neighbouring floats lie 0.0625 apart, so a frame of 1/60 would be rounded
  // away; these 600 frames must add 10 seconds.
  for (int i = 0; i < 600; ++i) clock.Tick(1.0 / 60, 1.0 / 60);
  EXPECT_NEAR(static_cast<double>(clock.serverTime() - statetest::FixedNow()) / 1e7, 7 * 86400 + 10,
              0.01);
  StateServices::SetTime(time.get());
}

// A finished timer keeps its target of 10, while the running one has its target cut from 1000 to
// 120 seconds.
TEST_F(TimersTest, TheFinishedTimersOfTheRepairStayFinished) {
  auto a = player->Timers.AddTimer(10);
  a->tSeconds = 0;
  auto b = player->Timers.AddTimer(1000);
  player->Timers.TimeReset();
  EXPECT_EQ(a->tTargetSeconds, 10);
  EXPECT_EQ(b->tTargetSeconds, 120);
}

// --- Boosters ---

class BoostersTest : public TimersTest {};

// An event planet turns off both income flags without ending their timers, so they can return on
// planet 1. Taking the full 100 seconds off ends one income booster; the other has its own timer
// and stays on.
TEST_F(BoostersTest, FlagsFollowTheTimersAndIncomeStopsOnEventPlanets) {
  boosters->Init();
  boosters->AddBoosterTime(BoosterType::Income, 100);
  boosters->AddBoosterTime(BoosterType::IncomeX4, 100);
  boosters->AddBoosterTime(BoosterType::BubbleTime, 100);
  boosters->AddBoosterTime(BoosterType::CreaturesDiscount, 100);
  // The timer's id is stored after the timer's own notification: the flag follows at the next
  // change.
  EXPECT_FALSE(boosters->IsCreaturesDiscountActive);
  player->CallOnChanged();
  EXPECT_TRUE(boosters->IsIncomeActive);
  EXPECT_TRUE(boosters->IsIncome2Active);
  EXPECT_TRUE(boosters->IsBubbleActive);
  EXPECT_TRUE(boosters->IsCreaturesDiscountActive);
  player->PlanetsSave.AddPlanet(101);
  player->PlanetsSave.SetCurrentPlanet(101);
  EXPECT_FALSE(boosters->IsIncomeActive);
  EXPECT_FALSE(boosters->IsIncome2Active);
  EXPECT_TRUE(boosters->IsBubbleActive);
  EXPECT_TRUE(boosters->IsCreaturesDiscountActive);
  player->PlanetsSave.SetCurrentPlanet(1);
  EXPECT_TRUE(boosters->IsIncomeActive);
  player->Timers.GetTimerById(player->Timers.incomeBoosterTimerId)->MinusSeconds(100);
  EXPECT_FALSE(boosters->IsIncomeActive);
  EXPECT_TRUE(boosters->IsIncome2Active);
}

TEST_F(BoostersTest, FlagsWaitForTheRecordToBeInitialised) {
  boosters->Init();
  player->Initialized = false;
  boosters->AddBoosterTime(BoosterType::Income, 100);
  EXPECT_FALSE(boosters->IsIncomeActive);
}

// Adding to a running booster keeps its timer: 100 + 50 = 150 seconds. Once that is used up, the
// next 30 seconds get a timer with a new id and the old one is dropped.
TEST_F(BoostersTest, TimeIsAddedToARunningBoosterAndAFinishedOneIsReplaced) {
  boosters->AddBoosterTime(BoosterType::Income, 100);
  int first = player->Timers.incomeBoosterTimerId;
  boosters->AddBoosterTime(BoosterType::Income, 50);
  EXPECT_EQ(player->Timers.incomeBoosterTimerId, first);
  EXPECT_EQ(player->Timers.GetTimerById(first)->SecondsLeft(), 150);
  player->Timers.GetTimerById(first)->MinusSeconds(150);
  boosters->AddBoosterTime(BoosterType::Income, 30);
  int second = player->Timers.incomeBoosterTimerId;
  EXPECT_NE(second, first);
  EXPECT_EQ(player->Timers.GetTimerById(first), nullptr);
  EXPECT_EQ(player->Timers.GetTimerById(second)->SecondsLeft(), 30);
  EXPECT_EQ(player->Timers.incomeX4BoosterTimerId, 0);
}

}  // namespace
