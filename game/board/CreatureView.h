#pragma once
// CreatureView: one creature on the board. It wanders between random board points and rests,
// pays its tap reward by itself every 5 s, can be tapped (money) and dragged, and when dropped
// closer than 2 units to an equal creature the two meet at the midpoint in 1/6 s and become
// what the model's merge rule makes of them. A creature bought in the shop arrives closed in a
// box that a tap opens. The view asks the model (its context's EpochsController) for every
// rule and only animates and draws.
//
// States: Idle (resting), Wandering (following a target), Dragged (followMouse), Merging
// (mergeMove, until removed) and Boxed (inBox: inert until a manual tap opens it). Views are
// pooled; Init resets every state.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "game/board/EntityView.h"

class CreatureController;

class CreatureView : public EntityView {
 public:
  static constexpr float kDefaultScale = 0.7f;
  static constexpr float kMergeDistance = 2.0f;
  static constexpr float kPassiveTapPeriod = 5.0f;

  std::string levelField;
  std::shared_ptr<CreatureController> creatureController;

  bool isMerging() const { return mergeMove; }
  engine::Vec3 mergeMoveTarget;
  engine::Vec3 mergeMoveStart;
  float mergeMoveLerp = 0;
  float mergeMoveSpeed = 6;
  std::function<void()> mergeCallback;
  CreatureView* mergeWith = nullptr;
  std::vector<int> epochsForSelection;

  bool inBox = false;

  void Init(std::shared_ptr<CreatureController> controller, bool inBox);
  void SetBox(bool boxed);
  void SetLevel(int level);
  void click(bool autoClick, engine::Vec3 worldPosition);
  bool tryMerge(CreatureView* creatureForMerge = nullptr);
  void onEpochSelectionCallback(int selectedEpochIndex);
  void Evolve(int creatureId);
  void moveTo(engine::Vec3 point, std::function<void()> callback);
  void SetDefaultScale();
  int CreatureId() const;

 protected:
  void mouseDown(int touchId) override;
  void OnDestroy() override;
  void mouseUp(int touchId) override;
  void Step(float dt) override;

 private:
  void OnControllerRemoved();
  void ShowPicture();
  void RestartBounce();
  // Starts the walk of the pair to their midpoint when the model lets the merge begin.
  bool StartMerge(CreatureView* partner, int nextCreatureId, int nextEpochId);
  void CompleteMerge(CreatureView* partner, int nextCreatureId, bool leavesEpoch);
  void MergeToVoid(CreatureView* partner);
  static void AfterMerge(engine::Vec3 position);

  bool mergeMove = false;
};
