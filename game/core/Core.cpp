/*
 * Drives start-up as a chain of numbered steps, in which each stage starts the next: Awake, Start,
 * consent, user identifier, Preload scene, InitPreload, Connect, Game scene. Most of the work sits
 * in Slots, which are filled from outside and may be empty. Soft steps log a failure and go on;
 * the others end in StartupFailed. The stages after consent are class-wide and run from callbacks,
 * so they check Instance again in case Core has gone. Core also holds the pool registry and
 * triggers the saves.
 */
#include "game/core/Core.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/config/ContentChecker.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/config/JsonIn.h"
#include "game/core/ApplicationIdentity.h"
#include "game/core/GlobalEvents.h"
#include "game/core/LocalSettings.h"
#include "game/core/PoolController.h"
#include "game/core/PrefKeys.h"
#include "game/core/ScenesLoader.h"

namespace {

void Line(const std::string& text) {
  engine::Log::Info("[Core] " + text);
}

// The configuration Core loads and keeps for the whole run.
std::unique_ptr<GameData> g_gameData;
// These own what Core::GameData and Core::GameSettings point to; ForgetEverything clears those
// pointers before it resets the owners.
std::unique_ptr<GameSettings> g_gameSettings;

// Gives the engine's resources the shape of a TextLoader, for both the settings and the tables.
std::optional<std::string> LoadContent(const std::string& resourcePath) {
  return engine::Resources::Default().LoadText(resourcePath);
}

// Rethrows to get the exception's type back. The pointer must not be null, so call it with
// std::current_exception() inside a catch block.
std::string Describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

// Logs the step and runs its slot; an empty slot is a pass-through. Exceptions go to the caller.
template <class Slot, class... Args>
void Step(const std::string& number, const std::string& what, const Slot& slot,
          const Args&... args) {
  if (slot) {
    Line("step " + number + " " + what);
    slot(args...);
  } else {
    Line("step " + number + " " + what + " (pass-through)");
  }
}

// A step whose failure is logged and does not stop start-up.
template <class Slot, class... Args>
void SoftStep(const std::string& number, const std::string& what, const Slot& slot,
              const Args&... args) {
  try {
    Step(number, what, slot, args...);
  } catch (...) {
    engine::Log::Error("[Core] step " + number + " " + what +
                       " failed: " + Describe(std::current_exception()));
  }
}

}  // namespace

// --- storage -------------------------------------------------------------------------------

void Core::SetStorage(engine::DataFolder* folder, engine::Preferences* preferences) {
  // Both are borrowed and must outlive their use here. A null one makes Folder() or Prefs() answer
  // the engine's default.
  folder_ = folder;
  preferences_ = preferences;
}

engine::DataFolder& Core::Folder() {
  return folder_ ? *folder_ : engine::DataFolder::Default();
}

engine::Preferences& Core::Prefs() {
  return preferences_ ? *preferences_ : engine::Preferences::Default();
}

// --- lifecycle -----------------------------------------------------------------------------

void Core::Awake() {
  // The first Core wins. The duplicate never becomes Instance, so its Start and OnDestroy return
  // early and leave the shared state alone.
  if (Instance && Instance != this) {
    engine::Log::Warning("[Core] a second Core was made and is removed");
    GetNode().Destroy();
    return;
  }
  Instance = this;
  engine::SceneManager* scenes = GetNode().Scenes();
  // Start-up itself loads two scenes, and this node has to survive both.
  if (scenes) scenes->MakePersistent(&GetNode());
  // A node without a scene manager uses the current one, which must exist then.
  loader_ = std::make_unique<ScenesLoader>(scenes ? *scenes : *engine::SceneManager::Current());
  Loader = loader_.get();
  Line("step 1 Core created, kept across scenes, scenes loader ready");
  SoftStep("1", "Localizator", Slots.createLocalizator);
}

