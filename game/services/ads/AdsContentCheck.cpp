/*
 * Checks three content resources through the loader it is given and appends what it finds to
 * problems. The three checks are independent, so a missing or broken file does not keep the others
 * from being looked at. RegisterAdsContentCheck hands the function to the content checker.
 */
#include "game/services/ads/AdsContentCheck.h"

#include <nlohmann/json.hpp>

#include "game/config/ContentChecker.h"
#include "game/services/ads/AdvertisingConfig.h"
#include "game/services/remote/RemoteConfigs.h"
#include "game/services/remote/RemoteSettingsManager.h"

void CheckAdsContent(const TextLoader& loader, std::vector<std::string>& problems) {
  const std::string configPath = AdvertisingConfig::kResourcePath;
  if (std::optional<std::string> text = loader(configPath)) {
    try {
      AdvertisingConfig::Parse(*text, configPath);
    } catch (const AdvertisingConfigError& e) {
      problems.push_back(e.what());
    }
  } else {
    problems.push_back(configPath + ": resource not found");
  }

  const std::string defaultsPath = RemoteSettingsManager::kDefaultsResource;
  if (std::optional<std::string> text = loader(defaultsPath)) {
    std::string error;
    std::optional<RemoteConfigs> config = RemoteConfigs::Parse(*text, RemoteConfigs{}, error);
    if (!config) {
      problems.push_back(defaultsPath + ": " + error);
    } else if (!config->timeoutByCreatureRank.empty()) {
      std::optional<std::vector<int>> pairs =
          RemoteConfigs::ParseTimeouts(config->timeoutByCreatureRank, error);
      // The list alternates rank and seconds, so an odd length leaves a rank without its seconds.
      if (pairs && pairs->size() % 2 != 0)
        problems.push_back(defaultsPath +
                           ": timeoutByCreatureRank: pairs of rank and seconds, not an odd count");
      // Compares a rank with the one two places before it. For 1, 30, 3, 60, 2, 90 the step at i =
      // 4 finds 2 <= 3 and reports it. An equal rank is reported too; a last rank without seconds
      // is not compared.
      for (size_t i = 2; pairs && i + 1 < pairs->size(); i += 2)
        if ((*pairs)[i] <= (*pairs)[i - 2])
          problems.push_back(defaultsPath +
                             ": timeoutByCreatureRank: the ranks must rise from pair to pair");
    }
  } else {
    problems.push_back(defaultsPath + ": resource not found");
  }

  const std::string addressPath = RemoteSettingsManager::kAddressResource;
  if (std::optional<std::string> text = loader(addressPath)) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so is
    // reported just below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
      problems.push_back(addressPath + ": it is not a JSON object");
    } else if (auto url = j.find("url"); url != j.end() && !url->is_null()) {
      // A missing or null url passes like an empty one. Searching with rfind from position 0 tests
      // the prefix only.
      if (!url->is_string() ||
          (!url->get<std::string>().empty() && url->get<std::string>().rfind("https://", 0) != 0))
        problems.push_back(addressPath + ": url: an https address or empty");
    }
  }
}

void RegisterAdsContentCheck() {
  // Keeps a second call from adding the check again.
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddContentCheck(CheckAdsContent);
}
