#pragma once
// Core: the application's root. One Core stands in the "First" scene and lives until the program
// ends; it holds a class-wide reference to every manager, the configuration and the player
// record, and runs start-up through the scenes "First", "Preload" and "Game":
//
//   1. Awake: Core::Instance, persistence, the scenes loader, the localization.
//   2. Start: the consent flow; nothing goes on until it calls back.
//   3. Post-consent task: the user identifier (ApplicationIdentity), then the advertising,
//      attribution and analytics services with it; then the "Preload" scene. A failed identifier
//      or a failing service is logged and start-up still goes on to "Preload".
//   4. Preload loaded: the window manager, state Loading; 0.5 s of game time later:
//   5. initPreload: configuration, settings, local settings, the save handler, the managers in
//      their fixed order, the windows, the save file;
//   6. Connect: the loading screen is told, the "Game" scene loads (once);
//   7. Game loaded: UI state Game, Initialized, music, the due daily windows, banner, ads, save.
//
// Every step logs one "[Core] step ..." line in that order. Managers that other modules build
// plug into their step through Core::Slots (see CoreSlots.h for the list).
//
// Core also writes the save on pause, on resume and on quit once the player record is
// initialised, offers the delayed call WaitBefore, the object pools, and the wiping of the local
// preference keys. Main thread only.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Task.h"
#include "game/core/CoreSlots.h"
#include "game/core/LocalSettings.h"
#include "game/core/PrefKeys.h"
#include "game/core/ScenesLoader.h"
#include "game/core/TypeName.h"

class PoolController;
// Managers and records of other modules; the references stay empty until they are built.
class UICore;
class AuthManager;
class AudioManager;
class TimeManager;
class AdManager;
class AdSoundsAdapter;
class AdAnalyticsAdapter;
class TimersManager;
class BoostersManager;
class Localization;
class PeriodicAds;
class AnalyticsManager;
class AttributionManager;
class BannerManager;
class NotificationsManager;
class Vibrator;
class PlayerData;
class GameData;
struct GameSettings;

class Core : public engine::Component {
 public:
  static inline Core* Instance = nullptr;
  static inline ScenesLoader* Loader = nullptr;
  static inline UICore* UI = nullptr;  // found in the Preload scene, not created
  static inline AuthManager* Auth = nullptr;
  static inline AudioManager* Audio = nullptr;
  static inline TimeManager* Time = nullptr;
  static inline AdManager* Ads = nullptr;
  static inline AdSoundsAdapter* _adSoundAdapter = nullptr;
  static inline TimersManager* Timers = nullptr;
  static inline BoostersManager* Boosters = nullptr;
  static inline Localization* Localizator = nullptr;
  static inline ::PeriodicAds* PeriodicAds = nullptr;
  static inline AnalyticsManager* Analytics = nullptr;
  static inline AttributionManager* Attribution = nullptr;  // made in step 3.3
  static inline BannerManager* Banner = nullptr;
  static inline NotificationsManager* Notifications = nullptr;
  static inline Vibrator* Vibro = nullptr;
  static inline PlayerData* Player = nullptr;
  static inline ::GameData* GameData = nullptr;          // step 5.1, loaded at 5.5; owned by Core
  static inline ::GameSettings* GameSettings = nullptr;  // step 5.2; owned by Core
  // The settings asset: the loaded one, else the built-in names (GameSettings::BuiltIn).
  static const ::GameSettings& Settings();
  static inline ::LocalSettings* LocalSettings = nullptr;  // made in step 5.3, owned by Core
  // The AdAnalyticsAdapter that links Ads to Analytics (step 5.9).
  AdAnalyticsAdapter* adAnalyticsAdapter = nullptr;

  static inline CoreSlots Slots;

  // The user identifier from the application identity (empty until step 3, and when no source
  // of an identifier answered). Never logged.
  static const std::string& UserId() { return userId_; }
  // False until the Game scene has been loaded and started, then true for good.
  static bool Initialized() { return initialized_; }
  // True once the connection step has loaded the Game scene.
  static bool ConnectionCompleted() { return connectionCompleted_; }

  // Runs action once on the main loop after `seconds` of scaled game time, whatever scenes load
  // in between.
  static engine::Scheduler::CallId WaitBefore(float seconds, std::function<void()> action);

