#pragma once
// The settings of the analytics service: the service's own (application key, session time-out,
// logging, first activation counted as an update, statistics sending, location tracking) and
// those of the event log and the uploader.
//
// The values in force: these defaults, then a build's resource "AnalyticsSettings" when it ships
// one, then the file "analytics_settings.json" in the data folder (a tester's device), then the
// command line (--analytics-url, --analytics-ca). No collector is configured by default: the
// events then stay in the local log.
#include <cstdint>
#include <string>

struct AnalyticsSettings {
  std::string apiKey;
  int sessionTimeoutSec = 300;
  bool logs = false;
  bool handleFirstActivationAsUpdate = false;
  bool statisticsSending = true;
  bool locationTracking = false;

  // The attribution service's developer key (22 letters and digits) and the store's application
  // id (10 digits): settings of the build, empty here.
  std::string attributionDevKey;
  std::string attributionAppId;

  // The local event log in the data folder, and its size cap: past it the oldest lines go.
  std::string logFileName = "analytics_events.jsonl";
  int64_t logCapBytes = 4 * 1024 * 1024;

  // The collector: an https:// address, empty for none. caBundle trusts a PEM file's
  // authorities instead of the system's (a test collector).
  std::string uploadUrl;
  std::string caBundle;
  double uploadIntervalSec = 30.0;
  int batchSize = 100;
  double requestTimeoutSec = 15.0;
  // Retry after a failure: the first wait, doubled each time up to the longest.
  double retryFirstSec = 5.0;
  double retryMaxSec = 300.0;

  // Reads the settings from a JSON text; missing fields keep their defaults, a field of the
  // wrong type or a bad value is named in `error` and keeps its default too.
  static AnalyticsSettings FromJson(const std::string& text, std::string* error = nullptr);
  // The same over these settings instead of the defaults.
  static AnalyticsSettings FromJson(const std::string& text, AnalyticsSettings base,
                                    std::string* error);
  // The resource and the data folder's file laid over the defaults; a broken one is logged and
  // leaves the values before it.
  static AnalyticsSettings Load();

  static constexpr const char* kResourceName = "AnalyticsSettings";
  static constexpr const char* kFileName = "analytics_settings.json";
};