void Core::Start() {
  if (Instance != this) return;
  // There is no physics engine with transform synchronisation to switch off: point queries
  // read the transforms when they are made.
  if (!Slots.consentFlow) {
    // With no consent flow, consent counts as finished at once and the services start.
    Line("step 2 consent flow (pass-through)");
    OnConsentFinished();
    return;
  }
  Line("step 2 consent flow started");
  try {
    // The callback captures nothing, so it may arrive after this object is gone; OnConsentFinished
    // checks for that.
    Slots.consentFlow([] { OnConsentFinished(); });
  } catch (...) {
    // Without a consent answer no service may start; the game itself still does.
    engine::Log::Error("[Core] step 2 consent flow failed: " + Describe(std::current_exception()) +
                       "; the services stay off");
    // The flow may have called back before it threw. PostConsent is then already under way and
    // loads Preload itself.
    if (consentFinished_) return;
    // Marks consent as finished so that a late callback is ignored and cannot start the services
    // after all.
    consentFinished_ = true;
    Line("step 3.5 load Preload");
    Loader->LoadScene(
        ScenesLoader::Preload, [] { OnPreloadLoaded(); }, 0);
  }
}

void Core::OnConsentFinished() {
  if (!Instance) return;
  // A second answer would start the services and load Preload twice.
  if (consentFinished_) {
    engine::Log::Warning("[Core] the consent flow finished a second time; ignored");
    return;
  }
  consentFinished_ = true;
  Line("step 2 consent flow finished");
  // The rest runs as a coroutine; this continuation only logs an exception that escapes from it.
  engine::Future<engine::Unit> done = PostConsent().GetFuture();
  done.Then([done] {
    if (done.HasError())
      engine::Log::Error("[Core] step 3 post-consent task failed: " + done.ErrorMessage());
  });
}

// Gets the identifier before the services because each of the three service slots receives it.
// Neither a missing identifier nor a failing service keeps Preload from loading.
engine::Task<engine::Unit> Core::PostConsent() {
  Line("step 3.1 user identifier requested");
  std::string userId, failure;
  bool ok = false;
  try {
    ApplicationIdentity::Result r = co_await ApplicationIdentity::RequestAsync();
    ok = r.IsSuccess;
    if (ok)
      userId = r.Result;
    else
      failure = r.Message;
  } catch (...) {
    // A throw becomes the same kind of failure text as an unsuccessful result, and both go on with
    // an empty identifier.
    failure = Describe(std::current_exception());
  }
  // Core may have been destroyed during the wait; going on would refill state that was just
  // cleared.
  if (!Instance) co_return engine::Unit{};
  userId_ = userId;
  if (ok)
    Line("step 3.1 user identifier received");
  else
    engine::Log::Error("[Core] step 3.1 no user identifier could be obtained (" + failure +
                       "); the services start without one");

  SoftStep("3.2", "Ads", Slots.initAds, userId_);
  SoftStep("3.3", "Attribution", Slots.initAttribution, userId_);
  SoftStep("3.4", "Analytics", Slots.initAnalytics, userId_);
  Line("step 3.5 load Preload");
  Loader->LoadScene(
      ScenesLoader::Preload, [] { OnPreloadLoaded(); }, 0);
  co_return engine::Unit{};
}

void Core::OnPreloadLoaded() {
  if (!Instance) return;
  try {
    // Not a soft step: without the window manager start-up ends here.
    Step("4", "Preload loaded: window manager, state Loading", Slots.preloadUI);
  } catch (...) {
    StartupFailed("4 window manager", Describe(std::current_exception()));
    return;
  }
  Line("step 4 waiting 0.5 s");
  // InitPreload runs only after the delay, and the Game scene is loaded only if it returned true.
  WaitBefore(0.5f, [] {
    if (Instance && InitPreload()) Connect();
  });
}

namespace {

// The tables loaded, but the game only plays on content that --check-content passes: the same
// rules, the same sentences.
void RefuseContentTheCheckerRefuses(const ::GameData& data) {
  std::vector<std::string> problems = CheckCrossReferences(data, nullptr);
  if (problems.empty()) return;
  constexpr size_t kShown = 8;
  std::string message;
  // Lists at most eight problems: 11 of them give eight lines and "... and 3 more".
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) {
    message += (i ? "\n" : "") + problems[i];
  }
  if (problems.size() > kShown) {
    message += "\n... and " + std::to_string(problems.size() - kShown) +
               " more (merge-epochs --check-content lists them all)";
  }
  throw ContentError(message);
}

}  // namespace

