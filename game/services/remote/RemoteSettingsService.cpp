/*
 * Downloads a JSON object of texts and swaps it in as the new values only when the whole answer is
 * good. request_ is non-zero while a request runs; it blocks a second Fetch and lets the
 * destructor cancel.
 */
#include "game/services/remote/RemoteSettingsService.h"

#include <nlohmann/json.hpp>

#include "engine/io/Http.h"
#include "engine/io/Log.h"

RemoteSettingsService::RemoteSettingsService(engine::Http& http) : http_(http) {}

RemoteSettingsService::~RemoteSettingsService() {
  if (request_ != 0) http_.Cancel(request_);
}

std::string RemoteSettingsService::GetString(const std::string& key) const {
  // A missing key and a key with an empty text look the same to the caller.
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

void RemoteSettingsService::Fetch(const RemoteSettingsAddress& address) {
  if (request_ != 0) return;
  // With position 0, rfind tests the prefix only, so an empty url is refused here too.
  if (address.url.rfind("https://", 0) != 0) {
    engine::Log::Warning("[RemoteSettings] only https addresses are asked; keeping the settings");
    OnCompleted.TryRaise(false, false, 0);
    return;
  }
  if (!address.caBundle.empty()) http_.SetCaBundle(address.caBundle);
  engine::HttpRequest request;
  request.url = address.url;
  request.timeoutSeconds = address.timeoutSeconds;
  request.maxResponseBytes = address.maxBytes;
  request_ = http_.Request(std::move(request), [this](const engine::HttpResponse& answer) {
    // Cleared before the event is raised, so that a handler of OnCompleted can call Fetch again.
    request_ = 0;
    if (!answer.ok) {
      engine::Log::Warning("[RemoteSettings] no new settings: " + answer.error);
      OnCompleted.TryRaise(false, false, answer.status);
      return;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object.
    nlohmann::json j = nlohmann::json::parse(answer.body, nullptr, false);
    // Collected apart from values_, so {"a":"1","b":2} is refused without "a" having been stored.
    std::map<std::string, std::string> values;
    bool whole = j.is_object();
    if (whole) {
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_string()) {
          whole = false;
          break;
        }
        values[it.key()] = it.value().get<std::string>();
      }
    }
    if (!whole) {
      engine::Log::Warning(
          "[RemoteSettings] the answer is not an object of texts; keeping the "
          "settings");
      OnCompleted.TryRaise(false, false, answer.status);
      return;
    }
    // Compared before the move. A key absent from the new answer disappears, which counts as a
    // change.
    const bool changed = values != values_;
    values_ = std::move(values);
    OnCompleted.TryRaise(true, changed, answer.status);
  });
}
