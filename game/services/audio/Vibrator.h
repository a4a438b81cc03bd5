#pragma once
// Vibrator (Core::Vibro): the short haptic tick of board taps, merges, bubbles, event creatures
// and slot reels, following the player's vibration switch. Where the device has a light-impact
// haptic it plays one; elsewhere it buzzes the vibrator for 10 ms. Samsung phones on a system
// 8.x buzz badly on short lengths, so they get no plain vibration at all.
//
// Main thread only.
#include <memory>

#include "game/services/audio/VibrationDevice.h"

class LocalSettings;

class Vibrator {
 public:
  static constexpr long long kTickMilliseconds = 10;

  // With no device, the machine's own (VibrationDevice::Engine).
  explicit Vibrator(LocalSettings* settings, std::unique_ptr<VibrationDevice> device = nullptr);

  void Vibrate();
  void VibrateAndroid(long long milliseconds);

  // True when the device rules forbid the plain vibrator on this device.
  static bool PlainVibrationRefused(const std::string& model, const std::string& system);

 private:
  bool Allowed() const;

  LocalSettings* settings_;
  std::unique_ptr<VibrationDevice> device_;
};
