// The reminders against a recording notification service: which reminders a departure at a
// given local time schedules and when they fire, the night rule, the player without a money box,
// the state read fresh at the moment of leaving, and the cancel on return. Also the game's own
// service, the pending list in a data folder.
#include "game/services/notifications/NotificationsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/services/notifications/LocalTime.h"
#include "game/services/notifications/LoggedNotifications.h"
#include "game/services/notifications/RecordingNotifications.h"
#include "tests/unit/engine/io/LogCapture.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace {

// The manager runs with its surroundings replaced: the fixture wires in a recorder as the
// platform, a text lookup that prefixes the key, and its own `fresh` and `now` as game state and
// clock, so a test steers it by changing fields. Some tests call the scheduling and night methods
// directly with a local time. Others go through the scene, where Frame and the pause, resume and
// quit broadcasts drive it. Results are read from the recorder in the order they were sent. The
// last tests use the file-backed service on a temporary folder instead.
constexpr int64_t kSecond = LocalTime::kTicksPerSecond;
constexpr int64_t kHour = 3600 * kSecond;
// 2026-12-25 00:00:00 local, in ticks from 0001-01-01.
constexpr int64_t kChristmas = 639'337'536'000'000'000;

using State = NotificationsManager::State;

// The mission and spin fields keep their defaults, so such a state yields the money-box reminder
// and the two comebacks at most.
State MoneyBox(int64_t seconds) {
  State s;
  s.hasMoneyBox = true;
  s.moneyBoxStoredSeconds = seconds;
  return s;
}

// The recorder is declared before the scenes and so destroyed after them, since the manager keeps
// a pointer to it.
class NotificationsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time is global, so it is reset here and in TearDown to keep one test's frames out of the
    // next one's two-second refresh.
    engine::Time::Reset();
    manager = scenes.CreateNode("NotificationsManager")->AddComponent<NotificationsManager>();
    NotificationsManager::Wiring w;
    w.platform = &recorder;
    w.text = [](const std::string& key) { return std::optional<std::string>("text:" + key); };
    // Captures the fixture, not a value, so a later change to `fresh` is what the manager reads
    // next. An empty optional plays the part of missing game data.
    w.readState = [this]() -> std::optional<State> { return fresh; };
    w.localNow = [this] { return now; };
    manager->Configure(std::move(w));
  }
  void TearDown() override { engine::Time::Reset(); }
  // Advances the time first, then runs pending starts, then updates, so the first Frame also
  // starts the manager and its update already sees the new time.
  void Frame(float dt = 0.1f) {
    engine::Time::Advance(dt);
    scenes.RunStarts();
    scenes.RunUpdate();
  }
  // "text at date time" of each pending reminder.
  std::vector<std::string> Pending() const {
    std::vector<std::string> out;
    // Keeps the order of sending, which need not be the order of firing.
    for (const LocalNotification& n : recorder.pending)
      out.push_back(n.text + " at " + LocalTime::Format(n.fireTimeLocalTicks));
    return out;
  }

  RecordingNotifications recorder;
  engine::SceneManager scenes;
  NotificationsManager* manager = nullptr;
  std::optional<State> fresh;
  // 14:00 on the test day, far enough from the night that a two-hour money box fires at 16:00:40
  // unmoved.
  int64_t now = kChristmas + 14 * kHour;
};

TEST(LocalTimeTest, TicksReadAsLocalDates) {
  EXPECT_EQ(LocalTime::Format(kChristmas), "2026-12-25 00:00:00");
  EXPECT_EQ(LocalTime::Format(0), "0001-01-01 00:00:00");
  // Seven days after 25 December crosses both a month and a year end.
  EXPECT_EQ(LocalTime::Format(kChristmas + 7 * 24 * kHour + 16 * kHour + 40 * kSecond),
            "2027-01-01 16:00:40");
  // 25 December is day 359 of 2026, so 300 days earlier is day 59, 28 February in a year that is
  // not a leap year.
  EXPECT_EQ(LocalTime::Format(kChristmas - 300 * 24 * kHour), "2026-02-28 00:00:00");
}

