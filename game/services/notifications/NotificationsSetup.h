#pragma once
// Plugs the reminders into Core's start-up (step 5.6, Notifications): the manager over the
// game's notification service, reading the texts from the localization and its state from the
// player record, the tables and the remote settings. Also the script checks
// "notifications-pending N" (how many reminders wait) and "notification-pending KEY" (one of them
// carries the localised text of KEY).
class INotificationsPlatform;

void InstallNotificationsIntoCore();

namespace NotificationsServices {
// The service in use (the game's own unless a test set one).
INotificationsPlatform* Platform();
// Tests: the service the next start-up uses (null: the game's own).
void SetPlatform(INotificationsPlatform* platform);
void Reset();
}  // namespace NotificationsServices
