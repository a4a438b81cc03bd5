/*
 * Sends the log to the collector in batches, one at a time. Start() fixes a batch's range and id,
 * builds the body and queues the state file; Update() waits for that ticket and calls Send();
 * OnAnswer() either moves sent_ past the batch or sets a retry. A batchFirst_ of 0 means no batch
 * is open, while a nonzero request_ or waitingForState_ means one is under way. A failed batch
 * keeps its range and id for the next try, and the state file carries both over a restart.
 */
#include "game/services/analytics/EventUploader.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "game/services/analytics/CloudAnalyticsClient.h"
#include "game/services/analytics/EventLog.h"

namespace {

std::string RandomHex(size_t digits) {
  std::random_device device;
  std::string out;
  static const char* const kHex = "0123456789abcdef";
  while (out.size() < digits) {
    unsigned value = device();
    for (int i = 0; i < 8 && out.size() < digits; ++i, value >>= 4) out += kHex[value & 15u];
  }
  return out;
}

bool IsLocalLine(const nlohmann::ordered_json& line) {
  auto kind = line.find("kind");
  return kind != line.end() && kind->is_string() && kind->get<std::string>() == "local";
}

}  // namespace

EventUploader::EventUploader(EventLog& log, std::filesystem::path folder,
                             const AnalyticsSettings& settings)
    : log_(log), settings_(settings), folder_(std::move(folder)) {
  http_.SetCaBundle(settings_.caBundle);
  LoadState(folder_);
  // A lost log must not hand out numbers that the collector has already taken.
  log_.RaiseNextSeq(std::max(sent_, batchLast_) + 1);
  // The identifier is made once and saved straight away, since the batch ids are built on it.
  if (install_.empty()) {
    install_ = RandomHex(16);
    SaveState();
  }
}

EventUploader::~EventUploader() {
  // The answer callback holds a bare this, so no request may outlive the uploader.
  http_.CancelAll();
}

void EventUploader::Configure(const AnalyticsSettings& settings) {
  settings_ = settings;
  http_.SetCaBundle(settings_.caBundle);
  warnedAddress_ = false;
}

void EventUploader::LoadState(const std::filesystem::path& folder) {
  std::ifstream in(folder / kStateFileName, std::ios::binary);
  if (!in) return;
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto json = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (!json.is_object()) {
    engine::Log::Warning("[Analytics] the upload state file is broken; starting from the log");
    return;
  }
  // Missing, non-integer and negative values give 0, which stands for "none" because line numbers
  // start at 1.
  auto number = [&json](const nlohmann::json& object, const char* key) -> int64_t {
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() && it->get<int64_t>() > 0
               ? it->get<int64_t>()
               : 0;
  };
  sent_ = number(json, "sent");
  auto install = json.find("install");
  if (install != json.end() && install->is_string()) install_ = install->get<std::string>();
  auto batch = json.find("batch");
  if (batch != json.end() && batch->is_object()) {
    int64_t first = number(*batch, "first");
    int64_t last = number(*batch, "last");
    auto id = batch->find("id");
    // A saved batch is taken up again only if it lies wholly past sent_: with 40 sent, 41 to 60 is
    // resumed and 31 to 40 is ignored.
    if (first > sent_ && last >= first && id != batch->end() && id->is_string()) {
      batchFirst_ = first;
      batchLast_ = last;
      batchId_ = id->get<std::string>();
    }
  }
}

std::string EventUploader::StateText() const {
  nlohmann::ordered_json state;
  state["sent"] = sent_;
  state["install"] = install_;
  if (batchFirst_ > 0)
    state["batch"] = {{"id", batchId_}, {"first", batchFirst_}, {"last", batchLast_}};
  return state.dump() + "\n";
}

uint64_t EventUploader::SaveState() {
  return log_.WriteFile(kStateFileName, StateText());
}

bool EventUploader::Allowed() const {
  return enabled_ && !settings_.uploadUrl.empty() &&
         CloudAnalyticsClient::Get().AnalyticsStorageGranted();
}

