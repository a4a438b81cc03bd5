#pragma once
// RemoteSettingsService: the game's remote settings, a store of text values by key fetched from
// a configured address. The answer is a JSON object whose values are texts
// ({"ads_config_android": "{...}"}). Only https addresses are asked, with the certificate
// checked, a time-out and a cap on the answer's size; an answer that is not such an object
// leaves the values as they were. Every fetch ends with OnCompleted(updatedFromServer,
// settingsChanged, responseCode), on the main loop.
#include <cstddef>
#include <map>
#include <string>

#include "game/core/Event.h"

namespace engine {
class Http;
}

struct RemoteSettingsAddress {
  std::string url;       // empty: no fetch, the shipped values stay
  std::string caBundle;  // a PEM file of authorities to trust instead of the system's (tests)
  double timeoutSeconds = 5;
  size_t maxBytes = 64 * 1024;
};

class RemoteSettingsService {
 public:
  explicit RemoteSettingsService(engine::Http& http);
  ~RemoteSettingsService();
  RemoteSettingsService(const RemoteSettingsService&) = delete;
  RemoteSettingsService& operator=(const RemoteSettingsService&) = delete;

  Event<bool, bool, int> OnCompleted{"RemoteSettings.OnCompleted"};

  // Starts a fetch (nothing when one is running). An address that is not https completes at
  // once as not updated, with a logged reason.
  void Fetch(const RemoteSettingsAddress& address);
  bool Fetching() const { return request_ != 0; }
  // The value of a key from the last good answer; empty when there is none.
  std::string GetString(const std::string& key) const;

 private:
  engine::Http& http_;
  uint64_t request_ = 0;
  std::map<std::string, std::string> values_;
};
