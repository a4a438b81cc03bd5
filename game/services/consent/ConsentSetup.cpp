/*
 * Turns the optional JSON settings into a configured consent manager and starts its flow when Core
 * asks for it. Installing only stores callbacks; the settings are read later, when the consentFlow
 * slot runs. At that point the environment, region and font settings are applied first, then the
 * manager is built, given its outcome handler, installed and started. The settings window's hooks
 * reach the same manager through its global instance.
 */
#include "game/services/consent/ConsentSetup.h"

#include <nlohmann/json.hpp>

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Core.h"
#include "game/services/ads/AdsSetup.h"
#include "game/services/consent/ConsentEnvironment.h"
#include "game/services/consent/ConsentLog.h"
#include "game/services/consent/GDPRWindowController.h"
#include "game/services/consent/LocalConsentPlatform.h"
#include "game/services/consent/RegionCode.h"
#include "game/services/consent/UserConsentManager.h"
#include "game/ui/UIHooks.h"

namespace {

constexpr const char* kSettingsFile = "consent.json";

// The persistent canvas the consent windows are shown on, above everything else.
engine::Node* ConsentCanvas() {
  // Made on first use and kept for later calls, so the windows share one canvas; the result is
  // null while there is no current SceneManager.
  static engine::Node* canvas = nullptr;
  engine::SceneManager* scenes = engine::SceneManager::Current();
  if (!scenes) return nullptr;
  if (canvas && canvas->Scenes() == scenes) return canvas;
  canvas = scenes->CreateNode("ConsentCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 30000;
  canvas->AddComponent<engine::CanvasScaler>();
  scenes->MakePersistent(canvas);
  return canvas;
}

struct FileSettings {
  bool present = false;
  nlohmann::json json = nlohmann::json::object();
  // A missing key and a value of another type both give an empty string. The contains test must
  // come first, because indexing a const JSON object with a missing key is undefined.
  std::string Text(const char* key) const {
    return json.contains(key) && json[key].is_string() ? json[key].get<std::string>() : "";
  }
};

// Text given by the caller wins over the file. Once either source exists, present stays true even
// if the content cannot be read or parsed; json is then still an empty object, so later lookups
// find nothing.
FileSettings ReadFile(const std::string& given) {
  FileSettings s;
  engine::DataFolder& folder = Core::Folder();
  if (given.empty() && !folder.Exists(kSettingsFile)) return s;
  s.present = true;
  std::string text = given;
  if (text.empty()) {
    engine::ReadResult read = folder.Read(kSettingsFile);
    if (read.ok) text = read.content;
  }
  // With exceptions switched off, a syntax error yields a discarded value, which fails the object
  // test below like an array or a number would.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    ConsentLog::Warning(std::string(kSettingsFile) + " is not a JSON object; it is ignored");
    return s;
  }
  s.json = std::move(json);
  return s;
}

LocalConsentPlatformSettings PlatformSettings(const FileSettings& file) {
  LocalConsentPlatformSettings p;
  if (!file.json.contains("platform") || !file.json["platform"].is_object()) return p;
  const nlohmann::json& j = file.json["platform"];
  std::string mode =
      j.contains("mode") && j["mode"].is_string() ? j["mode"].get<std::string>() : "";
  if (mode == "fail") p.mode = LocalConsentPlatformSettings::Mode::Fail;
  if (mode == "silent") p.mode = LocalConsentPlatformSettings::Mode::Silent;
  if (j.contains("delaySeconds") && j["delaySeconds"].is_number()) {
    double d = j["delaySeconds"].get<double>();
    // A delay out of range is ignored, not clamped: 600 is taken, while 601 or -1 leaves the
    // default.
    if (d >= 0 && d <= 600) p.delaySeconds = d;
  }
  return p;
}

void StartConsentFlow(const ConsentOptions& options, std::function<void()> onFinished) {
  FileSettings file = ReadFile(options.settings);
  ConsentEnvironment& env = ConsentEnvironment::Get();
  env.SetCaBundle(file.Text("caBundle"));
  env.SetDevelopmentBuild(file.json.value("developmentBuild", false) == true);
  RegionCode::SetUrl(file.Text("geoIpUrl"));
  std::string region = file.Text("region");
  RegionCode::SetForcedRegion(region.empty() ? std::nullopt : std::optional<std::string>(region));
  GDPRWindowController::SetLegacyHindiFont(file.Text("legacyHindiFont"));

  UserConsentSettings settings;
  settings.countriesUrl = file.Text("countriesUrl");
  // All three conditions matter: a settings source, even an unusable one, turns this shortcut off,
  // and an already stored version is never overwritten.
  if (options.offscreen && !file.present && !env.Prefs().HasKey("constpver")) {
    ConsentLog::Info("Offscreen run without consent settings: this test device accepted terms " +
                     settings.TermsPrivacyVersion + " before.");
    env.Prefs().SetString("constpver", settings.TermsPrivacyVersion);
    env.Prefs().SetInt("cons", 1);
    env.Prefs().Save();
  }
  auto platform = std::make_unique<LocalConsentPlatform>(PlatformSettings(file), ConsentCanvas);
  auto manager = std::make_unique<UserConsentManager>(
      std::move(settings), UserConsentLocalization(std::nullopt, file.Text("locale")),
      std::move(platform), ConsentCanvas);
  // The handler is set before Install, which takes ownership of the manager, and before StartFlow,
  // so no outcome can come ahead of it.
  manager->OnOutcome = [](bool adConsent) {
    ConsentLog::Info(std::string("Ad consent: ") + (adConsent ? "given" : "not given"));
    AdsServices::SetConsent(adConsent);
  };
  UserConsentManager::Install(std::move(manager));
  UserConsentManager::Instance().StartFlow(std::move(onFinished));
}

}  // namespace

void InstallConsentIntoCore(ConsentOptions options) {
  // The options are captured by value because the slot is called after this function has returned.
  Core::Slots.consentFlow = [options](std::function<void()> onFinished) {
    StartConsentFlow(options, std::move(onFinished));
  };
  UIHooks& ui = UIHooks::Get();
  // The manager exists only once the flow has started. Until then the hooks do nothing, and the
  // button query answers false.
  ui.ShowPrivacySettings = [] {
    if (UserConsentManager::Installed()) UserConsentManager::Instance().ShowGdprWindow(true);
  };
  ui.ShowCmpFromSettings = [] {
    if (UserConsentManager::Installed()) UserConsentManager::Instance().ShowCmpFromSettings();
  };
  ui.NeedShowCmpButton = [] {
    return UserConsentManager::Installed() && UserConsentManager::Instance().NeedShowCmpButton();
  };
}
