#pragma once
// Tap-challenge counters (field `TapChallengeSave` of the player record). Counting raises no
// notification: the next change of the record saves them.
class SaveJsonWriter;
class SaveJsonReader;

struct TapChallengeSave {
  int challengesLostCount = 0;
  int challengesWinedCount = 0;
  int challengesStarted = 0;

  void ChallengeStart() { ++challengesStarted; }
  void ChallengeWin() { ++challengesWinedCount; }
  void ChallengeLost() { ++challengesLostCount; }

  void WriteJson(SaveJsonWriter& w) const;
  void ReadJson(const SaveJsonReader& r);
};
