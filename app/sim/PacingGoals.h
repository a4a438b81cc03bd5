#pragma once
// PacingGoals: the pacing the default content promises, kept beside the tables in
// Data/pacing_goals.json and checked by the balance simulator (and read by --check-content).
// Each goal names the profiles that measure it and one rule:
//   milestone     a milestone reached within maxSeconds (and not before minSeconds) of play
//                 ("clock": "play") or of game time, time away included ("clock": "game");
//                 "last_epoch" stands for the epoch that ends the evolution
//   creatureGaps  in an epoch, no more than maxSeconds of play between one new creature and
//                 the next, from the first start to the epoch's last creature
//   reachAll      every epoch and every normal planet reached within maxSeconds
//   idleStretch   no stretch of play longer than maxSeconds without a useful action
// A goal that the run was too short to decide (the milestone not reached, the run shorter than
// maxSeconds) is reported as undecided, not broken.
#include <optional>
#include <string>
#include <vector>

#include "sim/SimRecord.h"

class GameData;

struct PacingGoal {
  enum class Kind { Milestone, CreatureGaps, ReachAll, IdleStretch };
  std::string name;
  Kind kind = Kind::Milestone;
  std::vector<std::string> profiles;
  std::string milestone;
  int epoch = 0;
  bool playClock = true;
  double minSeconds = 0;
  double maxSeconds = 0;
};

struct PacingResult {
  enum class Verdict { Holds, Broken, Undecided, NotMeasured };
  const PacingGoal* goal = nullptr;
  std::string profile;
  Verdict verdict = Verdict::NotMeasured;
  std::string detail;  // what was measured
};

class PacingGoals {
 public:
  static constexpr const char* kResourcePath = "Data/pacing_goals";

  std::vector<PacingGoal> goals;

  // Reads the goals; false with every problem named (resource: path: rule).
  static bool Parse(const std::string& text, const std::string& resource, PacingGoals& out,
                    std::vector<std::string>& problems);
  // One result per goal and measuring profile among the records.
  std::vector<PacingResult> Check(const std::vector<SimRecord>& records,
                                  const GameData& data) const;
};

// Teaches --check-content the goals file.
void RegisterPacingGoalsCheck();
