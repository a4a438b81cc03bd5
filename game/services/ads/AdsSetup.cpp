/*
 * Builds the ad layer for the chosen backend and owns it in one static AdLayer. InstallAdsIntoCore
 * stores the choice, registers the script commands and fills Core's start-up slots; the layer
 * itself is made when those slots run. The initAds slot starts the remote settings and makes the
 * manager, and createAdAdapters then links that manager to analytics and sound, so it has to run
 * later. The AdsServices functions read and change the same layer.
 */
#include "game/services/ads/AdsSetup.h"

#include <functional>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "game/core/Core.h"
#include "game/services/ads/AdAnalyticsAdapter.h"
#include "game/services/ads/AdSoundsAdapter.h"
#include "game/services/ads/AdsScriptCommands.h"
#include "game/services/ads/BannerManager.h"
#include "game/services/ads/DummyAdManager.h"
#include "game/services/ads/IMutable.h"
#include "game/services/ads/MediationAdManager.h"
#include "game/services/ads/PeriodicAds.h"
#include "game/services/ads/RecordingLTVAnalytics.h"
#include "game/services/ads/SimulatedMediation.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/remote/RemoteSettingsManager.h"

namespace {

// Silences the engine's sound in runs without an audio manager (tests of the ad layer alone).
class EngineAudioMute : public IMutable {
 public:
  void Mute() override { engine::Audio::Default().SetMuted(true); }
  void Unmute() override { engine::Audio::Default().SetMuted(false); }
};

// Holds the parts of the running ad layer. Members are destroyed in reverse order of declaration,
// so the adapters go before the manager they unsubscribe from, and the manager before the service
// it was built on.
struct AdLayer {
  AdsBackend backend = AdsBackend::Sim;
  RemoteSettingsAddress remote;
  std::unique_ptr<SimulatedMediation> sim;
  std::unique_ptr<AdManager> manager;
  std::unique_ptr<AdAnalyticsAdapter> analyticsAdapter;
  std::unique_ptr<AdSoundsAdapter> soundsAdapter;
  EngineAudioMute engineMute;
  RecordingLTVAnalytics recording;
  ILTVAnalytics* ltv = nullptr;
  std::function<void(AdManager&, SimulatedMediation*)> onCreated;
  bool consent = false;
};

AdLayer& Layer() {
  static AdLayer layer;
  return layer;
}

SimulatedMediationSettings ReadSimSettings() {
  SimulatedMediationSettings settings;
  const char* name = SimulatedMediationSettings::kFileName;
  engine::DataFolder& folder = Core::Folder();
  // Having no file is a normal case and gives the defaults without a warning; a file that cannot
  // be read or parsed gives them with one.
  if (!folder.Exists(name)) return settings;
  engine::ReadResult read = folder.Read(name);
  if (!read.ok) {
    engine::Log::Warning(std::string("[Ads] ") + name +
                         " cannot be read; the simulated service "
                         "plays with its defaults");
    return settings;
  }
  std::string error;
  if (auto parsed = SimulatedMediationSettings::Parse(read.content, error)) return *parsed;
  engine::Log::Warning(std::string("[Ads] ") + name + " is ignored: " + error);
  return settings;
}

void CreateManager(const std::string& userId) {
  AdLayer& l = Layer();
  // A second call keeps the first manager, whose address Core::Ads and the adapters may hold.
  if (l.manager) return;
  switch (l.backend) {
    case AdsBackend::None:
      engine::Log::Info("[Ads] no ad layer in this run");
      return;
    case AdsBackend::Dummy:
      l.manager = std::make_unique<DummyAdManager>();
      Core::Ads = l.manager.get();
      // Consent and the onCreated hook come before Initialize, so the manager starts with the
      // stored answer and listeners added by the hook are in place for whatever starting raises.
      l.manager->SetConsent(l.consent);
      if (l.onCreated) l.onCreated(*l.manager, nullptr);
      l.manager->Initialize();
      return;
    case AdsBackend::Sim: {
      l.sim = std::make_unique<SimulatedMediation>(ReadSimSettings());
      auto manager = std::make_unique<MediationAdManager>(*l.sim);
      // Keeps the MediationAdManager type, which SetUserId needs, after ownership has moved to the
      // layer.
      MediationAdManager* m = manager.get();
      l.manager = std::move(manager);
      Core::Ads = m;
      m->SetUserId(userId);
      m->SetConsent(l.consent);
      if (l.onCreated) l.onCreated(*m, l.sim.get());
      m->Initialize();
      return;
    }
  }
}

void CreateAdapters() {
  AdLayer& l = Layer();
  // A none run has no manager and so gets no adapters.
  if (!l.manager) return;
  l.analyticsAdapter = std::make_unique<AdAnalyticsAdapter>();
  l.analyticsAdapter->Initialize(*l.manager, AdsServices::LTV());
  // The cast gives both branches the type IMutable&, without which the conditional has no common
  // type.
  IMutable& sound = Core::Audio ? static_cast<IMutable&>(*Core::Audio) : l.engineMute;
  l.soundsAdapter = std::make_unique<AdSoundsAdapter>(*l.manager, sound);
}

}  // namespace

