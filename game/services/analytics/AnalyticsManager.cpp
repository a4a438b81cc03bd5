/*
 * Turns typed game calls into named events with a JSON body, through one of two exits. SendEvent
 * appends the A/B group and hands the text to the service's ReportEvent, while Note skips the
 * group and uses ReportLocal. Both drop the call while the service is not activated, and nothing
 * is kept here for a later retry. The other methods build an AnalyticsParameters chain whose order
 * becomes the key order of the text, so reordering the Add calls changes the output.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include "game/core/Core.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/AttributionManager.h"
#include "game/services/analytics/NetworkReachability.h"

namespace {

// Waiting takes precedence over readiness: isReady = false with isWaited = true still gives
// "waited", so that result does not tell whether an ad was ready in the end.
std::string AvailableResult(bool isReady, bool isWaited) {
  if (isWaited) return "waited";
  return isReady ? "success" : "not_available";
}

}  // namespace

// The hook is read afresh on each call, so the answer belongs to the moment of the event. Callers
// evaluate it while building their parameters, before SendEvent checks activation, so it also runs
// for events that are then dropped.
bool AnalyticsManager::IsConnected() {
  return Connection ? Connection() : NetworkReachability::AnyNetwork();
}

// The parameters are taken by value, so appending the group changes only this call's copy.
void AnalyticsManager::SendEvent(const std::string& name, AnalyticsParameters parameters) {
  AnalyticsService& service = AnalyticsService::Get();
  if (!service.IsActivated()) return;
  // With no hook, or a hook that returns nothing, the value is an empty optional, which Add stores
  // as null; the key is therefore present in each event sent from here.
  parameters.Add("ab_group", GroupName ? GroupName() : std::nullopt);
  service.ReportEvent(name, parameters.ToJsonText());
}

// Uses the same activation gate as SendEvent, so local lines are also absent from before
// activation. A local line gets no "ab_group".
void AnalyticsManager::Note(const std::string& name, AnalyticsParameters parameters) {
  AnalyticsService& service = AnalyticsService::Get();
  if (!service.IsActivated()) return;
  service.ReportLocal(name, parameters.ToJsonText());
}

void AnalyticsManager::SendVideoAdsAvailable(AdsType type, const std::string& placement,
                                             bool isReady, bool isWaited) {
  SendEvent("video_ads_available", AnalyticsParameters()
                                       .Add("ad_type", EnumName(type))
                                       .Add("placement", placement)
                                       .Add("result", AvailableResult(isReady, isWaited))
                                       .Add("connection", IsConnected()));
}

// A false isAdStarted is reported as "cancel" under the same event name, so counting these events
// counts attempts and not only real starts.
void AnalyticsManager::SendVideoAdsStarted(AdsType type, const std::string& placement,
                                           bool isAdStarted) {
  SendEvent("video_ads_started", AnalyticsParameters()
                                     .Add("ad_type", EnumName(type))
                                     .Add("placement", placement)
                                     .Add("result", isAdStarted ? "start" : "cancel")
                                     .Add("connection", IsConnected()));
}

void AnalyticsManager::SendVideoAdsWatch(AdsType type, const std::string& placement,
                                         AdsResult result) {
  // Here "connection" comes before "result", the reverse of the two events above, and the JSON
  // text keeps that order.
  SendEvent("video_ads_watch", AnalyticsParameters()
                                   .Add("ad_type", EnumName(type))
                                   .Add("placement", placement)
                                   .Add("connection", IsConnected())
                                   .Add("result", EnumName(result)));
  // Runs outside SendEvent's gate, so a rewarded view reaches attribution even when the analytics
  // event was dropped. The pointer is tested because Core::Attribution may be null.
  if (type == AdsType::rewarded && Core::Attribution) Core::Attribution->TrackAdWatched();
}

void AnalyticsManager::SendWelcomeBackShow() {
  // The empty list still goes out with "ab_group", which SendEvent adds.
  SendEvent("welcome_back_show", {});
}

void AnalyticsManager::SendPlanetUnlockEvent(int planetId) {
  SendEvent("planet_unlock", AnalyticsParameters().Add("planet_id", planetId));
}

void AnalyticsManager::SendGameEventEvent(const std::string& action) {
  SendEvent("game_event", AnalyticsParameters().Add("action", action));
}

void AnalyticsManager::SendMonsterUnlockEvent(int monsterId, int planetId, int monsterRank) {
  SendEvent("moster_unlock", AnalyticsParameters()
                                 .Add("monster_id", monsterId)
                                 .Add("planet_id", planetId)
                                 .Add("monster_rank", monsterRank));
}

// An epoch is called a level on the wire: epoch 3 on planet 1 gives "level_id": 3, "planet_id": 1.
void AnalyticsManager::SendEpochUnlockEvent(int epochId, int planetId) {
  SendEvent("level_unlock",
            AnalyticsParameters().Add("level_id", epochId).Add("planet_id", planetId));
}

// The upgrade is identified by its enum name, so renaming an entry in that name table changes
// "item_id".
void AnalyticsManager::SendUpgradeEvent(UpgradeType type, int level, int planetId) {
  SendEvent("upgrade_purchse", AnalyticsParameters()
                                   .Add("item_id", EnumName(type))
                                   .Add("level", level)
                                   .Add("planet_id", planetId));
}

void AnalyticsManager::SendBoosterEvent(BoosterType type) {
  SendEvent("booster_purchase", AnalyticsParameters().Add("booster_id", EnumName(type)));
}

void AnalyticsManager::SendCrossPromoAction(const std::string& action) {
  SendEvent("crosspromo", AnalyticsParameters().Add("action", action));
}

void AnalyticsManager::SendErrorAction(const std::string& action, const std::string& errorMessage) {
  SendEvent("common_error",
            AnalyticsParameters().Add("action", action).Add("errorMessage", errorMessage));
}

// Widening a float to double exposes its rounding: 0.5f is written as 0.5, but 1.2f as
// 1.2000000476837158. Readers should not compare the seconds for exact equality.
void AnalyticsManager::SendVideoAdsLoaded(const std::string& placement, float seconds) {
  Note("video_ads_loaded", AnalyticsParameters()
                               .Add("placement", placement)
                               .Add("seconds", static_cast<double>(seconds)));
}

void AnalyticsManager::SendInstertialNotReady(int timesPerSession) {
  Note("interstitial_not_ready", AnalyticsParameters().Add("times_per_session", timesPerSession));
}

void AnalyticsManager::SendVideoAdsCancel(const std::string& objectId) {
  Note("video_ads_cancel", AnalyticsParameters().Add("object_id", objectId));
}

void AnalyticsManager::SendChestEvent(const std::string& reason) {
  Note("chest", AnalyticsParameters().Add("reason", reason));
}

// The amount is an int and is written as a JSON number with its sign, unlike the BigInt amounts
// below, which are written as text.
void AnalyticsManager::SendHardEvent(GameCategory category, GameScreen screen,
                                     const std::string& itemId, int value) {
  Note("hard_money", AnalyticsParameters()
                         .Add("category", GameCategoryName(category))
                         .Add("screen", GameScreenName(screen))
                         .Add("item_id", itemId)
                         .Add("value", value));
}

// The BigInt goes out as the string from ToString, so a reader has to parse "value" here, whereas
// in "hard_money" it is already a number.
void AnalyticsManager::SendSoftEvent(GameCategory category, GameScreen screen,
                                     const std::string& itemId, const BigInt& value) {
  Note("soft_money", AnalyticsParameters()
                         .Add("category", GameCategoryName(category))
                         .Add("screen", GameScreenName(screen))
                         .Add("item_id", itemId)
                         .Add("value", value.ToString()));
}

// Has the same keys as "soft_money"; only the event name keeps the two currencies apart.
void AnalyticsManager::SendGameEventSoftEvent(GameCategory category, GameScreen screen,
                                              const std::string& itemId, const BigInt& value) {
  Note("event_money", AnalyticsParameters()
                          .Add("category", GameCategoryName(category))
                          .Add("screen", GameScreenName(screen))
                          .Add("item_id", itemId)
                          .Add("value", value.ToString()));
}

void AnalyticsManager::SendTutorialEvent(int step) {
  Note("tutorial_step", AnalyticsParameters().Add("step", step));
}

// The ids arrive as strings and are quoted in the JSON, while SendMonsterUnlockEvent writes ints:
// creature 7 is "7" here and 7 there. Code that joins the two events has to convert one side.
void AnalyticsManager::SendMonsterEvent(MoneyType moneyType, const BigInt& value,
                                        const std::string& monsterId, const std::string& planetId,
                                        int monsterRank) {
  Note("monster_purchase", AnalyticsParameters()
                               .Add("money_type", EnumName(moneyType))
                               .Add("value", value.ToString())
                               .Add("monster_id", monsterId)
                               .Add("planet_id", planetId)
                               .Add("monster_rank", monsterRank));
}

void AnalyticsManager::SendMissionEvent(const std::string& mission_id, int mission_time,
                                        const std::string& rewards) {
  Note("mission", AnalyticsParameters()
                      .Add("mission_id", mission_id)
                      .Add("mission_time", mission_time)
                      .Add("rewards", rewards));
}

// The int and the double are written differently even for whole amounts: a currencyNumber of 5
// gives 5, a rewardValue of 5 gives 5.0.
void AnalyticsManager::SendSlotSpinEvent(const std::string& currency, int currencyNumber,
                                         const std::string& rewardName, double rewardValue) {
  Note("slot_spin", AnalyticsParameters()
                        .Add("currency", currency)
                        .Add("currency_number", currencyNumber)
                        .Add("reward_name", rewardName)
                        .Add("reward_value", rewardValue));
}

// With no parameters the line's body is an empty JSON object, {}.
void AnalyticsManager::SendInstagramMapButton() {
  Note("instagram_map_button", {});
}

void AnalyticsManager::SendSocialLink(const std::string& network, const std::string& source) {
  Note("social_link", AnalyticsParameters().Add("network", network).Add("source", source));
}

void AnalyticsManager::NoteBubbleOpened() {
  Note("bubble_open", {});
}