// Builds the configuration and the game's systems in a fixed order and returns false at the first
// failure. What earlier steps made then stays in place until ForgetEverything.
bool Core::InitPreload() {
  // Names the step in progress for the catch block below. The lambda sets it for slots; steps done
  // directly set it by hand and log their line once they are through.
  std::string current;
  auto step = [&current](const char* number, const char* what, const std::function<void()>& slot) {
    current = std::string(number) + " " + what;
    Step(number, what, slot);
  };
  try {
    current = "5.1 GameData";
    g_gameData = std::make_unique<::GameData>();
    // Published before it is filled: the tables are not loaded until GameData->Init in step 5.5.
    GameData = g_gameData.get();
    Line("step 5.1 GameData");
    current = "5.2 GameSettings";
    {
      // Built in a local and published only when complete, so a throw while reading leaves
      // Core::GameSettings as it was.
      auto settings = std::make_unique<::GameSettings>();
      nlohmann::json doc = ::GameData::LoadJson(LoadContent, ::GameSettings::ResourcePath);
      settings->ReadJson(JsonIn(doc, ::GameSettings::ResourcePath));
      settings->InitIconTables();
      g_gameSettings = std::move(settings);
      GameSettings = g_gameSettings.get();
    }
    Line("step 5.2 GameSettings");
    current = "5.3 LocalSettings";
    localSettings_ = std::make_unique<::LocalSettings>(Prefs());
    LocalSettings = localSettings_.get();
    Line("step 5.3 LocalSettings");
    current = "5.3 GameSettings.Init";
    GameSettings->Init();
    Line("step 5.3 GameSettings.Init");
    // Comes before step 5.9, so the handler's slot has run by the time the player record is
    // loaded.
    step("5.4", "save handler on Player.OnChanged", Slots.subscribeSaveHandler);
    current = "5.5 GameData.Init";
    GameData->Init(LoadContent);
    // Needs the tables that Init just loaded. Its ContentError lands in the catch block below and
    // stops start-up like any other failure here.
    RefuseContentTheCheckerRefuses(*GameData);
    Line("step 5.5 GameData.Init");
    step("5.6", "Auth", Slots.createAuth);
    current = "5.6 GlobalEvents";
    CreateInstance<GlobalEvents>();
    Line("step 5.6 GlobalEvents");
    // The 5.6 slots all run before the first 5.7 slot, so an Init step can use any system created
    // here.
    step("5.6", "Time", Slots.createTime);
    step("5.6", "Timers", Slots.createTimers);
    step("5.6", "Boosters", Slots.createBoosters);
    step("5.6", "Audio", Slots.createAudio);
    step("5.6", "Analytics", Slots.createAnalytics);
    step("5.6", "PeriodicAds", Slots.createPeriodicAds);
    step("5.6", "Banner", Slots.createBanner);
    step("5.6", "Notifications", Slots.createNotifications);
    step("5.6", "Vibro", Slots.createVibro);
    step("5.7", "UI.Init", Slots.initUI);
    step("5.7", "Timers.Init", Slots.initTimers);
    step("5.7", "Boosters.Init", Slots.initBoosters);
    step("5.7", "PeriodicAds.Init", Slots.initPeriodicAds);
    step("5.7", "Audio.Init", Slots.initAudio);
    // The player record is loaded only after the systems have been created and initialised.
    step("5.8", "Auth.LoadLocal", Slots.loadPlayer);
    step("5.9", "AdAnalyticsAdapter, AdSoundsAdapter", Slots.createAdAdapters);
  } catch (...) {
    StartupFailed(current, Describe(std::current_exception()));
    return false;
  }
  return true;
}

