#pragma once
// KillableView: a killable creature (monster) of an event planet. It wanders and can be dragged
// like a creature but never merges; every tap deals the planet's player damage (a fifth of the
// taps hit twice as hard), and at zero hit points it dies and pays its kill reward. Its hit
// points live in the planet's save, so a half-beaten monster stays half-beaten.
#include <memory>
#include <string>

#include "engine/scene/Math.h"
#include "game/board/EntityView.h"

class KillableCreatureController;
class HealthBar;
namespace engine {
class Animator;
class PolygonCollider2D;
}  // namespace engine

class KillableView : public EntityView {
 public:
  static constexpr float kKillableScale = 0.8f;
  std::string levelField;
  HealthBar* healthBar = nullptr;
  bool interactable = false;
  std::shared_ptr<KillableCreatureController> creatureController;
  engine::Animator* anim = nullptr;

  bool followMouse = false;
  int followTouchId = -1;
  engine::Vec2 prevTouchPosition;
  engine::Vec3 clickOffset;
  float timeFromPreviousClick = 0;
  engine::Vec3 targetPoint;
  float stayTime = 0;
  bool followingTargetPoint = false;
  double initTime = 0;

  void Init(std::shared_ptr<KillableCreatureController> controller);
  void UpdateHp(int newHp);
  // Deals one tap of damage; returns the damage and whether it was critical.
  int Damage(bool showDamage = true, bool* critical = nullptr);
  void click(bool autoClick, engine::Vec3 worldPosition);
  void KillCreature(engine::Vec3 particlePosition, bool shouldGiveRewards);

 protected:
  void Awake() override;
  void mouseDown(int touchId) override;
  void OnDestroy() override;
  void mouseUp(int touchId) override;
  void Step(float dt) override;

 private:
  void OnControllerRemoved();
  float HalfHeight() const;
  float HalfWidth() const;

  engine::PolygonCollider2D* collider_ = nullptr;
  float wobble_ = 0;
};
