#pragma once
// LoggedNotifications: the reminders of a desktop without a notification service. Each one sent
// is logged and kept in "notifications.json" in the data folder (the pending list: channel,
// title, text and fire time of each) until the game cancels them; the file says at any time
// what a phone would still show. Reading a damaged list gives an empty one.
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "game/services/notifications/INotificationsPlatform.h"

class LoggedNotifications : public INotificationsPlatform {
 public:
  static constexpr const char* kFileName = "notifications.json";

  explicit LoggedNotifications(engine::DataFolder& folder);

  void RegisterChannel(const NotificationChannel& channel) override;
  void RequestPermission() override;
  void Send(const LocalNotification& notification) override;
  void CancelAll() override;

  const std::vector<LocalNotification>& Pending() const { return pending_; }
  // The pending list of a data folder.
  static std::vector<LocalNotification> ReadPending(engine::DataFolder& folder);

 private:
  void Write();

  engine::DataFolder& folder_;
  std::vector<LocalNotification> pending_;
};
