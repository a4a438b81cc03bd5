#pragma once
// The board tutorial's named states. The state is one number in the preference store
// (PrefKeys::kTutorialState): 0 when no tutorial runs, 1 to 7 the first-play steps, 8 to 1600
// the paced bubble phase, 2000 to 2303 the event tutorial. Numbers between the named steps count
// frames, so the state is a plain int and these are its landmarks. The board reads and writes it
// (board::TutorialState); the planet's state starts the event tutorial.
struct Tutorial {
  enum State : int {
    NotStored = -1,
    None = 0,
    FirstBubble = 1,
    // The hand shows the bubble; pressing it advances.
    OpenFirstBubble = 2,
    SecondBubble = 3,
    OpenSecondBubble = 4,
    // The hand glides from one creature to its twin; the first merge advances.
    FirstMerge = 5,
    AfterFirstMerge = 6,
    // The last free bubble of the paced phase; the first game's tutorial ends with it.
    LastFreeBubble = 1600,
    // While the state is in this range the board hides its creatures and bubbles.
    EventStart = 2000,
    // The event tutorial's creatures are all on the board: the hand points at them.
    EventBeatKillables = 2301,
    // All are beaten: the interface comes back.
    EventBeaten = 2302,
    EventLastHidden = 2302,
    EventEnd = 2303,
  };

  // A step is under way: the first game from its first bubble to its last free one, or the
  // event tutorial once the interface has made way for it (at EventStart it still waits for
  // its moment: a normal planet, no monster saved, no window open or on its way).
  static constexpr bool StepRuns(int state) {
    return (state >= FirstBubble && state <= LastFreeBubble) ||
           (state > EventStart && state <= EventEnd);
  }
};
