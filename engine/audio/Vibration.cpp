/*
 * Turns each accepted request into a log line and one step of a shared counter; no motor is driven
 * here.
 */
#include "engine/audio/Vibration.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/io/Log.h"

namespace engine {
namespace {

constexpr int kMaxMilliseconds = 5000;
std::atomic<int> g_count{0};

}  // namespace

void Vibration::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return;
  // Limited before logging, so a request for 8000 ms shows up as 5000 ms.
  milliseconds = std::min(milliseconds, kMaxMilliseconds);
  ++g_count;
  Log::Info("Vibration: " + std::to_string(milliseconds) + " ms");
}

bool Vibration::HapticsSupported() {
  return false;
}

void Vibration::LightImpact() {
  ++g_count;
  Log::Info("Vibration: light impact");
}

int Vibration::Count() {
  return g_count;
}

void Vibration::ResetCount() {
  g_count = 0;
}

}  // namespace engine
