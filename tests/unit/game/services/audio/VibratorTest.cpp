// The haptic tick's rules against a recording device: the vibration switch, the light-impact
// haptic where it exists, the plain 10 ms vibration elsewhere, and the Samsung 8.x refusal.
#include "game/services/audio/Vibrator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/LocalSettings.h"
#include "tests/unit/engine/io/TempFolder.h"

namespace {

// Replaces the phone with a device that only writes down what it was asked to do, then checks what
// the vibrator asks for under each mix of switch, hardware, model and system version. The record
// lives outside the device because the vibrator takes ownership of the device, and the test still
// has to read the results. A table covers the short tick, and a separate test covers vibrations of
// a given length.
struct Recorded {
  int haptics = 0;
  std::vector<long long> vibrations;
};

class RecordingDevice : public VibrationDevice {
 public:
  // The record is held by reference, so it must outlive the device; the tests declare it before
  // the vibrator for that reason.
  RecordingDevice(Recorded& r, bool haptics, bool vibrator, std::string model, std::string os)
      : r_(r),
        haptics_(haptics),
        vibrator_(vibrator),
        model_(std::move(model)),
        os_(std::move(os)) {}
  bool HapticsSupported() const override { return haptics_; }
  void LightImpact() override { ++r_.haptics; }
  bool HasVibrator() const override { return vibrator_; }
  void Vibrate(long long ms) override { r_.vibrations.push_back(ms); }
  std::string DeviceModel() const override { return model_; }
  std::string OperatingSystem() const override { return os_; }

 private:
  Recorded& r_;
  bool haptics_, vibrator_;
  std::string model_, os_;
};

// The first fields describe the switch and the device; haptic and vibrations are the calls
// expected from one tick.
struct Case {
  const char* what;
  bool vibro, haptics, vibrator;
  const char* model;
  const char* os;
  int haptic;
  std::vector<long long> vibrations;
};

TEST(VibratorTest, TheTickFollowsTheSwitchAndTheDeviceRules) {
  // The rows fix which rule wins. The switch beats everything. A supported haptic comes next, so
  // it still plays on a model and version where the plain vibration is refused. The 10 ms
  // vibration is left for devices without haptics, and needs a vibrator.
  const std::vector<Case> cases = {
      {"haptics where they exist", true, true, true, "Pixel 7", "Android OS 14", 1, {}},
      {"a plain tick elsewhere", true, false, true, "Pixel 3", "Android OS 9", 0, {10}},
      {"switched off: nothing", false, true, true, "Pixel 7", "Android OS 14", 0, {}},
      {"switched off, no haptics: nothing", false, false, true, "Pixel 3", "Android 9", 0, {}},
      {"Samsung on 8.x: nothing", true, false, true, "samsung SM-G950F", "Android OS 8.0.0", 0, {}},
      {"SAMSUNG in capitals on 8.x: nothing",
       true,
       false,
       true,
       "SAMSUNG SM-A520F",
       "Android OS 8.1.0",
       0,
       {}},
      {"Samsung on 9: a tick", true, false, true, "samsung SM-G960F", "Android OS 9", 0, {10}},
      {"Samsung with haptics on 8.x: the haptic",
       true,
       true,
       true,
       "Samsung",
       "Android 8.0",
       1,
       {}},
      {"no vibrator service: nothing", true, false, false, "Pixel 3", "Android OS 9", 0, {}},
  };
  for (const Case& c : cases) {
    // Each case has its own folder and settings, so a switch stored by one cannot reach the next.
    engine::testing::TempFolder tmp;
    engine::DataFolder folder(tmp.Path());
    engine::Preferences prefs(folder);
    LocalSettings settings(prefs);
    settings.SetVibro(c.vibro);
    Recorded r;
    Vibrator vibrator(&settings,
                      std::make_unique<RecordingDevice>(r, c.haptics, c.vibrator, c.model, c.os));
    vibrator.Vibrate();
    EXPECT_EQ(r.haptics, c.haptic) << c.what;
    EXPECT_EQ(r.vibrations, c.vibrations) << c.what;
  }
}

TEST(VibratorTest, APlainVibrationKeepsItsLengthAndFollowsTheSwitch) {
  engine::testing::TempFolder tmp;
  engine::DataFolder folder(tmp.Path());
  engine::Preferences prefs(folder);
  LocalSettings settings(prefs);
  Recorded r;
  Vibrator vibrator(&settings,
                    std::make_unique<RecordingDevice>(r, true, true, "Pixel", "Android 14"));
  // This device supports haptics, yet the call with a length goes out as a plain 250 ms vibration.
  // The second call, with the switch off, adds nothing, so one entry remains.
  vibrator.VibrateAndroid(250);
  settings.SetVibro(false);
  vibrator.VibrateAndroid(250);
  EXPECT_EQ(r.vibrations, std::vector<long long>{250});
  EXPECT_EQ(r.haptics, 0);
}

}  // namespace