  // A new object named after T, child of Core's object (so it lives as long as Core), with a T
  // on it. Null, with an error line, when there is no Core.
  template <class T>
  static T* CreateInstance() {
    if (!Instance) {
      NoInstance(TypeName<T>());
      return nullptr;
    }
    engine::Node* node = Instance->GetNode().CreateChild(TypeName<T>());
    return node->AddComponent<T>();
  }

  // Object pools by template name (engine::Templates). CreatePool does nothing when a pool of
  // that name exists. With no pool of the name, GetFromPool and ReturnToPool log
  // "there is no pool with the name <name>" and GetFromPool answers null.
  static void CreatePool(const std::string& templateName, int number);
  static engine::Node* GetFromPool(const std::string& name, engine::Node* parent = nullptr);
  template <class T>
  static T* GetFromPool(const std::string& name, engine::Node* parent = nullptr) {
    engine::Node* n = GetFromPool(name, parent);
    return n ? n->GetComponent<T>() : nullptr;
  }
  static void ReturnToPool(engine::Node* instance);
  static PoolController* FindPool(const std::string& name);

  // The preference keys a new game or the full reset wipes; the per-planet bubble keys
  // ("timeOfLastBubbleSpawn" + the id of every planet of Core::GameData) are deleted too.
  // "time_bug" and the device settings are kept.
  static constexpr std::array<const char*, 20> kLocalKeys = {PrefKeys::kChestSkips,
                                                             "ueicyn5784t35yc83457cty",
                                                             PrefKeys::kFreeChestOpened,
                                                             "o54iubym4u59846vm345",
                                                             PrefKeys::kChestRewardTaken,
                                                             PrefKeys::kTutorialState,
                                                             "rateus",
                                                             "gdpr",
                                                             "gdprIronSource",
                                                             "gdprAccepted",
                                                             "rateusgood",
                                                             PrefKeys::kFirstSpin,
                                                             PrefKeys::kPlanetsTutorialSeen,
                                                             PrefKeys::kBubbleSpawn,
                                                             PrefKeys::kBubbleChargeSpawn,
                                                             PrefKeys::kKillableSpawn,
                                                             "ruetvhnruivghrnite",
                                                             PrefKeys::kNextChest,
                                                             "2ctynyv5vb4n572c4334",
                                                             "tutorPressDropPod"};
  static void DeleteAllLocalKeys();

  // Writes the save file now (Auth.SaveLocal through Slots.saveLocal). A failure is logged.
  static void SaveLocal();

  // Where the preferences and the data folder are (the platform's defaults unless set; tests
  // point them at a temporary folder). Null restores the default.
  static void SetStorage(engine::DataFolder* folder, engine::Preferences* preferences);
  // Every class-wide member back to its start: the managers, the configuration and the pools,
  // and unless keepWiring also what is set from outside (the slots, the record, the storage).
  // OnDestroy keeps the wiring; the tests' environment clears everything between tests.
  static void ForgetEverything(bool keepWiring = false);
  static engine::DataFolder& Folder();
  static engine::Preferences& Prefs();

 protected:
  void Awake() override;
  void Start() override;
  void OnPause() override;
  void OnResume() override;
  void OnQuit() override;
  void OnDestroy() override;

 private:
  friend class PoolController;

  static void NoInstance(const std::string& what);
  static void ForgetPool(const PoolController* pool);
  static void SaveIfPlayerInitialized(const char* when);
  static void OnConsentFinished();
  static engine::Task<engine::Unit> PostConsent();
  static void OnPreloadLoaded();
  static bool InitPreload();
  static void Connect();
  static void OnGameSceneLoaded();
  static void StartupFailed(const std::string& step, const std::string& what);

  static inline std::string userId_;
  static inline bool initialized_ = false;
  static inline bool connectionCompleted_ = false;
  static inline bool consentFinished_ = false;
  static inline std::unique_ptr<ScenesLoader> loader_;
  static inline std::unique_ptr<::LocalSettings> localSettings_;
  static inline std::map<std::string, PoolController*, std::less<>> pools_;
  static inline engine::DataFolder* folder_ = nullptr;
  static inline engine::Preferences* preferences_ = nullptr;
};
