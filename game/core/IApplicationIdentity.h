#pragma once
// One way of obtaining the installation's identifier. RequestAsync never throws to its caller
// for an ordinary failure: it answers a failed OperationResult with a message. The kinds are
// PlatformIdentity (the primary, wrapping DesktopIdentity on this platform) and RegularIdentity
// (the device identifier, the fallback).
#include <chrono>
#include <string>

#include "engine/time/Task.h"
#include "game/core/CancellationToken.h"
#include "game/core/OperationResult.h"

class IApplicationIdentity {
 public:
  virtual ~IApplicationIdentity() = default;
  virtual engine::Task<OperationResult<std::string>> RequestAsync(
      CancellationToken token, std::chrono::milliseconds timeout) = 0;
};
