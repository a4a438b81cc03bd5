#pragma once
// AdManager: the one door between the game and whatever shows its ads. The game asks whether an
// interstitial or a rewarded video is ready, asks for one by placement name and listens to the
// events below; the adapters behind it (MediationAdManager over a mediation service,
// DummyAdManager for runs that need none) raise them. Held as Core::Ads for the whole run.
//
// Events are raised synchronously in subscription order; a subscriber that throws is logged and
// does not stop the ad flow (they come from the service's callbacks, at a frame boundary).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/core/Event.h"
#include "game/services/ads/AdErrorInfo.h"
#include "game/services/ads/AdInfo.h"
#include "game/services/ads/AdvertisingConfig.h"
#include "game/services/ads/RewardProcess.h"

class AdManager {
 public:
  virtual ~AdManager() = default;

  Event<> Initialized{"Ads.Initialized"};
  Event<const AdInfo&> InterstitialShowing{"Ads.InterstitialShowing"};
  Event<const AdInfo&> InterstitialShowed{"Ads.InterstitialShowed"};
  Event<const AdErrorInfo&> InterstitialFailedToShow{"Ads.InterstitialFailedToShow"};
  Event<const AdInfo&> InterstitialLoaded{"Ads.InterstitialLoaded"};
  Event<const AdErrorInfo&> InterstitialFailedToLoad{"Ads.InterstitialFailedToLoad"};
  Event<const AdInfo&> InterstitialClicked{"Ads.InterstitialClicked"};
  Event<const AdInfo&> InterstitialHidden{"Ads.InterstitialHidden"};
  Event<const AdInfo&> RewardedShowing{"Ads.RewardedShowing"};
  Event<const AdInfo&> RewardedShowed{"Ads.RewardedShowed"};
  Event<const AdErrorInfo&> RewardedFailedToShow{"Ads.RewardedFailedToShow"};
  Event<const AdInfo&> RewardedLoaded{"Ads.RewardedLoaded"};
  Event<const AdErrorInfo&> RewardedFailedToLoad{"Ads.RewardedFailedToLoad"};
  Event<const AdInfo&> RewardedReceived{"Ads.RewardedReceived"};
  Event<const AdInfo&> RewardedClicked{"Ads.RewardedClicked"};
  Event<const AdInfo&> RewardedHidden{"Ads.RewardedHidden"};

  // The advertising config from the content (AdvertisingConfig::kResourcePath). Throws
  // AdvertisingConfigError naming the file when it is missing or broken.
  virtual AdvertisingConfig GetConfig();
  virtual void Initialize() = 0;
  // The name is the one the game has always called it by.
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual std::shared_ptr<RewardProcess> ShowRewarded(const std::string& placement) = 0;
  virtual void ShowRewarded(const std::string& placement,
                            std::function<void()> receivedRewardCallback) = 0;
  virtual void ShowBanner(bool active) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool IsRewardedReady() = 0;
  virtual void SetConsent(bool consent) = 0;
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool paused) { (void)paused; }

  // Where GetConfig reads its text (the engine's resources unless a test says otherwise).
  using ConfigSource = std::function<std::optional<std::string>(const std::string& path)>;
  static void SetConfigSource(ConfigSource source) { configSource_ = std::move(source); }

  // Raise helpers for the adapters: a throwing subscriber is logged, never propagated.
  template <class E, class... A>
  static void Raise(E& event, A&&... args) {
    event.TryRaise(std::forward<A>(args)...);
  }

 private:
  static inline ConfigSource configSource_;
};
