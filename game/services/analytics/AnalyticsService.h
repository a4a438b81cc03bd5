#pragma once
// The analytics service the game reports to: it receives named events (with their parameters as
// one JSON text), the attribution events, and the game's own notes that go to no service. Here
// it is our own: each event becomes one line of the local event log, and the uploader sends the
// service's events in batches to the configured collector.
//
// It reports nothing until activated (the analytics wrapper does that at start-up, with the
// player's identifier), and records nothing while the player has denied analytics storage.
// One instance for the process, AnalyticsService::Get(); main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/services/analytics/AnalyticsSettings.h"

class EventLog;
class EventUploader;

// Which service an event line is for: the analytics service, the attribution service, or the
// game's own note of a call the services do not receive ("local", kept for designers and bug
// reports, never uploaded).
enum class EventKind { analytics, attribution, local };
const char* EventKindName(EventKind kind);

class AnalyticsService {
 public:
  static AnalyticsService& Get();

  // Opens the event log in the data folder and sets up the uploader with these settings; a
  // second call only changes the settings. Attribution events are recorded from here on.
  void Configure(const AnalyticsSettings& settings);
  bool IsConfigured() const { return log_ != nullptr; }
  // The analytics service proper starts: its events are recorded and uploads may go.
  void Activate();
  bool IsActivated() const { return activated_; }
  void SetUserProfileId(const std::string& userId);
  // The attribution service's customer id and its uninstall-measurement token. Neither is
  // ever logged.
  void SetAttributionUserId(const std::string& userId) { attributionUserId_ = userId; }
  void SetUninstallToken(const std::string& token) { uninstallToken_ = token; }
  bool HasUninstallToken() const { return !uninstallToken_.empty(); }
  const AnalyticsSettings& Settings() const { return settings_; }
  // The session's number, counted per install from 1: each launch, and each return after more
  // than sessionTimeoutSec in the background, begins the next one.
  int Session() const { return session_; }

  // The three ways in. parametersJson must be a JSON object's text.
  void ReportEvent(const std::string& name, const std::string& parametersJson);
  void ReportAttribution(const std::string& name, const std::map<std::string, std::string>& values);
  void ReportLocal(const std::string& name, const std::string& parametersJson);

  // Every recorded event, as the line written to the log (tests, tools).
  using Listener = std::function<void(const nlohmann::ordered_json& line)>;
  int AddListener(Listener listener);
  void RemoveListener(int id);

  // Each frame: the uploader's timers and answers. Never blocks.
  void Update(float unscaledSeconds);
  // The game goes to the background: the log is flushed and an upload starts.
  void OnBackground();
  // The game is back: after more than the session time-out away, a new session begins.
  void OnForeground();
  // Writes what is queued and waits for it (quit, tests).
  void Flush();

  // Null until configured.
  EventLog* Log() { return log_.get(); }
  EventUploader* Uploader() { return uploader_.get(); }

  // Stops the writer and forgets everything, as at process start (tests).
  void Shutdown();

 private:
  void Record(EventKind kind, const std::string& name, nlohmann::ordered_json parameters);
  void NextSession();

  bool activated_ = false;
  int session_ = 0;
  int64_t backgroundSince_ = 0;  // UTC ticks, 0 while in the foreground
  std::string userProfileId_;
  std::string attributionUserId_;
  std::string uninstallToken_;
  AnalyticsSettings settings_;
  std::unique_ptr<EventLog> log_;
  std::unique_ptr<EventUploader> uploader_;
  std::map<int, Listener> listeners_;
  int nextListener_ = 1;
};
