#pragma once
// RecordingLTVAnalytics: the ad reports kept in order and written to the log, one line each
// ("[Ads] report video_ads_available rewarded monster ready=1 waited=0"). It stands in for the
// analytics manager until that exists, and lets tests read what the ad layer reported.
#include <string>
#include <vector>

#include "game/services/analytics/ILTVAnalytics.h"

class RecordingLTVAnalytics : public ILTVAnalytics {
 public:
  void SendVideoAdsAvailable(AdsType type, const std::string& placement, bool isReady,
                             bool isWaited) override;
  void SendVideoAdsStarted(AdsType type, const std::string& placement, bool isAdStarted) override;
  void SendVideoAdsWatch(AdsType type, const std::string& placement, AdsResult result) override;

  // Each report as its log text without the prefix, oldest first.
  std::vector<std::string> reports;

 private:
  void Record(std::string line);
};
