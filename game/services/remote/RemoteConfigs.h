#pragma once
// RemoteConfigs: the advertising settings that can be tuned from a server without an update:
// the player's test group, the interstitial cadence (the time-outs, the creature-rank rules),
// the rewarded buttons' cooldown, which reward window follows an interstitial, and a few
// thresholds of other features (the rate-us prompt, the evolve offer, chests) and the spins
// restore period. The record in force is RemoteSettingsManager::RemoteConfigs().
#include <optional>
#include <string>
#include <vector>

struct RemoteConfigs {
  std::string groupName;
  int defaultTimeout = 90;
  int startTimeout = 60;
  int rewardVideoTimeout = 60;
  // Pairs of creature rank and seconds, "rank,seconds,rank,seconds", in rising rank order.
  std::string timeoutByCreatureRank;
  int timeoutBetweenRewardedAds = 30;
  int instertialRewardType = 0;
  int rateUsCreatureId = 2147483647;
  int adsEvolveBonusCreatureId = 5;
  int chestCreatureId = 6;
  int spinsRestorePeriod = 1800;
  // timeoutByCreatureRank read by Init.
  std::vector<int> parsedTimeouts;

  // A record from its JSON object: the keys are the field names; a key that is absent keeps
  // the value of `base`. Nothing, with the reason in `error`, for text that is not a JSON
  // object, a value of the wrong kind, or a rank list that does not read as whole numbers.
  static std::optional<RemoteConfigs> Parse(const std::string& json, const RemoteConfigs& base,
                                            std::string& error);

  // Reads timeoutByCreatureRank into parsedTimeouts and logs "Remote settings updated <group>".
  // A list that does not read is logged ("Cannot parse remote ads settings: ...") and leaves
  // parsedTimeouts as it was, so the intervals in force stay; false then.
  bool Init();

  // The interstitial interval for a newest creature of this rank: the seconds of the last pair
  // whose rank is not above it, or defaultTimeout (no pair matches, or the list is missing, too
  // short or of odd length).
  int GetTimeoutByCreature(int lastCreatureRank) const;

  // The rank list as whole numbers; nothing when a part is not one.
  static std::optional<std::vector<int>> ParseTimeouts(const std::string& list, std::string& error);
};
