#pragma once
// The board's pooled pieces: views and particle effects come from Core's pools by template name
// and go back to them. An effect plays at a world point and returns to its pool by itself after
// its time is up (it counts its own time, so a scene change that destroys it leaves nothing
// pending).
#include <string>

#include "engine/scene/Math.h"

namespace engine {
class Node;
}

namespace board {

// An instance of the template under parent; a pool is made on first use when none exists.
// Null when the template is unknown.
engine::Node* GetFromPool(const std::string& templateName, engine::Node* parent);
void ReturnToPool(engine::Node& instance);
// Plays the particle effect template at a world point for `seconds`.
void PlayEffect(const std::string& templateName, engine::Vec3 world, float seconds);
// Where effects are parented (the board); null: the top of the scene.
void SetEffectsParent(engine::Node* parent);

}  // namespace board
