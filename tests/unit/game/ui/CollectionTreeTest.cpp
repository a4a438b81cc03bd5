// The collection tree's rows over small epoch tables: a straight line, forks into two, three and
// four, parallel epochs of different lengths, parallel epochs going on separately, an epoch
// reached from two, a loop in the table and ids the table lacks. Each row is written as its
// kind and cells: "C:11,21" a creature row (0 for a used-up column), "B2" a fork decoration
// row, "B-" a hidden one, "N:2,3" the names of the epochs that follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/CreaturesData.h"
#include "game/config/EpochsData.h"
#include "game/ui/CollectionTree.h"

namespace {

struct EpochSpec {
  int id;
  int level;
  int creatures;  // ids id*10+1 .. id*10+creatures
  std::vector<int> next;
};

struct TreeCase {
  const char* name;
  std::vector<EpochSpec> epochs;
  std::string rows;
};

std::string Describe(const std::vector<CollectionRow>& rows) {
  std::string out;
  for (const CollectionRow& r : rows) {
    if (!out.empty()) out += " ";
    switch (r.kind) {
      case CollectionRow::Kind::Branch:
        out += r.hidden ? "B-" : "B" + std::to_string(r.decoration);
        continue;
      case CollectionRow::Kind::Names:
        out += "N:";
        break;
      case CollectionRow::Kind::Creatures:
        out += "C:";
        break;
    }
    for (size_t k = 0; k < r.cells.size(); ++k) out += (k ? "," : "") + std::to_string(r.cells[k]);
  }
  return out;
}

class CollectionTreeTest : public ::testing::TestWithParam<TreeCase> {
 protected:
  static EpochsData Table(const std::vector<EpochSpec>& specs, CreaturesData& creatures) {
    EpochsData epochs;
    for (const EpochSpec& s : specs) {
      EpochData e;
      e.id = s.id;
      e.epochLevel = s.level;
      e.nextEpochs = s.next;
      e.epochName = "e" + std::to_string(s.id);
      for (int k = 1; k <= s.creatures; ++k) {
        e.creatures.push_back(s.id * 10 + k);
        CreatureData c;
        c.id = s.id * 10 + k;
        creatures.creatures.push_back(c);
      }
      epochs.epochs.push_back(e);
    }
    creatures.Init();
    epochs.Init(creatures);
    return epochs;
  }
};

TEST_P(CollectionTreeTest, RowsFollowTheEpochGraph) {
  CreaturesData creatures;
  EpochsData epochs = Table(GetParam().epochs, creatures);
  EXPECT_EQ(Describe(CollectionTree::Build(epochs, 1)), GetParam().rows);
}

const TreeCase kTrees[] = {
    {"StraightLine", {{1, 1, 3, {2}}, {2, 2, 2, {}}}, "C:11 C:12 C:13 N:2 C:21 C:22"},
    {"TwoWayBranch",
     {{1, 1, 2, {2, 3}}, {2, 2, 2, {}}, {3, 2, 2, {}}},
     "C:11 C:12 B2 N:2,3 C:21,31 C:22,32"},
    {"ThreeWayBranch",
     {{1, 1, 1, {2, 3, 4}}, {2, 2, 1, {}}, {3, 2, 1, {}}, {4, 2, 1, {}}},
     "C:11 B3 N:2,3,4 C:21,31,41"},
    {"UnevenParallelEpochsJoinAgain",
     {{1, 1, 1, {2, 3}}, {2, 2, 3, {4}}, {3, 2, 1, {4}}, {4, 3, 1, {}}},
     "C:11 B2 N:2,3 C:21,31 C:22,0 C:23,0 N:4 C:41"},
    {"ParallelEpochsEachGoOnIntoOne",
     {{1, 1, 1, {2, 3}}, {2, 2, 1, {4}}, {3, 2, 1, {5}}, {4, 3, 1, {}}, {5, 3, 1, {}}},
     "C:11 B2 N:2,3 C:21,31 B- N:4,5 C:41,51"},
    {"TwoIntoFour",
     {{1, 1, 1, {2, 3}},
      {2, 2, 1, {4, 5}},
      {3, 2, 1, {6, 7}},
      {4, 3, 1, {}},
      {5, 3, 1, {}},
      {6, 3, 1, {}},
      {7, 3, 1, {}}},
     "C:11 B2 N:2,3 C:21,31 B4 N:4,5,6,7 C:41,51,61,71"},
    {"ALoopEndsTheTree", {{1, 1, 1, {2}}, {2, 1, 1, {1}}}, "C:11 N:2 C:21"},
    {"UnknownNextEpochIsSkipped", {{1, 1, 2, {99}}}, "C:11 C:12"},
};

INSTANTIATE_TEST_SUITE_P(Trees, CollectionTreeTest, ::testing::ValuesIn(kTrees),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CollectionTree, RowShapesFollowTheirColumns) {
  CreaturesData creatures;
  EpochsData epochs;
  for (auto [id, next, n] : std::vector<std::tuple<int, std::vector<int>, int>>{
           {1, {2, 3}, 1}, {2, {}, 3}, {3, {}, 1}}) {
    EpochData e;
    e.id = id;
    e.epochLevel = id == 1 ? 1 : 2;
    e.nextEpochs = next;
    for (int k = 1; k <= n; ++k) {
      e.creatures.push_back(id * 10 + k);
      CreatureData c;
      c.id = id * 10 + k;
      creatures.creatures.push_back(c);
    }
    epochs.epochs.push_back(e);
  }
  creatures.Init();
  epochs.Init(creatures);
  const std::vector<CollectionRow> rows = CollectionTree::Build(epochs, 1);
  ASSERT_EQ(rows.size(), 6u);
  // The first epoch's one creature has no line; a single column has no spacing.
  EXPECT_EQ(rows[0].lines, std::vector<bool>{false});
  EXPECT_FLOAT_EQ(rows[0].height, 350);
  EXPECT_FLOAT_EQ(rows[0].spacing, 0);
  EXPECT_FLOAT_EQ(rows[1].height, 200);
  EXPECT_FLOAT_EQ(rows[2].spacing, 220);  // two names
  EXPECT_FLOAT_EQ(rows[2].height, 200);
  // Epoch 2 has three creatures and lines; epoch 3 has one and none.
  EXPECT_EQ(rows[3].lines, (std::vector<bool>{true, false}));
  EXPECT_FLOAT_EQ(rows[3].spacing, 220);
  EXPECT_EQ(rows[4].lines, (std::vector<bool>{true, false}));
  EXPECT_TRUE(CollectionTree::Build(epochs, 42).empty());
}

}  // namespace