void EventUploader::Update(float unscaledSeconds) {
  http_.Update();
  if (waitingForState_ != 0 && log_.IsDone(waitingForState_)) {
    waitingForState_ = 0;
    if (!batchBody_.empty() && request_ == 0) Send();
  }
  // The interval and the retry delay stand still while a request or a state write is pending,
  // which keeps a second batch from starting.
  if (request_ != 0 || waitingForState_ != 0) return;
  double dt = std::max(0.0, static_cast<double>(unscaledSeconds));
  sinceLast_ += dt;
  if (retryIn_ > 0) {
    retryIn_ -= dt;
    if (retryIn_ > 0) return;
    Start();
    return;
  }
  if (sinceLast_ >= settings_.uploadIntervalSec) Start();
}

void EventUploader::UploadNow() {
  // A retry delay is not cut short, so repeated calls do not press a collector that is failing.
  if (request_ != 0 || waitingForState_ != 0 || retryIn_ > 0) return;
  Start();
}

void EventUploader::Start() {
  sinceLast_ = 0;
  retryIn_ = 0;
  if (!Allowed()) return;
  if (settings_.uploadUrl.rfind("https://", 0) != 0) {
    if (!warnedAddress_)
      engine::Log::Warning("[Analytics] the collector address is not https; nothing is sent");
    warnedAddress_ = true;
    return;
  }
  if (batchFirst_ == 0) {
    auto lines = log_.After(sent_, static_cast<size_t>(std::max(1, settings_.batchSize)));
    if (lines.empty()) return;
    batchFirst_ = lines.front()->seq;
    batchLast_ = lines.back()->seq;
    batchId_ = install_ + "-" + std::to_string(batchFirst_) + "-" + std::to_string(batchLast_);
  }
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  // The -1 as a size_t means no limit; the break ends the range. The lines are read again at each
  // try, so one that the cap has dropped is simply left out.
  for (const EventLog::Line* line : log_.After(batchFirst_ - 1, static_cast<size_t>(-1))) {
    if (line->seq > batchLast_) break;
    auto json = nlohmann::ordered_json::parse(line->text, nullptr, false);
    if (json.is_object() && !IsLocalLine(json)) events.push_back(std::move(json));
  }
  if (events.empty()) {
    // Only the game's own notes (or lines the cap has dropped since): nothing to deliver.
    sent_ = batchLast_;
    batchFirst_ = batchLast_ = 0;
    batchBody_.clear();
    SaveState();
    return;
  }
  nlohmann::ordered_json body;
  body["batch_id"] = batchId_;
  body["user_id"] = userId_;
  body["events"] = std::move(events);
  // By default dump() throws on invalid UTF-8; the replace handler puts a substitute character in,
  // so one bad text does not block the batch.
  batchBody_ = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // The batch is on the disk before it leaves, so a kill now resends it under the same id.
  waitingForState_ = SaveState();
}

void EventUploader::Send() {
  engine::HttpRequest request;
  request.method = "POST";
  request.url = settings_.uploadUrl;
  request.headers = {{"Content-Type", "application/json"}, {"X-Batch-Id", batchId_}};
  request.body = batchBody_;
  request.timeoutSeconds = settings_.requestTimeoutSec;
  request.maxResponseBytes = 64 * 1024;
  request_ = http_.Request(std::move(request),
                           [this](const engine::HttpResponse& response) { OnAnswer(response); });
}

void EventUploader::OnAnswer(const engine::HttpResponse& response) {
  // Cleared on either outcome, because Update() returns early while it is set.
  request_ = 0;
  if (response.ok) {
    sent_ = batchLast_;
    batchFirst_ = batchLast_ = 0;
    batchBody_.clear();
    batchId_.clear();
    ++delivered_;
    retryWait_ = 0;
    SaveState();
    // A backlog (after time offline) drains batch after batch.
    if (!log_.After(sent_, 1).empty()) Start();
    return;
  }
  ++failures_;
  // Doubles up to the maximum: with a first wait of 5 and a maximum of 60 seconds the waits are 5,
  // 10, 20, 40, 60, 60. A success starts the series over.
  retryWait_ =
      retryWait_ <= 0 ? settings_.retryFirstSec : std::min(retryWait_ * 2, settings_.retryMaxSec);
  // Update() takes only a value above 0 as a pending retry, so a wait of 0 is raised to a
  // millisecond.
  retryIn_ = std::max(retryWait_, 0.001);
  engine::Log::Warning("[Analytics] upload of " + std::to_string(batchLast_ - batchFirst_ + 1) +
                       " events failed (" + response.error + "); retry in " +
                       std::to_string(static_cast<int>(retryWait_)) + " s");
}
