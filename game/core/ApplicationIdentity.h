#pragma once
// ApplicationIdentity: the installation's one stable identifier, which start-up stores as
// Core::UserId and hands to the advertising, attribution and analytics services.
//
// RequestAsync asks the platform identity (Identity) up to RetryAttempts times, each attempt
// limited to Timeout and followed, when it fails, by a pause of RetryInterval (also after the
// last one). When every attempt failed it answers the device identifier (Default) instead. It
// never throws for a failed request: the answer is an OperationResult, raised on Completed and
// returned. Every line it logs begins with "[ApplicationIdentity]: ".
//
// All waits are on the engine's unscaled clock and resume on the main loop.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/time/Task.h"
#include "game/core/CancellationToken.h"
#include "game/core/Event.h"
#include "game/core/OperationResult.h"
#include "game/core/PlatformIdentity.h"

class ApplicationIdentity {
 public:
  using Result = OperationResult<std::string>;

  // The game's one version (the build's), which --version prints too.
  static constexpr const char* kVersion = ME_VERSION;
  static constexpr const char* kLogPrefix = "[ApplicationIdentity]: ";

  class Options {
   public:
    // The options start-up uses: 500 ms per attempt, no cancellation, 100 ms between attempts,
    // three attempts.
    Options() = default;
    Options(std::chrono::milliseconds timeout, CancellationToken token,
            std::chrono::milliseconds retryInterval, int retryAttempts)
        : timeout_(timeout),
          token_(std::move(token)),
          retryInterval_(retryInterval),
          retryAttempts_(retryAttempts) {}

    std::chrono::milliseconds Timeout() const { return timeout_; }
    const CancellationToken& Token() const { return token_; }
    std::chrono::milliseconds RetryInterval() const { return retryInterval_; }
    int RetryAttempts() const { return retryAttempts_; }

   private:
    std::chrono::milliseconds timeout_{500};
    CancellationToken token_;
    std::chrono::milliseconds retryInterval_{100};
    int retryAttempts_ = 3;
  };

  // The primary and the fallback; tests put their own in place.
  static inline std::shared_ptr<PlatformIdentity> Identity = std::make_shared<PlatformIdentity>();
  static std::shared_ptr<IApplicationIdentity> Default;
  // Raised with every final answer.
  static inline Event<const Result&> Completed{"ApplicationIdentity.Completed"};

  static engine::Task<Result> RequestAsync();
  static engine::Task<Result> RequestAsync(Options options);

  // Not empty or white space, and something other than white space is left once every hyphen,
  // dash (U+2010 to U+2015) and digit zero is taken out: "0000-0000" is not an identifier.
  static bool IsValid(std::string_view id);

  // A duration as "hh:mm:ss.fffffff" ("00:00:01.8000000"), with "d." in front past a day.
  static std::string FormatElapsed(double seconds);

 private:
  static engine::Task<Result> RetrieveAsync(Options options);
};
