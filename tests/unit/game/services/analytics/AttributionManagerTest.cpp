/*
 * Checks what attribution and cloud messaging record and what they remember between launches. An
 * AttributionManager tracks events once Init has run, and keeps the first login time and a sent
 * flag in the preferences, so a relaunch is a new manager over reopened storage.
 * CloudMessagingWrapper gets its platform answer through the Scheduler, so nothing changes until
 * RunDue is called. Game time drives the delayed check, while the device clock decides how many
 * hours have passed.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/time/Time.h"
#include "game/services/analytics/AttributionManager.h"
#include "game/services/analytics/CloudMessagingWrapper.h"
#include "tests/unit/game/services/analytics/AnalyticsTestSupport.h"
#include "tests/unit/engine/io/LogCapture.h"

namespace {

// In seconds, the unit DeviceClock::Advance takes.
constexpr double kHour = 3600.0;

// One launch: a fresh attribution manager, started, and a second of game time so that its
// second-day check runs.
void Launch() {
  // A local object, so it is gone when the launch ends; what the next launch knows comes from the
  // preferences.
  AttributionManager attribution;
  attribution.Init("player-1");
  // Twelve steps of 0.1 make 1.2 seconds, a little over the one second needed, so rounding in the
  // sum cannot leave the check just short.
  for (int frame = 0; frame < 12; ++frame) {
    engine::Time::Advance(0.1);
    engine::Scheduler::RunDue();
  }
}

struct SecondDayCase {
  const char* what;
  std::vector<double> launchesAfterFirst;  // hours after the first launch
  // Either 0 or 1, since the test also derives the expected sent flag from it.
  int expectedEvents;
};

class SecondDayTest : public AnalyticsTest, public ::testing::WithParamInterface<SecondDayCase> {};

TEST_P(SecondDayTest, TheSecondDayEventGoesOnceAndOnlyFromTheSecondDay) {
  engine::Time::Reset();
  Start();
  Launch();  // the first launch stores its time
  // Zero stands for no stored time, so this proves that the first launch wrote one.
  EXPECT_NE(AttributionManager::FirstLoginTime(), 0);
  double at = 0;
  for (double hours : GetParam().launchesAfterFirst) {
    // The hours count from the first launch, so the clock moves by the difference: {30, 40}
    // advances 30 hours, then 10. A negative value turns the clock back.
    engine::DeviceClock::Advance((hours - at) * kHour);
    at = hours;
    OpenStorage();  // the preferences as the next launch reads them
    Launch();
  }
  int events = 0;
  for (auto& line : Lines())
    if (line["name"] == "session_start_d2") ++events;
  EXPECT_EQ(events, GetParam().expectedEvents);
  // The flag follows the event itself: a player who returns after 50 hours has missed the day, and
  // the flag stays unset.
  EXPECT_EQ(AttributionManager::SecondSessionEventSent(), GetParam().expectedEvents == 1);
}

// 23 hours is too early, 24 and 30 count, and 50 is too late. {23, 30} shows that an early launch
// does not use up the chance, and {30, 40} that a second launch inside the window adds nothing.
INSTANTIATE_TEST_SUITE_P(Launches, SecondDayTest,
                         ::testing::Values(SecondDayCase{"23 hours later", {23}, 0},
                                           SecondDayCase{"30 hours later", {30}, 1},
                                           SecondDayCase{"30 then 40 hours later", {30, 40}, 1},
                                           SecondDayCase{"23 then 30 hours later", {23, 30}, 1},
                                           SecondDayCase{
                                               "50 hours later and after", {50, 51, 200}, 0},
                                           SecondDayCase{"exactly 24 and 48 hours", {24}, 1},
                                           SecondDayCase{"a clock set back", {-30}, 0}),
                         [](const auto& info) {
                           // GoogleTest does not accept spaces in test names, so "23 hours later"
                           // becomes "23_hours_later". The names must also stay unique after this
                           // change.
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(AnalyticsTest, AnUnreadableFirstLoginTimeIsStoredAnew) {
  engine::Time::Reset();
  Start();
  // Starts with digits on purpose: the value must be refused whole, not read as 12.
  prefs->SetString(AttributionManager::kFirstLoginTimeKey, "12abc");
  EXPECT_EQ(AttributionManager::FirstLoginTime(), 0);
  AttributionManager attribution;
  attribution.Init("player-1");
  // Called directly, so no frames are needed. With no readable time it stores the present one and
  // sends nothing.
  attribution.SecondDayCheck();
  EXPECT_EQ(AttributionManager::FirstLoginTime(), engine::DeviceClock::UtcNowTicks());
  EXPECT_FALSE(AttributionManager::SecondSessionEventSent());
  AttributionManager::SetSecondSessionEventSent(true);
  EXPECT_EQ(prefs->GetString(AttributionManager::kSecondSessionKey), "1");
  AttributionManager::SetSecondSessionEventSent(false);
  // Clearing the flag removes the key instead of storing another value.
  EXPECT_FALSE(prefs->HasKey(AttributionManager::kSecondSessionKey));
}

TEST_F(AnalyticsTest, TheDeviceTokenReachesAttributionAndNeverTheLog) {
  engine::testing::LogCapture log;
  Start();
  AttributionManager attribution;
  attribution.Init("player-1");
  CloudMessagingWrapper cloud;
  cloud.Init();
  EXPECT_FALSE(cloud.Initialized);  // the platform answers on the main loop
  // Delivers the platform's answer, which initialises the wrapper and the analytics client and
  // passes on the token.
  engine::Scheduler::RunDue();
  EXPECT_TRUE(cloud.Initialized);
  EXPECT_TRUE(CloudAnalyticsClient::Get().IsInitialized());
  EXPECT_TRUE(AnalyticsService::Get().HasUninstallToken());
  std::string token = CloudMessagingWrapper::InstallToken();
  // An empty token would be found in any text, which would make the searches below meaningless.
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "[CloudMessaging] Initialized successfully"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "uninstall token updated"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, token), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, token), 0);
  for (auto& line : Lines()) EXPECT_EQ(line.dump().find(token), std::string::npos);
}

TEST_F(AnalyticsTest, AFailedDependencyCheckLeavesTheWrapperUninitialised) {
  engine::testing::LogCapture log;
  CloudMessagingWrapper::DependencyStatus = [] { return std::string("missing"); };
  CloudMessagingWrapper cloud;
  cloud.Init();
  engine::Scheduler::RunDue();
  // The callback is static, so it is put back before the checks; otherwise later tests would also
  // see a missing dependency.
  CloudMessagingWrapper::DependencyStatus = {};
  EXPECT_FALSE(cloud.Initialized);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Could not resolve dependencies: missing"), 1);
}

TEST_F(AnalyticsTest, AttributionEventsAreLoggedWithTheirValueCount) {
  engine::testing::LogCapture log;
  Start();
  AttributionManager attribution;
  // Sent before Init, so it is dropped and not queued: the log later holds just the custom event.
  attribution.TrackEvent({{"a", "1"}}, "before_start");
  attribution.Init("player-1");
  attribution.TrackEvent({{"level", "3"}, {"planet", "1"}}, "custom");
  // The 2 is the number of values passed, level and planet.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Attribution track event custom 2"), 1);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["kind"], "attribution");
  EXPECT_EQ(lines[0]["params"].dump(), R"({"level":"3","planet":"1"})");
}

}  // namespace

namespace {

// The answer is still queued when the wrapper is destroyed, so running it must neither touch the
// dead object nor initialise the client.
TEST_F(AnalyticsTest, ThePlatformsAnswerAfterTheWrapperIsGoneChangesNothing) {
  {
    CloudMessagingWrapper cloud;
    cloud.Init();
  }
  engine::Scheduler::RunDue();
  EXPECT_FALSE(CloudAnalyticsClient::Get().IsInitialized());
}

}  // namespace
