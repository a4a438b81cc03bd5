#include "game/board/KillableView.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Random.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "game/board/BoardContext.h"
#include "game/board/BoardEffects.h"
#include "game/board/BoardHooks.h"
#include "game/board/ClickBpnusUI.h"
#include "game/board/CreatureView.h"
#include "game/board/EpochController.h"
#include "game/board/EpochsView.h"
#include "game/board/GameManager.h"
#include "game/board/HealthBar.h"
#include "game/board/KillableCreatureController.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlanetSave.h"

using engine::Vec3;

void KillableView::Awake() {
  EntityView::Awake();
  anim = GetNode().GetComponent<engine::Animator>();
  collider_ = GetNode().GetComponent<engine::PolygonCollider2D>();
  healthBar = GetNode().GetComponentInChildren<HealthBar>(true);
}

float KillableView::HalfHeight() const {
  return sr_ && sr_->texture ? sr_->LocalSize().y * GetNode().LossyScale().y * 0.5f : 0.5f;
}

float KillableView::HalfWidth() const {
  return sr_ && sr_->texture ? sr_->LocalSize().x * GetNode().LossyScale().x * 0.5f : 0.5f;
}

void KillableView::Init(std::shared_ptr<KillableCreatureController> controller) {
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  creatureController = std::move(controller);
  initTime = engine::Time::TimeSinceStart();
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
  engine::Random& rng = board::Rng();
  timeFromPreviousClick = rng.Range(-3.0f, 3.0f);
  stayTime = rng.Range(3.0f, 10.0f);
  followingTargetPoint = false;
  followMouse = false;
  followTouchId = -1;
  levelField.clear();
  offsetStartInited = false;
  wobble_ = rng.Range(0.0f, 6.28f);
  if (anim) anim->SetTrigger("appear");
  if (creatureController) {
    PlanetSave* planet = board::CurrentPlanet();
    if (planet) {
      creatureController->maxHp = planet->GetKillableCreatureMaxHp(creatureController->guid);
      UpdateHp(planet->GetKillableCreatureHp(creatureController->guid));
    }
  }
}

void KillableView::UpdateHp(int newHp) {
  if (!creatureController) return;
  int hp = std::clamp(newHp, 0, std::max(0, creatureController->maxHp));
  creatureController->hp = hp;
  if (healthBar)
    healthBar->SetHealthPoints(creatureController->maxHp > 0
                                   ? static_cast<float>(hp) /
                                         static_cast<float>(creatureController->maxHp)
                                   : 0.0f);
}

int KillableView::Damage(bool showDamage, bool* criticalOut) {
  if (!creatureController) return 0;
  engine::Random& rng = board::Rng();
  int base = board::UpgradeTotal(UpgradeType::PlayerDamage);
  int damage = static_cast<int>(rng.Range(0.8f, 1.2f) * static_cast<float>(base));
  bool critical = rng.Value() < 0.2f;
  if (critical) damage *= 2;
  if (criticalOut) *criticalOut = critical;
  UpdateHp(creatureController->hp - damage);
  if (showDamage) {
    Vec3 at = GetNode().Position();
    at.y += HalfHeight() - 0.15f;
    at.x += HalfWidth();
    ClickBpnusUI::Show(std::to_string(damage), critical, at, ClickBonusType::Damage);
  }
  if (PlanetSave* planet = board::CurrentPlanet())
    planet->UpdateKillableCreature(creatureController->guid, creatureController->hp);
  return damage;
}

void KillableView::click(bool /*autoClick*/, Vec3 worldPosition) {
  if (!creatureController) return;
  BoardHooks& hooks = BoardHooks::Get();
  if (anim) anim->SetTrigger("click");
  if (!hooks.CallIsSomethingFullScreenOpened()) hooks.CallPlayUI("CreatureClick");
  timeFromPreviousClick = 0;
  followingTargetPoint = false;
  stayTime = 5;
  Damage(true);
  hooks.CallVibrate();
  Vec3 at{worldPosition.x, worldPosition.y, GetNode().Position().z};
  if (creatureController && creatureController->hp <= 0) {
    KillCreature(at, true);
  } else {
    board::PlayEffect(
        Core::GameSettings ? Core::GameSettings->enemyHitParticles : "EnemyHitParticles", at, 2.0f);
  }
}

