#include "game/board/CreatureView.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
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
#include "game/board/CreatureController.h"
#include "game/board/EpochController.h"
#include "game/board/EpochsController.h"
#include "game/board/EpochsView.h"
#include "game/board/GameManager.h"
#include "game/board/LastMonsterAnimation.h"
#include "game/board/TapChallengeMode.h"
#include "game/config/CreaturesIcons.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlanetSave.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"

using engine::Vec3;

void CreatureView::Awake() {
  EntityView::Awake();
  anim = GetNode().GetComponent<engine::Animator>();
  collider_ = GetNode().GetComponent<engine::PolygonCollider2D>();
}

int CreatureView::CreatureId() const {
  return creatureController ? creatureController->creatureId : 0;
}

void CreatureView::Init(std::shared_ptr<CreatureController> controller, bool boxed) {
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  creatureController = std::move(controller);
  initTime = engine::Time::TimeSinceStart();
  inBox = boxed;
  ShowPicture();
  if (creatureController)
    creatureController->onCreatureRemoved.Subscribe(this, [this] { OnControllerRemoved(); });
  engine::Random& rng = board::Rng();
  timeFromPreviousClick = rng.Range(-3.0f, 3.0f);
  stayTime = rng.Range(3.0f, 10.0f);
  followingTargetPoint = false;
  followMouse = false;
  followTouchId = -1;
  mergeMove = false;
  mergeMoveLerp = 0;
  mergeCallback = nullptr;
  mergeWith = nullptr;
  epochsForSelection.clear();
  levelField.clear();
  offsetStartInited = false;
  wobble_ = rng.Range(0.0f, 6.28f);
  if (sr_) sr_->color = engine::Color::White();
  if (anim && anim->HasClip("Appear")) {
    anim->Play("Appear");
  } else {
    SetDefaultScale();
  }
}

void CreatureView::ShowPicture() {
  if (!sr_) return;
  std::string picture;
  if (inBox) {
    picture = Core::GameSettings ? Core::GameSettings->Icons.CreatureBoxIcon : "";
    if (picture.empty()) picture = "emoji:\xF0\x9F\x8E\x81";
  } else {
    picture = board::CreaturePicture(CreatureId());
  }
  if (engine::TextureCache* cache = engine::TextureCache::Current())
    sr_->texture = cache->Get(picture);
  if (collider_) collider_->Rebuild();
}

void CreatureView::SetBox(bool boxed) {
  if (inBox == boxed) return;
  inBox = boxed;
  ShowPicture();
}

void CreatureView::SetLevel(int level) {
  levelField = level > 0 ? std::to_string(level) : "";
}

void CreatureView::SetDefaultScale() {
  if (anim) anim->Stop();
  GetNode().SetLocalScale(kDefaultScale);
}

void CreatureView::RestartBounce() {
  if (anim && anim->HasClip("Bounce")) anim->Play("Bounce");
}

void CreatureView::OnControllerRemoved() {
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  creatureController.reset();
  followMouse = false;
  mergeMove = false;
  mergeCallback = nullptr;
  if (GameManager::gameView) GameManager::gameView->RemoveCreatureView(this);
  board::ReturnToPool(GetNode());
}

void CreatureView::click(bool autoClick, Vec3 worldPosition) {
  (void)worldPosition;
  if (!creatureController) return;
  BoardHooks& hooks = BoardHooks::Get();
  if (inBox) {
    if (autoClick) return;
    hooks.CallPlayUI("CrystalOpen");
    hooks.CallVibrate();
    inBox = false;
    if (PlanetSave* planet = board::CurrentPlanet()) planet->RemoveBoxCreature(CreatureId());
    ShowPicture();
    if (anim && anim->HasClip("Appear")) anim->Play("Appear");
    return;
  }

  BigInt amount = GameManager::CreatureTapReward(*creatureController, autoClick);

  ClickBonusType type = ClickBonusType::MoneySoft;
  if (GameManager::TapChallengeMode && GameManager::TapChallengeMode->IsActive()) {
    type = ClickBonusType::TapChallenge;
  } else if (board::IsEventPlanet()) {
    type = ClickBonusType::GameEventMoneySoft;
  }
  float halfHeight = sr_ ? sr_->LocalSize().y * GetNode().LossyScale().y * 0.5f : 0.5f;
  Vec3 at = GetNode().Position();
  at.y += 0.7f * halfHeight;
  ClickBpnusUI::Show(NUtils::FormatMoney(amount), false, at, type);

  RestartBounce();

  if (hooks.CallIsSomethingFullScreenOpened()) {
    timeFromPreviousClick = 0;
    if (autoClick) return;
  } else if (autoClick) {
    hooks.CallPlayUI("CreaturePassiveClick");
    timeFromPreviousClick = 0;
    return;
  } else {
    hooks.CallPlayUI("CreatureClick");
    timeFromPreviousClick = 0;
  }
  if (!autoClick) {
    followingTargetPoint = false;
    stayTime = 5;
  }
}

