#pragma once
// The primary identity: for every request it makes the platform's identity (DesktopIdentity
// here) and awaits its answer. It keeps one cancellation source: a new request cancels the one
// still running, and its own source is linked to the caller's token. A cancellation or a
// time-out answers a failure whose message is the kind, "OperationCanceledException" or
// "TaskCanceledException"; any other error answers "Unexpected exception: " and the error.
#include <functional>
#include <memory>
#include <optional>

#include "game/core/IApplicationIdentity.h"

class PlatformIdentity : public IApplicationIdentity {
 public:
  using Factory = std::function<std::shared_ptr<IApplicationIdentity>()>;

  // Makes a DesktopIdentity over the game's data folder for each request.
  PlatformIdentity();
  explicit PlatformIdentity(Factory createPlatformIdentity);

  engine::Task<OperationResult<std::string>> RequestAsync(
      CancellationToken token, std::chrono::milliseconds timeout) override;

 private:
  Factory createPlatformIdentity_;
  std::optional<CancellationTokenSource> _source;
};
