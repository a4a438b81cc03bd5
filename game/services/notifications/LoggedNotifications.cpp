/*
 * Holds the pending reminders in memory and mirrors them to a JSON file in the data folder. The
 * constructor loads what an earlier run left there; Send and CancelAll change the list and then
 * have Write replace the whole file, so the two agree as long as the writes succeed. ReadPending
 * is static, so a caller that has just a folder can read the list without an instance.
 */
#include "game/services/notifications/LoggedNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "game/services/notifications/LocalTime.h"

// The folder is kept by reference and must outlive this object.
LoggedNotifications::LoggedNotifications(engine::DataFolder& folder)
    : folder_(folder), pending_(ReadPending(folder)) {}

void LoggedNotifications::RegisterChannel(const NotificationChannel& channel) {
  engine::Log::Info("NotificationsManager: channel " + channel.id + " (" + channel.name + ")");
}

void LoggedNotifications::RequestPermission() {}

void LoggedNotifications::Send(const LocalNotification& n) {
  pending_.push_back(n);
  engine::Log::Info("NotificationsManager: pending \"" + n.text + "\" at " +
                    LocalTime::Format(n.fireTimeLocalTicks));
  Write();
}

void LoggedNotifications::CancelAll() {
  // With no file and nothing pending, no file is created. An existing file is rewritten even when
  // the list in memory is empty, so a damaged one becomes a valid empty list.
  bool had = !pending_.empty() || folder_.Exists(kFileName);
  pending_.clear();
  if (had) Write();
}

void LoggedNotifications::Write() {
  nlohmann::json list = nlohmann::json::array();
  for (const LocalNotification& n : pending_) {
    // fireTime is there for a human reader; ReadPending takes the time back from fireTicks alone.
    list.push_back({{"channel", n.channelId},
                    {"title", n.title},
                    {"text", n.text},
                    {"fireTime", LocalTime::Format(n.fireTimeLocalTicks)},
                    {"fireTicks", n.fireTimeLocalTicks}});
  }
  nlohmann::json doc = {{"pending", list}};
  engine::FileResult r = folder_.Write(kFileName, doc.dump(2) + "\n");
  if (!r)
    engine::Log::Warning("NotificationsManager: the pending list cannot be written: " + r.error);
}

std::vector<LocalNotification> LoggedNotifications::ReadPending(engine::DataFolder& folder) {
  std::vector<LocalNotification> out;
  if (!folder.Exists(kFileName)) return out;
  engine::ReadResult read = folder.Read(kFileName);
  if (!read) return out;
  // The last argument turns exceptions off: broken text comes back as a discarded value, tested
  // next.
  nlohmann::json doc = nlohmann::json::parse(read.content, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("pending") ||
      !doc["pending"].is_array())
    return out;
  for (const nlohmann::json& e : doc["pending"]) {
    if (!e.is_object()) continue;
    LocalNotification n;
    // A field that is missing or of another type keeps its default, and the entry still counts as
    // pending.
    if (e.contains("channel") && e["channel"].is_string()) n.channelId = e["channel"];
    if (e.contains("title") && e["title"].is_string()) n.title = e["title"];
    if (e.contains("text") && e["text"].is_string()) n.text = e["text"];
    if (e.contains("fireTicks") && e["fireTicks"].is_number_integer())
      n.fireTimeLocalTicks = e["fireTicks"].get<int64_t>();
    out.push_back(std::move(n));
  }
  return out;
}
