#pragma once
// GameEventVictoryParticles: the burst over the main screen when an event is won. Playing it
// restarts every effect under it (their clips start from the beginning).
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

class GameEventVictoryParticles : public engine::Component {
 public:
  void PlayParticles();

 protected:
  void Awake() override;

 private:
  std::vector<engine::Animator*> systems_;
};
