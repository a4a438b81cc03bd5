#pragma once
// Plugs the player state into Core's start-up: the player record (Core::Player), the save
// handler, AuthManager, TimeManager, TimersManager and BoostersManager in their steps, loading,
// saving and the full reset's new game. The application calls it once before Core starts;
// slots already filled by someone else are left alone.
void InstallStateIntoCore();
