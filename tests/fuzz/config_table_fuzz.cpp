// Fuzz target for the table loaders: the first byte picks one of the fifteen tables (or the
// settings asset), the rest is that resource's text. Loading and indexing must never crash;
// every rejection must be a ContentError. Lookups run on whatever loaded.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/io/Random.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t table = data[0] % (GameData::TableCount + 1);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  TextLoader loader = [&](const std::string&) { return std::optional<std::string>(text); };
  try {
    if (table == GameData::TableCount) {
      GameSettings settings;
      settings.Load(loader);
      (void)settings.creaturesIcons.GetIcon(1);
      (void)settings.Icons.GetSlotItemIcon(SlotItem::Spin);
      return 0;
    }
    GameData game;
    game.LoadTable(table, loader);
    for (size_t step = 0; step < GameData::IndexStepCount; ++step) game.RunIndexStep(step);
    engine::Random random(1);
    for (const EpochData& e : game.Epochs.epochs) (void)game.Epochs.GetEpochsList(e.id);
    for (const KillableCreatureData& k : game.KillableCreatures.creatures) {
      (void)k.GetCurrentLevelInfo(3);
    }
    for (const UpgradeData& u : game.Upgrades.upgrades) (void)u.TotalValue(4);
    (void)game.Carnage.GetModificator(2);
    (void)game.Chest.GetRandom(random);
    (void)game.Chest.GetRandomReverse(random);
    (void)game.Slots.GetMainRandom(3, random);
    (void)game.Slots.GetNoComboRandomExcept(3, SlotItem::Spin, random);
  } catch (const ContentError&) {
  } catch (const KeyNotFoundError&) {
    // A chain through an epoch that the table names but does not hold.
  }
  return 0;
}
