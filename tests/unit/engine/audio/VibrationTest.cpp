/*
 * Checks how Vibration behaves on a desktop, through its log lines and its counter. The counter is
 * static and outlives a test, so each test resets it first.
 */
#include "engine/audio/Vibration.h"

#include <gtest/gtest.h>

#include "tests/unit/engine/io/LogCapture.h"

namespace engine {
namespace {

TEST(Vibration, OnDesktopAVibrationIsALogLine) {
  testing::LogCapture log;
  Vibration::ResetCount();
  Vibration::Vibrate(10);
  Vibration::Vibrate(0);
  Vibration::Vibrate(-5);
  Vibration::Vibrate(60000);
  // Zero and negative durations are dropped, so two of four calls count; 60000 ms is cut to 5000.
  EXPECT_EQ(Vibration::Count(), 2);
  EXPECT_EQ(log.Count(LogLevel::Info, "Vibration: 10 ms"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Vibration: 5000 ms"), 1);
  EXPECT_EQ(log.Total(), 2);
}

TEST(Vibration, TheDesktopHasNoHapticsButALightImpactIsStillCounted) {
  testing::LogCapture log;
  Vibration::ResetCount();
  EXPECT_FALSE(Vibration::HapticsSupported());
  Vibration::LightImpact();
  EXPECT_EQ(Vibration::Count(), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "Vibration: light impact"), 1);
}

}  // namespace
}  // namespace engine