std::optional<AdsBackend> AdsBackendNamed(const std::string& name) {
  if (name == "sim") return AdsBackend::Sim;
  if (name == "dummy") return AdsBackend::Dummy;
  if (name == "none") return AdsBackend::None;
  return std::nullopt;
}

void InstallAdsIntoCore(AdsBackend backend, RemoteSettingsAddress remoteSettings) {
  Layer().backend = backend;
  Layer().remote = std::move(remoteSettings);
  RegisterAdsScriptCommands();
  CoreSlots& s = Core::Slots;
  // The remote settings come first: every reader of them starts after this step.
  s.initAds = [](const std::string& userId) {
    RemoteSettingsManager::Start(Layer().remote);
    CreateManager(userId);
  };
  s.createAdAdapters = [] { CreateAdapters(); };
  s.createPeriodicAds = [] { Core::PeriodicAds = Core::CreateInstance<PeriodicAds>(); };
  s.initPeriodicAds = [] {
    // Core::Ads is read when the slot runs, so this step must follow initAds.
    if (Core::PeriodicAds) Core::PeriodicAds->Init(Core::Ads);
  };
  s.periodicAdsGameStarted = [] {
    if (Core::PeriodicAds) Core::PeriodicAds->OnGameStarted();
  };
  s.createBanner = [] { Core::Banner = Core::CreateInstance<BannerManager>(); };
  s.bannerActive = [] {
    if (Core::Banner) Core::Banner->active = true;
  };
}

namespace AdsServices {

AdsBackend Backend() {
  return Layer().backend;
}

SimulatedMediation* Sim() {
  return Layer().sim.get();
}

// Chosen anew at each call. CreateAdapters asks once and its adapter keeps the result, so a later
// SetLTV, or an analytics manager made later, does not reach an adapter that already exists.
ILTVAnalytics& LTV() {
  AdLayer& l = Layer();
  if (l.ltv) return *l.ltv;
  if (Core::Analytics) return *Core::Analytics;
  return l.recording;
}

void SetLTV(ILTVAnalytics* analytics) {
  Layer().ltv = analytics;
}

void OnCreated(std::function<void(AdManager&, SimulatedMediation*)> action) {
  Layer().onCreated = std::move(action);
}

void SetConsent(bool consent) {
  AdLayer& l = Layer();
  l.consent = consent;
  if (l.manager) l.manager->SetConsent(consent);
}

bool Consent() {
  return Layer().consent;
}

// The adapters go first because their destructors unsubscribe from the manager, and the manager
// goes before the service it was built on. The backend, the remote address and the onCreated hook
// are kept.
void Reset() {
  AdLayer& l = Layer();
  l.soundsAdapter.reset();
  l.analyticsAdapter.reset();
  // Compared while the manager still exists; a Core::Ads that points to another manager is left
  // alone.
  if (Core::Ads == l.manager.get()) Core::Ads = nullptr;
  l.manager.reset();
  l.sim.reset();
  l.recording.reports.clear();
  l.ltv = nullptr;
  l.consent = false;
}

}  // namespace AdsServices