void CreatureView::mouseDown(int touchId) {
  if (!BoardHooks::Get().CallIsGameState()) return;
  if (engine::Time::TimeSinceStart() - initTime < 0.1) return;
  Vec3 world;
  engine::Vec2 screen;
  bool found = TouchWorldPoint(touchId, world, &screen);
  click(false, found ? world : Vec3{});
  if (found && !inBox && creatureController) {
    followMouse = true;
    followTouchId = touchId;
    Vec3 p = GetNode().Position();
    clickOffset = {world.x - p.x, world.y - p.y, 0};
    prevTouchPosition = screen;
    followingTargetPoint = false;
  }
}

void CreatureView::mouseUp(int touchId) {
  if (!BoardHooks::Get().CallIsGameState()) return;
  if (engine::Time::TimeSinceStart() - initTime < 0.1) return;
  if (!followMouse || touchId != followTouchId) return;
  followMouse = false;
  followTouchId = -1;
  if (!inBox && !mergeMove) tryMerge();
}

void CreatureView::Step(float dt) {
  if (mergeMove) {
    mergeMoveLerp += mergeMoveSpeed * dt;
    float k = engine::Clamp01(mergeMoveLerp);
    Vec3 p = Vec3::Lerp(mergeMoveStart, mergeMoveTarget, k);
    p.z = GetNode().LocalPosition().z;
    GetNode().SetLocalPosition(p);
    if (mergeMoveLerp >= 1 && mergeCallback) {
      // Run once: the callback removes this view; a second run would create a second creature.
      auto callback = std::move(mergeCallback);
      mergeCallback = nullptr;
      callback();
    }
    return;
  }
  if (inBox) return;

  timeFromPreviousClick += dt;

  if (followMouse) {
    if (engine::Input::TouchCount() == 0) {
      followMouse = false;
      followTouchId = -1;
      tryMerge();
      if (mergeMove) return;
    } else if (const engine::Touch* touch = engine::Input::FindTouch(followTouchId)) {
      prevTouchPosition += touch->deltaPosition;
      if (engine::Camera* cam = GameManager::Camera()) {
        Vec3 w = cam->ScreenToWorldPoint({prevTouchPosition.x, prevTouchPosition.y, 0});
        Vec3 p = GetNode().LocalPosition();
        GetNode().SetLocalPosition({w.x - clickOffset.x, w.y - clickOffset.y, p.z});
      }
    }
  }

  if (!wanderingEnabled) return;

  if (timeFromPreviousClick > kPassiveTapPeriod) click(true, GetNode().Position());

  if (followMouse) return;
  Vec3 p = GetNode().LocalPosition();
  if (!followingTargetPoint) {
    stayTime -= dt;
    if (stayTime <= 0) {
      targetPoint = GameManager::GetRandomPointInCameraView();
      followingTargetPoint = true;
    }
  } else {
    float dx = targetPoint.x - p.x, dy = targetPoint.y - p.y;
    if (std::sqrt(dx * dx + dy * dy) < 0.1f) {
      followingTargetPoint = false;
      stayTime = board::Rng().Range(4.0f, 7.0f);
    } else {
      Vec3 target{targetPoint.x, targetPoint.y, p.z};
      GetNode().SetLocalPosition(Vec3::Lerp(p, target, std::clamp(dt, 0.0f, 1.0f)));
      // A little waddle while walking, when no clip is playing.
      if (!anim || !anim->IsPlaying()) {
        wobble_ += dt * 11;
        float s = 0.035f * std::sin(wobble_);
        GetNode().SetLocalScale({kDefaultScale * (1 + s), kDefaultScale * (1 - s)});
      }
      return;
    }
  }
  if ((!anim || !anim->IsPlaying()) && GetNode().LocalScale().x != kDefaultScale)
    GetNode().SetLocalScale(kDefaultScale);
}

