/*
 * Derives the time from a base, either the system clock or a frozen value, plus an adjustable
 * offset; local time adds a zone shift on top. The settings are separate atomics shared by the
 * whole process.
 */
#include "engine/time/DeviceClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

std::atomic<int64_t> g_offset{0};
std::atomic<int64_t> g_frozen{0};
std::atomic<bool> g_fixedZone{false};
std::atomic<int64_t> g_zoneSeconds{0};

int64_t SystemUtcTicks() {
  using namespace std::chrono;
  auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // Nanoseconds divided by 100 give ticks: one second after 1970 adds 10,000,000.
  return DeviceClock::kUnixEpochTicks + sinceEpoch / 100;
}

int64_t ZoneOffsetSeconds(int64_t utcTicks) {
  if (g_fixedZone) return g_zoneSeconds;
  std::time_t t = static_cast<std::time_t>((utcTicks - DeviceClock::kUnixEpochTicks) /
                                           DeviceClock::kTicksPerSecond);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

}  // namespace

int64_t DeviceClock::UtcNowTicks() {
  // Zero marks "not frozen", so tick 0 itself can't be frozen.
  int64_t base = g_frozen != 0 ? g_frozen.load() : SystemUtcTicks();
  return base + g_offset;
}

int64_t DeviceClock::LocalNowTicks() {
  int64_t utc = UtcNowTicks();
  // The zone is looked up for the shifted time, so daylight saving follows a moved clock.
  return utc + ZoneOffsetSeconds(utc) * kTicksPerSecond;
}

void DeviceClock::Advance(double seconds) {
  g_offset += static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond));
}

void DeviceClock::SetOffsetTicks(int64_t ticks) { g_offset = ticks; }
int64_t DeviceClock::OffsetTicks() { return g_offset; }
void DeviceClock::Freeze(int64_t utcTicks) { g_frozen = utcTicks; }

void DeviceClock::SetFixedZoneOffset(int64_t seconds) {
  // The offset is stored before the flag, so a reader that sees the flag set also finds the new
  // offset.
  g_zoneSeconds = seconds;
  g_fixedZone = true;
}

void DeviceClock::ClearFixedZoneOffset() { g_fixedZone = false; }

}  // namespace engine
