#pragma once
// The device's vibration motor as a service. Phones buzz; the desktop build writes a log line
// instead ("Vibration: 10 ms"), so that a script or a test can see that the game asked for one.
// Whether the player allows vibration is the game's business, not this service's.
namespace engine {

class Vibration {
 public:
  // A plain vibration of the given length (at most 5000 ms; nothing for 0 or less).
  static void Vibrate(int milliseconds);
  // True where a light-impact haptic exists (not on desktop).
  static bool HapticsSupported();
  // One light-impact haptic tick; on desktop a log line like Vibrate's.
  static void LightImpact();
  // Vibrations and haptics asked for since the start (or the last reset); for tests.
  static int Count();
  static void ResetCount();
};

}  // namespace engine
