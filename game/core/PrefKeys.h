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

// Present once the map tutorial pointed out the second planet (PlanetsTutorial).
inline constexpr const char* kPlanetsTutorialSeen = "uewytn86b382txr7b2z23ex23";

// The time the next free chest is ready (the chest button).
inline constexpr const char* kNextChest = "cr2tbct34bc72tbx32dx56v3r";
// The chest timer skips used (the chest button).
inline constexpr const char* kChestSkips = "wuyfn283rtycn83etfc3rt4c";
// A free chest was opened (the chest window).
inline constexpr const char* kFreeChestOpened = "ruy3n874xz3948rymx34r";
// The chest reward was taken (the chest reward window).
inline constexpr const char* kChestRewardTaken = "43v89netyc8nert3cn834crt";
// The slot machine was spun once (the slot machine).
inline constexpr const char* kFirstSpin = "eruicty8n574t6yvn34yxt23";

}  // namespace PrefKeys
