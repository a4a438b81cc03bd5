#pragma once
// PeriodicAds: when the game shows an interstitial (Core::PeriodicAds). Closing a big window,
// taking a tap challenge result, buying a creature from the main screen and selecting an epoch
// are cadence points (Trigger); at each one an interstitial with the placement "periodic" is
// shown when every gate lets it through, in this order:
//
//   the game scene is active and ads are not switched off for a while (DisableAdsForNSeconds,
//   the welcome back's reward sets it);
//   the interval is at least a second: no pause after the game started or after a reward
//   ("Periodic ads paused for N"), and the newest creature's rank does not give 0;
//   the interval has passed since the last interstitial ("Periodic ads timeout N");
//   then ("Periodic ads triggered") the player has neither the no-ads nor the VIP status;
//   an interstitial is loaded (else it is counted and reported as not ready).
//
// When an interstitial opens, the interval starts again and, off event planets, a reward
// window follows half a second later: the random one or the choose-one by the remote settings.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

class AdManager;
struct AdInfo;

class PeriodicAds : public engine::Component {
 public:
  static constexpr const char* kPlacement = "periodic";
  // Epoch selection counts as a cadence point only after this many seconds of game time.
  static constexpr float kEpochSelectMinTime = 15;

  float DisableAdsForNSeconds = 0;
  bool AdsTemporarilyDisabled() const { return DisableAdsForNSeconds > 0; }

  // The reward window after an interstitial: true for the random one (instertialRewardType 0).
  static inline std::function<void(bool random)> ShowInterstitialReward;
  // The interstitial not-ready report of analytics, with the count of this run.
  static inline std::function<void(int timesPerSession)> SendInstertialNotReady;
  // Whether the game scene is the active one (empty: the scenes loader says).
  static inline std::function<bool()> IsGameScene;

  void Init(AdManager* ads);
  void OnGameStarted();
  void Trigger();
  // The board selected an epoch: a cadence point once the game has run a while.
  void OnEpochSelected();
  // The interval before the next interstitial, in seconds (0: paused).
  float Interval() const;

  float LastAdTime() const { return lastAdTime_; }
  float PauseUntil() const { return pauseUntil_; }
  int NotReadyCounter() const { return notReadyCounter_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void OnInterstitialShowed(const AdInfo& info);
  static float Now();
  static bool GameSceneActive();

  AdManager* ads_ = nullptr;
  float lastAdTime_ = 0;
  float pauseUntil_ = 0;
  int notReadyCounter_ = 0;
};
