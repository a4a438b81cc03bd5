/*
 * Draws the result of a spin from weighted tables, with uniform draws as the fallback when a table
 * yields nothing. Decide asks the main table first and then takes one of three paths: combo, near
 * miss, or three separate draws. All draws use the caller's random source, so changing their
 * number or order changes the results a given seed produces.
 */
#include "game/ui/SlotSpinOutcome.h"

#include <vector>

#include "game/config/SlotsData.h"

namespace {

constexpr SlotItem kAll[] = {SlotItem::MoneySoft1, SlotItem::MoneySoft2, SlotItem::Spin,
                             SlotItem::MoneyHard,  SlotItem::Creature1,  SlotItem::Creature2};
// What replaces the third of three equal losing symbols.
constexpr SlotItem kBreakers[] = {SlotItem::Creature1, SlotItem::Creature2, SlotItem::MoneyHard,
                                  SlotItem::Spin};

// At least one symbol must differ from except, or there is nothing to index. Excluding Spin from
// kBreakers leaves three choices; excluding MoneySoft1, which is not in it, leaves all four.
template <size_t N>
SlotItem UniformExcept(const SlotItem (&from)[N], SlotItem except, engine::Random& random) {
  std::vector<SlotItem> left;
  for (SlotItem s : from)
    if (s != except) left.push_back(s);
  return left[static_cast<size_t>(random.Range(0, static_cast<int>(left.size())))];
}

SlotItem NoCombo(const SlotsData& slots, int spins, engine::Random& random) {
  if (const SlotSetWeightedItem* d = slots.GetNoComboRandom(spins, random)) return d->itemType;
  return kAll[random.Range(0, 6)];
}

}  // namespace

SlotSpinOutcome SlotSpinOutcome::Decide(const SlotsData& slots, int spinsNumber,
                                        engine::Random& random) {
  SlotSpinOutcome out;
  const SlotSetWeightedItem* main = slots.GetMainRandom(spinsNumber, random);
  if (main != nullptr && main->hasCombo == 1) {
    out.isCombo = true;
    out.comboItem = main->itemType;
    out.items = {main->itemType, main->itemType, main->itemType};
    return out;
  }
  if (main != nullptr && main->teasering == 1) {
    const SlotSetWeightedItem* t = slots.GetTeaseringItem(spinsNumber, random);
    const SlotItem tease = t != nullptr ? t->itemType : kAll[random.Range(0, 6)];
    // The teasing symbol is excluded from the third reel, so a near miss cannot turn into three
    // equal symbols.
    const SlotSetWeightedItem* last = slots.GetNoComboRandomExcept(spinsNumber, tease, random);
    out.items = {tease, tease,
                 last != nullptr ? last->itemType : UniformExcept(kAll, tease, random)};
    out.teaser = tease;
    return out;
  }
  for (SlotItem& item : out.items) item = NoCombo(slots, spinsNumber, random);
  // One replacement is enough, because the new symbol is never the one on the other two reels.
  if (out.ThreeEqual()) out.items[2] = UniformExcept(kBreakers, out.items[0], random);
  return out;
}
