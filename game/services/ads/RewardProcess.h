#pragma once
// RewardProcess: what the process form of ShowRewarded hands back. The game never waits on
// one; the mediation adapter does not fill it in, and the stand-in's process is born a success.
enum class RewardProcessResult { None = 0, Success = 10, Canceled = 20, Failed = 30 };

class RewardProcess {
 public:
  virtual ~RewardProcess() = default;
  RewardProcessResult Result = RewardProcessResult::None;
  bool IsLoaded = false;
  bool IsShowed = false;
  bool IsRewardReceived = false;
  // Nothing is left to wait for.
  bool IsDone() const { return Result != RewardProcessResult::None; }
};

class MediationRewardProcess : public RewardProcess {};

class DummyRewardProcess : public RewardProcess {
 public:
  DummyRewardProcess() { Result = RewardProcessResult::Success; }
};
