/*
 * Turns the config's JSON text into an AdvertisingConfig. Parse finds the sections with Section
 * and copies their strings with Read. Both treat a missing or null entry as absent, which leaves
 * the fields empty, while an entry of the wrong type ends in Broken. The path argument grows with
 * the nesting so that the error names the full key.
 */
#include "game/services/ads/AdvertisingConfig.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

[[noreturn]] void Broken(const std::string& file, const std::string& what) {
  throw AdvertisingConfigError("[Ads] the advertising config " + file + " is broken: " + what);
}

// The returned pointer refers into parent, so it holds only while the parsed root is alive and
// unchanged.
const json* Section(const json& parent, const char* key, const std::string& file,
                    const std::string& path) {
  auto it = parent.find(key);
  if (it == parent.end() || it->is_null()) return nullptr;
  if (!it->is_object()) Broken(file, path + key + " must be an object");
  return &*it;
}

// Leaves out as it was when there is nothing to read. An IosAppKey of 5 gives an error ending in
// "MediationConfig.IosAppKey must be a string".
void Read(const json* section, const char* key, std::string& out, const std::string& file,
          const std::string& path) {
  if (section == nullptr) return;
  auto it = section->find(key);
  if (it == section->end() || it->is_null()) return;
  if (!it->is_string()) Broken(file, path + key + " must be a string");
  out = it->get<std::string>();
}

void ReadUnits(const json* section, AdUnitIds& out, const std::string& file,
               const std::string& path) {
  Read(section, "InterstitialId", out.InterstitialId, file, path);
  Read(section, "RewardedId", out.RewardedId, file, path);
  Read(section, "BannerId", out.BannerId, file, path);
}

}  // namespace

AdvertisingConfig AdvertisingConfig::Parse(const std::string& text, const std::string& file) {
  // Exceptions are off, so bad text gives a discarded value and is reported as an
  // AdvertisingConfigError like the other faults.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) Broken(file, "it is not valid JSON");
  if (!root.is_object()) Broken(file, "the top must be a JSON object");
  AdvertisingConfig config;
  const json* mediation = Section(root, "MediationConfig", file, "");
  Read(mediation, "AndroidAppKey", config.MediationConfig.AndroidAppKey, file, "MediationConfig.");
  Read(mediation, "IosAppKey", config.MediationConfig.IosAppKey, file, "MediationConfig.");
  const json* units = Section(root, "AdUnitsConfig", file, "");
  Read(units, "SdkKey", config.AdUnits.SdkKey, file, "AdUnitsConfig.");
  // Read accepts a null section, but Section needs a parent to look in.
  if (units) {
    ReadUnits(Section(*units, "Android", file, "AdUnitsConfig."), config.AdUnits.Android, file,
              "AdUnitsConfig.Android.");
    ReadUnits(Section(*units, "Ios", file, "AdUnitsConfig."), config.AdUnits.Ios, file,
              "AdUnitsConfig.Ios.");
  }
  return config;
}
