/*
 * Decides what the tutorial does at each state. Step takes the state, the current facts and a
 * timer, and returns the next state together with the requests to carry out; the timer is the only
 * thing it changes itself. A state advances by one unless its case says otherwise, and a waiting
 * state returns its own number.
 */
#include "game/board/TutorialSequence.h"

#include <algorithm>
#include <iterator>

namespace {

using Hand = TutorialStepResult::Hand;

// The hand appears over a bubble once it has waited `delay` seconds and a bubble is drawn.
TutorialStepResult PointAtBubble(int state, const TutorialFacts& facts, float& timer, float delay) {
  TutorialStepResult r;
  // Stays in the same state however often it is called; the timer only decides when the hand
  // appears, not when the tutorial moves on.
  r.next = state;
  timer += facts.frameTime;
  if (timer > delay && facts.bubbleViewExists) r.hand = Hand::PulseBubble;
  return r;
}

// Brings one killable creature of the event tutorial; it waits while the player is on an event
// planet or a window is open.
bool SpawnKillable(const TutorialFacts& facts, TutorialStepResult& r) {
  // Leaves the result untouched on refusal, so the caller only has to put the next state back.
  if (facts.eventPlanet || facts.windowShowing) return false;
  r.hideInterface = true;
  r.event = 2000;
  r.spawnKillable = true;
  return true;
}

}  // namespace

bool TutorialSequence::IsNamed(int state) {
  static constexpr int kNamed[] = {1,    2,    3,    4,    5,    6,    7,    300,  600,  900, 1300,
                                   1600, 2000, 2050, 2100, 2150, 2200, 2250, 2301, 2302, 2303};
  return std::find(std::begin(kNamed), std::end(kNamed), state) != std::end(kNamed);
}

TutorialStepResult TutorialSequence::Step(int state, const TutorialFacts& facts, float& timer) {
  TutorialStepResult r;
  // Numbers without a case fall to the default and simply count up, so the gaps work as delays:
  // feeding each result back in, state 7 reaches 300 after 293 calls.
  r.next = state + 1;
  switch (state) {
    case Tutorial::FirstBubble:
    case Tutorial::SecondBubble:
      r.bubbles = 1;
      r.hand = Hand::Hide;
      r.event = state;
      // The timer is shared between states, so it is cleared here for the wait that follows.
      timer = 0;
      break;
    case Tutorial::OpenFirstBubble:
      r = PointAtBubble(state, facts, timer, 1.0f);
      break;
    case Tutorial::OpenSecondBubble:
      r = PointAtBubble(state, facts, timer, 1.5f);
      break;
    case Tutorial::FirstMerge:
      r.next = state;
      timer += facts.frameTime;
      if (timer > 1.0f && facts.creatureViews >= 2) r.hand = Hand::GlideCreatures;
      break;
    case Tutorial::AfterFirstMerge:
      r.hand = Hand::Hide;
      break;
    case 7:
    case 600:
    case 1300:
      r.bubbles = 1;
      break;
    case 300:
    case 900:
      r.bubbles = 2;
      break;
    case Tutorial::LastFreeBubble:
      r.bubbles = 1;
      r.next = Tutorial::None;
      break;
    case Tutorial::EventStart:
      // All four conditions must be clear in the same call before the event part begins.
      if (facts.eventPlanet || facts.savedKillables || facts.windowShowing || facts.popupComing) {
        r.next = state;
        break;
      }
      r.hideInterface = true;
      r.event = 2000;
      r.updateVisibility = true;
      break;
    case 2050:
    case 2100:
    case 2150:
    case 2200:
      if (!SpawnKillable(facts, r)) r.next = state;
      break;
    case 2250:
      if (SpawnKillable(facts, r)) {
        // Replaces the event number set by SpawnKillable, and the next state is named outright
        // instead of counting up.
        r.event = 2100;
        r.next = Tutorial::EventBeatKillables;
      } else {
        r.next = state;
      }
      break;
    case Tutorial::EventBeatKillables:
      r.next = state;
      // The order matters: on an event planet the step only waits, without hiding the main screen
      // or judging whether the killables are beaten.
      if (facts.eventPlanet) break;
      if (!facts.savedKillables) {
        r.event = 2301;
        r.next = state + 1;
        break;
      }
      r.hideMainScreen = true;
      if (facts.killableViewExists) r.hand = Hand::PulseKillable;
      break;
    case Tutorial::EventBeaten:
      // Checked again because the facts may have changed since the previous step.
      if (facts.eventPlanet || facts.savedKillables) {
        r.next = state;
        break;
      }
      r.hand = Hand::HideWithText;
      r.showInterface = true;
      r.event = 2302;
      break;
    case Tutorial::EventEnd:
      r.event = 2003;
      r.updateVisibility = true;
      r.next = Tutorial::None;
      break;
    default:
      break;
  }
  // Tested on the next state, not the current one, so state 7, which leads to 8, already turns the
  // bubble timer on.
  r.runBubbleTimer = (r.next >= 8 && r.next < Tutorial::EventStart) || r.next >= 2500;
  return r;
}
