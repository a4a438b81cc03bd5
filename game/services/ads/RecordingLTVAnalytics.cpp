/*
 * Each report method formats its arguments into one line of space-separated words and passes it to
 * Record, which both logs and stores it. The stored text therefore matches the log apart from the
 * prefix, and its order is the order of the calls.
 */
#include "game/services/ads/RecordingLTVAnalytics.h"

#include "engine/io/Log.h"
#include "game/services/ads/AdsStarted.h"

void RecordingLTVAnalytics::Record(std::string line) {
  // Logging comes first because the move below gives the text away.
  engine::Log::Info("[Ads] report " + line);
  reports.push_back(std::move(line));
}

void RecordingLTVAnalytics::SendVideoAdsAvailable(AdsType type, const std::string& placement,
                                                  bool isReady, bool isWaited) {
  Record("video_ads_available " + EnumName(type) + " " + placement +
         " ready=" + (isReady ? "1" : "0") + " waited=" + (isWaited ? "1" : "0"));
}

void RecordingLTVAnalytics::SendVideoAdsStarted(AdsType type, const std::string& placement,
                                                bool isAdStarted) {
  // The flag is written as the name of an AdsStarted value, start or cancel.
  Record("video_ads_started " + EnumName(type) + " " + placement + " " +
         EnumName(isAdStarted ? AdsStarted::start : AdsStarted::cancel));
}

void RecordingLTVAnalytics::SendVideoAdsWatch(AdsType type, const std::string& placement,
                                              AdsResult result) {
  Record("video_ads_watch " + EnumName(type) + " " + placement + " " + EnumName(result));
}
