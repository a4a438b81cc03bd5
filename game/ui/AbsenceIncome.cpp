/*
 * Turns the time since the last-action stamp into the money a returning player is offered. Absence
 * measures the gap, Compute holds it to the current planet's capacity, multiplies it by the income
 * per second and lists the planets, and Due then decides from that result whether the window
 * opens. Paying the amount is left to the caller.
 */
#include "game/ui/AbsenceIncome.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Log.h"
#include "game/config/GameData.h"
#include "game/core/TimeManager.h"
#include "game/state/PlayerData.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"
#include "game/ui/UIHooks.h"

namespace {

const UpgradeProgressData* MoneyBoxProgress(const PlanetSave& planet) {
  for (const UpgradeProgressData& p : planet.upgradesProgress)
    if (p.upgradeType == UpgradeType::MoneyBox) return &p;
  return nullptr;
}

int MoneyBoxValue(int index) {
  const UpgradeData* upgrade = StateServices::Data().Upgrades.Find(UpgradeType::MoneyBox);
  return upgrade ? upgrade->TotalValue(index) : 0;
}

// A planet's income per second counted over its saved creatures, as its board would pay it.
BigInt SavedIncome(const PlanetSave& planet) {
  BigInt sum;
  const GameData& data = StateServices::Data();
  const PlanetData* planetData = data.Planets.FindPlanet(planet.planetId);
  if (planetData == nullptr) return sum;
  const bool vip = StateHooks::Get().CallVipActive();
  // Ids without a configuration entry add nothing; an id saved twice counts twice.
  for (int id : planet.creatures)
    if (const CreatureData* c = data.Creatures.Get(id))
      sum = sum + c->GetSoftPerSecond(*planetData, vip, data.AppStore.vip);
  return sum;
}

}  // namespace

// Ask before the stamp is refreshed: TimersManager rewrites t1 about once a second while the clock
// is known, after which the absence is close to zero.
std::optional<float> AbsenceIncome::Absence(const char* what) {
  const std::string name = what;
  engine::Log::Info(name + " check start");
  if (!StateServices::HasData()) return std::nullopt;
  TimeManager& time = StateServices::Time();
  PlayerData& player = StateServices::Player();
  if (!time.Initialized() || !player.Initialized) return std::nullopt;
  engine::Log::Info("time is okay");
  const int64_t last = player.Timers.t1;
  engine::Log::Info("time is " + std::to_string(last));
  if (last <= 0) return std::nullopt;
  engine::Log::Info("last action time is okay");
  // Dividing as doubles keeps the fraction of a second. A clock behind the stamp gives a negative
  // result, which Compute clamps to 0.
  const double seconds = static_cast<double>(time.serverTime() - last) /
                         static_cast<double>(TimeManager::kTicksPerSecond);
  return static_cast<float>(seconds);
}

int64_t AbsenceIncome::WelcomeBackCapacity(const PlanetSave& planet) {
  const UpgradeProgressData* p = MoneyBoxProgress(planet);
  const double multiplier = StateServices::Data().WelcomeBack.MoneyBoxMultiplayer;
  const double capacity = multiplier * MoneyBoxValue(p ? p->upgradeIndex : 0);
  // Written as a negation so that NaN also ends here. The 9.0e18 limit below lies under int64_t's
  // maximum of about 9.22e18, so the cast cannot overflow.
  if (!(capacity > 0)) return 0;
  return static_cast<int64_t>(std::trunc(std::min(capacity, 9.0e18)));
}

int64_t AbsenceIncome::MoneyBoxCapacity(const PlanetSave& planet) {
  if (planet.IsEvent()) return MoneyBoxValue(2);
  const UpgradeProgressData* p = MoneyBoxProgress(planet);
  return MoneyBoxValue(p ? p->RealUpgradeIndex() : 0);
}

AbsenceIncome AbsenceIncome::Compute(Kind kind, float absence) {
  AbsenceIncome r;
  r.kind = kind;
  r.absence = absence;
  if (!StateServices::HasData()) return r;
  PlayerData& player = StateServices::Player();
  const PlanetSave* current = player.PlanetsSave.CurrentPlanet();
  if (current == nullptr) return r;
  r.capacity =
      kind == Kind::WelcomeBack ? WelcomeBackCapacity(*current) : MoneyBoxCapacity(*current);
  // With a capacity of 3600, an absence of 5000.7 counts 3600 seconds and one of 1000.9 counts
  // 1000; at 10 per second that makes 36000 or 10000.
  const double held =
      std::clamp(static_cast<double>(absence), 0.0, static_cast<double>(r.capacity));
  r.seconds = static_cast<int64_t>(std::trunc(held));
  const BigInt perSecond = UIHooks::Get().CallMoneySoftSpeed();
  r.total = perSecond * BigInt(r.seconds);
  r.moneyType =
      kind == Kind::MoneyBox && current->IsEvent() ? MoneyType::EventSoft : MoneyType::Soft;

  const GameData& data = StateServices::Data();
  for (const auto& planet : player.PlanetsSave.planets) {
    if (!planet) continue;
    const bool isCurrent = planet.get() == current;
    // Event planets keep their own money; only the current one can share in the amount.
    if (planet->IsEvent() && !isCurrent) continue;
    PlanetLine line;
    line.planetId = planet->planetId;
    if (const PlanetData* pd = data.Planets.FindPlanet(planet->planetId))
      line.nameKey = pd->planetName;
    line.current = isCurrent;
    line.perSecond = isCurrent ? perSecond : SavedIncome(*planet);
    if (isCurrent) {
      line.seconds = r.seconds;
      line.cap = r.capacity;
      line.capped = absence > static_cast<float>(r.capacity);
      line.amount = r.total;
    }
    // The current planet goes first whatever its place in the save, because AbsenceLinesView reads
    // the front line for the cap note.
    if (isCurrent)
      r.lines.insert(r.lines.begin(), std::move(line));
    else
      r.lines.push_back(std::move(line));
  }
  return r;
}

// Tests the capped seconds, not the absence. With MinSecondsToFire at 1800, 1000 seconds open only
// the money box, 1800 only the welcome back and 300 neither; a capacity of 1200 keeps the welcome
// back shut however long the absence.
bool AbsenceIncome::Due() const {
  if (!(total > BigInt(0)) || !StateServices::HasData()) return false;
  const double minSeconds = StateServices::Data().WelcomeBack.MinSecondsToFire;
  const double s = static_cast<double>(seconds);
  if (kind == Kind::WelcomeBack) return s >= minSeconds;
  return seconds > kMoneyBoxMinSeconds && s < minSeconds;
}
