#pragma once
// Cancellation for the game's asynchronous requests: a CancellationTokenSource is held by whoever
// may call a request off; the CancellationToken it hands out is passed down to the work, which
// looks at it whenever it resumes. A source can be linked to a parent token: it then counts as
// cancelled as soon as either is.
//
// Flags only, no callbacks: the work polls. Cancel may come from any thread.
#include <atomic>
#include <memory>
#include <stdexcept>

class CancellationToken {
 public:
  // A token that is never cancelled.
  CancellationToken() = default;

  bool IsCancellationRequested() const {
    for (const State* s = state_.get(); s; s = s->parent.get())
      if (s->cancelled.load()) return true;
    return false;
  }
  bool CanBeCanceled() const { return state_ != nullptr; }

  static CancellationToken None() { return {}; }

 private:
  friend class CancellationTokenSource;
  struct State {
    std::atomic<bool> cancelled{false};
    std::shared_ptr<const State> parent;
  };
  explicit CancellationToken(std::shared_ptr<const State> s) : state_(std::move(s)) {}

  std::shared_ptr<const State> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : state_(std::make_shared<CancellationToken::State>()) {}

  // A source that is cancelled when it is, or when `parent` is.
  static CancellationTokenSource CreateLinked(const CancellationToken& parent) {
    CancellationTokenSource s;
    s.state_->parent = parent.state_;
    return s;
  }

  void Cancel() { state_->cancelled.store(true); }
  bool IsCancellationRequested() const { return Token().IsCancellationRequested(); }
  CancellationToken Token() const { return CancellationToken(state_); }

 private:
  std::shared_ptr<CancellationToken::State> state_;
};

// Thrown by awaited work that stops because its token was cancelled; the message is the kind.
class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("OperationCanceledException") {}

 protected:
  explicit OperationCanceledException(const char* kind) : std::runtime_error(kind) {}
};

// Thrown by awaited work that stops because its time-out elapsed.
class TaskCanceledException : public OperationCanceledException {
 public:
  TaskCanceledException() : OperationCanceledException("TaskCanceledException") {}
};
