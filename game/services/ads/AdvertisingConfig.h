#pragma once
// AdvertisingConfig: the ad layer's own settings, a content file read once by the ad manager.
// The mediation section carries the application keys the mediation service knows the game by;
// the ad-units section the unit ids of a second network (kept for a later switch, read by
// nothing today). The keys are content, never written to the log.
#include <stdexcept>
#include <string>

struct AdUnitIds {
  std::string InterstitialId;
  std::string RewardedId;
  std::string BannerId;
};

struct MediationKeys {
  std::string AndroidAppKey;
  std::string IosAppKey;
};

struct AdUnitsConfig {
  std::string SdkKey;
  AdUnitIds Android;
  AdUnitIds Ios;
};

// A missing or unreadable advertising config; the message names the file.
class AdvertisingConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AdvertisingConfig {
  // The resource name of the config, and its place among the content.
  static constexpr const char* kResourceName = "OrriskAdvertisingConfig";
  static constexpr const char* kResourcePath = "Advertising/OrriskAdvertisingConfig";

  MediationKeys MediationConfig;
  AdUnitsConfig AdUnits;

  // Reads the config from its JSON text; `file` names it in the errors. Throws
  // AdvertisingConfigError for anything but a JSON object with the sections as strings.
  static AdvertisingConfig Parse(const std::string& text, const std::string& file);
};
