/*
 * Registers the ad commands and checks with the script driver. A handler returns nothing when it
 * succeeds and a text with the reason when it does not. The commands that steer the simulated
 * service get it through NeedSim first; ads-ready asks Core::Ads instead, so it works with
 * whichever backend made the manager, and remote-ads-config feeds the remote settings directly.
 */
#include "game/services/ads/AdsScriptCommands.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/automation/ScriptDriver.h"
#include "game/core/Core.h"
#include "game/services/ads/AdManager.h"
#include "game/services/ads/AdsSetup.h"
#include "game/services/ads/SimulatedMediation.h"
#include "game/services/remote/RemoteSettingsManager.h"

namespace {

using Args = engine::ScriptDriver::Args;
using Result = std::optional<std::string>;

// Fills sim and returns nothing, or returns the error for the command to pass on. The service is
// looked up at each call because it appears only during start-up and goes away with Reset.
Result NeedSim(SimulatedMediation*& sim) {
  sim = AdsServices::Sim();
  if (sim == nullptr) return "there is no simulated ad service in this run (--ads sim)";
  return std::nullopt;
}

}  // namespace

void RegisterAdsScriptCommands() {
  using engine::ScriptDriver;
  ScriptDriver::RegisterCommand("ads-next", [](const Args& a) -> Result {
    SimulatedMediation* sim = nullptr;
    if (auto e = NeedSim(sim)) return e;
    // With fewer than two words both stay empty, so one test below covers missing and unknown
    // words.
    auto kind = a.size() > 1 ? SimulatedMediation::KindNamed(a[0]) : std::nullopt;
    auto outcome = a.size() > 1 ? SimulatedMediation::OutcomeNamed(a[1]) : std::nullopt;
    if (!kind || !outcome) return "ads-next rewarded|interstitial OUTCOME";
    sim->ForceNext(*kind, *outcome);
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("ads-close", [](const Args&) -> Result {
    SimulatedMediation* sim = nullptr;
    if (auto e = NeedSim(sim)) return e;
    if (!sim->Showing()) return "no house ad is on screen";
    if (!sim->CanClose()) return "the house ad cannot be closed yet";
    sim->Close();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("ads-click", [](const Args&) -> Result {
    SimulatedMediation* sim = nullptr;
    if (auto e = NeedSim(sim)) return e;
    if (!sim->Showing()) return "no house ad is on screen";
    sim->Click();
    return std::nullopt;
  });
  ScriptDriver::RegisterCommand("remote-ads-config", [](const Args& a) -> Result {
    if (a.empty()) return "remote-ads-config KEY=VALUE...";
    nlohmann::json config = nlohmann::json::object();
    for (const std::string& word : a) {
      // Splits at the first equals sign: a=b=c gives the key a and the value b=c.
      const size_t eq = word.find('=');
      if (eq == std::string::npos) return "remote-ads-config: " + word + " is not KEY=VALUE";
      const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
      int number = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
      // A value is a number only when from_chars used all of it: 12 is stored as a number, while
      // 12s, an empty value or one too big for int is stored as text.
      if (!value.empty() && ec == std::errc() && end == value.data() + value.size()) {
        config[key] = number;
      } else {
        config[key] = value;
      }
    }
    RemoteSettingsManager::OnRemoteSettingsCompleted(true, true, 200, config.dump());
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("ads-showing", [](const Args& a) -> Result {
    SimulatedMediation* sim = AdsServices::Sim();
    const std::string want = a.empty() ? "any" : a[0];
    // Without a simulated service nothing counts as shown, so none passes and other words fail.
    const auto& shown = sim ? sim->Showing() : std::nullopt;
    if (want == "none") {
      if (shown) return "a house ad is on screen";
      return std::nullopt;
    }
    if (!shown) return "no house ad is on screen";
    // A word that KindNamed does not know leaves kind empty, and then whatever ad is on screen
    // passes.
    auto kind = SimulatedMediation::KindNamed(want);
    if (kind && shown->kind != *kind) return "the house ad on screen is not " + want;
    return std::nullopt;
  });
  ScriptDriver::RegisterCheck("ads-ready", [](const Args& a) -> Result {
    if (Core::Ads == nullptr) return "there is no ad layer";
    // Without a word, or with one other than interstitial, the rewarded video is asked about.
    const bool interstitial = !a.empty() && a[0] == "interstitial";
    const bool ready =
        interstitial ? Core::Ads->IsInterstitialReady() : Core::Ads->IsRewardedReady();
    if (!ready)
      return std::string(interstitial ? "no interstitial" : "no rewarded video") + " is ready";
    return std::nullopt;
  });
}
