#pragma once
// AdAnalyticsAdapter: turns the ad layer's events into the ad reports of analytics. An
// interstitial reports whether it was ready, that it started (or failed to) and that it was
// watched; a rewarded video reports that it started (or failed to) and one watch result, decided
// by whichever of click, reward or close comes first. Rewarded availability is reported by the
// placements themselves.
class AdManager;
class ILTVAnalytics;

class AdAnalyticsAdapter {
 public:
  AdAnalyticsAdapter() = default;
  ~AdAnalyticsAdapter();
  AdAnalyticsAdapter(const AdAnalyticsAdapter&) = delete;
  AdAnalyticsAdapter& operator=(const AdAnalyticsAdapter&) = delete;

  void Initialize(AdManager& adManager, ILTVAnalytics& analytics);

 private:
  void Unsubscribe();

  AdManager* ads_ = nullptr;
  ILTVAnalytics* analytics_ = nullptr;
  bool watchSent_ = false;
};
