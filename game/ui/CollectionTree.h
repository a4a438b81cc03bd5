#pragma once
// CollectionTree: the rows of the collection window for a planet's epoch chain, worked out from
// the epochs table alone so the window only draws them. From the planet's start epoch downwards:
// one row per creature step, the epochs side by side where the evolution runs in parallel; when
// the epochs of a step are used up, a row with the names of the epochs that follow. Where the
// line branches out, a decoration row comes first (a fork from 1 into 2 or 3, from 2 into 4 or
// from 3 into 6); where parallel epochs each go on into one epoch no fork is drawn and the
// decoration row stays hidden.
//
// Parallel epochs of different lengths are fine: a used-up epoch leaves its column empty until
// the longest one is done. An epoch reached from two parallel epochs is listed once (the lines
// join), an epoch already listed above is never listed again (a loop in the table ends the
// tree), and ids that are not in the table are skipped.
#include <cstddef>
#include <vector>

struct EpochsData;

struct CollectionRow {
  enum class Kind { Creatures, Branch, Names };
  Kind kind = Kind::Creatures;
  // Creatures: the creature id of each column, 0 for a column whose epoch is used up.
  // Names: the epoch id of each column. Branch: empty.
  std::vector<int> cells;
  // Creatures: per column, whether the line to the next creature shows (not for an epoch of a
  // single creature).
  std::vector<bool> lines;
  // Branch: the number of epochs the fork leads to (2, 3, 4 or 6 have a decoration), 0 when
  // the row is hidden.
  int decoration = 0;
  bool hidden = false;
  float height = 350;
  float spacing = 0;
};

class CollectionTree {
 public:
  static constexpr float kCreatureRowHeight = 350;
  static constexpr float kNamesRowHeight = 200;
  static constexpr float kTwoColumnSpacing = 220;
  // A guard against tables far larger than any game's.
  static constexpr size_t kMaxRows = 2000;

  static std::vector<CollectionRow> Build(const EpochsData& epochs, int startEpochId);
};
