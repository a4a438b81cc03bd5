/*
 * Puts one board creature on screen and turns taps, drags and passing time into calls on the board
 * model. Step gives a merge glide priority over everything else, then handles the drag, the
 * passive tap and the walk. An ordinary merge is planned by the model, announced to it, shown as
 * both views gliding to their midpoint, and carried out only when the glide ends. Removal comes
 * back through the controller's onCreatureRemoved, which returns the view to its pool, so code
 * that calls the model must first copy what it needs afterwards.
 */
#include "game/board/CreatureView.h"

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
#include "game/board/ClickBonusUI.h"
#include "game/board/CreatureController.h"
#include "game/board/EntityHost.h"
#include "game/board/EpochsController.h"
#include "game/board/LastMonsterAnimation.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"

using engine::Vec3;
using MergeKind = EpochsController::MergeOutcome::Kind;

// Gives 0 while the view holds no creature, as it does after its removal.
int CreatureView::CreatureId() const {
  return creatureController ? creatureController->creatureId : 0;
}

// Views are reused, so everything an earlier creature left behind is cleared here. The old
// subscription goes first, or the removal of the former creature would take this view off the
// board.
void CreatureView::Init(std::shared_ptr<CreatureController> controller, bool boxed) {
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  creatureController = std::move(controller);
  inBox = boxed;
  // ShowPicture reads both the controller and inBox, so it must follow their assignment.
  ShowPicture();
  if (creatureController)
    creatureController->onCreatureRemoved.Subscribe(this, [this] { OnControllerRemoved(); });
  ResetWalkAndDrag();
  mergeMove = false;
  mergeMoveLerp = 0;
  // A leftover callback would finish an earlier creature's merge with the new one.
  mergeCallback = nullptr;
  mergeWith = nullptr;
  epochsForSelection.clear();
  levelField.clear();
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
    picture = Core::Settings().Icons.CreatureBoxIcon;
    if (picture.empty()) picture = "emoji:\xF0\x9F\x8E\x81";
  } else {
    picture = board::CreaturePicture(CreatureId());
  }
  if (engine::TextureCache* cache = engine::TextureCache::Current())
    sr_->texture = cache->Get(picture);
  // The collider is rebuilt after the texture changes, so that the touch area belongs to the
  // picture now shown.
  if (collider_) collider_->Rebuild();
}

// Changes only the look; opening a box in the model is left to click. An unchanged state returns
// early and spares the collider a rebuild.
void CreatureView::SetBox(bool boxed) {
  if (inBox == boxed) return;
  inBox = boxed;
  ShowPicture();
}

// A level of zero or less clears the field.
void CreatureView::SetLevel(int level) {
  levelField = level > 0 ? std::to_string(level) : "";
}

// The clip is stopped first, since a running one could overwrite the scale set here.
void CreatureView::SetDefaultScale() {
  if (anim) anim->Stop();
  GetNode().SetLocalScale(kDefaultScale);
}

void CreatureView::RestartBounce() {
  if (anim && anim->HasClip("Bounce")) anim->Play("Bounce");
}

// Runs inside the controller's RemoveCreature, which holds its own reference during the raise, so
// dropping the view's reference doesn't destroy the controller midway. The return to the pool
// comes last, because from then on the node may serve another creature.
void CreatureView::OnControllerRemoved() {
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  creatureController.reset();
  followMouse = false;
  mergeMove = false;
  mergeCallback = nullptr;
  if (context_ && context_->host) context_->host->RemoveCreatureView(this);
  Detach();
  board::ReturnToPool(GetNode());
}

