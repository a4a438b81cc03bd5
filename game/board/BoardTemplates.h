#pragma once
// The board's view templates and particle effects, registered under the template names of the
// settings asset: "CreatureView", "BubbleView", "KillableCreatureView", "MergeParticles",
// "BubbleOpenParticles", "EnemyHitParticles", "EnemyDeathParticles", "DropPodLandingParticles"
// and "TapChallengeClickParticles". Each view carries its sprite, its touch shape fitted to the
// picture, a soft shadow and its clips ("Appear" and "Bounce" for creatures, "BubbleStart" and
// "BubbleIdle" for bubbles, the triggers "appear" and "click" for monsters).
namespace board {

// Registers every template (again: the builders are replaced, nothing else changes).
void RegisterBoardTemplates();

// The world size of a creature picture: its pixels per unit.
inline constexpr float kCreaturePixelsPerUnit = 62.0f;

}  // namespace board
