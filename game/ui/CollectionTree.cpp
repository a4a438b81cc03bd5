/*
 * Walks the epoch table step by step and emits rows as it goes. The state is the set of parallel
 * epochs being listed and an index into their creatures. While any of them has a creature at that
 * index a creature row is added; after that their followers are gathered, announced by a names row
 * and become the new set. The walk ends when no unlisted follower is left or the row cap is
 * reached.
 */
#include "game/ui/CollectionTree.h"

#include <algorithm>
#include <unordered_set>

#include "game/config/EpochsData.h"

namespace {

float SpacingFor(size_t columns) {
  return columns == 2 ? CollectionTree::kTwoColumnSpacing : 0;
}

}  // namespace

std::vector<CollectionRow> CollectionTree::Build(const EpochsData& epochs, int startEpochId) {
  std::vector<CollectionRow> rows;
  const EpochData* start = epochs.FindById(startEpochId);
  if (start == nullptr) return rows;
  std::vector<const EpochData*> current{start};
  std::unordered_set<int> listed{startEpochId};
  size_t i = 0;
  while (rows.size() < kMaxRows) {
    size_t longest = 0;
    for (const EpochData* e : current) longest = std::max(longest, e->creatures.size());
    // The longest epoch decides how many creature rows a step has. If none of the epochs has
    // creatures, the walk goes straight to their followers.
    if (i < longest) {
      CollectionRow row;
      row.kind = CollectionRow::Kind::Creatures;
      row.height = kCreatureRowHeight;
      row.spacing = SpacingFor(current.size());
      for (const EpochData* e : current) {
        row.cells.push_back(i < e->creatures.size() ? e->creatures[i] : 0);
        // The last creature of a longer epoch keeps its line too, which then leads down towards
        // the row below.
        row.lines.push_back(i < e->creatures.size() && e->creatures.size() != 1);
      }
      rows.push_back(std::move(row));
      ++i;
      continue;
    }

    std::vector<const EpochData*> next;
    for (const EpochData* e : current) {
      for (int id : e->nextEpochs) {
        const EpochData* n = epochs.FindById(id);
        if (n == nullptr || listed.count(id) > 0) continue;
        // Two parallel epochs can name the same follower. It is not in listed until the whole step
        // is gathered, so this search is what keeps it to one column.
        if (std::find(next.begin(), next.end(), n) == next.end()) next.push_back(n);
      }
    }
    if (next.empty()) break;
    for (const EpochData* n : next) listed.insert(n->id);

    if (next.size() >= 2) {
      CollectionRow branch;
      branch.kind = CollectionRow::Kind::Branch;
      branch.height = kNamesRowHeight;
      // One epoch into three gives a visible row with decoration 3; two into two gives a hidden
      // row with decoration 0. A single follower gets no branch row at all.
      branch.hidden = next.size() == current.size();
      branch.decoration = branch.hidden ? 0 : static_cast<int>(next.size());
      rows.push_back(std::move(branch));
    }
    CollectionRow names;
    names.kind = CollectionRow::Kind::Names;
    names.height = kNamesRowHeight;
    names.spacing = SpacingFor(next.size());
    for (const EpochData* n : next) names.cells.push_back(n->id);
    rows.push_back(std::move(names));
    current = std::move(next);
    i = 0;
  }
  return rows;
}
