#pragma once
// The platform identity of the desktop: asks an AppIdProvider (the installation identifier by
// default) for the identifier and waits for its answer, polled every 16 ms, until it comes, the
// time-out elapses (TaskCanceledException) or the token is cancelled
// (OperationCanceledException). An answer that is not a valid identifier, or an error, fails the
// request with its message. One request at a time per object: a second one while the first runs
// fails at once without asking the provider.
//
// PlatformIdentity makes one of these for every request. The object must outlive its request.
#include <memory>
#include <string>

#include "game/core/AppIdProvider.h"
#include "game/core/IApplicationIdentity.h"

class DesktopIdentity : public IApplicationIdentity {
 public:
  static constexpr float kPollSeconds = 0.016f;

  // The game's data folder and the installation identifier.
  DesktopIdentity();
  // Either may be empty: the request then fails with "Failed to initialize ...".
  DesktopIdentity(engine::DataFolder* folder, std::shared_ptr<AppIdProvider> provider);

  engine::Task<OperationResult<std::string>> RequestAsync(
      CancellationToken token, std::chrono::milliseconds timeout) override;

  bool IsRunning() const { return running_; }

 private:
  engine::DataFolder* _folder = nullptr;
  std::shared_ptr<AppIdProvider> _provider;
  bool running_ = false;
};
