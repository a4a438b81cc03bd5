#pragma once
// PeriodicAdManager: a plain interval trigger for interstitials that the ad layer offers: at
// most one interstitial per Config.Interval seconds of real time, counted from the last close
// of any ad. The game paces its interstitials with PeriodicAds instead; this one is kept for
// games that want no more than an interval.
#include <string>

class AdManager;
class ILTVAnalytics;
struct AdInfo;

struct PeriodicAdConfig {
  float Interval = 60;
};

class PeriodicAdManager {
 public:
  PeriodicAdConfig Config;

  virtual ~PeriodicAdManager();
  // The name is the one the game has always called it by.
  void Initialize(PeriodicAdConfig config, AdManager& adManager, ILTVAnalytics& analytics);
  // The largest float until the first ad closed, then the real seconds since.
  float TimeSinceLastAd() const;

  virtual void Trigger(const std::string& placement, bool force = false);
  virtual void ResetTime();
  virtual void RewardedHiddenEventHandler(const AdInfo& info);
  virtual void InterstitialHiddenEventHandler(const AdInfo& info);

 private:
  AdManager* ads_ = nullptr;
  ILTVAnalytics* analytics_ = nullptr;
  float lastAdTime_ = 0;
};
