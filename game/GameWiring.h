#pragma once
// Puts the game's managers into Core's start-up: each module's manager is created and started
// in the step where the start-up sequence expects it. Called once by the program before the
// first scene loads.
#include <string>

#include "game/services/ads/AdsSetup.h"

struct GameOptions {
  std::string forcedLanguage;     // a locale code from the command line, or empty for the device's
  std::string analyticsUrl;       // the analytics collector (https); empty: the settings' one
  std::string analyticsCaBundle;  // a PEM file whose authorities the collector's address trusts
  AdsBackend ads = AdsBackend::Sim;
  std::string remoteSettingsUrl;       // the remote settings (https); empty: the content's
  std::string remoteSettingsCaBundle;  // a PEM file whose authorities that address trusts
  bool offscreen = false;              // an offscreen run (a test device: see ConsentSetup.h)
  std::string consentSettings;         // JSON instead of the data folder's consent.json
  bool developerKeys = false;          // the board's developer keys (GameManager)
};

void WireGame(const GameOptions& options);
