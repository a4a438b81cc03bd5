/*
 * Wraps the pending list and keeps two lists beside it: reminders not yet shown, and the ids of
 * those shown. Send fills the first, Poll moves due reminders to the second through a Notify call,
 * and CancelAll closes the shown ones and empties both. A null bus_ means the desktop has been
 * given up, so both bus loops test it.
 */
#include "game/services/notifications/DesktopNotifications.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/io/Log.h"

#if ME_HAVE_SDBUS
#include <systemd/sd-bus.h>
#endif

namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr uint64_t kTimeoutMicroseconds = 500'000;

}  // namespace

struct DesktopNotifications::Bus {
#if ME_HAVE_SDBUS
  sd_bus* bus = nullptr;
  // Also runs on the early return in Over, so a half-opened connection is closed too.
  ~Bus() {
    if (bus) sd_bus_flush_close_unref(bus);
  }
#endif
};

std::unique_ptr<INotificationsPlatform> DesktopNotifications::Over(
    std::unique_ptr<LoggedNotifications> pending, const std::string& busAddress) {
#if ME_HAVE_SDBUS
  std::string address = busAddress;
  if (address.empty()) {
    if (const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS"); env && *env) {
      address = env;
    } else if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
      std::error_code ec;
      // With the error_code overload a failed check gives false instead of throwing, and the
      // address stays empty.
      if (std::filesystem::exists(std::filesystem::path(run) / "bus", ec))
        address = std::string("unix:path=") + run + "/bus";
    }
  }
  if (address.empty()) return pending;
  auto bus = std::make_unique<Bus>();
  // The first negative r skips the remaining steps and is the errno that the log line names.
  int r = sd_bus_new(&bus->bus);
  if (r >= 0) r = sd_bus_set_address(bus->bus, address.c_str());
  if (r >= 0) r = sd_bus_set_bus_client(bus->bus, 1);
  if (r >= 0) r = sd_bus_set_method_call_timeout(bus->bus, kTimeoutMicroseconds);
  if (r >= 0) r = sd_bus_start(bus->bus);
  // An int, not a bool: sd-bus writes a D-Bus boolean as a full int.
  int owned = 0;
  if (r >= 0) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    r = sd_bus_call_method(bus->bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "NameHasOwner", &error, &reply, "s", kService);
    if (r >= 0) r = sd_bus_message_read(reply, "b", &owned);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
  }
  if (r < 0 || !owned) {
    engine::Log::Info(std::string("NotificationsManager: no desktop notification service (") +
                      (r < 0 ? std::strerror(-r) : "nobody owns it") +
                      "); reminders stay in the pending list");
    return pending;
  }
  engine::Log::Info("NotificationsManager: reminders due while away show on the desktop");
  return std::unique_ptr<INotificationsPlatform>(
      new DesktopNotifications(std::move(pending), std::move(bus)));
#else
  (void)busAddress;
  return pending;
#endif
}

DesktopNotifications::DesktopNotifications(std::unique_ptr<LoggedNotifications> pending,
                                           std::unique_ptr<Bus> bus)
    : pending_(std::move(pending)), bus_(std::move(bus)) {}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  pending_->RegisterChannel(channel);
}

void DesktopNotifications::RequestPermission() {
  pending_->RequestPermission();
}

void DesktopNotifications::Send(const LocalNotification& notification) {
  pending_->Send(notification);
  due_.push_back(notification);
}

void DesktopNotifications::Fail(const std::string& what, int error) {
  engine::Log::Warning("NotificationsManager: the desktop notification service failed (" + what +
                       ": " + std::strerror(error) + "); reminders stay in the pending list");
  bus_.reset();
}

void DesktopNotifications::CancelAll() {
  pending_->CancelAll();
  due_.clear();
#if ME_HAVE_SDBUS
  // Fail resets bus_ inside the loop, so it is tested before each call.
  for (uint32_t id : shown_) {
    if (!bus_) break;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    int r = sd_bus_call_method(bus_->bus, kService, kPath, kService, "CloseNotification", &error,
                               nullptr, "u", id);
    sd_bus_error_free(&error);
    if (r < 0) Fail("CloseNotification", -r);
  }
#endif
  shown_.clear();
}

void DesktopNotifications::Poll(int64_t localNowTicks) {
#if ME_HAVE_SDBUS
  // The list is in sending order, not time order, so it is walked to the end: with fire times 10,
  // 30 and 20 and the clock at 20, the first and third are shown.
  for (auto it = due_.begin(); it != due_.end() && bus_;) {
    if (it->fireTimeLocalTicks > localNowTicks) {
      ++it;
      continue;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // Replaces-id 0 asks for a new notification, the two zeros after the text are the lengths of
    // the empty actions and hints, and -1 leaves the expiry to the service.
    int r = sd_bus_call_method(bus_->bus, kService, kPath, kService, "Notify", &error, &reply,
                               "susssasa{sv}i", it->title.c_str(), 0u, "", it->title.c_str(),
                               it->text.c_str(), 0, 0, -1);
    uint32_t id = 0;
    if (r >= 0) r = sd_bus_message_read(reply, "u", &id);
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    if (r < 0) {
      Fail("Notify", -r);
      return;
    }
    shown_.push_back(id);
    ++shownCount_;
    // Erased only after success; erase returns the next reminder, so none is skipped.
    it = due_.erase(it);
  }
#else
  (void)localNowTicks;
#endif
}
