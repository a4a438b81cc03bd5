/*
 * Awake collects the animators beneath the node; PlayParticles activates the node, then stops and
 * replays each one's Burst.
 */
#include "game/ui/GameEventVictoryParticles.h"

#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"

void GameEventVictoryParticles::Awake() {
  systems_.clear();
  GetNode().GetComponentsInChildren(systems_, true);
}

void GameEventVictoryParticles::PlayParticles() {
  GetNode().SetActive(true);
  for (engine::Animator* anim : systems_) {
    anim->Stop();
    anim->Play("Burst");
  }
}
