#pragma once
// The keys of the device's preference store that more than one part of the game reads or
// writes, each spelled once here. The odd spellings are the stored names and stay as they are.
// Keys that one class alone owns stand in that class (LocalSettings, AuthManager, PlayerData).
namespace PrefKeys {

// The board tutorial's state (board::Tutorial).
inline constexpr const char* kTutorialState = "eruycberuwtfxb832tb46tr384";
// The last bubble of a planet, in milliseconds of the device clock; the planet's id follows.
inline constexpr const char* kBubbleSpawn = "timeOfLastBubbleSpawn";
inline constexpr const char* kBubbleChargeSpawn = "timeOfLastBubbleChargeSpawn";
// The last killable creature of the event planet, in milliseconds of the device clock.
inline constexpr const char* kKillableSpawn = "timeOfLastKillableCreatureSpawn";

}  // namespace PrefKeys
