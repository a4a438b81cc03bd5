#pragma once
// The one test environment of the unit tests: before and after every test it puts every
// class-wide member of the game and the engine back to its start (the hook tables, the state's
// services, Core with its frame events and scenes' content, the board's class-wide members and
// model, the windows' statics, the engine's input, clock, device clock and scheduler), so that
// tests pass in any order. A fixture that must drop the statics before it frees what they point at
// calls ResetStatics itself.
namespace testenv {

void ResetStatics();

}  // namespace testenv