bool CreatureView::tryMerge(CreatureView* creatureForMerge) {
  if (GameManager::TapChallengeMode && GameManager::TapChallengeMode->IsInProgress()) return false;
  if (!creatureController || !creatureController->epoch) return false;
  CreatureView* partner = creatureForMerge;
  if (!partner && GameManager::gameView) partner = GameManager::gameView->GetCreatureForMerge(this);
  if (!partner) return false;

  const EpochData* epoch = creatureController->epoch->epochData;
  if (!epoch) return false;
  const auto& line = epoch->creatures;
  auto it = std::find(line.begin(), line.end(), CreatureId());
  if (it == line.end()) return false;
  size_t i = static_cast<size_t>(it - line.begin());
  if (i + 1 < line.size()) {
    mergeCreatures(partner, line[i + 1]);
    return true;
  }

  const auto& next = epoch->nextEpochs;
  if (next.size() == 1) {
    epochSelected(partner, next.front());
    return true;
  }
  if (next.size() > 1) {
    PlanetSave* planet = board::CurrentPlanet();
    for (int id : next) {
      if (planet &&
          std::find(planet->epochs.begin(), planet->epochs.end(), id) != planet->epochs.end()) {
        epochSelected(partner, id);
        return true;
      }
    }
    mergeWith = partner;
    epochsForSelection = next;
    BoardHooks& hooks = BoardHooks::Get();
    if (hooks.ShowNextEpochChoose) {
      // The choice may come after either creature has gone (a rebuilt board): then no merge.
      std::weak_ptr<CreatureController> self = creatureController;
      std::weak_ptr<CreatureController> other = partner->creatureController;
      hooks.ShowNextEpochChoose(epochsForSelection, [this, self, other](int index) {
        auto me = self.lock();
        auto them = other.lock();
        if (!me || !them || creatureController != me || !mergeWith ||
            mergeWith->creatureController != them)
          return;
        onEpochSelectionCallback(index);
      });
    } else {
      // Without the choice window the first offered epoch is taken, so the line goes on.
      onEpochSelectionCallback(0);
    }
    return true;
  }
  if (epoch->isEvent) {
    MergeToVoid(partner);
    GameManager::LastEventCreatureMerged();
  }
  return false;
}

void CreatureView::onEpochSelectionCallback(int selectedEpochIndex) {
  if (selectedEpochIndex < 0 ||
      static_cast<size_t>(selectedEpochIndex) >= epochsForSelection.size())
    return;
  if (!mergeWith || !mergeWith->creatureController) return;
  epochSelected(mergeWith, epochsForSelection[static_cast<size_t>(selectedEpochIndex)]);
}

void CreatureView::epochSelected(CreatureView* partner, int nextEpochId) {
  const EpochData* next = board::Data().Epochs.FindById(nextEpochId);
  if (!next || next->creatures.empty()) return;
  if (mergeCreatures(partner, next->creatures.front())) {
    PlanetSave* planet = board::CurrentPlanet();
    if (planet && std::find(planet->epochs.begin(), planet->epochs.end(), nextEpochId) ==
                      planet->epochs.end())
      planet->AddEpoch(nextEpochId);
  }
}

