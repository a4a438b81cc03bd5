/*
 * Hands out and takes back pooled nodes, and runs timed particle effects on top of them.
 * PlayEffect takes a node, restarts its particles and sets a countdown component on it; when the
 * time runs out, that component gives the node back through ReturnToPool.
 */
#include "game/board/BoardEffects.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "game/core/Core.h"

namespace {

engine::Node* g_effectsParent = nullptr;

// Returns its effect to the pool once the effect's time is up.
class EffectLifetime : public engine::Component {
 public:
  float remaining = 0;

 protected:
  void Update() override {
    remaining -= engine::Time::DeltaTime();
    if (remaining <= 0) board::ReturnToPool(GetNode());
  }
};

}  // namespace

namespace board {

void SetEffectsParent(engine::Node* parent) {
  g_effectsParent = parent;
}

engine::Node* GetFromPool(const std::string& templateName, engine::Node* parent) {
  if (!Core::FindPool(templateName)) {
    if (!engine::Templates::Has(templateName)) return nullptr;
    Core::CreatePool(templateName, 2);
  }
  return Core::GetFromPool(templateName, parent);
}

void ReturnToPool(engine::Node& instance) {
  // The pool is found by the node's name, so an instance renamed to something without a pool is
  // destroyed instead of reused.
  if (Core::FindPool(instance.Name())) {
    Core::ReturnToPool(&instance);
  } else {
    instance.Destroy();
  }
}

void PlayEffect(const std::string& templateName, engine::Vec3 world, float seconds) {
  engine::Node* node = GetFromPool(templateName, g_effectsParent);
  if (!node) return;
  node->SetPosition(world);
  if (auto* ps = node->GetComponent<engine::ParticleSystem>()) {
    ps->Clear();
    ps->Play();
  }
  auto* life = node->GetComponent<EffectLifetime>();
  // A reused node keeps its countdown component, so only the time is renewed.
  if (!life) life = node->AddComponent<EffectLifetime>();
  life->remaining = seconds;
}

}  // namespace board
