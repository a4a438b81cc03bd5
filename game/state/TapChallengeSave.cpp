/*
 * Writes and reads the three tap-challenge counters as one flat JSON object. Both methods must use
 * the same keys, or a counter written under one name is not found under the other.
 */
#include "game/state/TapChallengeSave.h"

#include "game/state/SaveJsonReader.h"
#include "game/state/SaveJsonWriter.h"

void TapChallengeSave::WriteJson(SaveJsonWriter& w) const {
  w.BeginObject();
  w.Field("challengesLostCount", challengesLostCount);
  w.Field("challengesWinedCount", challengesWinedCount);
  w.Field("challengesStarted", challengesStarted);
  w.EndObject();
}

void TapChallengeSave::ReadJson(const SaveJsonReader& r) {
  r.Int("challengesLostCount", challengesLostCount);
  r.Int("challengesWinedCount", challengesWinedCount);
  r.Int("challengesStarted", challengesStarted);
}
