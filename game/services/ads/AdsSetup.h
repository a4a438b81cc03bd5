#pragma once
// Puts the ad layer into Core's start-up: which ad backend the run plays with, the ad manager
// (Core::Ads, step 3), and the listeners that link it to sound and analytics (step 5.9).
//
//   sim    the simulated mediation service: ads take time to load, sometimes do not fill or fail,
//          and play as house ads on screen (settings from ads-sim.json in the data folder);
//   dummy  every ad is ready and plays out at once, nothing on screen;
//   none   no ad layer: no video is ever available and no interstitial is shown.
#include <functional>
#include <optional>
#include <string>

#include "game/services/remote/RemoteSettingsService.h"

class AdManager;
class ILTVAnalytics;
class SimulatedMediation;

enum class AdsBackend { Sim, Dummy, None };

std::optional<AdsBackend> AdsBackendNamed(const std::string& name);

// Fills the ad slots of Core's start-up for this backend: the remote settings and the ad
// manager (step 3), the interstitial cadence and the banner (step 5.6 and 7), the listeners
// (step 5.9). A remote-settings url given here replaces the content's.
void InstallAdsIntoCore(AdsBackend backend, RemoteSettingsAddress remoteSettings = {});

namespace AdsServices {
AdsBackend Backend();
// The simulated service of a sim run (null otherwise, and before step 3).
SimulatedMediation* Sim();
// Where the ad reports go: the one set here, else the analytics manager once it exists, else a
// recording stand-in that logs them.
ILTVAnalytics& LTV();
void SetLTV(ILTVAnalytics* analytics);
// Runs when the ad manager is made, before it starts, with the simulated service in a sim run:
// where the game links the ad layer to its windows and puts the house ads on screen.
void OnCreated(std::function<void(AdManager&, SimulatedMediation*)> action);
// The player's answer from the consent flow: passed to the ad manager when it is made, and at
// once when it already exists. Until the flow has answered, consent counts as not given.
void SetConsent(bool consent);
bool Consent();
// Drops the ad layer (tests): Core::Ads and the simulated service are gone afterwards.
void Reset();
}  // namespace AdsServices
