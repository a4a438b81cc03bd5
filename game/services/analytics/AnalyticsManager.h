#pragma once
// The game's one analytics object (Core::Analytics). Every part of the game that reports
// something calls one of these operations; the analytics manager turns the call into the
// service's event with its name and its parameters in a fixed order, and appends the player's
// A/B group ("ab_group", null without one) last. Event names and keys are wire text, the odd
// ones too ("moster_unlock", "upgrade_purchse"): the dashboards already count them by those
// names.
//
// A number of operations are accepted and send nothing to the analytics service (money earned
// and spent, tutorial steps, creature purchases, chests, missions, spins, social buttons): they
// only leave a "local" line in the game's own event log, where the funnel report reads them.
//
// It receives the player record's calls (IStateAnalytics) and the advertising layer's
// (ILTVAnalytics). Nothing is reported before the analytics service is activated. Main thread.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/config/BoosterType.h"
#include "game/config/MoneyType.h"
#include "game/config/UpgradeType.h"
#include "game/numbers/BigInt.h"
#include "game/services/analytics/AnalyticsParameters.h"
#include "game/services/analytics/ILTVAnalytics.h"
#include "game/state/GameCategory.h"
#include "game/state/GameScreen.h"
#include "game/state/StateAnalytics.h"

class AnalyticsManager : public engine::Component, public IStateAnalytics, public ILTVAnalytics {
 public:
  AnalyticsManager() = default;

  // Where "ab_group" comes from: the remote settings' group name in force (nothing: null). The
  // remote settings fill this when they start.
  static inline std::function<std::optional<std::string>()> GroupName;
  // Whether the device reports any network (carrier data or local network): "connection".
  // Empty: asked of the machine's network interfaces.
  static inline std::function<bool()> Connection;

  // --- Advertising (ILTVAnalytics) ---
  void SendVideoAdsAvailable(AdsType type, const std::string& placement, bool isReady,
                             bool isWaited) override;
  void SendVideoAdsStarted(AdsType type, const std::string& placement, bool isAdStarted) override;
  // A rewarded view also tells the attribution service ("ad_watched"), whatever its result.
  void SendVideoAdsWatch(AdsType type, const std::string& placement, AdsResult result) override;

  // --- Events sent to the analytics service ---
  void SendWelcomeBackShow();
  void SendPlanetUnlockEvent(int planetId) override;
  // "start", "continue", "defeat" or "victory".
  void SendGameEventEvent(const std::string& action);
  void SendMonsterUnlockEvent(int monsterId, int planetId, int monsterRank) override;
  void SendEpochUnlockEvent(int epochId, int planetId) override;
  // level: the level just reached (the planet record does not call this for the first level).
  void SendUpgradeEvent(UpgradeType type, int level, int planetId) override;
  void SendBoosterEvent(BoosterType type) override;
  void SendCrossPromoAction(const std::string& action);
  void SendErrorAction(const std::string& action, const std::string& errorMessage) override;

  // --- Accepted and not sent to the analytics service (a local line only) ---
  void SendVideoAdsLoaded(const std::string& placement, float seconds);
  void SendInstertialNotReady(int timesPerSession);
  void SendVideoAdsCancel(const std::string& objectId);
  // "video_ads" or "free_chest".
  void SendChestEvent(const std::string& reason);
  // Hard money added (positive) or spent (negative).
  void SendHardEvent(GameCategory category, GameScreen screen, const std::string& itemId,
                     int value) override;
  void SendSoftEvent(GameCategory category, GameScreen screen, const std::string& itemId,
                     const BigInt& value) override;
  void SendGameEventSoftEvent(GameCategory category, GameScreen screen, const std::string& itemId,
                              const BigInt& value) override;
  void SendTutorialEvent(int step);
  void SendMonsterEvent(MoneyType moneyType, const BigInt& value, const std::string& monsterId,
                        const std::string& planetId, int monsterRank);
  void SendMissionEvent(const std::string& mission_id, int mission_time,
                        const std::string& rewards);
  void SendSlotSpinEvent(const std::string& currency, int currencyNumber,
                         const std::string& rewardName, double rewardValue);
  void SendInstagramMapButton();
  void SendSocialLink(const std::string& network, const std::string& source);

  // --- The game's own notes for the funnel (local lines only) ---
  void NoteBubbleOpened();

  // The sending step of every event above: dropped silently while the analytics service is not
  // activated; otherwise "ab_group" is appended and the parameters go as one JSON text.
  void SendEvent(const std::string& name, AnalyticsParameters parameters);

 private:
  // A local line for an operation the analytics service does not receive.
  void Note(const std::string& name, AnalyticsParameters parameters);
  static bool IsConnected();
};
