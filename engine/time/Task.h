#pragma once
// Asynchronous work whose continuations run on the main loop.
//
//   Promise<T> / Future<T>  a value that arrives later; Then() continuations always run in a
//                           later pass of the main loop (Scheduler::Post), never inside SetValue.
//   Task<T>                 a coroutine returning a Future<T>. It starts at once, and every
//                           co_await resumes it on the main loop. An exception that escapes the
//                           coroutine becomes the future's error.
//   Delay(seconds)          a future that completes after that much game time.
//
// Example:
//   Task<std::string> Fetch() { co_await Delay(1.0f); co_return "done"; }
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time/Scheduler.h"

namespace engine {

struct Unit {};

namespace detail {
template <class T>
struct FutureState {
  std::mutex mutex;
  std::optional<T> value;
  std::exception_ptr error;
  std::vector<std::function<void()>> continuations;
  bool Ready() const { return value.has_value() || error != nullptr; }
};
}  // namespace detail

template <class T>
class Future {
 public:
  Future() = default;
  explicit Future(std::shared_ptr<detail::FutureState<T>> s) : s_(std::move(s)) {}

  bool Valid() const { return s_ != nullptr; }
  bool IsReady() const {
    if (!s_) return false;
    std::lock_guard lock(s_->mutex);
    return s_->Ready();
  }
  bool HasError() const {
    if (!s_) return false;
    std::lock_guard lock(s_->mutex);
    return s_->error != nullptr;
  }
  // The value; rethrows the error. Only call once IsReady().
  const T& Get() const {
    std::lock_guard lock(s_->mutex);
    if (s_->error) std::rethrow_exception(s_->error);
    if (!s_->value) throw std::logic_error("future is not ready");
    return *s_->value;
  }
  std::string ErrorMessage() const {
    if (!HasError()) return {};
    try {
      std::rethrow_exception(s_->error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown error";
    }
  }
  // Runs `then` on the main loop once the future is ready (in a later pass if it already is).
  void Then(std::function<void()> then) const {
    std::unique_lock lock(s_->mutex);
    if (s_->Ready()) {
      lock.unlock();
      Scheduler::Post(std::move(then));
    } else {
      s_->continuations.push_back(std::move(then));
    }
  }

  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const {
    Then([h] { h.resume(); });
  }
  const T& await_resume() const { return Get(); }

 private:
  std::shared_ptr<detail::FutureState<T>> s_;
};

template <class T>
class Promise {
 public:
  Promise() : s_(std::make_shared<detail::FutureState<T>>()) {}
  Future<T> GetFuture() const { return Future<T>(s_); }
  // The first of SetValue/SetError wins; later calls return false.
  bool SetValue(T value) {
    return Complete([&] { s_->value.emplace(std::move(value)); });
  }
  bool SetError(std::exception_ptr error) {
    return Complete([&] { s_->error = std::move(error); });
  }
  bool SetError(const std::string& message) {
    return SetError(std::make_exception_ptr(std::runtime_error(message)));
  }
  bool IsSet() const {
    std::lock_guard lock(s_->mutex);
    return s_->Ready();
  }

 private:
  template <class F>
  bool Complete(F&& set) {
    std::vector<std::function<void()>> conts;
    {
      std::lock_guard lock(s_->mutex);
      if (s_->Ready()) return false;
      set();
      conts.swap(s_->continuations);
    }
    for (auto& c : conts) Scheduler::Post(std::move(c));
    return true;
  }
  std::shared_ptr<detail::FutureState<T>> s_;
};

template <class T = Unit>
class Task {
 public:
  struct promise_type {
    Promise<T> promise;
    Task get_return_object() { return Task(promise.GetFuture()); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_value(T v) { promise.SetValue(std::move(v)); }
    void unhandled_exception() { promise.SetError(std::current_exception()); }
  };

  explicit Task(Future<T> f) : future_(std::move(f)) {}
  const Future<T>& GetFuture() const { return future_; }
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) const { future_.await_suspend(h); }
  const T& await_resume() const { return future_.Get(); }

 private:
  Future<T> future_;
};

// A future completed after `seconds` of game time (unscaled: real time).
Future<Unit> Delay(float seconds, bool unscaled = false);
// A future that is already complete.
template <class T>
Future<T> Ready(T value) {
  Promise<T> p;
  p.SetValue(std::move(value));
  return p.GetFuture();
}

}  // namespace engine
