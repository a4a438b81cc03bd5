#pragma once
// VibrationDevice: what the haptics need of the phone, behind one small interface so that the
// device rules can be tested: whether a light-impact haptic exists, the haptic itself, the plain
// vibrator, and the device's model and system description that decide whether the plain
// vibrator may be used. EngineVibrationDevice is the game's own (engine::Vibration).
#include <memory>
#include <string>

class VibrationDevice {
 public:
  virtual ~VibrationDevice() = default;
  virtual bool HapticsSupported() const = 0;
  virtual void LightImpact() = 0;
  // False where the device has no vibrator service.
  virtual bool HasVibrator() const = 0;
  virtual void Vibrate(long long milliseconds) = 0;
  virtual std::string DeviceModel() const = 0;
  virtual std::string OperatingSystem() const = 0;

  // The device of this machine: engine::Vibration, this machine's name and system.
  static std::unique_ptr<VibrationDevice> Engine();
};
