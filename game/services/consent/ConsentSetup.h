#pragma once
// Puts the consent flow into Core's start-up (step 2: nothing after it runs until it calls
// back), hands its outcome to the ad layer, and answers the settings window's privacy entries.
//
// The flow's addresses and test behaviour come from "consent.json" in the data folder, when
// there is one: {"countriesUrl", "geoIpUrl", "caBundle", "region" (a country code used instead
// of the geo-IP lookup), "locale" (instead of the device's), "legacyHindiFont",
// "developmentBuild", "platform": {"mode": "answer" | "fail" | "silent", "delaySeconds"}}.
// The command line's --consent gives the same settings instead. Without either, no consent address
// is reachable: the stored or built-in country list applies and the region is the stored one, else
// unknown.
//
// An offscreen run without consent.json plays a test device on which the current terms were
// accepted before (the answer is stored, as a player's would be), so the game's scripts reach
// the game at once; consent.json with a region plays a first start for real.
#include <string>

struct ConsentOptions {
  bool offscreen = false;
  std::string settings;  // consent.json's content given on the command line (--consent)
};

void InstallConsentIntoCore(ConsentOptions options);
