#pragma once
// EpochsController: the board model of the planet on the board, and the rules of the board: one
// EpochController per configured epoch (event epochs included), the board's income per second
// with the boosters and VIP, the room checks, what a merge makes (the next creature of the line,
// the first creature of a following epoch, which then opens on the planet, or nothing at the
// end of an event's line), bubbles opening into creatures, what a tap earns and what a kill
// pays. Views ask; the model changes itself and the planet's save, then raises what was added
// (onCreatureAdded, onKillableCreatureAdded, onBubbleAdded) while each controller tells its own
// view that it left. The model includes no view and works without one.
//
// One for the whole process (GameManager::gameController); it is cleared and refilled from the
// save whenever the current planet changes.
#include <functional>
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
class CarnageMode;
class PlayerData;

class EpochsController {
 public:
  // What merging a creature with its twin makes.
  struct MergeOutcome {
    enum class Kind {
      None,         // the line ends here: the pair stays
      Creature,     // the pair becomes creatureId
      ChooseEpoch,  // the line goes on in one of epochChoices, which the player picks
      Void,         // the last creature of an event's line: the pair leaves the board
    };
    Kind kind = Kind::None;
    int creatureId = 0;
    // The epoch the new creature belongs to when the merge leaves the pair's epoch; it opens on
    // the planet when the merge starts.
    int opensEpochId = 0;
    // The pair is the last creature of its epoch's line.
    bool leavesEpoch = false;
    std::vector<int> epochChoices;
  };

  EpochsController() = default;
  ~EpochsController();
  EpochsController(const EpochsController&) = delete;
  EpochsController& operator=(const EpochsController&) = delete;

  Event<> onMoneySoftSpeedUpdated{"EpochsController.onMoneySoftSpeedUpdated"};
  // A player's tap on a creature and what it earned (passive taps are not raised).
  Event<CreatureController*, BigInt> OnCreatureClick{"EpochsController.OnCreatureClick"};
  std::map<int, EpochController*> epochById;
  std::vector<std::unique_ptr<EpochController>> epochsList;
  BigInt MoneySoftSpeed;
  // A creature entered its epoch: where it appears, closed in its box, made by a merge.
  Event<std::shared_ptr<CreatureController>, engine::Vec3, bool, bool> onCreatureAdded{
      "EpochsController.onCreatureAdded"};
  Event<std::shared_ptr<KillableCreatureController>> onKillableCreatureAdded{
      "EpochsController.onKillableCreatureAdded"};
  // A bubble is waiting in the epoch.
  Event<int> onBubbleAdded{"EpochsController.onBubbleAdded"};
  // Where a creature that may appear anywhere (bought or given) is placed: the board view's
  // choice; the origin while there is no board view.
  std::function<engine::Vec3()> randomPlace;
  // The battle mode, which takes the kill rewards while it runs; null without one.
  CarnageMode* carnage = nullptr;
  // The board is being rebuilt from the planet's save: nothing is written back to it.
  bool Prespawn = false;

  // Builds one controller per configured epoch (again, when called again) and follows the
  // player record's changes.
  void Init();
  void ClearAll();
  // Back to an empty model that follows no record and tells nobody, without touching a record
  // or a save (the tests' environment, between tests).
  void Forget();
  void updateMoneySoftSpeed();

  EpochController* GetEpoch(int epochId) const;
  // The epoch whose line holds the creature, or nullptr.
  EpochController* GetEpochOfCreature(int creatureId) const;

  // Room for creatureId when it is made from a merge of mergeFromCreatureId (0: not a merge).
  bool EnoughSpaceForCreature(int creatureId, int mergeFromCreatureId) const;
  // Room for one more entity in the epoch; false for an epoch that is not configured.
  bool EnoughSpaceInEpoch(int epochId) const;

  // Adds to the model and the save only; nothing is raised.
  std::shared_ptr<CreatureController> addCreature(int creatureId, bool checkForEnoughSpace);
  std::shared_ptr<KillableCreatureController> addKillableCreature(const std::string& guid,
                                                                  int creatureId, int epochId,
                                                                  bool checkForEnoughSpace,
                                                                  bool carnageMode);
  // Adds and raises where the creature appears.
  bool AddCreature(int creatureId, engine::Vec3 position, bool inBox, bool fromMerge,
                   bool checkForEnoughSpace);
  // A creature bought or given: closed in its box at a free point of the board.
  bool AddCreatureRandomPosition(int creatureId, bool checkForEnoughSpace = true);
  void AddCreatureFromBubble(engine::Vec3 position);
  bool AddKillableCreature(const std::string& guid, int creatureId, int epochId,
                           bool checkForEnoughSpace, bool carnageMode);
  // A bubble in the epoch, when it has room.
  bool SpawnBubble(int epochId);
  void OnKillableCreatureRemoved(KillableCreatureController& creature);
  void Step(float seconds);

  // --- Merging ---
  MergeOutcome PlanMerge(const CreatureController& creature) const;
  // The merge of a last creature into the first creature of the chosen following epoch.
  MergeOutcome MergeIntoEpoch(const CreatureController& creature, int nextEpochId) const;
  // The merge may begin: the new creature has room (otherwise the no-space notice opens and
  // nothing changes), and an epoch the merge leads into opens on the planet.
  bool StartMerge(const CreatureController& creature, const MergeOutcome& outcome);
  // The pair has met: both leave and creatureId appears at position.
  void Merge(CreatureController& creature, CreatureController* partner, int creatureId,
             engine::Vec3 position);
  // One creature becomes another without a partner (an evolve offer).
  void Evolve(CreatureController& creature, int creatureId, engine::Vec3 position);
  // The last creatures of an event's line merge away, and the event is won.
  void MergeToVoid(CreatureController& creature, CreatureController* partner);
  // An event's last creature was merged away: the event's particles, and its victory after 2 s.
  void OnLastEventCreatureMerged();
  // A creature bought in the shop is opened from its box.
  void OpenBox(const CreatureController& creature);
  // Pays the tap reward of a creature that is not boxed and returns it (a passive tap when
  // autoClick is set).
  BigInt CreatureTapReward(CreatureController& creature, bool autoClick);

  // The epoch that counts the bubbles: the start epoch of an event planet, epoch 1 otherwise.
  static int BubbleEpochId();

 private:
  void AfterMerge();
  PlayerData* subscribedTo_ = nullptr;
};
