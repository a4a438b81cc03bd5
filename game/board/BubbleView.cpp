/*
 * Moves a bubble from its start to its target, then steps it through landing to idle, and turns a
 * press into a request to the model. StartMovingTo sets up the fall that Step carries out frame by
 * frame. Both ways out, a press and destruction, tell the host to forget the view.
 */
#include "game/board/BubbleView.h"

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
#include "game/board/EntityHost.h"
#include "game/board/EpochsController.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/state/PlanetSave.h"

using engine::Vec3;

void BubbleView::StartMovingTo(Vec3 position) {
  targetPosition = position;
  age = 0;
  EntityHost* host = context_ ? context_->host : nullptr;
  PlanetSave* planet = board::CurrentPlanet();
  int startEpoch = planet ? planet->StartEpoch() : 1;
  // A bubble belongs to the planet's start epoch; while another is selected nobody would see the
  // fall, so it is placed at its target with the movement already complete.
  if (host && host->SelectedEpochId() != startEpoch) {
    if (anim) anim->Stop();
    Place(position);
    startPosition = position;
    moveLerp = 1;
    state = 3;
    if (anim) anim->Play("BubbleIdle");
    return;
  }
  // This is a rate, not a duration: Step adds dt times it, so 0.9 falls in about 1.1 seconds and
  // 1.3 in about 0.77.
  moveTime = board::Rng().Range(0.9f, 1.3f);
  startPosition = GetNode().LocalPosition();
  moveLerp = 0;
  startAnimationTimer = -1;
  state = 0;
  if (anim && anim->IsPlaying()) anim->Stop();
  // A stopped clip can leave the node squashed, so the scale is put back by hand.
  GetNode().SetLocalScale(1.0f);
}

void BubbleView::SetupSprite() {
  if (!sr_) return;
  std::string picture =
      board::IsEventPlanet() ? "emoji:\xF0\x9F\x93\xA6" : "emoji:\xF0\x9F\xAB\xA7";
  // A configured icon, index 1 on an event planet and 0 elsewhere, replaces the default picture.
  if (auto icon = Core::Settings().bubbleIcons.GetIcon(board::IsEventPlanet() ? 1 : 0))
    picture = *icon;
  if (engine::TextureCache* cache = engine::TextureCache::Current())
    sr_->texture = cache->Get(picture);
  sr_->color = engine::Color::White();
  // The touch shape follows the picture, so it is rebuilt after the texture changes.
  if (collider_) collider_->Rebuild();
}

void BubbleView::Step(float dt) {
  age += dt;
  moveLerp = engine::Clamp01(moveLerp + dt * moveTime);
  EntityHost* host = context_ ? context_->host : nullptr;
  // While the board slides, the position is left alone but moveLerp keeps running, so the bubble
  // later continues where time has brought it.
  if (!host || std::fabs(host->SlideOffset()) < 0.1f) {
    Vec3 p = GetNode().LocalPosition();
    Vec3 q = Vec3::Lerp(startPosition, targetPosition, moveLerp);
    GetNode().SetLocalPosition({q.x, q.y, p.z});
  }
  if (moveLerp < 1) return;
  switch (state) {
    case 0:
      if (anim) anim->Play("BubbleStart");
      if (animateLanding)
        board::PlayEffect(Core::Settings().dropPodLandingParticles, GetNode().Position(), 2.0f);
      // Longer than the 0.38 second BubbleStart clip, so the landing finishes before idling
      // begins.
      startAnimationTimer = 0.6666667f;
      state = 1;
      break;
    case 1:
      startAnimationTimer -= dt;
      if (startAnimationTimer < 0) state = 2;
      break;
    case 2:
      if (anim) anim->Play("BubbleIdle");
      state = 3;
      break;
    default:
      break;
  }
}

void BubbleView::mouseDown(int /*touchId*/) {
  // Both positions are read before RemoveView gives the node back to the pool. The effect takes
  // the world position, the model the local one.
  Vec3 world = GetNode().Position();
  Vec3 local = GetNode().LocalPosition();
  board::PlayEffect(Core::Settings().bubbleOpenParticles, world, 2.0f);
  BoardHooks& hooks = BoardHooks::Get();
  hooks.CallVibrate();
  if (context_ && context_->model) context_->model->AddCreatureFromBubble({local.x, local.y, 0});
  RemoveView();
  if (hooks.BubbleOpened) hooks.BubbleOpened();
  int tutorial = board::TutorialState();
  if (tutorial == Tutorial::OpenFirstBubble || tutorial == Tutorial::OpenSecondBubble) {
    if (hooks.SendTutorialEvent) hooks.SendTutorialEvent(tutorial);
    board::SetTutorialState(tutorial + 1);
  }
  hooks.CallPlayUI(UISoundType::BubbleOpen);
}

void BubbleView::RemoveView() {
  if (context_ && context_->host) context_->host->RemoveBubbleView(this);
  Detach();
  board::ReturnToPool(GetNode());
}

// Covers a bubble destroyed without passing through RemoveView, so the host keeps no pointer to
// it.
void BubbleView::OnDestroy() {
  if (context_ && context_->host) context_->host->RemoveBubbleView(this);
}
