#pragma once
// Sends the event log's lines of the analytics and attribution services to the collector: a
// POST of at most batchSize lines every uploadInterval seconds and when the game goes to the
// background, one request at a time.
//
// Nothing is lost and nothing is counted twice:
//   - the sent position (the number of the last line the collector took) is kept on disk and
//     moves only when the collector answers 2xx;
//   - before a batch goes out, its range and its batch id are written down; a batch sent again
//     after a failure, a kill or a crash carries the same lines and the same id, so the collector
//     can drop a batch it already took;
//   - a failure (no answer in time, no connection, a status other than 2xx) is retried after a
//     wait that doubles from retryFirstSec up to retryMaxSec.
//
// The request body is {"batch_id": ..., "user_id": ..., "events": [the log's lines]}, and the
// header "X-Batch-Id" carries the id too. The game's own notes ("local" lines) are never sent.
// Nothing is sent while the player has denied analytics storage, or when no collector is set.
// Never blocks: the HTTP request runs in the background and answers on the main loop.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/io/Http.h"
#include "game/services/analytics/AnalyticsSettings.h"

class EventLog;

class EventUploader {
 public:
  static constexpr const char* kStateFileName = "analytics_upload.json";

  // Reads the kept position from the folder's state file (missing or broken: nothing sent yet).
  EventUploader(EventLog& log, std::filesystem::path folder, const AnalyticsSettings& settings);
  ~EventUploader();

  // New settings; the collector's certificate authorities apply to the uploader's own requests
  // only.
  void Configure(const AnalyticsSettings& settings);
  // The player's identifier sent with every batch.
  void SetUserId(std::string userId) { userId_ = std::move(userId); }
  // False stops new uploads (before the analytics service is activated).
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Each frame with the frame's unscaled seconds: starts an upload when one is due.
  void Update(float unscaledSeconds);
  // Starts an upload now unless one is running or a retry wait is on.
  void UploadNow();

  int64_t SentPosition() const { return sent_; }
  bool InFlight() const { return request_ != 0 || waitingForState_ != 0; }
  // Batches answered 2xx and failures, since start.
  int Delivered() const { return delivered_; }
  int Failures() const { return failures_; }
  double RetryWaitSeconds() const { return retryWait_; }
  // The uploader's own requests (tests wait on it).
  engine::Http& Requests() { return http_; }

 private:
  void Start();
  void Send();
  void OnAnswer(const engine::HttpResponse& response);
  // Queues the state file's write; the ticket tells when it is on the disk.
  uint64_t SaveState();
  std::string StateText() const;
  void LoadState(const std::filesystem::path& folder);
  bool Allowed() const;

  EventLog& log_;
  AnalyticsSettings settings_;
  engine::Http http_;
  std::string userId_;
  bool enabled_ = false;

  int64_t sent_ = 0;
  // The batch written down and not yet acknowledged (0 when none).
  int64_t batchFirst_ = 0;
  int64_t batchLast_ = 0;
  std::string batchId_;
  std::string batchBody_;
  // Makes this install's batch ids unique: "<install>-<first>-<last>".
  std::string install_;
  std::filesystem::path folder_;
  bool warnedAddress_ = false;

  uint64_t waitingForState_ = 0;  // the state-file ticket the request waits for
  engine::HttpHandle request_ = 0;
  double sinceLast_ = 0;
  double retryIn_ = 0;    // seconds left before a retry may start
  double retryWait_ = 0;  // the wait after the latest failure
  int delivered_ = 0;
  int failures_ = 0;
};