// One path for finger taps and passive ones. Both show the reward; they differ in sound, and only
// a finger tap interrupts the walk.
void CreatureView::click(bool autoClick, Vec3 worldPosition) {
  (void)worldPosition;
  if (!creatureController || !context_ || !context_->model) return;
  EpochsController& model = *context_->model;
  BoardHooks& hooks = BoardHooks::Get();
  if (inBox) {
    // A passive tap never opens a box; that takes a finger, and the opening tap earns no reward.
    if (autoClick) return;
    hooks.CallPlayUI(UISoundType::CrystalOpen);
    hooks.CallVibrate();
    // This must be cleared before ShowPicture, which would otherwise draw the box again.
    inBox = false;
    model.OpenBox(*creatureController);
    ShowPicture();
    if (anim && anim->HasClip("Appear")) anim->Play("Appear");
    return;
  }

  BigInt amount = model.CreatureTapReward(*creatureController, autoClick);

  ClickBonusType type = ClickBonusType::MoneySoft;
  // A running tap challenge takes precedence over the event planet, so its taps show particles
  // there too.
  if (context_->TapChallengeActive()) {
    type = ClickBonusType::TapChallenge;
  } else if (board::IsEventPlanet()) {
    type = ClickBonusType::GameEventMoneySoft;
  }
  // The text starts 70% of the way from the centre to the top edge: a sprite 2 units high at scale
  // 1 has a half height of 1, so it starts 0.7 above the centre.
  float halfHeight = sr_ ? sr_->LocalSize().y * GetNode().LossyScale().y * 0.5f : 0.5f;
  Vec3 at = GetNode().Position();
  at.y += 0.7f * halfHeight;
  ClickBonusUI::Show(NUtils::FormatMoney(amount), false, at, type);

  RestartBounce();

  // Under a full-screen window taps still count but make no sound. Each branch resets the timer,
  // so a finger tap also postpones the next passive one.
  if (hooks.CallIsSomethingFullScreenOpened()) {
    timeFromPreviousClick = 0;
    if (autoClick) return;
  } else if (autoClick) {
    hooks.CallPlayUI(UISoundType::CreaturePassiveClick);
    timeFromPreviousClick = 0;
    return;
  } else {
    hooks.CallPlayUI(UISoundType::CreatureClick);
    timeFromPreviousClick = 0;
  }
  if (!autoClick) {
    // A tapped creature stops walking and stands for 5 seconds before it picks a new target.
    followingTargetPoint = false;
    stayTime = 5;
  }
}

void CreatureView::mouseDown(int touchId) {
  if (!BoardHooks::Get().CallIsGameState()) return;
  if (JustSpawned()) return;
  Vec3 world;
  engine::Vec2 screen;
  bool found = TouchWorldPoint(touchId, world, &screen);
  click(false, found ? world : Vec3{});
  // The check comes after click, so the touch that opens a box can go on to drag the creature out
  // of it. A touch without a world point still counts as a tap but starts no drag.
  if (found && !inBox && creatureController) {
    StartDrag(touchId, world, screen);
    followingTargetPoint = false;
  }
}

void CreatureView::mouseUp(int touchId) {
  if (!BoardHooks::Get().CallIsGameState()) return;
  if (JustSpawned()) return;
  // Only the finger that began the drag can end it; other touches lifted over the creature are
  // ignored.
  if (!followMouse || touchId != followTouchId) return;
  StopDrag();
  if (!inBox && !mergeMove) tryMerge();
}

