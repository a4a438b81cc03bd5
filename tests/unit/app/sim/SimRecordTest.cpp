// A simulated player's record: written to its part files by the process that played it and read
// back whole by the report; the logarithm of huge sums that the plots use.
#include <gtest/gtest.h>

#include "sim/SimRecord.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace {

TEST(SimRecordTest, ARecordComesBackFromItsPartFilesAndHugeSumsHaveTheirLog) {
  engine::testing::TempFolder tmp;
  SimRecord r;
  r.profile = "ad-watcher";
  r.gameSeconds = 7200.5;
  r.playSeconds = 900.25;
  r.sessions = 4;
  r.longestIdle = 42;
  r.adsWatched = 3;
  r.Reach("first_merge", 4, 4, 1);
  r.Reach("first_merge", 9, 9, 2);  // kept once, the first time
  r.Reach("epoch_2", 3600, 600, 3);
  r.timeline.push_back({60, "123456789012345678901234567890", "25", "3"});
  std::string error;
  ASSERT_TRUE(r.Save(tmp.Path(), error)) << error;
  auto back = SimRecord::Load(tmp.Path(), "ad-watcher", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->sessions, 4);
  EXPECT_DOUBLE_EQ(back->gameSeconds, 7200.5);
  EXPECT_DOUBLE_EQ(back->longestIdle, 42);
  EXPECT_EQ(back->adsWatched, 3);
  ASSERT_EQ(back->milestones.size(), 2u);
  EXPECT_DOUBLE_EQ(back->Find("first_merge")->gameSeconds, 4);
  EXPECT_EQ(back->Find("epoch_2")->session, 3);
  ASSERT_EQ(back->timeline.size(), 1u);
  EXPECT_EQ(back->timeline[0].soft, "123456789012345678901234567890");
  EXPECT_FALSE(SimRecord::Load(tmp.Path(), "idle", error));

  EXPECT_DOUBLE_EQ(DecimalLog10("0"), 0);
  EXPECT_DOUBLE_EQ(DecimalLog10("1000"), 3);
  EXPECT_NEAR(DecimalLog10("123456789012345678901234567890"), 29.0915, 1e-4);
}

}  // namespace
