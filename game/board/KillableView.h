#pragma once
// KillableView: a killable creature (monster) of an event planet. It wanders and can be dragged
// like a creature but never merges; every tap deals damage (the model's TakeHit), and at zero
// hit points it dies and the model pays its kill reward. The view shows the hit points, the
// damage and the reward.
#include <memory>
#include <string>

#include "engine/scene/Math.h"
#include "game/board/EntityView.h"

class KillableCreatureController;
class HealthBar;

class KillableView : public EntityView {
 public:
  static constexpr float kKillableScale = 0.8f;
  std::string levelField;
  HealthBar* healthBar = nullptr;
  bool interactable = false;
  std::shared_ptr<KillableCreatureController> creatureController;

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
  void ShowHp();
  float HalfHeight() const;
  float HalfWidth() const;
};
