#pragma once
// WinEffects: one celebration of the slot machine, for a symbol won with or without a combo:
// an animation (clip "Go"), a burst of particles and a sound. The machine plays the first
// entry that matches what was won.
#include <string>

#include "game/config/SlotItem.h"

namespace engine {
class ParticleSystem;
class Animator;
}  // namespace engine

struct WinEffects {
  bool isCombo = false;
  SlotItem type = SlotItem::MoneySoft1;
  engine::ParticleSystem* particles = nullptr;
  engine::Animator* animator = nullptr;
  std::string sound;  // clip name
};
