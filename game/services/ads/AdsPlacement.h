#pragma once
// AdsPlacement: where the game offers an ad. A value's name is the placement text sent to the ad
// layer and to analytics, odd spelling included.
#include "game/config/EnumNames.h"

enum class AdsPlacement {
  monster = 0,                         // creature shop, a free creature
  crystal_bank = 1,                    // shop window, free gems
  crytstal_not_enough = 2,             // the not-enough-gems notice
  periodic = 3,                        // the interstitial cadence
  money_box = 4,                       // money box, take double
  mission = 5,                         // active mission, shorten its timer
  gold_booster = 6,                    // coins booster window
  monster_evolve = 7,                  // the evolve offer
  chest_open = 8,                      // chest window
  spins_restore = 9,                   // slot machine, restore spins
  carnage_mode_start = 10,             // carnage panel, start
  carnage_mode_2x = 11,                // carnage reward, take double
  tap_challenge_multiply_reward = 12,  // tap challenge victory, multiply
  tap_challenge_try_again = 13,        // tap challenge defeat, second chance
  upgrade_skip = 14,                   // upgrade item, skip time
};

template <>
struct EnumNames<AdsPlacement> {
  static constexpr const char* Type = "AdsPlacement";
  static constexpr std::array<std::string_view, 15> Names = {"monster",
                                                             "crystal_bank",
                                                             "crytstal_not_enough",
                                                             "periodic",
                                                             "money_box",
                                                             "mission",
                                                             "gold_booster",
                                                             "monster_evolve",
                                                             "chest_open",
                                                             "spins_restore",
                                                             "carnage_mode_start",
                                                             "carnage_mode_2x",
                                                             "tap_challenge_multiply_reward",
                                                             "tap_challenge_try_again",
                                                             "upgrade_skip"};
};
