#pragma once
// INotificationsPlatform: the device's local notifications as the reminders need them: a
// channel, the permission to post, a notification sent for a fire time, and every notification
// of the game cancelled at once. LoggedNotifications is the game's own (log lines and a pending
// list in the data folder), DesktopNotifications adds the desktop's notification service where
// one runs, and RecordingNotifications records for tests.
#include "game/services/notifications/LocalNotification.h"

class INotificationsPlatform {
 public:
  virtual ~INotificationsPlatform() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void RequestPermission() = 0;
  virtual void Send(const LocalNotification& notification) = 0;
  virtual void CancelAll() = 0;
  // Called every frame with the device's local time: a service that shows reminders itself
  // shows the ones that are due.
  virtual void Poll(int64_t /*localNowTicks*/) {}
};
