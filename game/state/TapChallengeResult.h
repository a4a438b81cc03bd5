#pragma once
// How one tap challenge ended: won or lost, the taps counted against the target, and whether it
// was the second chance after a loss (which changes no win or loss counter). The loss window
// keeps it so that the second chance goes on with the same score and target.
struct TapChallengeResult {
  bool IsWin = false;
  int Score = 0;
  int TargetScore = 0;
  bool IsReplay = false;
};
