#pragma once
// AbsenceIncome: what the time away earned, as the welcome-back and money-box windows pay it.
//
// Only the planet the player left on earns while the game is closed: its board's income per
// second times the seconds away, the seconds capped by the planet's money box upgrade (the
// welcome back by MoneyBoxMultiplayer times that capacity, an event planet's money box by the
// upgrade's value at step 2). The windows also list every other planet of the player with its
// own income, counted for no time, so that a returning player sees why the amount is what it is.
//
// The absence is the game clock's time minus the last-action stamp (PlayerTimers.t1); it is
// unknown until the clock and the player record are initialised and a stamp exists.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/config/MoneyType.h"
#include "game/numbers/BigInt.h"

class PlanetSave;

struct AbsenceIncome {
  enum class Kind { WelcomeBack, MoneyBox };

  // One planet's share of the amount.
  struct PlanetLine {
    int planetId = 0;
    std::string nameKey;   // the planet's name (localization key)
    bool current = false;  // the planet that earned
    BigInt perSecond;      // its income per second
    int64_t seconds = 0;   // the seconds counted (0 for the other planets)
    int64_t cap = 0;       // the capacity of the current planet's money box
    bool capped = false;   // the cap cut the time away short
    BigInt amount;
  };

  Kind kind = Kind::WelcomeBack;
  float absence = 0;     // seconds away, as the game clock measures them
  int64_t capacity = 0;  // the cap on the seconds counted
  int64_t seconds = 0;   // the absence held between 0 and the capacity, whole seconds
  BigInt total;          // the amount the window pays (income per second x seconds)
  MoneyType moneyType = MoneyType::Soft;
  std::vector<PlanetLine> lines;

  // The seconds away, or nothing while the clock, the record or the stamp are not there yet.
  // Logs the check's progress under `what` ("welcome back", "money box").
  static std::optional<float> Absence(const char* what);
  // The amount for an absence of `absence` seconds on the current planet.
  static AbsenceIncome Compute(Kind kind, float absence);

  // The capacities of a planet's money box, in seconds.
  static int64_t WelcomeBackCapacity(const PlanetSave& planet);
  static int64_t MoneyBoxCapacity(const PlanetSave& planet);

  // Whether the window of this kind opens for the amount: the welcome back from MinSecondsToFire
  // on, the money box above 300 s and below MinSecondsToFire; both only for a positive amount.
  bool Due() const;

  static constexpr int64_t kMoneyBoxMinSeconds = 300;
};
