/*
 * Stores channels and reminders in the order they arrive and counts permission requests and
 * cancels, so that a test can inspect them.
 */
#pragma once
// RecordingNotifications: the notification service of tests; it keeps what it was asked.
#include <vector>

#include "game/services/notifications/INotificationsPlatform.h"

class RecordingNotifications : public INotificationsPlatform {
 public:
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  void RequestPermission() override { ++permissionRequests; }
  void Send(const LocalNotification& notification) override { pending.push_back(notification); }
  void CancelAll() override {
    // Leaves just the reminders sent since the latest cancel; channels and counters are kept.
    pending.clear();
    ++cancels;
  }

  std::vector<NotificationChannel> channels;
  std::vector<LocalNotification> pending;
  int permissionRequests = 0;
  int cancels = 0;
};
