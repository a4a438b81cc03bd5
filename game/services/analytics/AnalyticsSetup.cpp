/*
 * Connects analytics to the game by filling function slots: three start-up slots of Core, and the
 * hooks of the windows and the board. Installing creates none of the managers; the lambdas do that
 * when Core calls them. The attribution slot configures the service and starts the attribution
 * manager, the analytics slot configures it again and activates it, and the last slot creates the
 * manager that receives the hooks' events. Until that manager exists the hooks do nothing.
 */
#include "game/services/analytics/AnalyticsSetup.h"

#include "game/board/BoardHooks.h"
#include "game/core/Core.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/AnalyticsScriptCommands.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/AnalyticsServiceWrapper.h"
#include "game/services/analytics/AttributionManager.h"
#include "game/services/analytics/CloudMessagingWrapper.h"
#include "game/state/StateAnalytics.h"
#include "game/ui/UIHooks.h"

namespace {

// An action already in the slot stays, so a replacement put there before the installation is kept.
// Callers name the signature F because it cannot be deduced from a lambda.
template <class F>
void Fill(std::function<F>& slot, std::function<F> action) {
  if (!slot) slot = std::move(action);
}

}  // namespace

// Unlike Core's slots, these hooks are overwritten on every call. The lambdas capture nothing and
// read Core::Analytics when they run, so linking may come before the manager is created, and a new
// manager needs no new linking.
void LinkAnalyticsHooks() {
  UIHooks& ui = UIHooks::Get();
  ui.SendMonsterEvent = [](MoneyType priceType, const BigInt& amount,
                           const std::string& creatureName, const std::string& planetId,
                           int creatureRank) {
    if (Core::Analytics)
      Core::Analytics->SendMonsterEvent(priceType, amount, creatureName, planetId, creatureRank);
  };
  // The rewarded waiting window asks for rewarded advertisements only.
  ui.SendVideoAdsAvailable = [](const std::string& placement, bool ready, bool waited) {
    if (Core::Analytics)
      Core::Analytics->SendVideoAdsAvailable(AdsType::rewarded, placement, ready, waited);
  };
  ui.SendVideoAdsCancel = [](const std::string& objectId) {
    if (Core::Analytics) Core::Analytics->SendVideoAdsCancel(objectId);
  };
  ui.SendWelcomeBackShow = [] {
    if (Core::Analytics) Core::Analytics->SendWelcomeBackShow();
  };
  ui.SendMissionEvent = [](const std::string& missionId, int duration, const std::string& rewards) {
    if (Core::Analytics) Core::Analytics->SendMissionEvent(missionId, duration, rewards);
  };
  ui.SendSocialLink = [](const std::string& network, const std::string& source) {
    if (Core::Analytics) Core::Analytics->SendSocialLink(network, source);
  };
  ui.SendSlotSpinEvent = [](const std::string& currency, int number, const std::string& symbol,
                            int64_t value) {
    // The cast is exact for whole values up to 2^53 (9007199254740992); larger ones may be
    // rounded.
    if (Core::Analytics)
      Core::Analytics->SendSlotSpinEvent(currency, number, symbol, static_cast<double>(value));
  };
  ui.SendChestEvent = [](const std::string& how) {
    if (Core::Analytics) Core::Analytics->SendChestEvent(how);
  };
  BoardHooks& board = BoardHooks::Get();
  board.SendTutorialEvent = [](int step) {
    if (Core::Analytics) Core::Analytics->SendTutorialEvent(step);
  };
  board.BubbleOpened = [] {
    if (Core::Analytics) Core::Analytics->NoteBubbleOpened();
  };
  // The event planet's windows: the event's steps, the map's photo button, the bubble button's
  // first tap.
  ui.SendGameEventEvent = [](const std::string& action) {
    if (Core::Analytics) Core::Analytics->SendGameEventEvent(action);
  };
  ui.SendInstagramMapButton = [] {
    if (Core::Analytics) Core::Analytics->SendInstagramMapButton();
  };
  // Ends in the same call as the board's hook, so tutorial steps from the windows and from the
  // board form one series.
  ui.SendTutorialEvent = [](int step) {
    if (Core::Analytics) Core::Analytics->SendTutorialEvent(step);
  };
}

void InstallAnalyticsIntoCore(const AnalyticsOptions& options) {
  // Stored before any slot can run, because both the attribution and the analytics slot read these
  // through CurrentSettings.
  AnalyticsServiceWrapper::overrides = {options.uploadUrl, options.caBundle};

  CoreSlots& s = Core::Slots;
  Fill<void(const std::string&)>(s.initAttribution, [](const std::string& userId) {
    // The attribution events go to the same local log, so it opens first.
    AnalyticsService::Get().Configure(AnalyticsServiceWrapper::CurrentSettings());
    // An attribution manager that already exists is kept and only initialised again.
    if (!Core::Attribution) Core::Attribution = Core::CreateInstance<AttributionManager>();
    if (Core::Attribution) Core::Attribution->Init(userId);
  });
  Fill<void(const std::string&)>(s.initAnalytics, [](const std::string& userId) {
    // The wrapper's Init configures the service a second time. The log is open by then, so this
    // only renews the settings and does not begin another session.
    if (auto* wrapper = Core::CreateInstance<AnalyticsServiceWrapper>()) wrapper->Init(userId);
    // Cloud messaging starts in the later step, when the attribution manager has already
    // subscribed to its token.
    if (auto* cloud = Core::CreateInstance<CloudMessagingWrapper>()) cloud->Init();
  });
  Fill<void()>(s.createAnalytics, [] {
    Core::Analytics = Core::CreateInstance<AnalyticsManager>();
    // Has to follow the assignment, so that the player record's events reach the manager just
    // created.
    StateAnalytics::Set(Core::Analytics);
  });
  LinkAnalyticsHooks();
  RegisterAnalyticsScriptCommands();
}
