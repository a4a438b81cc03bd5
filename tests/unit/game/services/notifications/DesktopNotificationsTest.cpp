// The desktop notification service over a real session bus of our own (dbus-daemon started for
// the test) with a small notification service on it that records what it is shown; and the
// pending list alone where no bus or no service is there.
#include "game/services/notifications/DesktopNotifications.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/unit/engine/io/TempFolder.h"

#if ME_HAVE_SDBUS
#include <systemd/sd-bus.h>
#endif

namespace {

// The tests drive a DesktopNotifications with Send, Poll and CancelAll at made-up tick times, ten
// million ticks to the second, and compare what reached the desktop with what the pending file
// holds. FakeDesktop is the far end: Start launches the bus and, if asked, a thread that claims
// the notification name and records calls. That thread and the test share the recorded calls under
// one mutex. The desktop is declared before the platform in a test, so the bus outlives the
// connection made to it.
constexpr int64_t kSecond = 10'000'000;

LocalNotification Reminder(const std::string& text, int64_t at) {
  LocalNotification n;
  n.title = "Merge Epochs";
  n.text = text;
  n.fireTimeLocalTicks = at;
  return n;
}

TEST(DesktopNotificationsTest, WithoutABusTheRemindersStayInThePendingList) {
  engine::testing::TempFolder tmp;
  engine::DataFolder folder(tmp.Path());
  auto logged = std::make_unique<LoggedNotifications>(folder);
  // Taken before the move, because `logged` is empty afterwards and the test needs the address to
  // compare.
  LoggedNotifications* raw = logged.get();
  std::unique_ptr<INotificationsPlatform> p = DesktopNotifications::Over(
      std::move(logged), "unix:path=" + (tmp.Path() / "no-bus-here").string());
  // With no bus to connect to, Over hands back the very object it was given, not a wrapper around
  // it.
  EXPECT_EQ(p.get(), raw);
  p->Send(Reminder("come back", 5 * kSecond));
  // Ten seconds is past the fire time of five, yet the entry stays in the file: falling due does
  // not remove it.
  p->Poll(10 * kSecond);
  EXPECT_EQ(LoggedNotifications::ReadPending(folder).size(), 1u);
}

#if ME_HAVE_SDBUS

// A session bus for the test and a notification service on it, in a thread of its own.
class FakeDesktop {
 public:
  // With `frozen`, the service takes its name and then never answers a call.
  bool Start(bool withService, bool frozen = false) {
    // Set before the thread starts, since Serve reads it without a lock.
    frozen_ = frozen;
    // With --fork the started process exits once the daemon runs in the background, so the pclose
    // below returns instead of waiting for the bus to end.
    FILE* out =
        ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!out) return false;
    char line[512] = {};
    // The address is read first and the pid second; swapping the two reads would mix them up.
    if (std::fgets(line, sizeof line, out)) address = line;
    if (std::fgets(line, sizeof line, out)) pid = std::atoi(line);
    ::pclose(out);
    // fgets keeps the line end, which would otherwise become part of the address.
    while (!address.empty() && (address.back() == '\n' || address.back() == '\r'))
      address.pop_back();
    // If dbus-daemon is not installed nothing is printed, the address stays empty and the pid 0,
    // and the caller skips its test.
    if (address.empty() || pid <= 0) return false;
    if (withService) {
      std::atomic<bool> ready = false;
      // `ready` lives on this stack frame, so the wait below also keeps it alive until Serve has
      // written it. It also means the name has been requested before a test connects.
      thread = std::thread([this, &ready] { Serve(ready); });
      while (!ready) std::this_thread::yield();
    }
    return true;
  }
  ~FakeDesktop() {
    // The order matters: the service thread ends first, while its bus and the members it uses
    // still exist, and then the daemon is stopped. The pid check matters too, as kill with pid 0
    // would signal the whole process group.
    stop = true;
    if (thread.joinable()) thread.join();
    if (pid > 0) ::kill(pid, SIGTERM);
  }
  // Returns a copy made under the lock, because the service thread may append at the same time.
  std::vector<std::string> Shown() {
    std::lock_guard<std::mutex> lock(mutex);
    return shown;
  }
  int Closed() {
    std::lock_guard<std::mutex> lock(mutex);
    return closed;
  }

  std::string address;