void Core::Connect() {
  // The Game scene is requested once per run; ForgetEverything clears the flag.
  if (connectionCompleted_) return;
  SoftStep("6", "loading complete", Slots.loadingComplete);
  connectionCompleted_ = true;
  Line("step 6 load Game");
  Loader->LoadScene(
      ScenesLoader::Game, [] { OnGameSceneLoaded(); }, 0);
}

void Core::OnGameSceneLoaded() {
  if (!Instance) return;
  SoftStep("7", "UI state Game", Slots.uiStateGame);
  // Set after the UI state slot and before the checks, which therefore already see the game as
  // initialised.
  initialized_ = true;
  Line("step 7 Initialized");
  SoftStep("7", "lobby music", Slots.lobbyMusic);
  SoftStep("7", "welcome back check", Slots.welcomeBackCheck);
  SoftStep("7", "money box check", Slots.moneyBoxCheck);
  SoftStep("7", "VIP daily reward check", Slots.vipDailyCheck);
  SoftStep("7", "banner active", Slots.bannerActive);
  SoftStep("7", "periodic ads game started", Slots.periodicAdsGameStarted);
  Line(Slots.saveLocal ? "step 7 save" : "step 7 save (pass-through)");
  // Comes last so that whatever the checks above changed in the record is saved too.
  SaveLocal();
}

void Core::StartupFailed(const std::string& step, const std::string& what) {
  std::string message = "start-up stopped at step " + step + ": " + what;
  engine::Log::Error("[Core] " + message);
  // A handler replaces the default of asking the engine to quit. Its own exceptions are dropped,
  // since the failure has already been logged.
  if (Slots.onStartupFailed) {
    try {
      Slots.onStartupFailed(message);
    } catch (...) {
    }
  } else if (engine::Engine* engine = engine::Engine::Current()) {
    engine->RequestQuit(1);
  }
}

void Core::OnPause() {
  SaveIfPlayerInitialized("pause");
}
void Core::OnResume() {
  SaveIfPlayerInitialized("resume");
}
void Core::OnQuit() {
  SaveIfPlayerInitialized("quit");
}

// Saves only once the player record is loaded, so a pause or quit during start-up does not write a
// record that was never read. An empty or throwing isPlayerInitialized counts as not loaded.
void Core::SaveIfPlayerInitialized(const char* when) {
  bool initialised = false;
  try {
    initialised = Slots.isPlayerInitialized && Slots.isPlayerInitialized();
  } catch (...) {
    engine::Log::Error("[Core] could not tell whether the player record is loaded: " +
                       Describe(std::current_exception()));
  }
  if (!initialised) return;
  Line(std::string("save on ") + when);
  SaveLocal();
}

// A failed write is logged and goes no further, so pausing, quitting and step 7 carry on.
void Core::SaveLocal() {
  if (!Slots.saveLocal) return;
  try {
    Slots.saveLocal();
  } catch (...) {
    engine::Log::Error("[Core] writing the save failed: " + Describe(std::current_exception()));
  }
}

void Core::OnDestroy() {
  if (Instance != this) return;
  // Only at the end of the program (or of a test): forget everything class-wide, so that a new
  // engine starts from nothing. What was set from outside before Core existed stays: the slots,
  // the record and the storage.
  ForgetEverything(true);
}

// Resets the class-wide state. Plain pointers are cleared before their owners are destroyed, so
// none is left pointing at a dead object. With keepWiring false the slots, the player record and
// the storage go as well.
void Core::ForgetEverything(bool keepWiring) {
  pools_.clear();
  Instance = nullptr;
  Loader = nullptr;
  loader_.reset();
  UI = nullptr;
  Auth = nullptr;
  Audio = nullptr;
  Time = nullptr;
  Ads = nullptr;
  _adSoundAdapter = nullptr;
  Timers = nullptr;
  Boosters = nullptr;
  Localizator = nullptr;
  PeriodicAds = nullptr;
  Analytics = nullptr;
  Attribution = nullptr;
  Banner = nullptr;
  Notifications = nullptr;
  Vibro = nullptr;
  LocalSettings = nullptr;
  localSettings_.reset();
  GameData = nullptr;
  g_gameData.reset();
  GameSettings = nullptr;
  g_gameSettings.reset();
  userId_.clear();
  // With the three flags cleared, the next Core can run the whole chain again.
  initialized_ = false;
  connectionCompleted_ = false;
  consentFinished_ = false;
  if (keepWiring) return;
  Slots = CoreSlots{};
  Player = nullptr;
  folder_ = nullptr;
  preferences_ = nullptr;
}

