#pragma once
// DesktopNotifications: the reminders of a desktop where a notification service runs (the
// freedesktop notification interface, org.freedesktop.Notifications on the session bus). Every
// reminder still goes to the pending list of LoggedNotifications; a reminder whose time comes
// while the game is away is also shown on the desktop, and those shown are closed when the game
// returns. Where there is no session bus or nobody owns the service, Over() gives the pending
// list alone. Every bus call has a time-out of half a second, so a stuck bus never stalls the
// game; a failed call is logged once and the desktop is left alone from then on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/services/notifications/LoggedNotifications.h"

class DesktopNotifications : public INotificationsPlatform {
 public:
  // The desktop service over `pending` when the session bus (the address, or the user's own bus
  // when empty) has one; else `pending` itself.
  static std::unique_ptr<INotificationsPlatform> Over(std::unique_ptr<LoggedNotifications> pending,
                                                      const std::string& busAddress = {});
  ~DesktopNotifications() override;

  void RegisterChannel(const NotificationChannel& channel) override;
  void RequestPermission() override;
  void Send(const LocalNotification& notification) override;
  void CancelAll() override;
  void Poll(int64_t localNowTicks) override;

  // How many reminders the desktop has shown (for tests and the log).
  int Shown() const { return shownCount_; }

 private:
  struct Bus;
  DesktopNotifications(std::unique_ptr<LoggedNotifications> pending, std::unique_ptr<Bus> bus);
  void Fail(const std::string& what, int error);

  std::unique_ptr<LoggedNotifications> pending_;
  std::unique_ptr<Bus> bus_;
  std::vector<LocalNotification> due_;
  std::vector<uint32_t> shown_;
  int shownCount_ = 0;
};
