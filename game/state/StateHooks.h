#pragma once
// What the player state asks of the parts of the game built on top of it: the board, the
// windows, the remote settings and the application root. Those parts fill these in when they
// start; until then each hook does its neutral thing (no window opens, the board earns nothing,
// no creature is placed), so the state can be used and tested on its own.
//
// One shared instance, StateHooks::Get(); main thread only.
#include <functional>
#include <string>

#include "game/numbers/BigInt.h"
#include "game/state/GameScreen.h"

struct StateHooks {
  static StateHooks& Get();
  // Back to every hook empty (tests).
  static void Reset();

  // --- Board (the current planet's epoch model and the game loop) ---
  // Places a creature at a random point of the board view; inBox as for the planet record.
  std::function<void(int creatureId, bool inBox)> AddCreatureRandomPosition;
  // The board's current income per second (MoneySoftSpeed); zero without a board.
  std::function<BigInt()> MoneySoftSpeed;
  // The epoch selected on the board; 0 without a board.
  std::function<int()> SelectedEpochId;
  // Rebuilds the board from the current planet's save (UpdateCurrentPlanet).
  std::function<void()> UpdateCurrentPlanet;
  // Sets the board tutorial state (the event tutorial uses 2000).
  std::function<void(int state)> SetBoardTutorialState;

  // --- Windows ---
  // The new-creature window: show a creature, note the new epoch, show the socials popup.
  std::function<void(int creatureId)> ShowNewCreature;
  std::function<void(int epochId)> SetNewEpoch;
  std::function<void()> ShowSocialsPopup;
  // The collection window follows the current planet.
  std::function<void()> SetupCollectionForCurrentPlanet;
  // The rate-us window.
  std::function<void()> TriggerRateUs;
  // The screen the player is looking at; empty when there is no window manager.
  std::function<GameScreen()> CurrentGameScreen;
  // True while the window manager is in its Loading state (or does not exist yet).
  std::function<bool()> IsUILoading;
  // The welcome-back and money-box windows check whether they are due.
  std::function<void()> CheckWelcomeBack;
  std::function<void()> CheckMoneyBox;

  // --- Settings and status ---
  // The rate-us creature threshold of the remote settings.
  std::function<int()> RateUsCreatureThreshold;
  // The VIP status.
  std::function<bool()> VipActive;

  // --- Application root ---
  // Replacements for Core's own answers (tests). Core.Initialized: the Game scene has started
  // (timers advance only then).
  std::function<bool()> CoreInitialized;
  // Core.DeleteAllLocalKeys.
  std::function<void()> DeleteAllLocalKeys;
  // Core.WaitBefore: runs the action after `seconds` of game time on the main loop.
  std::function<void(float seconds, std::function<void()> action)> WaitBefore;

  // Neutral answers of the hooks above.
  BigInt CallMoneySoftSpeed() const { return MoneySoftSpeed ? MoneySoftSpeed() : BigInt(); }
  int CallSelectedEpochId() const { return SelectedEpochId ? SelectedEpochId() : 0; }
  GameScreen CallCurrentGameScreen() const {
    return CurrentGameScreen ? CurrentGameScreen() : GameScreen::empty;
  }
  bool CallIsUILoading() const { return IsUILoading ? IsUILoading() : true; }
  // Default threshold: no creature id reaches it.
  int CallRateUsCreatureThreshold() const {
    return RateUsCreatureThreshold ? RateUsCreatureThreshold() : 2147483647;
  }
  bool CallVipActive() const { return VipActive ? VipActive() : false; }
  // Without a hook these three ask Core.
  bool CallCoreInitialized() const;
  void CallDeleteAllLocalKeys() const;
  void CallWaitBefore(float seconds, std::function<void()> action) const;
  template <class F, class... A>
  static void Call(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
  }
};
