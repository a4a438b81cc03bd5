/*
 * Calls the analytics manager and reads the event log back from disk to see which lines came out,
 * in which order and with what text. Calls go from AnalyticsManager through the AnalyticsService
 * singleton to the log, and Lines() flushes before it reads. A call leaves a line once the service
 * is configured and activated, with storage consent and collection on. The service, the
 * CloudAnalyticsClient and the static callbacks are shared by the whole process and reset by the
 * fixture, while tests that set Core pointers or hooks clear them themselves. Settings parsing is
 * checked without the service.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/board/BoardHooks.h"
#include "game/services/analytics/AnalyticsParameters.h"
#include "game/services/analytics/AnalyticsSetup.h"
#include "game/services/analytics/AttributionManager.h"
#include "game/ui/UIHooks.h"
#include "tests/unit/game/services/analytics/AnalyticsTestSupport.h"

namespace {

// One row pairs a call with the one line it must leave. The params field is compared as text, so
// key order, spacing and number or string form all count.
struct EventCase {
  const char* what;
  std::function<void(AnalyticsManager&)> call;
  const char* kind;
  const char* name;
  const char* params;
};

// Row order matters: the call at index i must produce log line i, numbered i + 1. A row whose call
// writes two lines or none breaks the count check. That is why the watched advert here is an
// interstitial: with attribution linked, a rewarded view writes a second line.
const EventCase kEvents[] = {
    {"ad available, ready",
     [](AnalyticsManager& a) { a.SendVideoAdsAvailable(AdsType::rewarded, "chest", true, false); },
     "analytics", "video_ads_available",
     R"({"ad_type":"rewarded","placement":"chest","result":"success","connection":true,"ab_group":null})"},
    {"ad available, not ready",
     [](AnalyticsManager& a) {
       // The third argument is readiness and the fourth the waited flag. With both false the
       // result is "not_available"; with waited true it is "waited", whatever the readiness.
       a.SendVideoAdsAvailable(AdsType::interstitial, "periodic", false, false);
     },
     "analytics", "video_ads_available",
     R"({"ad_type":"interstitial","placement":"periodic","result":"not_available","connection":true,"ab_group":null})"},
    {"the waited flag wins over readiness",
     [](AnalyticsManager& a) { a.SendVideoAdsAvailable(AdsType::rewarded, "spins", false, true); },
     "analytics", "video_ads_available",
     R"({"ad_type":"rewarded","placement":"spins","result":"waited","connection":true,"ab_group":null})"},
    {"ad started",
     [](AnalyticsManager& a) { a.SendVideoAdsStarted(AdsType::interstitial, "periodic", true); },
     "analytics", "video_ads_started",
     R"({"ad_type":"interstitial","placement":"periodic","result":"start","connection":true,"ab_group":null})"},
    {"ad failed to start",
     [](AnalyticsManager& a) { a.SendVideoAdsStarted(AdsType::rewarded, "chest", false); },
     "analytics", "video_ads_started",
     R"({"ad_type":"rewarded","placement":"chest","result":"cancel","connection":true,"ab_group":null})"},
    {"interstitial watched: connection before result",
     [](AnalyticsManager& a) {
       // This event puts connection before result, while the available and started events put it
       // after. The text comparison would catch a swap.
       a.SendVideoAdsWatch(AdsType::interstitial, "periodic", AdsResult::watched);
     },
     "analytics", "video_ads_watch",
     R"({"ad_type":"interstitial","placement":"periodic","connection":true,"result":"watched","ab_group":null})"},
    {"welcome back", [](AnalyticsManager& a) { a.SendWelcomeBackShow(); }, "analytics",
     "welcome_back_show", R"({"ab_group":null})"},
    {"planet unlock", [](AnalyticsManager& a) { a.SendPlanetUnlockEvent(3); }, "analytics",
     "planet_unlock", R"({"planet_id":3,"ab_group":null})"},
    {"game event", [](AnalyticsManager& a) { a.SendGameEventEvent("victory"); }, "analytics",
     "game_event", R"({"action":"victory","ab_group":null})"},
    {"creature unlock keeps its wire name",
     [](AnalyticsManager& a) { a.SendMonsterUnlockEvent(12, 2, 4); }, "analytics", "moster_unlock",
     R"({"monster_id":12,"planet_id":2,"monster_rank":4,"ab_group":null})"},
    {"epoch unlock", [](AnalyticsManager& a) { a.SendEpochUnlockEvent(5, 101); }, "analytics",
     "level_unlock", R"({"level_id":5,"planet_id":101,"ab_group":null})"},
    {"upgrade keeps its wire name",
     [](AnalyticsManager& a) { a.SendUpgradeEvent(UpgradeType::TapChallengeMergeBonus, 2, 1); },
     "analytics", "upgrade_purchse",
     R"({"item_id":"TapChallengeMergeBonus","level":2,"planet_id":1,"ab_group":null})"},
    {"booster", [](AnalyticsManager& a) { a.SendBoosterEvent(BoosterType::IncomeX4); }, "analytics",
     "booster_purchase", R"({"booster_id":"IncomeX4","ab_group":null})"},
    {"cross promotion", [](AnalyticsManager& a) { a.SendCrossPromoAction("open"); }, "analytics",
     "crosspromo", R"({"action":"open","ab_group":null})"},
    {"error",
     [](AnalyticsManager& a) {
       // The first argument becomes action and the second errorMessage, brackets and colon
       // included.
       a.SendErrorAction("GetKillableCreatureHp",
                         "[Error] Trying to get KillableCreature by not existing key: x");
     },
     "analytics", "common_error",
     R"({"action":"GetKillableCreatureHp","errorMessage":"[Error] Trying to get KillableCreature by not existing key: x","ab_group":null})"},
    {"quotes and non-ASCII text stay exact",
     [](AnalyticsManager& a) { a.SendGameEventEvent("a \"b\"\n\xD0\x96"); }, "analytics",
     "game_event",
     R"({"action":"a \"b\"\n)"
     "\xD0\x96"
     R"(","ab_group":null})"},
    // Accepted and not sent: only a local line, without the group.
    {"hard money",
     [](AnalyticsManager& a) {
       // Spending is a negative amount, and hard money stays a plain JSON number.
       a.SendHardEvent(GameCategory::booster, GameScreen::boosters, "Income", -50);
     },
     "local", "hard_money",
     R"({"category":"booster","screen":"boosters","item_id":"Income","value":-50})"},
    {"soft money of a late game",
     [](AnalyticsManager& a) {
       // The amount has 30 digits, far beyond a 64-bit integer, so it is written as a string to
       // keep every digit.
       a.SendSoftEvent(GameCategory::monster, GameScreen::monsters, "creature_microbe",
                       BigInt::Parse("123456789012345678901234567890"));
     },
     "local", "soft_money",
     R"({"category":"monster","screen":"monsters","item_id":"creature_microbe","value":"123456789012345678901234567890"})"},
    {"event money",
     [](AnalyticsManager& a) {
       // Even a small BigInt is written as a string: 9 becomes "9", so readers meet one type for
       // the field.
       a.SendGameEventSoftEvent(GameCategory::game_event, GameScreen::map, "7", BigInt(9));
     },
     "local", "event_money",
     R"({"category":"game_event","screen":"map","item_id":"7","value":"9"})"},
    {"tutorial", [](AnalyticsManager& a) { a.SendTutorialEvent(5); }, "local", "tutorial_step",
     R"({"step":5})"},
    {"creature bought",
     [](AnalyticsManager& a) {
       // The planet id arrives as text and stays quoted, while the rank arrives as a number and
       // stays bare.
       a.SendMonsterEvent(MoneyType::Hard, BigInt(30), "creature_fish", "1", 3);
     },
     "local", "monster_purchase",
     R"({"money_type":"Hard","value":"30","monster_id":"creature_fish","planet_id":"1","monster_rank":3})"},
    {"ad loading cancelled", [](AnalyticsManager& a) { a.SendVideoAdsCancel("17"); }, "local",
     "video_ads_cancel", R"({"object_id":"17"})"},
    {"chest", [](AnalyticsManager& a) { a.SendChestEvent("free_chest"); }, "local", "chest",
     R"({"reason":"free_chest"})"},
    {"spin", [](AnalyticsManager& a) { a.SendSlotSpinEvent("spins", 1, "Soft", 2.5); }, "local",
     "slot_spin",
     R"({"currency":"spins","currency_number":1,"reward_name":"Soft","reward_value":2.5})"},
    {"social", [](AnalyticsManager& a) { a.SendSocialLink("instagram", "settings"); }, "local",
     "social_link", R"({"network":"instagram","source":"settings"})"},
};

// Runs the whole table through one manager in one session, then checks the lines by position.
TEST_F(AnalyticsTest, EveryEventBecomesItsLineWithNameKeysAndOrder) {
  Start();
  for (const EventCase& c : kEvents) c.call(analytics);
  auto lines = Lines();
  // An assertion that stops the test, because the loop below uses the line index to reach into
  // kEvents.
  ASSERT_EQ(lines.size(), std::size(kEvents));
  for (size_t i = 0; i < lines.size(); ++i) {
    const EventCase& c = kEvents[i];
    SCOPED_TRACE(c.what);
    // Numbering starts at 1 in a fresh folder and counts local lines too, so the row at index 0
    // has seq 1.
    EXPECT_EQ(lines[i]["seq"], static_cast<int64_t>(i + 1));
    EXPECT_EQ(lines[i]["session"], 1);
    // The fixture freezes the clock and no call advances it, so every line carries the same time.
    EXPECT_EQ(lines[i]["time"], "2025-01-01T00:00:00.000Z");
    EXPECT_EQ(lines[i]["kind"], c.kind);
    EXPECT_EQ(lines[i]["name"], c.name);
    // The lines are parsed as ordered_json, which keeps keys in file order; a plain json object
    // would sort them and hide a changed order.
    EXPECT_EQ(lines[i]["params"].dump(), c.params);
  }
}

// The table rows run with no group and a working network; this covers the opposite of both.
TEST_F(AnalyticsTest, TheGroupNameGoesLastAndNoNetworkIsReported) {
  Start();
  // Both callbacks are replaced after Start(), so the event must ask them when it is sent. They
  // are static, and the fixture puts them back for the next test.
  AnalyticsManager::GroupName = [] { return std::optional<std::string>("B"); };
  AnalyticsManager::Connection = [] { return false; };
  analytics.SendVideoAdsStarted(AdsType::rewarded, "chest", true);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(
      lines[0]["params"].dump(),
      R"({"ad_type":"rewarded","placement":"chest","result":"start","connection":false,"ab_group":"B"})");
}

TEST_F(AnalyticsTest, ParametersAreOneCompactObjectInInsertionOrder) {
  AnalyticsParameters p;
  // Add returns the object, so calls can be chained. An empty optional comes out as null, just
  // like AddNull, and its key is not left out.
  p.Add("z", 1).Add("a", "x").Add("m", true).AddNull("n").Add("o", std::optional<std::string>());
  EXPECT_EQ(p.ToJsonText(), R"({"z":1,"a":"x","m":true,"n":null,"o":null})");
  EXPECT_EQ(AnalyticsParameters().ToJsonText(), "{}");
}

// Walks through each state that must swallow an event, then sends one that must pass. Finding just
// planet 4 also shows that the earlier events were dropped, not held back for later.
TEST_F(AnalyticsTest, NothingIsRecordedBeforeTheServiceStartsOrWhileStorageIsDenied) {
  analytics.SendPlanetUnlockEvent(1);
  analytics.SendTutorialEvent(1);
  // Configures directly instead of calling Start(), which would also activate the service and skip
  // the state tested next.
  AnalyticsService::Get().Configure({});
  analytics.SendPlanetUnlockEvent(2);  // configured, not activated yet
  AnalyticsService::Get().Activate();
  // The first argument is the storage consent. The other three stay granted, so the denial comes
  // from storage alone.
  CloudAnalyticsClient::Get().SetConsent(false, true, true, true);
  analytics.SendPlanetUnlockEvent(3);
  // Denied storage stops the local lines as well, not just the analytics ones.
  analytics.SendTutorialEvent(3);
  CloudAnalyticsClient::Get().SetConsent(true, true, true, true);
  // The collection switch works apart from consent: everything is granted here and planet 5 is
  // still lost.
  CloudAnalyticsClient::Get().SetAnalyticsCollectionEnabled(false);
  analytics.SendPlanetUnlockEvent(5);
  CloudAnalyticsClient::Get().SetAnalyticsCollectionEnabled(true);
  analytics.SendPlanetUnlockEvent(4);
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"]["planet_id"], 4);
}

TEST_F(AnalyticsTest, ARewardedViewAlsoTellsAttributionWhateverItsResult) {
  // No Core in a unit test: the manager is made by hand and started.
  AttributionManager attribution;
  // Core holds a bare pointer to a local object, so it is set back to null before the test ends.
  Core::Attribution = &attribution;
  Start();
  attribution.Init("player-1");
  analytics.SendVideoAdsAvailable(AdsType::interstitial, "periodic", true, false);
  analytics.SendVideoAdsStarted(AdsType::interstitial, "periodic", true);
  analytics.SendVideoAdsWatch(AdsType::interstitial, "periodic", AdsResult::watched);
  // The view was cancelled, yet attribution is still told. This one call writes two lines, so four
  // calls give five.
  analytics.SendVideoAdsWatch(AdsType::rewarded, "chest", AdsResult::canceled);
  Core::Attribution = nullptr;
  std::vector<std::string> names;
  // Kind and name are joined so that one list comparison checks the target, the event and the
  // order together.
  for (auto& line : Lines())
    names.push_back(line["kind"].get<std::string>() + " " + line["name"].get<std::string>());
  EXPECT_EQ(names,
            (std::vector<std::string>{"analytics video_ads_available",
                                      "analytics video_ads_started", "analytics video_ads_watch",
                                      "analytics video_ads_watch", "attribution ad_watched"}));
}

}  // namespace

namespace {

// One settings text and the exact complaint it must give.
struct SettingsCase {
  const char* json;
  const char* error;  // empty: read without a complaint
};

TEST(AnalyticsSettingsTest, BadFieldsKeepTheirDefaultsAndAreNamed) {
  // Each failing row breaks one thing, so the message can be matched whole. The batch size rows
  // show the two kinds of complaint: 101 is out of range, while "10" in quotes has the wrong type.
  const SettingsCase cases[] = {
      {R"({"uploadUrl":"https://collector.example/e","batchSize":50,)"
       R"("attributionDevKey":"abcdefghij0123456789AB","attributionAppId":"1234567890"})",
       ""},
      {R"({"uploadUrl":"http://collector.example/e"})", "\"uploadUrl\" is out of range"},
      {R"({"batchSize":101})", "\"batchSize\" is out of range"},
      {R"({"batchSize":"10"})", "\"batchSize\" has the wrong type"},
      {R"({"logFileName":"../save"})", "\"logFileName\" is out of range"},
      {R"({"logCapBytes":10})", "\"logCapBytes\" is out of range"},
      {R"([1])", "not a JSON object"},
      {R"({"attributionDevKey":"short"})", "\"attributionDevKey\" is out of range"},
      {R"({"attributionAppId":"12345678ab"})", "\"attributionAppId\" is out of range"},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    AnalyticsSettings s = AnalyticsSettings::FromJson(c.json, &error);
    EXPECT_EQ(error, c.error);
    // The first row is the valid one; it shows that given values replace the defaults.
    if (error.empty()) {
      EXPECT_EQ(s.uploadUrl, "https://collector.example/e");
      EXPECT_EQ(s.batchSize, 50);
    } else {
      // A refused value must not leak into the result: after a batch size of 101 the field still
      // reads 100, and a cap of 10 bytes still reads 4,194,304.
      EXPECT_EQ(s.uploadUrl, "");
      EXPECT_EQ(s.batchSize, 100);
      EXPECT_EQ(s.logFileName, "analytics_events.jsonl");
      EXPECT_EQ(s.logCapBytes, 4 * 1024 * 1024);
    }
  }
}

}  // namespace

namespace {

// The session number goes up after a pause longer than the limit and on every launch, but not
// after a short pause.
TEST_F(AnalyticsTest, ASessionEndsAfterTheTimeOutInTheBackgroundAndAtEachLaunch) {
  AnalyticsSettings settings;
  settings.sessionTimeoutSec = 300;
  Start(settings);
  // One trip to the background. The clock moves between the two calls, so the service sees the
  // pause as the difference between them.
  auto background = [](double seconds) {
    AnalyticsService::Get().OnBackground();
    engine::DeviceClock::Advance(seconds);
    AnalyticsService::Get().OnForeground();
  };
  analytics.SendWelcomeBackShow();
  // 200 seconds is under the limit of 300, so the next event stays in session 1.
  background(200);
  analytics.SendWelcomeBackShow();
  // 301 seconds is over the limit and opens session 2. The earlier 200 seconds do not add to it.
  background(301);
  analytics.SendWelcomeBackShow();
  // Plays a relaunch: the service stops before OpenStorage() replaces the storage objects. No
  // clock time passes, so session 3 comes from the launch alone.
  AnalyticsService::Get().Shutdown();
  OpenStorage();
  Start(settings);
  analytics.SendWelcomeBackShow();
  std::vector<int> sessions;
  for (auto& line : Lines()) sessions.push_back(line["session"]);
  EXPECT_EQ(sessions, (std::vector<int>{1, 1, 2, 3}));
}

}  // namespace

namespace {

// Calls each hook once and expects its line, in call order, to prove that the hooks are wired to
// the right manager methods.
TEST_F(AnalyticsTest, TheWindowsAndTheBoardReachTheAnalyticsManagerThroughTheirHooks) {
  Start();
  UIHooks::Reset();
  BoardHooks::Reset();
  LinkAnalyticsHooks();
  // Set after the hooks are linked, so they have to look the manager up at the moment of the call.
  Core::Analytics = &analytics;
  UIHooks& ui = UIHooks::Get();
  ui.SendMonsterEvent(MoneyType::Soft, BigInt(5), "creature_microbe", "1", 0);
  // This hook takes no ad type, unlike the manager's method, so the link has to supply it.
  ui.SendVideoAdsAvailable("chest", false, true);
  ui.SendVideoAdsCancel("3");
  ui.SendWelcomeBackShow();
  ui.SendMissionEvent("7", 600, "Soft/Hard");
  ui.SendSocialLink("instagram", "map");
  ui.SendGameEventEvent("start");
  ui.SendInstagramMapButton();
  ui.SendTutorialEvent(1000);
  ui.SendSlotSpinEvent("spins", 1, "Soft", 250);
  ui.SendChestEvent("video_ads");
  // The board has its own tutorial hook, which leads to the same event; hence tutorial_step
  // appears twice in the expected list.
  BoardHooks::Get().SendTutorialEvent(5);
  BoardHooks::Get().BubbleOpened();
  // The hooks and the Core pointer outlive this test while the manager does not, so both are
  // cleared before the fixture goes.
  Core::Analytics = nullptr;
  UIHooks::Reset();
  BoardHooks::Reset();
  std::vector<std::string> names;
  for (auto& line : Lines()) names.push_back(line["name"]);
  // Eleven window calls and two board calls give thirteen names.
  EXPECT_EQ(names,
            (std::vector<std::string>{"monster_purchase", "video_ads_available", "video_ads_cancel",
                                      "welcome_back_show", "mission", "social_link", "game_event",
                                      "instagram_map_button", "tutorial_step", "slot_spin", "chest",
                                      "tutorial_step", "bubble_open"}));
}

}  // namespace
