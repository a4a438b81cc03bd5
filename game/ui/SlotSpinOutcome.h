#pragma once
// SlotSpinOutcome: what one spin of the slot machine shows, decided before the reels move.
//
// The main table of the set for the player's spins (after paying) says combo or not. A combo
// puts its symbol on all three reels. Otherwise either a near miss (the teasing symbol on reels
// 1 and 2, and on reel 3 another symbol, with the teasing one passing the pay line just before
// the reel stops) or three independent draws from the no-combo table; three equal draws would
// look like a combo that pays nothing, so the third reel then gets another symbol from
// {Creature1, Creature2, MoneyHard, Spin}.
//
// A table that is empty, or has nothing left once a symbol is excluded, never stops a spin: the
// machine falls back to a plain losing spin drawn uniformly from the symbols allowed there.
#include <array>
#include <optional>

#include "engine/io/Random.h"
#include "game/config/SlotItem.h"

struct SlotsData;

struct SlotSpinOutcome {
  bool isCombo = false;
  SlotItem comboItem = SlotItem::MoneySoft1;
  // The symbol each reel stops on, reels 1 to 3.
  std::array<SlotItem, 3> items{};
  // Reel 3's teasing symbol, for a near miss.
  std::optional<SlotItem> teaser;

  static SlotSpinOutcome Decide(const SlotsData& slots, int spinsNumber, engine::Random& random);
  // True when the three reels show the same symbol.
  bool ThreeEqual() const { return items[0] == items[1] && items[1] == items[2]; }
};
