#pragma once
// One reminder as the notification service gets it: the channel, the texts, the icons, the
// accent colour and when it fires (device local time, in 100-ns ticks like every time stamp of
// the game), plus the channel's own description.
#include <cstdint>
#include <string>

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  bool lights = true;
  bool vibration = true;
  bool badge = false;
  bool bypassDoNotDisturb = false;
  bool publicOnLockScreen = true;
};

struct LocalNotification {
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  float color[4] = {0.0f, 0.6f, 1.0f, 1.0f};
  bool autoCancel = true;
  int64_t fireTimeLocalTicks = 0;
};
