#pragma once
// SimRecord: what one simulated player lived through: the milestones (first merge, each new
// creature, epoch, planet and event) with the game time, the time played and the session they
// came in, a sample of money, income and gems about every minute of play, and the longest
// stretch of play in which the player had nothing useful to do. The process that plays a profile
// writes it into the output folder; the simulator reads every profile's back for the report.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SimRecord {
  struct Milestone {
    std::string name;        // first_merge, creature_<id>, epoch_<n>, planet_<id>, event_<id>
    double gameSeconds = 0;  // since the first start, time away included
    double playSeconds = 0;  // in sessions only
    int session = 0;         // 1 for the first session
  };
  struct Sample {
    double gameSeconds = 0;
    std::string soft;  // decimal
    std::string income;
    std::string hard;
  };
  std::string profile;
  std::vector<Milestone> milestones;
  std::vector<Sample> timeline;
  int sessions = 0;
  double gameSeconds = 0;
  double playSeconds = 0;
  // The longest stretch of play without a useful action, and where it began.
  double longestIdle = 0;
  double longestIdleStartGame = 0;
  int longestIdleSession = 0;
  int usefulActions = 0;
  int merges = 0;
  int purchases = 0;
  int adsWatched = 0;
  bool finished = false;  // the run reached its end (not cut by an error)

  const Milestone* Find(const std::string& name) const;
  // Adds the milestone unless it is there already.
  void Reach(const std::string& name, double gameSeconds, double playSeconds, int session);

  // The part files of one profile in `dir` (parts/<profile>.*).
  bool Save(const std::filesystem::path& dir, std::string& error) const;
  static std::optional<SimRecord> Load(const std::filesystem::path& dir, const std::string& profile,
                                       std::string& error);
};

// log10 of a non-negative decimal number written as text (0 for zero), for plots of huge sums.
double DecimalLog10(const std::string& decimal);
