#pragma once
// The board tutorial's steps as a table: from the state, what the board looks like this frame
// and the frame time, the next state and what the board must do (spawn bubbles, move the hand,
// hide or show the interface, bring a killable creature, send a step to analytics). The game
// manager gathers the facts, asks for the step and carries it out; keeping the rules apart
// keeps them readable as one table and testable without a scene.
//
// The first game: a bubble (1), the hand on it until it is opened (2), a second bubble (3), the
// hand on it (4), the hand gliding between the two creatures until they merge (5), the hand
// away (6), then free bubbles at 7, 300 (two), 600, 900 (two), 1300 and 1600, frames apart,
// with the normal bubble timer running meanwhile. The event tutorial (2000 to 2303) waits for
// a normal planet without killable creatures and without a window open or on its way (queued,
// or due in a moment), then brings five killable
// creatures, points at them until all are beaten and gives the interface back.
#include <optional>

#include "game/core/Tutorial.h"

struct TutorialFacts {
  float frameTime = 0;
  bool bubbleViewExists = false;
  int creatureViews = 0;
  bool eventPlanet = false;
  bool savedKillables = false;
  bool killableViewExists = false;
  bool windowShowing = false;
  // A popup is queued or due in a moment (the gap between two popups is not the event
  // tutorial's moment to begin: the next one would open over it).
  bool popupComing = false;
};

struct TutorialStepResult {
  enum class Hand {
    Keep,
    Hide,            // hand and creature picture hidden
    PulseBubble,     // the hand pulses over the first bubble
    GlideCreatures,  // the hand and the creature picture glide from one creature to its twin
    PulseKillable,   // the hand pulses over the first killable creature, with the text
    HideWithText,    // hand and text hidden
  };
  int next = 0;
  int bubbles = 0;
  Hand hand = Hand::Keep;
  // The interface makes way for the event tutorial: main screen and money buttons hidden, the
  // text shown, the hand hidden.
  bool hideInterface = false;
  // Only the main screen and the money buttons hidden.
  bool hideMainScreen = false;
  bool showInterface = false;
  bool spawnKillable = false;
  bool updateVisibility = false;
  bool runBubbleTimer = false;
  std::optional<int> event;
};

class TutorialSequence {
 public:
  // One frame of the tutorial in `state` (not 0). `timer` is the seconds the hand has waited,
  // kept by the caller between frames.
  static TutorialStepResult Step(int state, const TutorialFacts& facts, float& timer);
  // A state that has an action of its own, as against the frame counts between them: reaching
  // the one after it is worth keeping in the preferences.
  static bool IsNamed(int state);
  // The event tutorial's killable creatures are on the board (the board hides its own).
  static bool HidesBoard(int state) {
    return state >= Tutorial::EventStart && state <= Tutorial::EventLastHidden;
  }
};
