/*
 * Turns reported events into numbered JSON lines in the local event log and hands each line to the
 * listeners. The three report methods have their own gates and meet in Record, which checks
 * consent and adds number, session, time and kind. Configure creates the log and the uploader
 * together and Shutdown drops both, so a test of log_ stands for the two. Activation opens the way
 * for analytics and local events, while attribution events need only the log. Update and the
 * background and foreground calls drive the uploader and the session count.
 */
#include "game/services/analytics/AnalyticsService.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/io/Log.h"
#include "engine/time/DeviceClock.h"
#include "game/core/Core.h"
#include "game/services/analytics/CloudAnalyticsClient.h"
#include "game/services/analytics/EventLog.h"
#include "game/services/analytics/EventUploader.h"

namespace {

constexpr const char* kSessionKey = "analyticsSession";

// "2026-12-25T00:40:43.123Z" from UTC ticks.
std::string IsoTime(int64_t ticks) {
  using engine::DeviceClock;
  int64_t unixTicks = ticks - DeviceClock::kUnixEpochTicks;
  int64_t seconds = unixTicks / DeviceClock::kTicksPerSecond;
  int64_t millis = (unixTicks % DeviceClock::kTicksPerSecond) / DeviceClock::kTicksPerMillisecond;
  // Division truncates toward zero, so a time before 1970 leaves a negative remainder. One second
  // is borrowed: 1 ms before the epoch gives 0 s and -1 ms, which becomes -1 s and 999 ms, written
  // as 1969-12-31T23:59:59.999Z.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(millis));
  return text;
}

}  // namespace

const char* EventKindName(EventKind kind) {
  switch (kind) {
    case EventKind::analytics:
      return "analytics";
    case EventKind::attribution:
      return "attribution";
    case EventKind::local:
      return "local";
  }
  // Reached only by a value outside the enumerators.
  return "local";
}

AnalyticsService& AnalyticsService::Get() {
  static AnalyticsService service;
  return service;
}

void AnalyticsService::Configure(const AnalyticsSettings& settings) {
  settings_ = settings;
  // Only the first call opens the log, with the file name and size cap it was given, and counts a
  // session. Start-up configures twice, for attribution and then for analytics, and must not count
  // the launch twice.
  if (!log_) {
    std::filesystem::path folder = Core::Folder().Root();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    log_ = std::make_unique<EventLog>(folder, settings_.logFileName, settings_.logCapBytes);
    uploader_ = std::make_unique<EventUploader>(*log_, folder, settings_);
    NextSession();
  }
  uploader_->Configure(settings_);
  // Activation may come before the uploader exists; activated_ remembers it until this point.
  uploader_->SetEnabled(activated_);
}

void AnalyticsService::Activate() {
  activated_ = true;
  if (uploader_) uploader_->SetEnabled(true);
}

void AnalyticsService::SetUserProfileId(const std::string& userId) {
  userProfileId_ = userId;
  if (uploader_) uploader_->SetUserId(userId);
}

void AnalyticsService::ReportEvent(const std::string& name, const std::string& parametersJson) {
  if (!activated_) return;
  auto parameters = nlohmann::ordered_json::parse(parametersJson, nullptr, false);
  // A text that fails to parse and valid JSON that is not an object, such as an array, are both
  // refused here.
  if (!parameters.is_object()) {
    engine::Log::Warning("[Analytics] event " + name + " dropped: its parameters are not JSON");
    return;
  }
  Record(EventKind::analytics, name, std::move(parameters));
}

void AnalyticsService::ReportAttribution(const std::string& name,
                                         const std::map<std::string, std::string>& values) {
  // Made an object explicitly, because an event without values would otherwise be written with
  // null parameters instead of {}.
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) parameters[key] = value;
  // activated_ is not consulted on this path, so attribution events are recorded before the
  // analytics service is activated, provided the log is open.
  Record(EventKind::attribution, name, std::move(parameters));
}

