/*
 * Plays one short tick through the device, by light haptic if it has one and by plain vibrator
 * otherwise. Both public ways in ask Allowed() first, so the player's switch also covers direct
 * calls to VibrateAndroid.
 */
#include "game/services/audio/Vibrator.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "game/core/LocalSettings.h"

Vibrator::Vibrator(LocalSettings* settings, std::unique_ptr<VibrationDevice> device)
    : settings_(settings), device_(device ? std::move(device) : VibrationDevice::Engine()) {}

bool Vibrator::Allowed() const {
  // Without settings, vibration counts as switched on.
  return !settings_ || settings_->Vibro();
}

void Vibrator::Vibrate() {
  if (!Allowed()) return;
  if (device_->HapticsSupported()) {
    device_->LightImpact();
    return;
  }
  VibrateAndroid(kTickMilliseconds);
}

bool Vibrator::PlainVibrationRefused(const std::string& model, const std::string& system) {
  std::string lower = model;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Both must match: "SAMSUNG X" on "Linux 8.1" is refused, on "Linux 9.1" it is not.
  return lower.find("samsung") != std::string::npos && system.find("8.") != std::string::npos;
}

void Vibrator::VibrateAndroid(long long milliseconds) {
  if (!Allowed()) return;
  if (PlainVibrationRefused(device_->DeviceModel(), device_->OperatingSystem())) return;
  if (device_->HasVibrator()) device_->Vibrate(milliseconds);
}
