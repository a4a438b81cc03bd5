/*
 * Feeds a small hand-written event log to EventLogReport and looks for pieces of the text it
 * returns. The report counts events by name and kind over the whole log, then times the first
 * steps of one session, by default the first. The checks rely on exact column spacing, so a change
 * of layout fails them as surely as a wrong number.
 */
#include <gtest/gtest.h>

#include "game/services/analytics/EventLogReport.h"

namespace {

// The texts go in unescaped, so they must hold no quotes or backslashes; params must already be
// valid JSON.
std::string Line(int seq, int session, const char* time, const char* kind, const char* name,
                 const char* params) {
  return std::string("{\"seq\":") + std::to_string(seq) +
         ",\"session\":" + std::to_string(session) + ",\"time\":\"" + time + "\",\"kind\":\"" +
         kind + "\",\"name\":\"" + name + "\",\"params\":" + params + "}";
}

// Session 1 starts at 10:00:00, and the funnel times below count from there. The log includes near
// misses on purpose: a creature of rank 0, a gem gain and a line that is not JSON.
const std::vector<std::string> kLog = {
    Line(1, 1, "2026-01-01T10:00:00.000Z", "analytics", "level_unlock",
         R"({"level_id":1,"planet_id":1,"ab_group":null})"),
    Line(2, 1, "2026-01-01T10:00:03.500Z", "local", "bubble_open", "{}"),
    Line(3, 1, "2026-01-01T10:00:05.000Z", "analytics", "moster_unlock",
         R"({"monster_id":1,"planet_id":1,"monster_rank":0,"ab_group":null})"),
    Line(4, 1, "2026-01-01T10:00:20.000Z", "analytics", "moster_unlock",
         R"({"monster_id":2,"planet_id":1,"monster_rank":1,"ab_group":null})"),
    Line(5, 1, "2026-01-01T10:01:00.000Z", "local", "hard_money",
         R"({"category":"coins","screen":"game","item_id":"x","value":20})"),
    Line(6, 1, "2026-01-01T10:02:00.000Z", "local", "hard_money",
         R"({"category":"booster","screen":"boosters","item_id":"Income","value":-20})"),
    Line(
        7, 1, "2026-01-01T10:03:00.000Z", "analytics", "video_ads_watch",
        R"({"ad_type":"rewarded","placement":"chest","connection":true,"result":"watched","ab_group":null})"),
    Line(8, 1, "2026-01-01T10:03:00.000Z", "attribution", "ad_watched", "{}"),
    Line(9, 1, "2026-01-01T11:10:00.000Z", "analytics", "level_unlock",
         R"({"level_id":2,"planet_id":1,"ab_group":null})"),
    "not a line",
    Line(10, 2, "2026-01-02T12:00:00.000Z", "local", "bubble_open", "{}"),
};

TEST(EventLogReportTest, CountsEveryEventAndTimesTheFirstSessionsFunnel) {
  std::string report = EventLogReport(kLog);
  // The unreadable line is left out of this total and counted separately below.
  EXPECT_NE(report.find("10 events in 2 sessions"), std::string::npos) << report;
  EXPECT_NE(report.find("Broken lines skipped: 1"), std::string::npos) << report;
  // name, analytics, attribution, local
  EXPECT_NE(report.find("bubble_open               -            -       2"), std::string::npos)
      << report;
  EXPECT_NE(report.find("moster_unlock             2            -       -"), std::string::npos)
      << report;
  // The bubble came 3.5 seconds in; the fraction is cut off, not rounded up.
  EXPECT_NE(report.find("first bubble           0:03   bubble_open"), std::string::npos) << report;
  // The creature at five seconds has rank 0 and is no merge; the one at twenty seconds has rank 1
  // and is.
  EXPECT_NE(report.find("first merge            0:20   moster_unlock creature 2, rank 1"),
            std::string::npos)
      << report;
  // Gems earned are not a purchase; gems spent on a booster are.
  EXPECT_NE(report.find("first purchase         2:00   hard_money booster Income, -20"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("first ad               3:00   video_ads_watch rewarded chest, watched"),
            std::string::npos)
      << report;
  // From 10:00:00 to 11:10:00 is over an hour, so the time gains an hours part.
  EXPECT_NE(report.find("epoch 2             1:10:00"), std::string::npos) << report;
}

TEST(EventLogReportTest, AnotherSessionAndAnEmptyLog) {
  std::string second = EventLogReport(kLog, {.session = 2});
  EXPECT_NE(second.find("Funnel of session 2"), std::string::npos) << second;
  // Session 2 holds a single bubble, so steps reached in session 1 must not show up here.
  EXPECT_NE(second.find("first merge               -   not reached"), std::string::npos) << second;
  EXPECT_NE(EventLogReport(kLog, {.session = 7}).find("Session 7 is not in the log"),
            std::string::npos);
  // Compared whole: an empty log gives this sentence and no empty tables.
  EXPECT_EQ(EventLogReport({}), "The event log holds no events.\n");
}

}  // namespace
