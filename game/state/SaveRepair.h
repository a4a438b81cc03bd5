#pragma once
// What a save read from disk must give up before it is played: ids the content tables no longer
// have, and more entities than a board can hold (whatever the file claims, loading never does more
// work than a full board). Each dropped thing is logged with what it was.
class PlayerData;

namespace SaveRepair {

// Returns false when no normal planet is left to play on (the save is then unusable).
bool RepairLoadedRecord(PlayerData& record);

}  // namespace SaveRepair