// The order matters: a gliding view does nothing else, and a boxed one neither earns, follows a
// finger nor walks.
void CreatureView::Step(float dt) {
  if (mergeMove) {
    // At speed 6 a glide takes a sixth of a second. With steps of 0.05 s the value goes 0.3, 0.6,
    // 0.9, 1.2, and the clamp keeps the last one on the target.
    mergeMoveLerp += mergeMoveSpeed * dt;
    float k = engine::Clamp01(mergeMoveLerp);
    Vec3 p = Vec3::Lerp(mergeMoveStart, mergeMoveTarget, k);
    // Only x and y glide; the view keeps its current depth.
    p.z = GetNode().LocalPosition().z;
    GetNode().SetLocalPosition(p);
    if (mergeMoveLerp >= 1 && mergeCallback) {
      // Run once: the callback removes this view; a second run would create a second creature.
      auto callback = std::move(mergeCallback);
      mergeCallback = nullptr;
      callback();
    }
    // The callback may already have returned this view to its pool, so nothing may follow it. A
    // partner, which has no callback, waits at the target with mergeMove still set.
    return;
  }
  if (inBox) return;

  timeFromPreviousClick += dt;

  // A drag can lose its finger without a mouseUp; this counts as a drop, so the merge is still
  // tried.
  if (FollowFinger() == DragStep::Lost) {
    tryMerge();
    // Once a merge has begun the glide owns the position, and walking on would pull against it.
    if (mergeMove) return;
  }

  // Switching wandering off also stops the passive taps below.
  if (!wanderingEnabled) return;

  // This stands before the followMouse check, so a creature held by a finger still earns its
  // passive taps.
  if (timeFromPreviousClick > kPassiveTapPeriod) click(true, GetNode().Position());

  if (followMouse) return;
  Vec3 p = GetNode().LocalPosition();
  if (!followingTargetPoint) {
    stayTime -= dt;
    if (stayTime <= 0) {
      targetPoint = RandomBoardPoint();
      followingTargetPoint = true;
    }
  } else {
    float dx = targetPoint.x - p.x, dy = targetPoint.y - p.y;
    // The steps shrink as the target nears and would never quite reach it, so within 0.1 counts as
    // arrived. A rest of 4 to 7 seconds follows.
    if (std::sqrt(dx * dx + dy * dy) < 0.1f) {
      followingTargetPoint = false;
      stayTime = board::Rng().Range(4.0f, 7.0f);
    } else {
      Vec3 target{targetPoint.x, targetPoint.y, p.z};
      // Each frame covers the fraction dt of the remaining way: at 0.02 s and 5 units left, that
      // is 0.1 units. The clamp keeps a long frame from overshooting.
      GetNode().SetLocalPosition(Vec3::Lerp(p, target, std::clamp(dt, 0.0f, 1.0f)));
      // A little waddle while walking, when no clip is playing.
      if (!anim || !anim->IsPlaying()) {
        wobble_ += dt * 11;
        // Width and height change in opposite directions by at most 3.5%, so the creature looks
        // squeezed rather than resized.
        float s = 0.035f * std::sin(wobble_);
        GetNode().SetLocalScale({kDefaultScale * (1 + s), kDefaultScale * (1 - s)});
      }
      return;
    }
  }
  // Undoes the last waddle once the creature stands, but leaves the scale alone while a clip is
  // playing.
  if ((!anim || !anim->IsPlaying()) && GetNode().LocalScale().x != kDefaultScale)
    GetNode().SetLocalScale(kDefaultScale);
}

