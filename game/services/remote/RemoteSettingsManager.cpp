/*
 * Keeps one static settings record and replaces it as better sources arrive. Start puts the
 * shipped defaults in force, then finds an address and starts a fetch; the service's completion
 * notice leads to OnRemoteSettingsCompleted, which parses the answer over the record in force. A
 * new record is stored only after Parse accepts it, and Init follows each time to rebuild its rank
 * pairs.
 */
#include "game/services/remote/RemoteSettingsManager.h"

#include <nlohmann/json.hpp>

#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/time/Time.h"

void RemoteSettingsManager::SetDefaults(const std::string& json) {
  std::string error;
  // The leading :: reaches the struct, since inside this class RemoteConfigs names the accessor.
  // The base is a fresh record, so keys missing from the defaults get the built-in values and not
  // those of an earlier record.
  std::optional<::RemoteConfigs> parsed = ::RemoteConfigs::Parse(json, ::RemoteConfigs{}, error);
  if (!parsed) {
    engine::Log::Error(std::string("Cannot parse remote ads settings: ") + kDefaultsResource +
                       ": " + error);
    inForce_ = {};
    inForce_.Init();
    return;
  }
  inForce_ = std::move(*parsed);
  inForce_.Init();
}

RemoteSettingsAddress RemoteSettingsManager::AddressFromContent(const std::string& text) {
  RemoteSettingsAddress address;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // Also covers text that does not parse, as a discarded value is not an object.
  if (!j.is_object()) return address;
  if (auto it = j.find("url"); it != j.end() && it->is_string()) address.url = *it;
  if (auto it = j.find("timeoutSeconds"); it != j.end() && it->is_number() && *it > 0)
    address.timeoutSeconds = *it;
  // The unsigned test refuses negative and fractional sizes; a refused value leaves the address's
  // own default.
  if (auto it = j.find("maxBytes"); it != j.end() && it->is_number_unsigned() && *it > 0)
    address.maxBytes = *it;
  return address;
}

void RemoteSettingsManager::Start(const RemoteSettingsAddress& given) {
  engine::Resources& resources = engine::Resources::Default();
  if (std::optional<std::string> defaults = resources.LoadText(kDefaultsResource)) {
    SetDefaults(*defaults);
  } else {
    engine::Log::Error(std::string("Json ads config is empty: ") + kDefaultsResource +
                       " is missing; the built-in settings are in force");
    inForce_ = {};
    inForce_.Init();
  }
  // An address passed in with a url wins as a whole; the content's address is read only when that
  // url is empty.
  RemoteSettingsAddress address = given;
  if (address.url.empty())
    if (std::optional<std::string> text = resources.LoadText(kAddressResource))
      address = AddressFromContent(*text);
  // No address means no fetch: the defaults stay in force and no service is created.
  if (address.url.empty()) return;
  // Created and subscribed once, so a second Start fetches again without handling each completion
  // twice.
  if (!service_) {
    service_ = std::make_unique<RemoteSettingsService>(engine::Http::Default());
    service_->OnCompleted.Subscribe([](bool updated, bool changed, int code) {
      OnRemoteSettingsCompleted(updated, changed, code,
                                updated ? service_->GetString(kAdsConfigKey) : std::string());
    });
  }
  service_->Fetch(address);
}

void RemoteSettingsManager::OnRemoteSettingsCompleted(bool updatedFromServer, bool settingsChanged,
                                                      int responseCode,
                                                      const std::string& adsConfig) {
  auto flag = [](bool b) { return b ? "True" : "False"; };
  engine::Log::Info(std::string("***** GOT NEW REMOTE SETTINGS ****** ") + flag(updatedFromServer) +
                    " " + flag(settingsChanged) + " " + std::to_string(responseCode));
  // A fetch that brought nothing from the server changes nothing; the record in force stays.
  if (!updatedFromServer) return;
  engine::Log::Info("***** UPDATE REMOTE SETTINGS ******");
  engine::Log::Info(adsConfig + " " + std::to_string(engine::Time::TimeSinceStart()));
  if (adsConfig.empty()) {
    engine::Log::Error("Json ads config is empty");
    return;
  }
  std::string error;
  // The base is the record in force, so an answer holding just "startTimeout" changes that one
  // value and keeps the rest.
  std::optional<::RemoteConfigs> parsed = ::RemoteConfigs::Parse(adsConfig, inForce_, error);
  if (!parsed) {
    engine::Log::Error("Cannot parse remote ads settings: " + error +
                       "; the settings in force stay");
    return;
  }
  inForce_ = std::move(*parsed);
  inForce_.Init();
}

void RemoteSettingsManager::Reset() {
  // Drops the service together with its subscription; a later Start that has an address builds
  // both anew.
  service_.reset();
  inForce_ = {};
}