void KillableView::KillCreature(Vec3 particlePosition, bool shouldGiveRewards) {
  if (!creatureController) return;
  board::PlayEffect(
      Core::GameSettings ? Core::GameSettings->enemyDeathParticles : "EnemyDeathParticles",
      particlePosition, 2.0f);
  BoardHooks::Get().CallPlayUI("KillableCreatureDeath");
  EpochController* epoch = creatureController->epoch;
  if (epoch && epoch->epochData && epoch->epochData->isEvent && creatureController->creatureData) {
    BigInt reward = creatureController->creatureData
                        ->GetCurrentLevelInfo(board::UpgradeTotal(UpgradeType::EnemiesLevel))
                        .killRewardSoft;
    if (shouldGiveRewards) {
      Vec3 at = GetNode().Position();
      at.y += HalfHeight() + 0.15f;
      ClickBpnusUI::Show(NUtils::FormatMoney(reward), false, at,
                         ClickBonusType::GameEventMoneySoft);
    }
  }
  auto controller = creatureController;
  controller->RemoveCreature(!shouldGiveRewards);
}

void KillableView::OnControllerRemoved() {
  bool carnage = creatureController && creatureController->isCarnage;
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  creatureController.reset();
  followMouse = false;
  if (GameManager::gameView) GameManager::gameView->RemoveKillableCreatureView(this, carnage);
  board::ReturnToPool(GetNode());
}

void KillableView::mouseDown(int touchId) {
  if (!interactable || !BoardHooks::Get().CallIsGameState()) return;
  if (engine::Time::TimeSinceStart() - initTime < 0.1) return;
  Vec3 world;
  engine::Vec2 screen;
  bool found = TouchWorldPoint(touchId, world, &screen);
  Vec3 p = GetNode().Position();
  click(false, found ? world : p);
  if (!creatureController) return;  // killed by this tap: already back in its pool
  if (found) {
    followMouse = true;
    followTouchId = touchId;
    clickOffset = {world.x - p.x, world.y - p.y, 0};
    prevTouchPosition = screen;
  }
}

void KillableView::mouseUp(int touchId) {
  if (!BoardHooks::Get().CallIsGameState()) return;
  if (engine::Time::TimeSinceStart() - initTime < 0.1) return;
  if (touchId != followTouchId) return;
  followMouse = false;
  followTouchId = -1;
}

void KillableView::Step(float dt) {
  timeFromPreviousClick += dt;
  if (followMouse) {
    if (engine::Input::TouchCount() == 0) {
      followMouse = false;
      followTouchId = -1;
    } else if (const engine::Touch* touch = engine::Input::FindTouch(followTouchId)) {
      prevTouchPosition += touch->deltaPosition;
      if (engine::Camera* cam = GameManager::Camera()) {
        Vec3 w = cam->ScreenToWorldPoint({prevTouchPosition.x, prevTouchPosition.y, 0});
        Vec3 p = GetNode().LocalPosition();
        GetNode().SetLocalPosition({w.x - clickOffset.x, w.y - clickOffset.y, p.z});
      }
      return;
    }
  }
  if (!CreatureView::wanderingEnabled) return;
  Vec3 p = GetNode().LocalPosition();
  if (!followingTargetPoint) {
    stayTime -= dt;
    if (stayTime <= 0) {
      targetPoint = GameManager::GetRandomPointInCameraView();
      followingTargetPoint = true;
    }
    if (!anim || !anim->IsPlaying()) GetNode().SetLocalScale(kKillableScale);
    return;
  }
  float dx = targetPoint.x - p.x, dy = targetPoint.y - p.y;
  if (std::sqrt(dx * dx + dy * dy) < 0.1f) {
    followingTargetPoint = false;
    stayTime = board::Rng().Range(4.0f, 7.0f);
    return;
  }
  GetNode().SetLocalPosition(
      Vec3::Lerp(p, {targetPoint.x, targetPoint.y, p.z}, std::clamp(dt, 0.0f, 1.0f)));
  if (!anim || !anim->IsPlaying()) {
    wobble_ += dt * 9;
    float s = 0.05f * std::sin(wobble_);
    GetNode().SetLocalScale({kKillableScale * (1 + s), kKillableScale * (1 - s)});
  }
}

void KillableView::OnDestroy() {
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  if (GameManager::gameView) GameManager::gameView->RemoveKillableCreatureView(this, false);
  if (GameManager::gameView) GameManager::gameView->RemoveKillableCreatureView(this, true);
}
