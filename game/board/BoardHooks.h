#pragma once
// What the board asks of the parts of the game that are built on top of it or beside it: the
// window manager (is a window showing, which state is the interface in), the windows the board
// opens (no space, next-epoch choice, evolve offer, event victory, carnage reward), the main
// screen (the epoch strip the final creature flies to, the merge-bonus chest, hiding the money
// buttons), the interface sounds, vibration, the tutorials and analytics, and the remote
// settings. Those parts fill these in when they start; until then every hook does its neutral
// thing: no window is showing, the interface is in its Game state, no window opens, no sound is
// heard, and the board plays as it does for a player who
// has finished the tutorials.
// The tutorial itself is the board's own (GameManager's tutorial step); what it shows goes
// through TutorialPanel.
//
// One shared instance, BoardHooks::Get(); main thread only.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "game/config/UISoundType.h"
#include "game/numbers/BigInt.h"

class CreatureView;
class TapChallengeMode;
class CarnageMode;
class TutorialPointer;

struct BoardHooks {
  static BoardHooks& Get();
  // Back to every hook empty (tests).
  static void Reset();

  // --- Window manager (UICore) ---
  // A window that blocks the board is open (UICore.IsSomethingShowing).
  std::function<bool()> IsSomethingShowing;
  // A popup is on its way: queued, or due after a short wait (UICore.IsPopupComing).
  std::function<bool()> IsPopupComing;
  // The slot machine or the map covers the board (UICore.IsSomethingFullScreenOpened).
  std::function<bool()> IsSomethingFullScreenOpened;
  // The interface is in its Game state (UIState.Game).
  std::function<bool()> IsGameState;
  // Calls onChange(isGameState) at every change of the interface's state, until unsubscribed by
  // the same owner (GameManager.OnUIStateChange).
  std::function<void(const void* owner, std::function<void(bool isGameState)> onChange)>
      SubscribeUIState;
  std::function<void(const void* owner)> UnsubscribeUIState;

  // --- Windows the board opens ---
  std::function<void(int epochId)> ShowNoSpace;
  // The next-epoch choice: the epochs offered and what to call with the chosen index.
  std::function<void(const std::vector<int>& epochIds, std::function<void(int index)> onChosen)>
      ShowNextEpochChoose;
  std::function<void(int creatureId, CreatureView* view)> ShowAdsEvolve;
  std::function<void(int eventId, int planetId)> ShowEventVictory;
  std::function<void(const BigInt& reward)> ShowCarnageReward;
  // The game scene made its tap-challenge mode: the windows of the challenge listen to it.
  std::function<void(TapChallengeMode& mode)> TapChallengeModeCreated;

  // --- Main screen ---
  // The screen point (pixels, top left origin) of an epoch's icon in the main screen's epoch
  // list, where the final creature of a merge flies to.
  std::function<std::optional<engine::Vec2>(int epochId)> EpochIconScreenPoint;
  // The merge-bonus chest's sparkles after a merge (MergeBonusChest.CreateParticles).
  std::function<void(engine::Vec3 worldPosition)> MergeBonusChestParticles;
  // Shows or hides the main screen and the money buttons (carnage, tap challenge).
  std::function<void(bool active)> SetMainScreenActive;
  std::function<void(bool shown)> SetCarnageIndicator;
  // The main screen's event particles (an event's last creature was merged away).
  std::function<void()> StartEventParticles;
  // The game scene made its battle mode: the windows follow its score, level and stop.
  std::function<void(CarnageMode& mode)> CarnageModeCreated;

  // --- Sound, haptics, analytics, tutorials, remote settings ---
  // An interface sound by kind, and a clip by name ("SlotStop"), played by the audio manager.
  // Empty: silence.
  std::function<void(UISoundType type)> PlayUI;
  std::function<void(const std::string& clip)> PlayClip;
  std::function<void()> Vibrate;
  std::function<void(int step)> SendTutorialEvent;
  // A bubble was tapped open (the event log's funnel starts there).
  std::function<void()> BubbleOpened;
  // The hand, creature picture and text of the board's tutorial steps (the interface's
  // TutorialPanel). None: the steps run unseen.
  std::function<TutorialPointer*()> TutorialPanel;
  // The remote setting spinsRestorePeriod in seconds; nothing while there is no remote
  // settings service, and then no spins are restored by time.
  std::function<std::optional<int>()> SpinsRestorePeriod;

  // Neutral answers of the hooks above.
  bool CallIsSomethingShowing() const { return IsSomethingShowing && IsSomethingShowing(); }
  bool CallIsPopupComing() const { return IsPopupComing && IsPopupComing(); }
  bool CallIsSomethingFullScreenOpened() const {
    return IsSomethingFullScreenOpened && IsSomethingFullScreenOpened();
  }
  bool CallIsGameState() const { return !IsGameState || IsGameState(); }
  void CallPlayUI(UISoundType type) const;
  void CallPlayClip(const std::string& clip) const;
  void CallVibrate() const {
    if (Vibrate) Vibrate();
  }
};
