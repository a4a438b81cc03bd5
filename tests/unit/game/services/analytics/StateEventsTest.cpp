// The player record's calls, end to end: a new game, an upgrade bought twice and money moved
// leave exactly these lines in the event log.
#include <gtest/gtest.h>

#include <fstream>

#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/CloudAnalyticsClient.h"
#include "tests/unit/game/state/StateTestSupport.h"

namespace {

// Drives the player record through a new game, two upgrades and a spend, then compares the
// analytics log with the lines expected. The fixture puts the shared analytics singletons into a
// known state on top of the state test's own set-up, with a connection that reports itself as up,
// and hands its own manager to the state code. Lines() turns the log into short strings that the
// test can compare in order.
class StateEventsTest : public statetest::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    AnalyticsService::Get().Shutdown();
    CloudAnalyticsClient::Get().Reset();
    AnalyticsManager::Connection = [] { return true; };
    AnalyticsService::Get().Configure({});
    AnalyticsService::Get().Activate();
    StateAnalytics::Set(&manager);
  }
  void TearDown() override {
    AnalyticsService::Get().Shutdown();
    AnalyticsManager::Connection = {};
    StateTest::TearDown();
  }

  std::vector<std::string> Lines() {
    // The flush must come first: the file is read from disk, so events still queued would be
    // missing.
    AnalyticsService::Get().Flush();
    std::vector<std::string> out;
    std::ifstream in(dir / "analytics_events.jsonl");
    for (std::string text; std::getline(in, text);) {
      // The ordered parser keeps the keys as they were written, so dump() also pins the order of
      // the parameters.
      auto line = nlohmann::ordered_json::parse(text);
      out.push_back(line["kind"].get<std::string>() + " " + line["name"].get<std::string>() + " " +
                    line["params"].dump());
    }
    return out;
  }

  AnalyticsManager manager;
};

TEST_F(StateEventsTest, ANewGameAnUpgradeTwiceAndMoneyLeaveTheirLines) {
  NewGame();
  PlanetSave& planet = *player->PlanetsSave.CurrentPlanet();
  const UpgradeStep& step = data->Upgrades.Find(UpgradeType::BubbleTime)->steps[1];
  planet.Upgrade(UpgradeType::BubbleTime, step);  // the first level: nothing
  planet.Upgrade(UpgradeType::BubbleTime, step);
  player->AddMoney(MoneyType::Soft, BigInt(1000));
  ASSERT_TRUE(player->SpendMoney(MoneyType::Soft, BigInt(400), GameCategory::upgrade,
                                 GameScreen::upgrades, "BubbleTime"));
  std::vector<std::string> lines = Lines();
  // Stops the test here if lines are missing, because the checks below index into the list and
  // call back().
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], R"(analytics level_unlock {"level_id":1,"planet_id":1,"ab_group":null})");
  EXPECT_EQ(lines[1], R"(analytics planet_unlock {"planet_id":1,"ab_group":null})");
  // Two upgrade calls, one line: it carries level 2, from the second call.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("upgrade_purchse") != l.npos; }),
            1);
  EXPECT_NE(
      std::find(
          lines.begin(), lines.end(),
          R"(analytics upgrade_purchse {"item_id":"BubbleTime","level":2,"planet_id":1,"ab_group":null})"),
      lines.end());
  EXPECT_EQ(
      lines.back(),
      R"(local soft_money {"category":"upgrade","screen":"upgrades","item_id":"BubbleTime","value":"400"})");
}

}  // namespace
