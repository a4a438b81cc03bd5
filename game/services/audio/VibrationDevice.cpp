/*
 * Puts the engine's haptics and plain vibrator behind the VibrationDevice interface. The model and
 * system texts are read from uname once, when the device is made.
 */
#include "game/services/audio/VibrationDevice.h"

#include <sys/utsname.h>

#include <algorithm>

#include "engine/audio/Vibration.h"

namespace {

class EngineVibrationDevice : public VibrationDevice {
 public:
  EngineVibrationDevice() {
    // If uname fails, the model stays "desktop" and the system text stays empty.
    utsname u{};
    if (::uname(&u) == 0) {
      model_ = u.machine;
      system_ = std::string(u.sysname) + " " + u.release;
    }
  }
  bool HapticsSupported() const override { return engine::Vibration::HapticsSupported(); }
  void LightImpact() override { engine::Vibration::LightImpact(); }
  bool HasVibrator() const override { return true; }
  void Vibrate(long long milliseconds) override {
    // The length is held between 0 and 5000 ms before the cast, so the int cannot overflow.
    engine::Vibration::Vibrate(static_cast<int>(std::clamp<long long>(milliseconds, 0, 5000)));
  }
  std::string DeviceModel() const override { return model_; }
  std::string OperatingSystem() const override { return system_; }

 private:
  std::string model_ = "desktop";
  std::string system_;
};

}  // namespace

std::unique_ptr<VibrationDevice> VibrationDevice::Engine() {
  return std::make_unique<EngineVibrationDevice>();
}
