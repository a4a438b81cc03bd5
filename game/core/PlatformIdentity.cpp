/*
 * Turns the platform identity's answer, or whatever it throws, into one OperationResult.
 * RequestAsync cancels the previous request's source, links a new one to the caller's token and
 * copies what it needs into locals before it first waits.
 */
#include "game/core/PlatformIdentity.h"

#include "game/core/DesktopIdentity.h"

PlatformIdentity::PlatformIdentity()
    : createPlatformIdentity_([] { return std::make_shared<DesktopIdentity>(); }) {}

PlatformIdentity::PlatformIdentity(Factory createPlatformIdentity)
    : createPlatformIdentity_(std::move(createPlatformIdentity)) {}

engine::Task<OperationResult<std::string>> PlatformIdentity::RequestAsync(
    CancellationToken token, std::chrono::milliseconds timeout) {
  using Result = OperationResult<std::string>;
  if (_source) _source->Cancel();
  _source = CancellationTokenSource::CreateLinked(token);
  // Only locals from here on: this object may be replaced while the request waits.
  CancellationToken linked = _source->Token();
  Factory create = createPlatformIdentity_;

  Result result;
  try {
    // This pointer lives in the coroutine's frame and keeps the platform identity alive until its
    // answer arrives.
    std::shared_ptr<IApplicationIdentity> platform = create();
    if (!platform) throw std::runtime_error("no platform identity");
    result = co_await platform->RequestAsync(linked, timeout);
  } catch (const OperationCanceledException& e) {
    // The message goes out without the "Unexpected exception: " prefix, which lets callers
    // recognise a cancellation.
    result = Result::Failed(e.what());
  } catch (const std::exception& e) {
    result = Result::Failed(std::string("Unexpected exception: ") + e.what());
  } catch (...) {
    result = Result::Failed("Unexpected exception: unknown error");
  }
  co_return result;
}
