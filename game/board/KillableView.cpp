/*
 * Joins a killable creature's model to its sprite, health bar and touch input. A tap runs from
 * mouseDown through click to Damage, and at zero hit points on to KillCreature, which asks the
 * controller to remove itself. The controller's removal event then comes back to
 * OnControllerRemoved, which lets go of the model and returns the node to its pool. Between taps,
 * Step lets a drag go first and otherwise alternates between standing and walking.
 */
#include "game/board/KillableView.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Random.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardEffects.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoardViewContext.h"
#include "game/board/CarnageMode.h"
#include "game/board/ClickBonusUI.h"
#include "game/board/EntityHost.h"
#include "game/board/EpochController.h"
#include "game/board/HealthBar.h"
#include "game/board/KillableCreatureController.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"

using engine::Vec3;

void KillableView::Awake() {
  EntityView::Awake();
  healthBar = GetNode().GetComponentInChildren<HealthBar>(true);
}

// Half the picture's height after the node's world scale: 2 units at scale 0.8 give 0.8. Without a
// sprite or texture it falls back to 0.5.
float KillableView::HalfHeight() const {
  return sr_ && sr_->texture ? sr_->LocalSize().y * GetNode().LossyScale().y * 0.5f : 0.5f;
}

float KillableView::HalfWidth() const {
  return sr_ && sr_->texture ? sr_->LocalSize().x * GetNode().LossyScale().x * 0.5f : 0.5f;
}

// Can be called again on a reused view: the old controller's subscription is dropped before the
// pointer is replaced. A null controller is accepted and gets the picture of kind 0.
void KillableView::Init(std::shared_ptr<KillableCreatureController> controller) {
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  creatureController = std::move(controller);
  interactable = true;
  if (sr_) {
    if (engine::TextureCache* cache = engine::TextureCache::Current())
      sr_->texture = cache->Get(
          board::KillablePicture(creatureController ? creatureController->creatureId : 0));
    sr_->color = engine::Color::White();
  }
  if (collider_) collider_->Rebuild();
  if (creatureController)
    creatureController->onCreatureRemoved.Subscribe(this, [this] { OnControllerRemoved(); });
  ResetWalkAndDrag();
  levelField.clear();
  if (anim) anim->SetTrigger("appear");
  // Without a current planet LoadHp fails and the bar keeps what it showed before.
  if (creatureController && creatureController->LoadHp()) ShowHp();
}

void KillableView::ShowHp() {
  if (healthBar && creatureController) healthBar->SetHealthPoints(creatureController->HpFraction());
}

// Changes the model and the bar only. It does not write the saved record, and reaching zero here
// does not start the death; click does that.
void KillableView::UpdateHp(int newHp) {
  if (!creatureController) return;
  creatureController->SetHp(newHp);
  ShowHp();
}

int KillableView::Damage(bool showDamage, bool* criticalOut) {
  if (!creatureController) return 0;
  KillableCreatureController::Hit hit = creatureController->TakeHit();
  if (criticalOut) *criticalOut = hit.critical;
  ShowHp();
  if (showDamage) {
    Vec3 at = GetNode().Position();
    // Places the number at the sprite's right edge, slightly below its top.
    at.y += HalfHeight() - 0.15f;
    at.x += HalfWidth();
    ClickBonusUI::Show(std::to_string(hit.damage), hit.critical, at, ClickBonusType::Damage);
  }
  return hit.damage;
}

void KillableView::click(bool /*autoClick*/, Vec3 worldPosition) {
  if (!creatureController) return;
  BoardHooks& hooks = BoardHooks::Get();
  if (anim) anim->SetTrigger("click");
  if (!hooks.CallIsSomethingFullScreenOpened()) hooks.CallPlayUI(UISoundType::CreatureClick);
  timeFromPreviousClick = 0;
  // A tap interrupts the walk: the creature stands for 5 seconds before Step picks a new target.
  followingTargetPoint = false;
  stayTime = 5;
  Damage(true);
  hooks.CallVibrate();
  // Takes the tap's x and y but the creature's own depth for the effect.
  Vec3 at{worldPosition.x, worldPosition.y, GetNode().Position().z};
  if (creatureController && creatureController->IsDead()) {
    KillCreature(at, true);
  } else {
    board::PlayEffect(Core::Settings().enemyHitParticles, at, 2.0f);
  }
}