// Merges with the given view, or with the one the host finds when none is given. A void merge
// happens at once, without a glide, and reports false.
bool CreatureView::tryMerge(CreatureView* creatureForMerge) {
  if (!context_ || !context_->model) return false;
  if (context_->TapChallengeInProgress()) return false;
  if (!creatureController || !creatureController->epoch) return false;
  CreatureView* partner = creatureForMerge;
  if (!partner && context_->host) partner = context_->host->GetCreatureForMerge(this);
  if (!partner) return false;

  EpochsController::MergeOutcome outcome = context_->model->PlanMerge(*creatureController);
  switch (outcome.kind) {
    case MergeKind::Creature:
      StartMerge(partner, outcome.creatureId, outcome.opensEpochId);
      return true;
    case MergeKind::ChooseEpoch: {
      // The choice is answered later, so the partner and the offered epochs are kept here for
      // onEpochSelectionCallback.
      mergeWith = partner;
      epochsForSelection = outcome.epochChoices;
      BoardHooks& hooks = BoardHooks::Get();
      if (hooks.ShowNextEpochChoose) {
        // The choice may come after either creature has gone (a rebuilt board): then no merge.
        std::weak_ptr<CreatureController> self = creatureController;
        std::weak_ptr<CreatureController> other = partner->creatureController;
        // Views are reused, so by the time of the choice either one may show another creature.
        // Comparing controllers detects this, and the weak references don't keep removed creatures
        // alive.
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
    case MergeKind::Void:
      MergeToVoid(partner);
      return false;
    case MergeKind::None:
      break;
  }
  return false;
}

void CreatureView::onEpochSelectionCallback(int selectedEpochIndex) {
  // An index outside the offered list means no merge, and both creatures stay as they are.
  if (selectedEpochIndex < 0 ||
      static_cast<size_t>(selectedEpochIndex) >= epochsForSelection.size())
    return;
  if (!mergeWith || !mergeWith->creatureController || !creatureController) return;
  if (!context_ || !context_->model) return;
  int epochId = epochsForSelection[static_cast<size_t>(selectedEpochIndex)];
  EpochsController::MergeOutcome outcome =
      context_->model->MergeIntoEpoch(*creatureController, epochId);
  if (outcome.kind == MergeKind::Creature)
    StartMerge(mergeWith, outcome.creatureId, outcome.opensEpochId);
}

bool CreatureView::StartMerge(CreatureView* partner, int nextCreatureId, int nextEpochId) {
  EpochsController::MergeOutcome outcome;
  outcome.kind = MergeKind::Creature;
  outcome.creatureId = nextCreatureId;
  outcome.opensEpochId = nextEpochId;
  // The model is asked before anything moves; if it refuses, both views stay where they are.
  if (!context_->model->StartMerge(*creatureController, outcome)) return false;
  bool leavesEpoch = creatureController->IsLastOfItsLine();
  Vec3 a = GetNode().LocalPosition(), b = partner->GetNode().LocalPosition();
  // Views at (1, 2) and (3, 6) meet at (2, 4), at this view's depth.
  Vec3 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, a.z};
  partner->followMouse = false;
  // Both views glide, but only this one carries the callback, so the merge is carried out once.
  moveTo(mid, [this, partner, nextCreatureId, leavesEpoch] {
    CompleteMerge(partner, nextCreatureId, leavesEpoch);
  });
  partner->moveTo(mid, nullptr);
  return true;
}

void CreatureView::CompleteMerge(CreatureView* partner, int nextCreatureId, bool leavesEpoch) {
  // This copy keeps the controller alive while the merge makes the view drop its own reference.
  auto mine = creatureController;
  if (!mine || !context_ || !context_->model) return;
  // The merge takes this view back to its pool: what follows keeps only what it needs.
  EpochsController* model = context_->model;
  // The model gets the local position for the new creature, while the effects need the world
  // position.
  Vec3 position = GetNode().LocalPosition();
  Vec3 world = GetNode().Position();
  if (leavesEpoch) LastMonsterAnimation::Show(nextCreatureId, world);
  // The partner may have lost its creature during the glide; the model then gets null for it.
  auto theirs = partner ? partner->creatureController : nullptr;
  model->Merge(*mine, theirs.get(), nextCreatureId, position);
  AfterMerge(world);
}

// Takes the position as an argument and reads no member of the view, because the view may already
// be back in its pool.
void CreatureView::AfterMerge(Vec3 world) {
  BoardHooks& hooks = BoardHooks::Get();
  hooks.CallPlayUI(UISoundType::CreatureMerge);
  hooks.CallVibrate();
  board::PlayEffect(Core::Settings().mergeParticles, {world.x, world.y, -9}, 2.0f);
  if (hooks.MergeBonusChestParticles) hooks.MergeBonusChestParticles(world);
}

// Both creatures go to the model with no resulting creature, and only the particles are played,
// without the merge sound or vibration.
void CreatureView::MergeToVoid(CreatureView* partner) {
  auto mine = creatureController;
  if (!mine || !context_ || !context_->model) return;
  EpochsController* model = context_->model;
  Vec3 world = GetNode().Position();
  auto theirs = partner ? partner->creatureController : nullptr;
  model->MergeToVoid(*mine, theirs.get());
  board::PlayEffect(Core::Settings().mergeParticles, {world.x, world.y, -9}, 2.0f);
}

// Replaces a single creature without a partner or a glide. As in CompleteMerge, the controller and
// positions are copied before the model call.
void CreatureView::Evolve(int creatureId) {
  auto mine = creatureController;
  if (!mine || !context_ || !context_->model) return;
  EpochsController* model = context_->model;
  bool leavesEpoch = mine->IsLastOfItsLine();
  Vec3 position = GetNode().LocalPosition();
  Vec3 world = GetNode().Position();
  if (leavesEpoch) LastMonsterAnimation::Show(creatureId, world);
  model->Evolve(*mine, creatureId, position);
  AfterMerge(world);
}

// The speed is per glide, not per distance, so two views started together arrive together however
// far each has to go. Ending the drag keeps the finger from pulling against the glide.
void CreatureView::moveTo(Vec3 point, std::function<void()> callback) {
  mergeMove = true;
  mergeMoveStart = GetNode().LocalPosition();
  mergeMoveTarget = point;
  mergeMoveLerp = 0;
  mergeMoveSpeed = 6;
  mergeCallback = std::move(callback);
  followMouse = false;
}

// The node can be destroyed while its creature lives on. The subscription and the host both hold
// this view's pointer, so both must let go of it.
void CreatureView::OnDestroy() {
  if (creatureController) creatureController->onCreatureRemoved.Unsubscribe(this);
  if (context_ && context_->host) context_->host->RemoveCreatureView(this);
}
