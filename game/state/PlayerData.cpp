/*
 * Applies the rules for the player's balances and start-up state. Grants run through Grant and
 * payments through SpendMoney; both move the balance first, then send any analytics, and finish in
 * CallOnChanged, so a subscriber to OnChanged sees the finished change. DefaultStart and
 * CopyPlayerFrom fill the record for a new or a loaded game and then both run Init. The epoch
 * queries walk the configured epoch table and compare it with the epochs held by the planets.
 */
#include "game/state/PlayerData.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/time/DeviceClock.h"
#include "game/config/GameData.h"
#include "game/core/TimeManager.h"
#include "game/state/SaveJsonReader.h"
#include "game/state/SaveJsonWriter.h"
#include "game/state/StateAnalytics.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"

namespace {

// The bounds are checked on the BigInt, so ToInt only sees a value that fits: 3,000,000,000 gives
// 2,147,483,647.
int Saturate(const BigInt& value) {
  static const BigInt kMax(std::numeric_limits<int>::max());
  static const BigInt kMin(std::numeric_limits<int>::min());
  if (value > kMax) return std::numeric_limits<int>::max();
  if (value < kMin) return std::numeric_limits<int>::min();
  return value.ToInt();
}

// The hard-money analytics carry an int. A grant or a price beyond it is still applied in full;
// the event gets the nearest int and a warning, instead of the conversion failing after the
// money has already moved (which would skip the change notification and so the save).
int HardAmountForAnalytics(const BigInt& amount) {
  int value = Saturate(amount);
  // Converting back and comparing shows whether the amount was clamped.
  if (BigInt(value) != amount) {
    engine::Log::Warning("PlayerData: hard money amount " + amount.ToString() +
                         " does not fit the analytics event; sent as " + std::to_string(value));
  }
  return value;
}

}  // namespace

