#pragma once
// ResetProcess: the full reset of progress. It stands in the "ResetScene" scene, which the reset
// window loads in place of the current one, and when it starts:
//   1. wipes the local preference keys (Core::DeleteAllLocalKeys, and the reset's own few more:
//      the VIP popup flag and the six "difygc34ne98rtycnerfcefcr" flags) and deletes the save
//      file with whatever the save keeps beside it;
//   2. after 1 s of game time, starts a new game (Core::Slots.newGame: the player record's
//      DefaultStart, then its OnChanged, which writes the new save);
//   3. after 1 s more, loads "Game" directly (not through the ScenesLoader, so Core's
//      game-scene step does not run again) and sets the UI state to Game.
// Core and its managers survive; only the scene content is replaced.
#include <array>

#include "engine/scene/Component.h"

class ResetProcess : public engine::Component {
 public:
  static constexpr const char* kSaveFile = "save";
  static constexpr float kPauseSeconds = 1.0f;
  // The keys only the full reset deletes, besides Core::kLocalKeys.
  static constexpr std::array<const char*, 7> kResetOnlyKeys = {"vippopup",
                                                                "difygc34ne98rtycnerfcefcr1",
                                                                "difygc34ne98rtycnerfcefcr2",
                                                                "difygc34ne98rtycnerfcefcr3",
                                                                "difygc34ne98rtycnerfcefcr4",
                                                                "difygc34ne98rtycnerfcefcr5",
                                                                "difygc34ne98rtycnerfcefcr6"};

 protected:
  void Start() override;
};
