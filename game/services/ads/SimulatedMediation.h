#pragma once
// SimulatedMediation: the mediation service of this desktop game, standing in for a network
// of ad providers. It behaves like one: it takes a while to start, each load takes its own
// latency and ends in a fill, a no-fill or a network failure, a show can fail, and a rewarded
// video may be watched to the end, skipped, clicked, pay after it closed or report its reward
// twice. What happens is drawn from a seeded random source with the rates of its settings,
// unless a script forced the next outcome (ForceNext).
//
// A shown ad is a house ad: while it is on screen, Showing() describes it and the house-ad view
// draws it over the game. A rewarded video may be closed once it has played its length, an
// interstitial after a couple of seconds (CanClose); Close() and Click() are the player's taps.
// With autoClose set the ad closes itself as soon as it may (runs with no one to tap).
//
// Time moves only through Update(seconds of real time); everything the service reports is
// called back from there, on the main loop.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/services/ads/IMediationClient.h"

struct SimulatedMediationSettings {
  static constexpr const char* kFileName = "ads-sim.json";

  uint64_t seed = 1;
  float initSeconds = 1.5f;
  float loadSecondsMin = 0.4f;
  float loadSecondsMax = 2.0f;
  float fillRate = 0.9f;       // a load that does not fill is a no-fill...
  float loadFailRate = 0.02f;  // ...or, this often, a network failure
  float showFailRate = 0.02f;
  float skipRate = 0.0f;  // rewarded videos the player closes early
  float clickRate = 0.03f;
  float lateRewardRate = 0.05f;  // rewards reported only after the close
  float duplicateRewardRate = 0.02f;
  float rewardedSeconds = 15.0f;
  float interstitialSeconds = 5.0f;
  float interstitialCloseAfter = 2.0f;
  float lateRewardDelay = 0.4f;
  bool autoClose = false;
  std::string rewardName = "reward";
  int rewardAmount = 1;

  // Reads the JSON settings; unknown keys are ignored and a value of the wrong kind keeps its
  // default. Nothing when the text is not a JSON object (the reason goes to `error`).
  static std::optional<SimulatedMediationSettings> Parse(const std::string& text,
                                                         std::string& error);
};

class SimulatedMediation : public IMediationClient {
 public:
  enum class Kind { Rewarded, Interstitial };
  // What a script may force for the next load or show of a kind.
  enum class Outcome {
    Fill,
    NoFill,
    LoadFail,
    ShowFail,
    Watch,
    Skip,
    Click,
    LateReward,
    DuplicateReward,
  };
  static std::optional<Outcome> OutcomeNamed(const std::string& name);
  static std::optional<Kind> KindNamed(const std::string& name);

  // The ad on screen.
  struct Shown {
    Kind kind = Kind::Rewarded;
    std::string placement;
    float elapsed = 0;
    float length = 0;        // when a rewarded video has played to its end
    float closeAfter = 0;    // when the close button appears
    bool skippable = false;  // a rewarded video the player leaves before its end
    bool rewarded = false;   // the reward has been reported
    bool clicked = false;
    Outcome outcome = Outcome::Watch;
    float Remaining() const { return length > elapsed ? length - elapsed : 0; }
  };

  explicit SimulatedMediation(SimulatedMediationSettings settings = {});

  void SetInitCompletedHandler(std::function<void()> handler) override;
  void SetListener(IMediationListener* listener) override { listener_ = listener; }
  void SetManualRewardedLoad(bool manual) override { manualRewarded_ = manual; }
  void SetNetworkTracking(bool track) override { (void)track; }
  void Init(const std::string& appKey) override;
  void SetUserId(const std::string& userId) override { userIdSet_ = !userId.empty(); }
  void SetConsent(bool consent) override { consent_ = consent; }
  bool IsInterstitialReady() override { return interstitial_.ready; }
  bool IsRewardedAvailable() override { return rewarded_.ready; }
  void LoadInterstitial() override { Load(Kind::Interstitial); }
  void LoadRewarded() override { Load(Kind::Rewarded); }
  void ShowInterstitial(const std::string& placement) override;
  void ShowRewarded(const std::string& placement) override;
  void OnApplicationPause(bool paused) override { paused_ = paused; }

  void Update(float seconds);
  // The player's taps on the ad on screen.
  void Close();
  void Click();
  bool CanClose() const;
  const std::optional<Shown>& Showing() const { return shown_; }

  void ForceNext(Kind kind, Outcome outcome);
  // A reward event that belongs to no show, as services now and then send.
  void SendStrayReward(const std::string& placement);
  SimulatedMediationSettings& Settings() { return settings_; }
  bool Started() const { return started_; }
  bool Consent() const { return consent_; }
  bool Loading(Kind kind) const { return State(kind).loading; }

 private:
  struct KindState {
    bool ready = false;
    bool loading = false;
    std::deque<Outcome> forcedLoad;
    std::deque<Outcome> forcedShow;
  };
  struct Pending {
    double due;
    uint64_t order;
    std::function<void()> action;
  };

  KindState& State(Kind kind) { return kind == Kind::Rewarded ? rewarded_ : interstitial_; }
  const KindState& State(Kind kind) const {
    return kind == Kind::Rewarded ? rewarded_ : interstitial_;
  }
  void Load(Kind kind);
  void FinishLoad(Kind kind);
  void Show(Kind kind, const std::string& placement);
  Outcome DrawShowOutcome(Kind kind);
  void Later(float seconds, std::function<void()> action);
  void Reward();
  MediationPlacement PlacementOf(const std::string& name) const;
  float Uniform();
  bool Chance(float rate);

  SimulatedMediationSettings settings_;
  std::mt19937_64 random_;
  IMediationListener* listener_ = nullptr;
  std::function<void()> initHandler_;
  bool initStarted_ = false;
  bool started_ = false;
  bool manualRewarded_ = false;
  bool consent_ = false;
  bool userIdSet_ = false;
  bool paused_ = false;
  KindState rewarded_;
  KindState interstitial_;
  std::optional<Shown> shown_;
  double now_ = 0;
  uint64_t order_ = 0;
  std::vector<Pending> pending_;
};