int PlayerData::MaxSpinsNumber() const {
  // The sum is taken in 64 bits, since a large saved bonus plus the configured count could
  // overflow an int. Without loaded game data only the bonus counts. A negative bonus can make the
  // result negative, so callers must not take it as zero or more.
  int64_t max = static_cast<int64_t>(PlanetsSave.MaxSpinsBonus) +
                (StateServices::HasData() ? StateServices::Data().Slots.spinsMaxCount : 0);
  return static_cast<int>(
      std::clamp<int64_t>(max, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void PlayerData::Init() {
  engine::Preferences& prefs = StateServices::Prefs();
  // Init runs for new and loaded records alike; the preference key keeps the timer repair from
  // running again while it is set.
  if (!prefs.HasKey(kTimeBugKey)) {
    Timers.TimeReset();
    prefs.SetInt(kTimeBugKey, 1);
  }
  PlanetsSave.Init();
}

void PlayerData::DefaultStart() {
  StateHooks::Get().CallDeleteAllLocalKeys();
  Initialized = true;
  DefaultData = true;
  PlanetsSave = ::PlanetsSave{};
  Timers = PlayerTimers{};
  MoneySoft = BigInt(0);
  MoneyHard = BigInt(0);
  PlanetsSave.MaxSpinsBonus = 0;
  // Must follow the resets of PlanetsSave and MaxSpinsBonus, which MaxSpinsNumber reads; a new
  // game then starts with the full configured number of spins.
  SpinsNumber = MaxSpinsNumber();
  NoAds = 0;
  Missions = MissionsSave{};
  TapChallengeSave = ::TapChallengeSave{};
  Version = 0;
  PlanetsSave.SetCurrentPlanet(1, false);
  PlanetsSave.AddPlanet(1, false, 1);
  GlobalVersion = GLOBAL_VERSION_VALUE;
  Init();
}

// `other` is left with moved-from timers, planets and missions and must not be used as a record
// afterwards. DefaultData is not taken over.
void PlayerData::CopyPlayerFrom(PlayerData& other) {
  MoneySoft = other.MoneySoft;
  MoneyHard = other.MoneyHard;
  Timers = std::move(other.Timers);
  PlanetsSave = std::move(other.PlanetsSave);
  Version = other.Version;
  GlobalVersion = other.GlobalVersion;
  Missions = std::move(other.Missions);
  NoAds = other.NoAds;
  TapChallengeSave = other.TapChallengeSave;
  SpinsNumber = other.SpinsNumber;
  // Runs after the parts have moved in, so that the timer repair and the planets' Init work on the
  // loaded data.
  Init();
  Initialized = true;
}

void PlayerData::CallOnChanged() {
  // Unsigned arithmetic makes a Version at the int64 maximum wrap instead of being undefined. The
  // number grows before the event, so subscribers read the new one.
  Version = static_cast<int64_t>(static_cast<uint64_t>(Version) + 1u);
  OnChanged.Raise();
}

void PlayerData::CallOnMergeBonus() {
  OnMergeBonus.Raise();
}

void PlayerData::CallOnNewCreatureInCollection(int creatureId) {
  OnNewCreatureInCollection.Raise(creatureId);
}

// Adds as BigInt, so a huge grant cannot overflow before it is capped. With a maximum of 50, 45
// plus 10 gives 50, and 5 minus 10 gives 0. A count already above the maximum comes down to it,
// and a negative maximum gives 0.
int PlayerData::SpinsAfterAdding(const BigInt& number) const {
  BigInt sum = BigInt(SpinsNumber) + number;
  int max = MaxSpinsNumber();
  if (sum > BigInt(max)) return std::max(max, 0);
  if (sum < BigInt(0)) return 0;
  return sum.ToInt();
}

void PlayerData::Grant(MoneyType type, const BigInt& number, const MoneyOrigin* origin) {
  switch (type) {
    case MoneyType::Soft:
      MoneySoft += number;
      break;
    case MoneyType::Hard:
      MoneyHard += number;
      if (origin != nullptr) {
        StateAnalytics::Get().SendHardEvent(origin->category, origin->screen, origin->itemId,
                                            HardAmountForAnalytics(number));
      }
      break;
    case MoneyType::Spins:
      SpinsNumber = SpinsAfterAdding(number);
      break;
    case MoneyType::EventSoft: {
      if (PlanetSave* p = EventMoneyPlanet()) {
        p->eventMoneySoft += number;
      } else {
        // The event tutorial's monsters are beaten on a normal planet and pay nothing there.
        engine::Log::Info("PlayerData: " + number.ToString() +
                          " event money not added: the current planet " +
                          std::to_string(PlanetsSave.currentPlanetId) + " is not an event planet");
      }
      break;
    }
  }
  CallOnChanged();
}

// Looks the planet up afresh on each call. The pointer is writable although the method is const:
// Grant and SpendMoney change the balance through it.
PlanetSave* PlayerData::EventMoneyPlanet() const {
  PlanetSave* p = PlanetsSave.CurrentPlanet();
  return p != nullptr && p->IsEvent() ? p : nullptr;
}

bool PlayerData::EnoughMoney(MoneyType type, const BigInt& number) const {
  switch (type) {
    case MoneyType::Soft:
      return MoneySoft >= number;
    case MoneyType::Hard:
      return MoneyHard >= number;
    case MoneyType::Spins:
      return BigInt(SpinsNumber) >= number;
    case MoneyType::EventSoft: {
      const PlanetSave* p = EventMoneyPlanet();
      return p != nullptr && p->eventMoneySoft >= number;
    }
  }
  // Reached only for a value outside the listed types, which SpendMoney therefore refuses.
  return false;
}

bool PlayerData::SpendMoney(MoneyType type, const BigInt& number, GameCategory category,
                            GameScreen screen, const std::string& itemId) {
  // All or nothing: on false no balance, analytics or notification is touched. For event money,
  // passing this check also proves that the current planet is an event planet, so the pointer used
  // below is not null.
  if (!EnoughMoney(type, number)) return false;
  switch (type) {
    case MoneyType::Soft:
      MoneySoft -= number;
      StateAnalytics::Get().SendSoftEvent(category, screen, itemId, number);
      break;
    case MoneyType::Hard:
      MoneyHard -= number;
      // Spending is reported as a negative amount, grants as given: a price of 50 is sent as -50.
      StateAnalytics::Get().SendHardEvent(category, screen, itemId,
                                          HardAmountForAnalytics(-number));
      break;
    case MoneyType::Spins:
      // Restoring spins starts counting from the moment the player drops below the maximum.
      if (SpinsNumber >= MaxSpinsNumber()) Timers.lsr = StateServices::Time().serverTime();
      // The subtraction must come after the test above, which needs the count before payment. With
      // a maximum of 50, going from 50 to 49 stamps lsr, while 49 to 48 leaves the running count
      // alone.
      SpinsNumber = Saturate(BigInt(SpinsNumber) - number);
      break;
    case MoneyType::EventSoft:
      EventMoneyPlanet()->eventMoneySoft -= number;
      StateAnalytics::Get().SendGameEventSoftEvent(category, screen, itemId, number);
      break;
  }
  CallOnChanged();
  return true;
}

namespace {

// Walks depth first, listing each follower before its own followers. `path` holds only the chain
// from the start to the current epoch, so separate branches may visit the same epoch. If 1 leads
// to 2 and 3, and both lead to 4, the result is 2, 4, 3, 4. If 1 and 2 lead to each other,
// starting at 1 gives 2, 1.
void AppendNextEpochs(const EpochsData& epochs, int epochId, std::vector<int>& path,
                      std::vector<int>& out) {
  const EpochData* epoch = epochs.FindById(epochId);
  if (epoch == nullptr) return;
  path.push_back(epochId);
  for (int next : epoch->nextEpochs) {
    out.push_back(next);
    // A table whose epochs lead back to themselves would recurse for ever; a loop stops there.
    if (std::find(path.begin(), path.end(), next) == path.end())
      AppendNextEpochs(epochs, next, path, out);
  }
  path.pop_back();
}

}  // namespace

std::vector<int> PlayerData::getNextEpochs(int epochId) const {
  std::vector<int> out;
  std::vector<int> path;
  AppendNextEpochs(StateServices::Data().Epochs, epochId, path, out);
  return out;
}

bool PlayerData::IsEpochLocked(int epochId) const {
  for (int next : getNextEpochs(epochId)) {
    bool held =
        std::any_of(PlanetsSave.planets.begin(), PlanetsSave.planets.end(),
                    [next](const std::shared_ptr<PlanetSave>& p) {
                      return std::find(p->epochs.begin(), p->epochs.end(), next) != p->epochs.end();
                    });
    if (!held) return false;
  }
  // Also the answer for an epoch with no followers or an unknown id, as the loop then has nothing
  // to check.
  return true;
}

void PlayerData::ActivateSocialsButton() {
  if (Timers.sb == 1) return;
  Timers.sb = 1;
  // Read once, so that both stamps hold exactly the same moment.
  int64_t now = engine::DeviceClock::UtcNowTicks();
  Timers.st = now;
  Timers.lt = now;
  StateHooks::Call(StateHooks::Get().ShowSocialsPopup);
}

void PlayerData::WriteJson(std::string& out) const {
  SaveJsonWriter w(out);
  w.Record(*this);
}

void PlayerData::ReadJson(const nlohmann::json& document) {
  const SaveJsonReader r(document, "");
  // Uses the same field list as WriteJson, so both directions agree on keys and order. Fields are
  // filled one after another, so an exception can leave this record partly read.
  Fields(*this, r);
}
