#pragma once
// What the advertising layer reports about every advertisement: whether one was available when
// asked for, whether it started, and how the view ended. AnalyticsManager implements it; the ad
// layer's analytics adapter holds one and turns the ad events into these three calls.
#include <string>

#include "game/services/analytics/AdsResult.h"
#include "game/services/analytics/AdsType.h"

class ILTVAnalytics {
 public:
  virtual ~ILTVAnalytics() = default;

  // isWaited: the player waited in the loading window until the advertisement became ready.
  virtual void SendVideoAdsAvailable(AdsType type, const std::string& placement, bool isReady,
                                     bool isWaited) = 0;
  virtual void SendVideoAdsStarted(AdsType type, const std::string& placement,
                                   bool isAdStarted) = 0;
  virtual void SendVideoAdsWatch(AdsType type, const std::string& placement, AdsResult result) = 0;
};
