/*
 * Gets the advertising config's text by its resource path, from the set source or else the
 * engine's resources, and parses it.
 */
#include "game/services/ads/AdManager.h"

#include "engine/io/Resources.h"

AdvertisingConfig AdManager::GetConfig() {
  const std::string path = AdvertisingConfig::kResourcePath;
  std::optional<std::string> text =
      configSource_ ? configSource_(path) : engine::Resources::Default().LoadText(path);
  // The loaders get the path without an extension; this longer name is for the error messages.
  const std::string file = path + ".json";
  if (!text)
    throw AdvertisingConfigError("[Ads] the advertising config " + file +
                                 " is missing; copy it back from the game's built-in content "
                                 "(assets/" +
                                 file + ")");
  return AdvertisingConfig::Parse(*text, file);
}
