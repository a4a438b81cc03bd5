#pragma once
// The attribution manager (Core::Attribution): starts the attribution service with the
// player's identifier and sends it the few events it measures installs by: "ad_watched" after
// every rewarded view and "session_start_d2" from a launch on the player's second day. It also
// hands the cloud-messaging device token to the service for uninstall measurement (the token is
// never logged).
//
// Two values live in the preferences, per install (the full reset keeps them):
//   firstLoginTime          "woiryfc3n4tyc74n5tv"  UTC ticks as decimal text, "0" until set;
//                                                  text that does not parse reads as 0
//   secondSessionEventSent  "sdficurnewyfr8n7cyf7r" present ("1") once the event was sent
//
// The second-day event goes at most once per install, and only from a launch 24 to 48 hours
// after the first one. Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Component.h"

class AttributionManager : public engine::Component {
 public:
  AttributionManager() = default;
  ~AttributionManager() override;

  static constexpr const char* kFirstLoginTimeKey = "woiryfc3n4tyc74n5tv";
  static constexpr const char* kSecondSessionKey = "sdficurnewyfr8n7cyf7r";

  // Starts the service (debug mode in a debug build, the player's identifier as the customer id,
  // the build's developer key and store id from the analytics settings); one second later (game
  // time) runs the second-day check.
  void Init(const std::string& userId);
  bool Started() const { return started_; }
  bool DebugMode() const { return debugMode_; }

  // Every value is sent as text. Logged as "Attribution track event <name> <count>".
  void TrackEvent(const std::map<std::string, std::string>& values, const std::string& eventName);
  void TrackAdWatched();
  void TrackSecondSession();

  void SecondDayCheck();

  static int64_t FirstLoginTime();
  static void SetFirstLoginTime(int64_t utcTicks);
  static bool SecondSessionEventSent();
  static void SetSecondSessionEventSent(bool sent);

 private:
  void OnToken(const std::string& token);

  bool started_ = false;
  bool debugMode_ = false;
  uint64_t secondDayCall_ = 0;
};