TEST_F(NotificationsManagerTest, ADepartureSchedulesTheRemindersItsStateCallsFor) {
  State mission;
  mission.isMissionInProgress = true;
  mission.missionSecondsLeft = 1800;
  State spins;
  spins.slotsAvailable = true;
  // The spin reminder comes 80 s after the last spin is back: from 14:00, 3600 + 80 s gives
  // 15:01:20.
  spins.secondsBeforeAllSpinsRestore = 3600;
  State fewSpins = spins;
  fewSpins.secondsBeforeAllSpinsRestore = 60;
  State noBox;
  noBox.moneyBoxStoredSeconds = 7200;  // the value of level 0: there is no box to fill
  State all = MoneyBox(7200);
  all.isMissionInProgress = true;
  all.missionSecondsLeft = 600;
  all.slotsAvailable = true;
  all.secondsBeforeAllSpinsRestore = 1200;
  // Twelve hours from 14:00 ends at 02:00, which is night, so the reminder moves to 09:00:40.
  State lateMission;
  lateMission.isMissionInProgress = true;
  lateMission.missionSecondsLeft = 12 * 3600;

  // `at` is in ticks since midnight, and `pending` lists the expected reminders in sending order.
  struct Case {
    const char* what;
    int64_t at;  // local time of day
    State state;
    std::vector<std::string> pending;
  };
  // Apart from spins, a reminder fires 40 s after its moment: 14:00 plus 7200 s plus 40 s is
  // 16:00:40. A time before nine becomes 09:00:40 of the same day, so 23:30 plus four hours lands
  // on the next morning. When a money-box or mission reminder is moved like that, the comebacks
  // are not scheduled; a moved first comeback still lets the second one follow. With everything
  // active the money box comes first although the mission and spins fire earlier.
  const std::vector<Case> cases = {
      {"14:00, a money box of 2 h",
       14 * kHour,
       MoneyBox(7200),
       {"text:push_fullbank at 2026-12-25 16:00:40", "text:push_24h at 2026-12-26 14:00:40",
        "text:push_48h at 2026-12-27 14:00:40"}},
      {"23:30, a money box of 4 h: moved to the morning, nothing after it",
       23 * kHour + 30 * 60 * kSecond,
       MoneyBox(4 * 3600),
       {"text:push_fullbank at 2026-12-26 09:00:40"}},
      {"02:00, a money box of 2 h",
       2 * kHour,
       MoneyBox(7200),
       {"text:push_fullbank at 2026-12-25 09:00:40"}},
      {"no money box: no money-box reminder",
       14 * kHour,
       noBox,
       {"text:push_24h at 2026-12-26 14:00:40", "text:push_48h at 2026-12-27 14:00:40"}},
      {"a mission of 30 min",
       14 * kHour,
       mission,
       {"text:push_mission at 2026-12-25 14:30:40", "text:push_24h at 2026-12-26 14:00:40",
        "text:push_48h at 2026-12-27 14:00:40"}},
      {"a mission ending in the night",
       14 * kHour,
       lateMission,
       {"text:push_mission at 2026-12-26 09:00:40"}},
      {"spins in an hour: 80 s after they are all back",
       14 * kHour,
       spins,
       {"text:push_spin at 2026-12-25 15:01:20", "text:push_24h at 2026-12-26 14:00:40",
        "text:push_48h at 2026-12-27 14:00:40"}},
      {"spins back within a minute: no spins reminder",
       14 * kHour,
       fewSpins,
       {"text:push_24h at 2026-12-26 14:00:40", "text:push_48h at 2026-12-27 14:00:40"}},
      {"everything, in order",
       10 * kHour,
       all,
       {"text:push_fullbank at 2026-12-25 12:00:40", "text:push_mission at 2026-12-25 10:10:40",
        "text:push_spin at 2026-12-25 10:21:20", "text:push_24h at 2026-12-26 10:00:40",
        "text:push_48h at 2026-12-27 10:00:40"}},
      {"comebacks that land before nine move there, both of them",
       5 * kHour,
       State{},
       {"text:push_24h at 2026-12-26 09:00:40", "text:push_48h at 2026-12-27 09:00:40"}},
  };
  for (const Case& c : cases) {
    // Puts the state in directly, so no frame or refresh is needed before scheduling.
    manager->SetCached(c.state);
    // The recorder is not cleared between cases, so the exact comparison below also requires each
    // call to replace the reminders of the previous one.
    manager->ScheduleNotifications(kChristmas + c.at);
    EXPECT_EQ(Pending(), c.pending) << c.what;
    for (const LocalNotification& n : recorder.pending) {
      EXPECT_EQ(n.channelId, "game_reminders");
      EXPECT_EQ(n.title, "Merge Epochs");
      EXPECT_EQ(n.smallIcon, "notification_icon_bell");
      EXPECT_EQ(n.largeIcon, "app_icon");
      EXPECT_TRUE(n.autoCancel);
    }
  }
}

TEST_F(NotificationsManagerTest, TheNightCheckMovesOnlyTimesBeforeNine) {
  const std::vector<std::pair<int64_t, int64_t>> cases = {
      {0, 9 * kHour},
      {8 * kHour + 59 * 60 * kSecond + 59 * kSecond, 9 * kHour},
      {9 * kHour, 9 * kHour},
      {23 * kHour + 59 * 60 * kSecond, 23 * kHour + 59 * 60 * kSecond},
  };
  // Nine itself is not moved, while 08:59:59 is. TimeWasFixed tells about the latest Night call,
  // so it is read right after it.
  for (auto [at, expected] : cases) {
    EXPECT_EQ(manager->Night(kChristmas + at), kChristmas + expected);
    EXPECT_EQ(manager->TimeWasFixed(), at != expected);
  }
}