bool CreatureView::mergeCreatures(CreatureView* partner, int nextCreatureId) {
  EpochsController& model = GameManager::gameController();
  if (!model.EnoughSpaceForCreature(nextCreatureId, CreatureId())) {
    const EpochData* e = board::Data().Epochs.FindByCreatureId(nextCreatureId);
    if (BoardHooks::Get().ShowNoSpace) BoardHooks::Get().ShowNoSpace(e ? e->id : 0);
    engine::Log::Info("[Board] no room for creature " + std::to_string(nextCreatureId));
    return false;
  }
  bool leavesEpoch = false;
  if (creatureController && creatureController->epoch && creatureController->epoch->epochData) {
    const auto& line = creatureController->epoch->epochData->creatures;
    leavesEpoch = !line.empty() && line.back() == CreatureId();
  }
  Vec3 a = GetNode().LocalPosition(), b = partner->GetNode().LocalPosition();
  Vec3 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, a.z};
  partner->followMouse = false;
  moveTo(mid, [this, partner, nextCreatureId, leavesEpoch] {
    CompleteMerge(partner, nextCreatureId, leavesEpoch);
  });
  partner->moveTo(mid, nullptr);
  return true;
}

void CreatureView::CompleteMerge(CreatureView* partner, int nextCreatureId, bool leavesEpoch) {
  Vec3 position = GetNode().LocalPosition();
  Vec3 world = GetNode().Position();
  if (leavesEpoch) LastMonsterAnimation::Show(nextCreatureId, world);
  auto mine = creatureController;
  auto theirs = partner ? partner->creatureController : nullptr;
  if (theirs) theirs->RemoveCreature();
  if (mine) mine->RemoveCreature();
  GameManager::gameController().AddCreature(nextCreatureId, {position.x, position.y, 0}, false,
                                            true, true);
  AfterMerge(world);
  if (GameManager::tutorialState() == 5) {
    if (BoardHooks::Get().SendTutorialEvent) BoardHooks::Get().SendTutorialEvent(5);
    GameManager::SetTutorialState(6);
  }
}

void CreatureView::AfterMerge(Vec3 world) {
  BoardHooks& hooks = BoardHooks::Get();
  hooks.CallPlayUI("CreatureMerge");
  hooks.CallVibrate();
  StateHooks::Get().CallWaitBefore(1.0f, [] {
    if (PlanetSave* planet = board::CurrentPlanet()) planet->AddMergeProgress();
  });
  board::PlayEffect(Core::GameSettings ? Core::GameSettings->mergeParticles : "MergeParticles",
                    {world.x, world.y, -9}, 2.0f);
  if (hooks.MergeBonusChestParticles) hooks.MergeBonusChestParticles(world);
}

void CreatureView::MergeToVoid(CreatureView* partner) {
  Vec3 world = GetNode().Position();
  auto mine = creatureController;
  auto theirs = partner ? partner->creatureController : nullptr;
  if (theirs) theirs->RemoveCreature();
  if (mine) mine->RemoveCreature();
  board::PlayEffect(Core::GameSettings ? Core::GameSettings->mergeParticles : "MergeParticles",
                    {world.x, world.y, -9}, 2.0f);
}

void CreatureView::Evolve(int creatureId) {
  if (!creatureController) return;
  bool leavesEpoch = false;
  if (creatureController->epoch && creatureController->epoch->epochData) {
    const auto& line = creatureController->epoch->epochData->creatures;
    leavesEpoch = !line.empty() && line.back() == CreatureId();
  }
  Vec3 position = GetNode().LocalPosition();
  Vec3 world = GetNode().Position();
  if (leavesEpoch) LastMonsterAnimation::Show(creatureId, world);
  auto mine = creatureController;
  mine->RemoveCreature();
  GameManager::gameController().AddCreature(creatureId, {position.x, position.y, 0}, false, true,
                                            false);
  AfterMerge(world);
}

void CreatureView::moveTo(Vec3 point, std::function<void()> callback) {
  mergeMove = true;
  mergeMoveStart = GetNode().LocalPosition();
  mergeMoveTarget = point;
  mergeMoveLerp = 0;
  mergeMoveSpeed = 6;
  mergeCallback = std::move(callback);
  followMouse = false;
}

void CreatureView::OnDestroy() {
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  if (GameManager::gameView) GameManager::gameView->RemoveCreatureView(this);
}
