#pragma once
// SimBot: one simulated player over the real game, offscreen. It runs at the start of every
// frame (like the script driver), plays sessions at the times of its profile and between them
// sends the game to the background and moves the device clock on, so that time away is real
// game time away (welcome back, money box, timers). In a session it acts at most every half
// second of game time through the game's own operations, the ones a tap reaches: it presses the
// windows' buttons, opens bubbles and boxes, drops a creature on its twin, buys in the shop,
// upgrades and boosters, plays the slot machine, the chests, missions, the map and events.
// Each act is useful or not (a merge, a purchase, a reward taken; a tap for coins or a notice
// closed is not); the longest stretch of play without a useful act is kept.
//
// The game is stepped at a coarse frame (a tenth of a second) since nothing is drawn.
#include <cstdint>
#include <map>
#include <string>

#include "sim/SimProfile.h"
#include "sim/SimRecord.h"

namespace engine {
class Engine;
class Button;
}  // namespace engine
class UIBase;

class SimBot {
 public:
  static constexpr int kFramesPerSecond = 10;
  static constexpr double kActPeriod = 0.5;
  static constexpr double kSamplePeriod = 60;

  // startTicks: the device time of the first start (the clock is frozen there before the game
  // starts).
  SimBot(engine::Engine& engine, SimProfile profile, double hours, int64_t startTicks);

  // The frame hook.
  void Frame();
  bool Done() const { return done_; }
  SimRecord& Record() { return record_; }

 private:
  double GameSeconds() const;
  bool GameReady() const;
  void BeginSession(double now, double minutes);
  void EndSession(double now);
  double NextSessionStart(double after) const;
  void PollMilestones(double now);
  void Sample(double now);
  void Finish(double now);

  // What an act did: nothing, a swipe or a tap that only leads to the next act (another
  // epoch, the map), or something useful.
  enum class Step { None, Switched, Useful };
  // One act; true when it was useful.
  bool Act();
  // The open windows, answered one per act; true when one was open (`useful`: the answer was).
  bool HandleWindows(bool& useful);
  bool HandleWindow(UIBase& window, bool& useful);
  bool EpochHasWork(int epochId) const;
  Step Merge();
  Step OpenBubble();
  bool Buy();
  bool BuyBooster();
  Step KillMonster();
  bool Extras();
  bool WatchOfferedAd();
  Step Travel();
  bool HandleMap(bool& useful);
  void Press(engine::Button* button, bool ad);
  static bool Pressable(const engine::Button* button);
  bool TapCreature();
  bool ShowEpoch(int epochId);
  void Useful(double now);
  std::string DescribeState() const;

  engine::Engine& engine_;
  SimProfile profile_;
  double endSeconds_;
  int64_t startTicks_;
  SimRecord record_;
  bool ready_ = false;
  bool done_ = false;
  bool inSession_ = false;
  double sessionEnd_ = 0;
  double nextAct_ = 0;
  double nextSample_ = 0;
  double lastUseful_ = 0;    // game seconds of the last useful act (or the session's start)
  double idleFromPlay_ = 0;  // play seconds at lastUseful_
  int buysThisSession_ = 0;
  int framesToPoll_ = 0;
  int epochChoices_ = 0;
  bool stuckLogged_ = false;
  double nextMissionLook_ = 0;  // play seconds
  double nextAdOffer_ = 0;      // play seconds
  double nextEventVisit_ = 0;   // play seconds
  double eventArrival_ = 0;     // play seconds
  std::map<std::string, double> waitingSince_;
  std::string lastIncome_ = "0";
  int travelTo_ = 0;  // the planet the open map is for
  std::map<std::string, int> unknownWindows_;
};
