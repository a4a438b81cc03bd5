#include "game/state/PlanetRecords.h"

#include "game/config/EnumNames.h"
#include "game/state/PlayerData.h"
#include "game/state/SaveJsonReader.h"
#include "game/state/SaveJsonWriter.h"
#include "game/state/StateServices.h"

void KillableCreatureSave::WriteJson(SaveJsonWriter& w) const {
  w.BeginObject();
  w.Key("guid");
  w.String(guid);
  w.Field("id", id);
  w.Field("hp", hp);
  w.Field("maxHp", maxHp);
  w.Field("epochId", epochId);
  w.FieldBool("isOnCarnageMode", isOnCarnageMode);
  w.EndObject();
}

void KillableCreatureSave::ReadJson(const SaveJsonReader& r) {
  r.String("guid", guid);
  r.Int("id", id);
  r.Count("hp", hp);
  r.Count("maxHp", maxHp);
  r.Int("epochId", epochId);
  r.Bool("isOnCarnageMode", isOnCarnageMode);
}

void CreaturesPurchaseSave::WriteJson(SaveJsonWriter& w) const {
  w.BeginObject();
  w.Field("id", id);
  w.Field("s", s);
  w.Field("h", h);
  w.EndObject();
}

void CreaturesPurchaseSave::ReadJson(const SaveJsonReader& r) {
  r.Int("id", id);
  r.Count("s", s);
  r.Count("h", h);
}

int UpgradeProgressData::RealUpgradeIndex() const {
  const PlayerTimer* t = StateServices::Player().Timers.GetTimerById(timerId);
  if (t != nullptr && t->SecondsLeft() > 0) return upgradeIndex - 1;
  return upgradeIndex;
}

void UpgradeProgressData::WriteJson(SaveJsonWriter& w) const {
  w.BeginObject();
  w.Field("upgradeType", static_cast<int>(upgradeType));
  w.Field("upgradeIndex", upgradeIndex);
  w.Field("timerId", timerId);
  w.EndObject();
}

bool UpgradeProgressData::ReadJson(const SaveJsonReader& r) {
  int type = static_cast<int>(upgradeType);
  r.Int("upgradeType", type);
  if (!IsKnownValue<UpgradeType>(type)) return false;
  upgradeType = static_cast<UpgradeType>(type);
  r.Count("upgradeIndex", upgradeIndex);
  r.Int("timerId", timerId);
  return true;
}

void CarnageSave::WriteJson(SaveJsonWriter& w) const {
  w.BeginObject();
  w.Field("carnageModificatorLevel", carnageModificatorLevel);
  w.Key("carnageCurrentScoreStr");
  w.BigText(carnageCurrentScore);
  w.EndObject();
}

void CarnageSave::ReadJson(const SaveJsonReader& r) {
  r.Count("carnageModificatorLevel", carnageModificatorLevel);
  r.BigText("carnageCurrentScoreStr", carnageCurrentScore);
}

void GameEventTimer::WriteJson(SaveJsonWriter& w) const {
  w.BeginObject();
  w.Key("timer");
  if (timer) {
    timer->WriteJson(w);
  } else {
    w.Null();
  }
  w.Field("planetId", planetId);
  w.Field("eventId", eventId);
  w.EndObject();
}

void GameEventTimer::ReadJson(const SaveJsonReader& r) {
  if (r.IsNull("timer")) timer.reset();
  r.Object("timer", [this](const SaveJsonReader& tr) {
    timer = std::make_shared<PlayerTimer>();
    timer->ReadJson(tr);
  });
  r.Int("planetId", planetId);
  r.Int("eventId", eventId);
}

void TutorSave::WriteJson(SaveJsonWriter& w) const {
  w.BeginObject();
  w.FieldBool("isEventTutorShown", isEventTutorShown);
  w.FieldBool("isDropPodTutorShow", isDropPodTutorShow);
  w.FieldBool("isEventMapTutorShow", isEventMapTutorShow);
  w.EndObject();
}

void TutorSave::ReadJson(const SaveJsonReader& r) {
  r.Bool("isEventTutorShown", isEventTutorShown);
  r.Bool("isDropPodTutorShow", isDropPodTutorShow);
  r.Bool("isEventMapTutorShow", isEventMapTutorShow);
}
