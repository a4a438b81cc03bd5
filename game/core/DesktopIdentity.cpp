/*
 * Turns a provider's callback answer into the result of a coroutine. RequestAsync hands the
 * provider a PromiseCallback, whose promise carries an Answer to the future that the coroutine
 * polls. Bad answers and refused requests come back as failed results, while cancellation and
 * time-out leave as exceptions, so a caller has to handle both.
 */
#include "game/core/DesktopIdentity.h"

#include "engine/io/DataFolder.h"
#include "engine/time/Time.h"
#include "game/core/ApplicationIdentity.h"
#include "game/core/InstallationIdProvider.h"

namespace {

// What the provider answered: an identifier, or an error text.
struct Answer {
  bool isError = false;
  std::string text;
};

class PromiseCallback : public AppIdProviderCallback {
 public:
  engine::Future<Answer> GetFuture() const { return promise_.GetFuture(); }

  void onSuccess(const std::string& id) override {
    if (ApplicationIdentity::IsValid(id))
      promise_.SetValue({false, id});
    else
      promise_.SetValue({true, "Invalid identity [" + id + "] received"});
  }
  void onError(const std::string& error) override {
    // The search gives npos for an empty text as well as for one of only whitespace, so both
    // become "Unknown error".
    bool blank = error.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
    promise_.SetValue({true, blank ? "Unknown error" : error});
  }

 private:
  engine::Promise<Answer> promise_;
};

const char* Present(bool present) {
  return present ? "True" : "False";
}

}  // namespace

DesktopIdentity::DesktopIdentity()
    : _folder(&engine::DataFolder::Default()),
      _provider(std::make_shared<InstallationIdProvider>()) {}

DesktopIdentity::DesktopIdentity(engine::DataFolder* folder,
                                 std::shared_ptr<AppIdProvider> provider)
    : _folder(folder), _provider(std::move(provider)) {}

engine::Task<OperationResult<std::string>> DesktopIdentity::RequestAsync(
    CancellationToken token, std::chrono::milliseconds timeout) {
  using Result = OperationResult<std::string>;
  if (running_) co_return Result::Failed("[RequestAsync] is already running");
  if (!_folder || !_provider) {
    co_return Result::Failed(std::string("Failed to initialize [DesktopIdentity] - [_folder]: [") +
                             Present(_folder) + "], [_provider]: [" +
                             Present(_provider != nullptr) + "]]");
  }

  // Clears the flag on every way out, including the exceptions of the polling loop; otherwise one
  // time-out would make later requests fail as already running.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(running_);

  auto callback = std::make_shared<PromiseCallback>();
  engine::Future<Answer> answer = callback->GetFuture();
  _provider->GetAppId(*_folder, callback);

  const double start = engine::Time::UnscaledTimeSinceStart();
  // In seconds, to match the clock: 1500 ms becomes 1.5.
  const double limit = std::chrono::duration<double>(timeout).count();
  // An answer given during GetAppId skips the loop, so it counts even with a cancelled token or a
  // zero time-out.
  while (!answer.IsReady()) {
    if (token.IsCancellationRequested()) throw OperationCanceledException();
    if (engine::Time::UnscaledTimeSinceStart() - start >= limit) throw TaskCanceledException();
    // Unscaled like the clock above, so slowed or stopped game time does not delay the next check.
    co_await engine::Delay(kPollSeconds, /*unscaled=*/true);
  }

  Answer a = answer.Get();
  if (a.isError) co_return Result::Failed(a.text);
  if (!ApplicationIdentity::IsValid(a.text))
    co_return Result::Failed("[" + a.text + "] is invalid");
  co_return Result::Succeeded(a.text);
}