// --- delayed calls, instances --------------------------------------------------------------

engine::Scheduler::CallId Core::WaitBefore(float seconds, std::function<void()> action) {
  return engine::Scheduler::After(seconds, std::move(action));
}

void Core::NoInstance(const std::string& what) {
  engine::Log::Error("[Core] cannot create " + what + ": there is no Core");
}

// --- pools ---------------------------------------------------------------------------------

void Core::ForgetPool(const PoolController* pool) {
  // Matches the pointer and not the name, so another pool registered under the same name stays.
  std::erase_if(pools_, [pool](const auto& entry) { return entry.second == pool; });
}

PoolController* Core::FindPool(const std::string& name) {
  // Uses find because operator[] would add a null entry for an unknown name.
  auto it = pools_.find(name);
  return it == pools_.end() ? nullptr : it->second;
}

void Core::CreatePool(const std::string& templateName, int number) {
  // An existing pool is kept as it is, and the new number is ignored.
  if (FindPool(templateName)) return;
  // Prefers Core's own scene manager, but falls back to the current one so that pools can be made
  // without a Core.
  engine::SceneManager* scenes = Instance && Instance->GetNode().Scenes()
                                     ? Instance->GetNode().Scenes()
                                     : engine::SceneManager::Current();
  if (!scenes) {
    engine::Log::Error("[Core] cannot create the pool " + templateName + ": there is no scene");
    return;
  }
  engine::Node* node = scenes->CreateNode(PoolController::kNamePrefix + templateName);
  // The registry keeps a plain pointer across scene changes, so the pool's node must survive them.
  scenes->MakePersistent(node);
  auto* pool = node->AddComponent<PoolController>();
  // Registered before Init, so the pool can already be found by name while Init runs.
  pools_[templateName] = pool;
  pool->Init(templateName, number);
}

engine::Node* Core::GetFromPool(const std::string& name, engine::Node* parent) {
  PoolController* pool = FindPool(name);
  if (!pool) {
    engine::Log::Error("there is no pool with the name " + name);
    return nullptr;
  }
  return pool->Get(parent);
}

void Core::ReturnToPool(engine::Node* instance) {
  if (!instance) return;
  // The node's name is the key to its pool, so an instance must still bear the template's name
  // when it comes back; otherwise it is logged and left where it is.
  PoolController* pool = FindPool(instance->Name());
  if (!pool) {
    engine::Log::Error("there is no pool with the name " + instance->Name());
    return;
  }
  pool->Return(instance);
}

// --- local keys ----------------------------------------------------------------------------

void Core::DeleteAllLocalKeys() {
  engine::Preferences& prefs = Prefs();
  for (const char* key : kLocalKeys) prefs.DeleteKey(key);
  std::vector<int> planets;
  if (GameData) {
    for (const PlanetData& planet : GameData->Planets.planets) planets.push_back(planet.id);
  } else {
    engine::Log::Warning("[Core] the planets are not loaded yet; their bubble keys stay");
  }
  // One key per planet, the prefix followed by the id, so planet 3 loses the key that ends in "3".
  // These depend on the loaded table and cannot come from the fixed list.
  for (int id : planets) prefs.DeleteKey(PrefKeys::kBubbleSpawn + std::to_string(id));
}

// Usable before step 5.2 and after a reset, when the built-in settings answer. A reference to the
// loaded settings is valid only until ForgetEverything.
const ::GameSettings& Core::Settings() {
  return GameSettings ? *GameSettings : ::GameSettings::BuiltIn();
}