TEST_F(NotificationsManagerTest, StartCancelsLeftoversAndReturnCancelsEverything) {
  engine::testing::LogCapture log;
  // Sent before the first Frame, because the manager's start runs in that frame and must find
  // something to cancel.
  recorder.Send(LocalNotification{});  // left from the previous run
  Frame();
  EXPECT_TRUE(recorder.pending.empty());
  ASSERT_EQ(recorder.channels.size(), 1u);
  EXPECT_EQ(recorder.channels[0].id, "game_reminders");
  EXPECT_EQ(recorder.channels[0].name, "Reminders");
  EXPECT_EQ(recorder.channels[0].description, "Game reminders");
  EXPECT_EQ(recorder.permissionRequests, 1);

  // No frame runs after this, so the three reminders below can only come from a state read during
  // the pause itself.
  fresh = MoneyBox(7200);
  scenes.BroadcastPause();
  EXPECT_EQ(recorder.pending.size(), 3u);
  // The capture covers both the start and the pause, and the message appears once over the two.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "NotificationsManager: Clear all notifications"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info,
                      "NotificationsManager: Set moneybox notification to 2026-12-25 16:00:40"),
            1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "NotificationsManager: Set comeback1 notification"),
            1);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "NotificationsManager: Set comeback2 notification"),
            1);
  scenes.BroadcastResume();
  EXPECT_TRUE(recorder.pending.empty());
  // Quitting counts as a departure too: the reminders dropped on resume are scheduled again.
  scenes.BroadcastQuit();
  EXPECT_EQ(recorder.pending.size(), 3u);
}

TEST_F(NotificationsManagerTest, LeavingInTheFirstTwoSecondsRemindsOfTheGameNotOfZeros) {
  State mission;
  mission.isMissionInProgress = true;
  mission.missionSecondsLeft = 600;
  fresh = mission;
  // The cached state is still the default one here, so scheduling from it would miss the mission.
  Frame(0.5f);  // no refresh yet: two seconds have not passed
  EXPECT_FALSE(manager->Cached().isMissionInProgress);
  scenes.BroadcastPause();
  ASSERT_FALSE(recorder.pending.empty());
  // The mission comes first because this state has no money box.
  EXPECT_EQ(recorder.pending[0].text, "text:push_mission");
}

TEST_F(NotificationsManagerTest, TheStateIsReadEveryTwoSecondsAndKeptWhileTheGameDataIsMissing) {
  fresh = MoneyBox(100);
  // Nineteen frames of 0.1 s make 1.9 s, just short of the refresh; the next 0.15 s brings it to
  // 2.05 s, clear of float rounding around two.
  for (int i = 0; i < 19; ++i) Frame(0.1f);
  EXPECT_FALSE(manager->Cached().hasMoneyBox);
  Frame(0.15f);
  EXPECT_TRUE(manager->Cached().hasMoneyBox);
  fresh.reset();
  // 2.5 s is long enough for another refresh, which finds no data and must leave the last good
  // state alone.
  for (int i = 0; i < 25; ++i) Frame(0.1f);
  EXPECT_EQ(manager->Cached().moneyBoxStoredSeconds, 100);
}

TEST(LoggedNotificationsTest, ThePendingListLivesInTheDataFolderUntilCancelled) {
  engine::testing::TempFolder tmp;
  engine::DataFolder folder(tmp.Path());
  {
    LoggedNotifications service(folder);
    LocalNotification n;
    n.channelId = "game_reminders";
    n.title = "Merge Epochs";
    n.text = "Your money box is full";
    n.fireTimeLocalTicks = kChristmas + 16 * kHour;
    // The service is destroyed at the end of this block, so what is read below comes from the
    // file.
    service.Send(n);
  }
  std::vector<LocalNotification> read = LoggedNotifications::ReadPending(folder);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, "Your money box is full");
  EXPECT_EQ(read[0].fireTimeLocalTicks, kChristmas + 16 * kHour);
  // The file also carries the fire time as a readable date, besides the ticks checked above.
  EXPECT_NE(folder.Read(LoggedNotifications::kFileName).content.find("2026-12-25 16:00:00"),
            std::string::npos);
  LoggedNotifications again(folder);
  // A new service takes up the stored list when it is constructed, without any Send.
  EXPECT_EQ(again.Pending().size(), 1u);
  again.CancelAll();
  EXPECT_TRUE(LoggedNotifications::ReadPending(folder).empty());
}

TEST(LoggedNotificationsTest, ADamagedListReadsAsEmpty) {
  // The texts go from no JSON at all to a sound outer shape with wrong types inside. An entry that
  // still comes back must have an empty text, so the number 5 must not turn into one.
  for (const char* text : {"", "{", "[1,2]", R"({"pending":7})", R"({"pending":[3,{"text":5}]})"}) {
    engine::testing::TempFolder tmp;
    engine::DataFolder folder(tmp.Path());
    ASSERT_TRUE(folder.Write(LoggedNotifications::kFileName, text).ok);
    std::vector<LocalNotification> read = LoggedNotifications::ReadPending(folder);
    for (const LocalNotification& n : read) EXPECT_TRUE(n.text.empty()) << text;
  }
}

}  // namespace
