#pragma once
// UISlots: the slot machine, a full-screen window with three reels played with spins.
//
// A spin is paid first: one spin, or when none is left the gem price of one (the not-enough-gems
// notice opens when that fails). Its outcome is then decided at once (SlotSpinOutcome) and the
// reels are sent to land on it; when the third reel stops the result pays: a combo pays its
// symbol's combo reward, otherwise each symbol pays its own small reward, if it has one.
//
// A spins combo is granted the moment it is decided, so that quitting while the reels turn loses
// nothing; the counters keep showing the old number until the win is shown, 1.65 s after the
// reels stop.
//
// Pressing the spin button spins once the machine has been idle for 0.75 s; holding it keeps
// spinning, each spin 0.75 s after the previous result, while spins last. Holding never buys
// spins with gems: at zero spins only a fresh press buys one.
//
// Closing (the close button, the back key) waits for the reels, and after a win for two seconds
// more. At zero spins the machine offers a video for restoreSpinsNumberByAds spins and shows the
// gem price of one spin. Below the maximum the countdown to the next free spin shows.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/config/SlotItem.h"
#include "game/core/PrefKeys.h"
#include "game/ui/UIBase.h"
#include "game/ui/WinEffects.h"

namespace engine {
class Animator;
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
class SlotLane;
struct WindowEntry;

class UISlots : public UIBase {
 public:
  // The device preference marking that the player has spun at least once.
  static constexpr const char* kFirstSpinKey = PrefKeys::kFirstSpin;
  static constexpr float kRepeatDelay = 0.75f;
  static constexpr float kSpinsComboDelay = 1.65f;
  static constexpr float kLabelsTime = 4;

  std::array<SlotLane*, 3> lanes{};
  bool isCombo = false;
  SlotItem comboItem = SlotItem::MoneySoft1;
  std::array<SlotItem, 3> noComboItems{};
  bool finished = true;
  double finishTime = -100;
  float finishTimeout = 2;
  int lastSecondsLeft = -1;
  bool spinBtnIn = false;
  std::string spinCurrency;
  int currencyNumber = 0;

  engine::Animator* spinBtnAnimator = nullptr;
  engine::Button* spinBtn = nullptr;
  engine::Button* adsBtn = nullptr;
  engine::Text* restoreSpinsPrice = nullptr;
  engine::Node* restoreSpinsPriceContainer = nullptr;
  engine::Text* spinsNumberField = nullptr;
  engine::Image* spinsNumberImage = nullptr;
  engine::Text* timerField = nullptr;
  engine::Text* rewardCreatureField = nullptr;
  engine::Text* rewardSoftField = nullptr;
  engine::Text* rewardHardField = nullptr;
  engine::Text* rewardSpinsField = nullptr;
  engine::Text* rewardEmptyField = nullptr;
  engine::Text* adsSpinsField = nullptr;
  engine::Animator* lampsAnimations = nullptr;
  engine::Button* closeBtn = nullptr;
  engine::Node* spinAttention = nullptr;
  engine::Image* winCreature = nullptr;
  std::vector<WinEffects> winEffects;
  // The automation's way to a chosen result: the next spin is a combo of this symbol.
  static inline std::optional<SlotItem> forcedCombo;

  void Init() override;
  void Show() override;
  void Hide() override;
  // The close button and the back key: closes when the machine is idle long enough.
  void onClickClose();
  void Close() { onClickClose(); }
  void onSpinBtnIn();
  void onSpinBtnOut();
  void spin();
  void OnAdsButton();
  // One frame of dt seconds (Update calls it with the frame time).
  void Tick(float dt);
  // The window's own running clock, in seconds.
  double Now() const { return clock_; }
  // The spins the counters show (a spins win waits to be shown).
  int ShownSpins() const;
  // The picture of a reel symbol: the settings' icon, or for the creature symbols the creature
  // of the current planet's collection that the symbol's combo reward names.
  static std::string SymbolPicture(SlotItem item);

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;

 private:
  void RefreshCounters();
  void RefreshTimer();
  void HideRewardLabels();
  void OnThirdReelFinished();
  void PlayWinEffect(SlotItem symbol, bool combo);
  void SetLamps(const char* clip);
  void Wire();

  double clock_ = 0;
  bool wired_ = false;
  // Spins already granted by the spin in progress and not yet shown.
  int hiddenSpins_ = 0;
  // Of those, the ones won by the spin whose reels are turning.
  int pendingSpinsWin_ = 0;
  // Spins started (or tried) by the press in progress; only the first may be bought with gems.
  int spinsThisPress_ = 0;
  // Increases with every spin, so that a late "hide the labels" of an older spin does nothing.
  int spinSerial_ = 0;
};
