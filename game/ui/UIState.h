#pragma once
// The top-level state of the interface: which of the big screens is up. Changed only through
// UICore::SetState, which opens and closes the main screen, the money bar, the shop and the map
// to match.
enum class UIState {
  Loading = 0,   // the loading screen only
  Game = 1,      // the main game screen
  BankSoft = 2,  // main screen plus the shop at its coins section
  BankHard = 3,  // main screen plus the shop at its gems section
  Boosters = 4,  // main screen plus the shop at its boosters section
  Map = 5,       // the planet map
};
