#pragma once
// The places in Core's start-up, saving and reset where the managers of other modules plug in.
// Each slot is one step of the start-up sequence (numbered as Core logs them). An empty slot is
// a logged pass-through: the step is logged with "(pass-through)" and the sequence goes on. A
// module fills its slot when it is built, either by assigning it (Core::Slots.initAds = ...)
// from its own set-up code, or by replacing the slot's line in Core.cpp with the real call.
//
// What the sequence does with a slot that throws: the services of step 3 and the pieces of
// steps 1, 6 and 7 are logged and the sequence goes on; a failure in steps 4 and 5 (the window
// manager, the configuration, the managers, the save file) stops start-up with an error line
// and onStartupFailed.
#include <functional>
#include <string>

struct CoreSlots {
  // Step 1: create Core::Localizator and initialise it (localization).
  std::function<void()> createLocalizator;

  // Step 2: the user-consent flow (consent manager). It must call onFinished exactly once, when
  // the player's choices are settled; nothing after step 2 runs before it does. Empty: the gate
  // opens at once.
  std::function<void(std::function<void()> onFinished)> consentFlow;

  // Step 3, after the user identifier has been obtained (it may be empty when every source of an
  // identifier failed): Core::InitAds (advertising layer), the attribution manager,
  // the analytics clients.
  std::function<void(const std::string& userId)> initAds;
  std::function<void(const std::string& userId)> initAttribution;
  std::function<void(const std::string& userId)> initAnalytics;

  // Step 4, the Preload scene has loaded: find UICore, store it in Core::UI, pre-initialise it
  // and set the UI state to Loading (window framework).
  std::function<void()> preloadUI;

  // Step 5 (initPreload), in this order.
  // Core does 5.1 to 5.3 itself: GameData constructed empty, GameSettings read from
  // "Data/GameSettings" with its five icon tables, LocalSettings, GameSettings.Init(); and 5.5,
  // GameData.Init() over the engine's resources.
  std::function<void()> subscribeSaveHandler;  // 5.4 the save follows Player.OnChanged
  std::function<void()> createAuth;            // 5.6, then GlobalEvents (Core's own), then:
  std::function<void()> createTime;
  std::function<void()> createTimers;
  std::function<void()> createBoosters;
  std::function<void()> createAudio;
  std::function<void()> createAnalytics;
  std::function<void()> createPeriodicAds;
  std::function<void()> createBanner;
  std::function<void()> createNotifications;
  std::function<void()> createVibro;
  std::function<void()> initUI;  // 5.7 all windows, then:
  std::function<void()> initTimers;
  std::function<void()> initBoosters;
  std::function<void()> initPeriodicAds;
  std::function<void()> initAudio;
  std::function<void()> loadPlayer;        // 5.8 Auth.LoadLocal()
  std::function<void()> createAdAdapters;  // 5.9 AdAnalyticsAdapter, AdSoundsAdapter

  // Step 6: tell the loading screen that loading is complete.
  std::function<void()> loadingComplete;

  // Step 7, the Game scene has loaded, in this order (Core::Initialized is set after uiStateGame).
  std::function<void()> uiStateGame;  // also used by the full reset
  std::function<void()> lobbyMusic;
  std::function<void()> welcomeBackCheck;
  std::function<void()> moneyBoxCheck;
  std::function<void()> vipDailyCheck;
  std::function<void()> bannerActive;
  std::function<void()> periodicAdsGameStarted;

  // Saving: Auth.SaveLocal(), and whether Player.Initialized is true (pause, resume and quit
  // save only then). Empty: nothing is written and the player counts as not initialised.
  std::function<void()> saveLocal;
  std::function<bool()> isPlayerInitialized;

  // The full reset's new game: Player.DefaultStart(), then Player.CallOnChanged().
  std::function<void()> newGame;
  // The full reset's deletion of the save (and whatever the save keeps beside it, such as a
  // backup that would otherwise bring the old progress back). Empty: the file "save" is deleted.
  std::function<void()> deleteSaveFiles;
  // A save put in place while the game ran (imported, or restored from before an import): the
  // record is read from the save file again (Auth.LoadLocal(), then Player.CallOnChanged()).
  std::function<void()> reloadSave;

  // Start-up stopped (the message is also logged). Empty: the engine is asked to quit with exit
  // code 1 when one is running.
  std::function<void(const std::string& message)> onStartupFailed;
};
