#pragma once
// RemoteSettingsManager: which advertising settings are in force. From its start the shipped
// defaults (the content's "Advertising/DefaultAdsConfig") are; when the remote settings come
// back from the server, the text under "ads_config_android" replaces them, but only when it
// reads whole: an empty text, a broken one or one whose rank list does not read is logged and
// the settings in force stay. Everyone reads the record through RemoteConfigs().
#include <memory>
#include <string>

#include "game/services/remote/RemoteConfigs.h"
#include "game/services/remote/RemoteSettingsService.h"

class RemoteSettingsManager {
 public:
  static constexpr const char* kDefaultsResource = "Advertising/DefaultAdsConfig";
  static constexpr const char* kAddressResource = "Advertising/RemoteSettings";
  static constexpr const char* kAdsConfigKey = "ads_config_android";

  // The record in force (the built-in values until Start or Apply).
  static const ::RemoteConfigs& RemoteConfigs() { return inForce_; }

  // Puts the defaults in force from their JSON text; a text that does not read keeps the
  // built-in values, with an error line.
  static void SetDefaults(const std::string& defaultAdsConfigJson);
  // The game's start: the content's defaults, then a fetch of the content's address (or of
  // `address` when its url is set) through the engine's shared http client.
  static void Start(const RemoteSettingsAddress& address = {});
  // The completion notice of the remote settings service.
  static void OnRemoteSettingsCompleted(bool updatedFromServer, bool settingsChanged,
                                        int responseCode, const std::string& adsConfig);
  // Back to the built-in values, no service (tests).
  static void Reset();
  static RemoteSettingsService* Service() { return service_.get(); }
  // Reads the content's address settings (url, timeoutSeconds, maxBytes); empty url when none.
  static RemoteSettingsAddress AddressFromContent(const std::string& json);

 private:
  static inline ::RemoteConfigs inForce_;
  static inline std::unique_ptr<RemoteSettingsService> service_;
};
