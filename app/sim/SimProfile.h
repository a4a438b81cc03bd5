#pragma once
// SimProfile: how one kind of player plays, for the balance simulator: when the sessions of a
// day start and how long they last, how much the player buys, whether ads are watched and
// creatures tapped. The bots of SimBot follow it; the table of profiles is here so that a
// designer reads every player kind in one place.
#include <optional>
#include <string>
#include <vector>

struct SimProfile {
  struct Session {
    double startHour = 0;  // local time of day the session starts
    double minutes = 0;
  };
  std::string name;
  std::vector<Session> day;
  // The very first session, when the game is new (the tutorial and the first merges).
  double firstSessionMinutes = 0;
  // Game time the profile plays unless --sim-hours says otherwise.
  double defaultHours = 0;
  // Purchases (creatures, upgrades, boosters) a session makes at most; -1 for no limit.
  int buysPerSession = -1;
  // Only buys what costs no more than this part of the money held.
  double spendShare = 1.0;
  // Buys the dearest thing it can pay (the best creature) instead of the cheapest.
  bool buysBest = false;
  // Moves on to a new planet only once the planet it is on has reached its last epoch.
  bool finishesPlanets = false;
  bool watchesAds = false;
  // Taps creatures for their tap reward when there is nothing else to do.
  bool tapsCreatures = false;
  // The active players' goals measure its sessions ("active play").
  bool active = false;

  static const std::vector<SimProfile>& All();
  static std::optional<SimProfile> Named(const std::string& name);
  // "idle, casual, active, ad-watcher"
  static std::string Names();
};