void AnalyticsService::ReportLocal(const std::string& name, const std::string& parametersJson) {
  if (!activated_) return;
  auto parameters = nlohmann::ordered_json::parse(parametersJson, nullptr, false);
  // Unlike ReportEvent, a local note with bad parameters is dropped without a warning.
  if (!parameters.is_object()) return;
  Record(EventKind::local, name, std::move(parameters));
}

void AnalyticsService::Record(EventKind kind, const std::string& name,
                              nlohmann::ordered_json parameters) {
  if (!log_) return;
  const CloudAnalyticsClient& consent = CloudAnalyticsClient::Get();
  // Both consents are required for all three kinds, local notes included, and they are checked
  // before anything is numbered or written.
  if (!consent.AnalyticsStorageGranted() || !consent.AnalyticsCollectionEnabled()) return;
  int64_t seq = log_->NextSeq();
  nlohmann::ordered_json line;
  line["seq"] = seq;
  line["session"] = session_;
  line["time"] = IsoTime(engine::DeviceClock::UtcNowTicks());
  line["kind"] = EventKindName(kind);
  line["name"] = name;
  line["params"] = std::move(parameters);
  // The indent of -1 keeps the event on a single line, as the log needs. By default dump throws on
  // invalid UTF-8; the replace handler puts a replacement character there instead.
  log_->Append(seq, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  // The loop runs over a copy, so a listener may add or remove listeners while it is called. One
  // removed during the round can still receive this line.
  for (auto& [id, listener] : std::map<int, Listener>(listeners_)) listener(line);
}

int AnalyticsService::AddListener(Listener listener) {
  // Ids only grow and are not reused, so an old id cannot remove a newer listener.
  int id = nextListener_++;
  listeners_[id] = std::move(listener);
  return id;
}

void AnalyticsService::RemoveListener(int id) {
  listeners_.erase(id);
}

void AnalyticsService::Update(float unscaledSeconds) {
  if (!log_) return;
  std::string error = log_->TakeWriteError();
  if (!error.empty()) engine::Log::Warning("[Analytics] event log: " + error);
  uploader_->Update(unscaledSeconds);
}

void AnalyticsService::NextSession() {
  engine::Preferences& prefs = Core::Prefs();
  // Taking the larger number keeps the count from going back if the stored value is lost during a
  // run: with 0 stored and session 9 running, the next is 10. A fresh install gets 0 + 1 = 1.
  session_ = std::max(prefs.GetInt(kSessionKey, 0), session_) + 1;
  if (session_ < 1) session_ = 1;
  prefs.SetInt(kSessionKey, session_);
}

void AnalyticsService::OnForeground() {
  // Without a preceding OnBackground there is no time to measure from, so the call changes
  // nothing.
  if (!log_ || backgroundSince_ == 0) return;
  int64_t away = engine::DeviceClock::UtcNowTicks() - backgroundSince_;
  backgroundSince_ = 0;
  // The comparison is strict: with a time-out of 300, exactly 300 s away keeps the session. A
  // clock set back meanwhile gives a negative span, which keeps it too. Widening to 64 bits keeps
  // the product from overflowing an int.
  if (away > int64_t{settings_.sessionTimeoutSec} * engine::DeviceClock::kTicksPerSecond)
    NextSession();
}

void AnalyticsService::OnBackground() {
  if (!log_) return;
  backgroundSince_ = engine::DeviceClock::UtcNowTicks();
  // The system may end a game in the background without a word: what happened is on the disk
  // before that (the save is written at the same moment).
  log_->Flush();
  uploader_->UploadNow();
}

void AnalyticsService::Flush() {
  if (log_) log_->Flush();
}

void AnalyticsService::Shutdown() {
  // The uploader was built on the log, so it goes first.
  uploader_.reset();
  log_.reset();
  activated_ = false;
  session_ = 0;
  backgroundSince_ = 0;
  userProfileId_.clear();
  attributionUserId_.clear();
  uninstallToken_.clear();
  settings_ = AnalyticsSettings();
}