void KillableView::KillCreature(Vec3 particlePosition, bool shouldGiveRewards) {
  if (!creatureController) return;
  board::PlayEffect(Core::Settings().enemyDeathParticles, particlePosition, 2.0f);
  BoardHooks::Get().CallPlayUI(UISoundType::KillableCreatureDeath);
  EpochController* epoch = creatureController->epoch;
  // These checks decide only whether the reward text appears; the creature is removed either way.
  if (shouldGiveRewards && epoch && epoch->epochData && epoch->epochData->isEvent &&
      creatureController->creatureData) {
    BigInt reward = creatureController->KillReward();
    // A battle enemy shows its reward at the combo multiplier, to two decimal places.
    if (creatureController->isCarnage && context_ && context_->carnage)
      reward = CarnageMode::ShownReward(reward, context_->carnage->CurrentModif());
    Vec3 at = GetNode().Position();
    at.y += HalfHeight() + 0.15f;
    ClickBonusUI::Show(NUtils::FormatMoney(reward), false, at, ClickBonusType::GameEventMoneySoft);
  }
  // The local copy keeps the controller alive, because OnControllerRemoved resets the member while
  // RemoveCreature is still running. The flag is inverted since RemoveCreature asks whether this
  // is mere cleaning, so a rewarded kill passes false.
  auto controller = creatureController;
  controller->RemoveCreature(!shouldGiveRewards);
}

void KillableView::OnControllerRemoved() {
  // Read before the pointer is reset, because the host needs the flag further down to remove the
  // view.
  bool carnage = creatureController && creatureController->isCarnage;
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  creatureController.reset();
  followMouse = false;
  if (context_ && context_->host) context_->host->RemoveKillableCreatureView(this, carnage);
  Detach();
  board::ReturnToPool(GetNode());
}

void KillableView::mouseDown(int touchId) {
  if (!interactable || !BoardHooks::Get().CallIsGameState()) return;
  if (JustSpawned()) return;
  Vec3 world;
  engine::Vec2 screen;
  bool found = TouchWorldPoint(touchId, world, &screen);
  Vec3 p = GetNode().Position();
  // When the touch has no world point, the tap still counts and its effect appears at the
  // creature's own position.
  click(false, found ? world : p);
  if (!creatureController) return;  // killed by this tap: already back in its pool
  if (found) StartDrag(touchId, world, screen);
}

void KillableView::mouseUp(int touchId) {
  if (!BoardHooks::Get().CallIsGameState()) return;
  if (JustSpawned()) return;
  // Only the finger that holds the creature can end the drag; lifting another one changes nothing.
  if (touchId != followTouchId) return;
  StopDrag();
}

void KillableView::Step(float dt) {
  timeFromPreviousClick += dt;
  // While the finger moves the creature, the standing time does not count down and no walking step
  // is taken.
  if (FollowFinger() == DragStep::Moved) return;
  if (!wanderingEnabled) return;
  Vec3 p = GetNode().LocalPosition();
  if (!followingTargetPoint) {
    stayTime -= dt;
    if (stayTime <= 0) {
      targetPoint = RandomBoardPoint();
      followingTargetPoint = true;
    }
    // The scale is reset only while no animation plays, so an appear or click animation is not
    // overwritten.
    if (!anim || !anim->IsPlaying()) GetNode().SetLocalScale(kKillableScale);
    return;
  }
  float dx = targetPoint.x - p.x, dy = targetPoint.y - p.y;
  // The Lerp below covers only part of the remaining way each frame, so being within 0.1 counts as
  // arrival.
  if (std::sqrt(dx * dx + dy * dy) < 0.1f) {
    followingTargetPoint = false;
    stayTime = board::Rng().Range(4.0f, 7.0f);
    return;
  }
  // Moves by the share dt of the remaining distance, so the walk slows near its target: 2 units
  // away at dt 0.02 it moves 0.04. The clamp stops a very long frame from overshooting.
  GetNode().SetLocalPosition(
      Vec3::Lerp(p, {targetPoint.x, targetPoint.y, p.z}, std::clamp(dt, 0.0f, 1.0f)));
  if (!anim || !anim->IsPlaying()) {
    wobble_ += dt * 9;
    // Width and height change in opposite directions by up to 5 percent: at the peak, 0.8 becomes
    // 0.84 wide and 0.76 high.
    float s = 0.05f * std::sin(wobble_);
    GetNode().SetLocalScale({kKillableScale * (1 + s), kKillableScale * (1 - s)});
  }
}

// The subscription captures this view, so it must be dropped before the view is gone. The host is
// asked to remove the view both as an ordinary and as a carnage creature, because the controller
// that knew which may already be reset.
void KillableView::OnDestroy() {
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  if (context_ && context_->host) {
    context_->host->RemoveKillableCreatureView(this, false);
    context_->host->RemoveKillableCreatureView(this, true);
  }
}
