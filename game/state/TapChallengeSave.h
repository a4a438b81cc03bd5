#pragma once
// Tap-challenge counters (field `TapChallengeSave` of the player record). Counting raises no
// notification: the next change of the record saves them.
struct TapChallengeSave {
  int challengesLostCount = 0;
  int challengesWinedCount = 0;
  int challengesStarted = 0;

  void ChallengeStart() { ++challengesStarted; }
  void ChallengeWin() { ++challengesWinedCount; }
  void ChallengeLost() { ++challengesLostCount; }

  // The saved fields in file order, for SaveJsonWriter and SaveJsonReader alike.
  template <class Self, class Archive>
  static void Fields(Self& self, Archive& a) {
    a.Int("challengesLostCount", self.challengesLostCount);
    a.Int("challengesWinedCount", self.challengesWinedCount);
    a.Int("challengesStarted", self.challengesStarted);
  }
};
