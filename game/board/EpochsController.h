#pragma once
// EpochsController: the board model of the planet on the board: one EpochController per
// configured epoch (event epochs included), the board's income per second with the boosters and
// VIP, and the operations that add creatures, bubbles and killable creatures. The high-level
// operations (AddCreature, AddKillableCreature, AddCreatureFromBubble) also ask the board view
// to show what was added when a view is attached; the model works without one.
//
// One for the whole process (GameManager::gameController); it is cleared and refilled from the
// save whenever the current planet changes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "game/core/Event.h"
#include "game/numbers/BigInt.h"

class EpochController;
class CreatureController;
class KillableCreatureController;
class EpochsView;
class PlayerData;

class EpochsController {
 public:
  EpochsController() = default;
  ~EpochsController();
  EpochsController(const EpochsController&) = delete;
  EpochsController& operator=(const EpochsController&) = delete;

  Event<> onMoneySoftSpeedUpdated{"EpochsController.onMoneySoftSpeedUpdated"};
  std::map<int, EpochController*> epochById;
  std::vector<std::unique_ptr<EpochController>> epochsList;
  BigInt MoneySoftSpeed;
  // The board view that shows this model; null while there is none.
  EpochsView* view = nullptr;

  // Builds one controller per configured epoch (again, when called again) and follows the
  // player record's changes.
  void Init();
  void ClearAll();
  void updateMoneySoftSpeed();

  EpochController* GetEpoch(int epochId) const;
  // The epoch whose line holds the creature, or nullptr.
  EpochController* GetEpochOfCreature(int creatureId) const;

  bool EnoughSpaceForCreature(int creatureId, int mergeFromCreatureId) const;
  std::shared_ptr<CreatureController> addCreature(int creatureId, bool checkForEnoughSpace);
  std::shared_ptr<KillableCreatureController> addKillableCreature(const std::string& guid,
                                                                  int creatureId, int epochId,
                                                                  bool checkForEnoughSpace,
                                                                  bool carnageMode);
  bool AddCreature(int creatureId, engine::Vec3 position, bool inBox, bool fromMerge,
                   bool checkForEnoughSpace);
  bool AddCreatureRandomPosition(int creatureId, bool checkForEnoughSpace = true);
  void AddCreatureFromBubble(engine::Vec3 position);
  bool AddKillableCreature(const std::string& guid, int creatureId, int epochId,
                           bool checkForEnoughSpace, bool carnageMode);
  void OnKillableCreatureRemoved(KillableCreatureController& creature);
  void Step(float seconds);

  // The epoch that counts the bubbles: the start epoch of an event planet, epoch 1 otherwise.
  static int BubbleEpochId();

 private:
  PlayerData* subscribedTo_ = nullptr;
};