 private:
  // A static function because sd-bus takes a plain function pointer; `self` is the FakeDesktop
  // passed when the table was registered.
  static int Notify(sd_bus_message* m, void* self, sd_bus_error*) {
    const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    uint32_t replaces = 0;
    // Reads the first five of the eight arguments and leaves the actions, hints and time-out
    // unread. The strings belong to the message, so they are copied into `shown` before it goes
    // away.
    sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body);
    auto* d = static_cast<FakeDesktop*>(self);
    std::lock_guard<std::mutex> lock(d->mutex);
    d->shown.push_back(std::string(summary) + ": " + body);
    // The reply id is the new length of the list, so the first notification gets 1 and the second
    // 2.
    return sd_bus_reply_method_return(m, "u", static_cast<uint32_t>(d->shown.size()));
  }
  static int Close(sd_bus_message* m, void* self, sd_bus_error*) {
    auto* d = static_cast<FakeDesktop*>(self);
    std::lock_guard<std::mutex> lock(d->mutex);
    ++d->closed;
    return sd_bus_reply_method_return(m, "");
  }
  void Serve(std::atomic<bool>& ready) {
    // Static because sd-bus keeps using the table after the registering call has returned.
    static const sd_bus_vtable kTable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", Notify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("CloseNotification", "u", "", Close, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};
    sd_bus* bus = nullptr;
    sd_bus_new(&bus);
    sd_bus_set_address(bus, address.c_str());
    // Makes the connection greet the bus daemon and get a name of its own, without which it could
    // not claim a service name.
    sd_bus_set_bus_client(bus, 1);
    sd_bus_start(bus);
    sd_bus_slot* slot = nullptr;
    // The object is registered before the name is requested, so whoever finds the name also finds
    // the methods.
    sd_bus_add_object_vtable(bus, &slot, "/org/freedesktop/Notifications",
                             "org.freedesktop.Notifications", kTable, this);
    sd_bus_request_name(bus, "org.freedesktop.Notifications", 0);
    ready = true;
    while (!stop && frozen_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Queued work is handled until none is left, and only then does the thread wait. The wait is
    // at most 20,000 microseconds, so a stop is noticed within about 20 ms.
    while (!stop) {
      if (sd_bus_process(bus, nullptr) > 0) continue;
      sd_bus_wait(bus, 20'000);
    }
    // The slot holds a reference to the bus, so it is released before the bus.
    sd_bus_slot_unref(slot);
    sd_bus_flush_close_unref(bus);
  }

  int pid = 0;
  bool frozen_ = false;
  std::thread thread;
  std::atomic<bool> stop = false;
  std::mutex mutex;
  std::vector<std::string> shown;
  int closed = 0;
};

TEST(DesktopNotificationsTest, ARemindersTimeShowsItOnTheDesktopAndReturnClosesIt) {
  FakeDesktop desktop;
  if (!desktop.Start(true)) GTEST_SKIP() << "dbus-daemon cannot start here";
  engine::testing::TempFolder tmp;
  engine::DataFolder folder(tmp.Path());
  std::unique_ptr<INotificationsPlatform> p =
      DesktopNotifications::Over(std::make_unique<LoggedNotifications>(folder), desktop.address);
  // The cast succeeds only if Over found the service and wrapped the pending list.
  auto* desktopPlatform = dynamic_cast<DesktopNotifications*>(p.get());
  ASSERT_NE(desktopPlatform, nullptr);
  p->Send(Reminder("Your money box is full", 100 * kSecond));
  p->Send(Reminder("Come back tomorrow", 200 * kSecond));
  p->Poll(99 * kSecond);
  EXPECT_TRUE(desktop.Shown().empty());
  // At 150 s the first reminder (100 s) is due and the second (200 s) is not; the poll at 160 s
  // must not show the first again.
  p->Poll(150 * kSecond);
  p->Poll(160 * kSecond);
  EXPECT_EQ(desktop.Shown(), std::vector<std::string>{"Merge Epochs: Your money box is full"});
  EXPECT_EQ(LoggedNotifications::ReadPending(folder).size(), 2u);
  p->CancelAll();
  // Read straight after CancelAll, so the close call must have reached the service by the time it
  // returns.
  EXPECT_EQ(desktop.Closed(), 1);
  EXPECT_TRUE(LoggedNotifications::ReadPending(folder).empty());
  // 300 s is past the second reminder's time, but the list was emptied, so the count stays at one.
  p->Poll(300 * kSecond);
  EXPECT_EQ(desktop.Shown().size(), 1u);
}

TEST(DesktopNotificationsTest, ABusWithoutANotificationServiceKeepsThePendingListAlone) {
  FakeDesktop desktop;
  if (!desktop.Start(false)) GTEST_SKIP() << "dbus-daemon cannot start here";
  engine::testing::TempFolder tmp;
  engine::DataFolder folder(tmp.Path());
  std::unique_ptr<INotificationsPlatform> p =
      DesktopNotifications::Over(std::make_unique<LoggedNotifications>(folder), desktop.address);
  // The bus answers but nobody owns the notification name, so no wrapper is made.
  EXPECT_EQ(dynamic_cast<DesktopNotifications*>(p.get()), nullptr);
}

TEST(DesktopNotificationsTest, AServiceThatNeverAnswersIsLeftAloneAfterItsTimeOut) {
  FakeDesktop desktop;
  if (!desktop.Start(true, /*frozen=*/true)) GTEST_SKIP() << "dbus-daemon cannot start here";
  engine::testing::TempFolder tmp;
  engine::DataFolder folder(tmp.Path());
  std::unique_ptr<INotificationsPlatform> p =
      DesktopNotifications::Over(std::make_unique<LoggedNotifications>(folder), desktop.address);
  // The frozen service does own the name, so the wrapper is made and the trouble only shows at the
  // first call.
  ASSERT_NE(dynamic_cast<DesktopNotifications*>(p.get()), nullptr);
  p->Send(Reminder("first", 1 * kSecond));
  p->Send(Reminder("second", 2 * kSecond));
  p->Poll(10 * kSecond);  // the first call times out and the desktop is given up
  p->Poll(20 * kSecond);
  EXPECT_EQ(dynamic_cast<DesktopNotifications*>(p.get())->Shown(), 0);
  // Giving up the desktop costs nothing in the file: both reminders stay there until CancelAll.
  EXPECT_EQ(LoggedNotifications::ReadPending(folder).size(), 2u);
  p->CancelAll();
  EXPECT_TRUE(LoggedNotifications::ReadPending(folder).empty());
}

#endif

}  // namespace
