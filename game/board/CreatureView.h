#pragma once
// CreatureView: one creature on the board. It wanders between random board points and rests,
// pays its tap reward by itself every 5 s, can be tapped (money) and dragged, and when dropped
// closer than 2 units to an equal creature the two meet at the midpoint in 1/6 s and become the
// next creature of the epoch's line (or the first creature of a following epoch). A creature
// bought in the shop arrives closed in a box that a tap opens.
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
namespace engine {
class Animator;
class PolygonCollider2D;
}  // namespace engine

class CreatureView : public EntityView {
 public:
  static constexpr float kDefaultScale = 0.7f;
  static constexpr float kMergeDistance = 2.0f;
  static constexpr float kPassiveTapPeriod = 5.0f;

  std::string levelField;
  std::shared_ptr<CreatureController> creatureController;
  engine::Animator* anim = nullptr;

  bool followMouse = false;
  int followTouchId = -1;
  engine::Vec2 prevTouchPosition;
  engine::Vec3 clickOffset;

  float timeFromPreviousClick = 0;
  engine::Vec3 targetPoint;
  float stayTime = 0;
  bool followingTargetPoint = false;

  bool isMerging() const { return mergeMove; }
  engine::Vec3 mergeMoveTarget;
  engine::Vec3 mergeMoveStart;
  float mergeMoveLerp = 0;
  float mergeMoveSpeed = 6;
  std::function<void()> mergeCallback;
  CreatureView* mergeWith = nullptr;
  std::vector<int> epochsForSelection;

  bool inBox = false;
  double initTime = 0;

  // Test switch: while false no creature wanders or taps itself (scripts that place creatures
  // at exact points).
  static inline bool wanderingEnabled = true;

  void Init(std::shared_ptr<CreatureController> controller, bool inBox);
  void SetBox(bool boxed);
  void SetLevel(int level);
  void click(bool autoClick, engine::Vec3 worldPosition);
  bool tryMerge(CreatureView* creatureForMerge = nullptr);
  bool mergeCreatures(CreatureView* partner, int nextCreatureId);
  void epochSelected(CreatureView* partner, int nextEpochId);
  void onEpochSelectionCallback(int selectedEpochIndex);
  void MergeToVoid(CreatureView* partner);
  void Evolve(int creatureId);
  void moveTo(engine::Vec3 point, std::function<void()> callback);
  void SetDefaultScale();
  int CreatureId() const;

 protected:
  void Awake() override;
  void mouseDown(int touchId) override;
  void OnDestroy() override;
  void mouseUp(int touchId) override;
  void Step(float dt) override;

 private:
  void OnControllerRemoved();
  void ShowPicture();
  void RestartBounce();
  void CompleteMerge(CreatureView* partner, int nextCreatureId, bool leavesEpoch);
  static void AfterMerge(engine::Vec3 position);

  engine::PolygonCollider2D* collider_ = nullptr;
  bool mergeMove = false;
  float wobble_ = 0;
};
