#pragma once
// Event<Args...>: the game's notification list. Every "something changed" of the game (the
// player record's OnChanged, the frame events of GlobalEvents, the clock's onTimeLoaded, the
// settings' onSettingsChanged) is one of these.
//
// The rules subscribers rely on:
//   - Subscribe appends a callback; Raise calls the callbacks synchronously, one after the
//     other, in the order they subscribed. Raising with no subscriber does nothing.
//   - Raise works on the list as it stood when the raise began: a callback added during a raise
//     is not called by that raise (it is called by the next one).
//   - Unsubscribe removes the last equal subscription. Two subscriptions are equal when they
//     have the same owner key (Subscribe(owner, cb)); a subscription made without an owner is
//     equal only to itself and is removed through the token Subscribe returned.
//   - A subscription removed during a raise is not called later in that raise: in C++ the
//     removal is usually its owner going away, and calling into it would touch a dead object.
//   - A callback that throws stops the raise: later subscribers of that raise are not called and
//     the exception reaches the caller of Raise. Raisers that sit at a frame boundary (the frame
//     events, the application's pause and quit handlers) use TryRaise instead, which catches,
//     logs one error line naming the event, and returns false, so that no exception leaves the
//     frame and takes the game down.
//
// Main thread only, like everything the game raises; no lock is taken.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Log.h"

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  // Identifies one subscription; 0 is never handed out.
  using Token = uint64_t;

  explicit Event(std::string name = "event") : name_(std::move(name)) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  const std::string& Name() const { return name_; }

  // Adds a subscription without an owner; keep the token to remove it.
  Token Subscribe(Callback callback) { return Add(nullptr, std::move(callback)); }
  // Adds a subscription that Unsubscribe(owner) can remove. An owner may subscribe more than
  // once; each Unsubscribe(owner) removes its most recent subscription.
  Token Subscribe(const void* owner, Callback callback) { return Add(owner, std::move(callback)); }

  // Removes the subscription with this token; false when it is not subscribed.
  bool Unsubscribe(Token token) {
    return RemoveLast([token](const Entry& e) { return e.token == token; });
  }
  // Removes the owner's most recent subscription; false when the owner has none.
  bool Unsubscribe(const void* owner) {
    if (owner == nullptr) return false;
    return RemoveLast([owner](const Entry& e) { return e.owner == owner; });
  }
  void Clear() {
    if (list_)
      for (auto& e : *list_) *e.alive = false;
    list_.reset();
  }

  size_t Count() const { return list_ ? list_->size() : 0; }
  bool Empty() const { return Count() == 0; }
  bool IsSubscribed(Token token) const {
    if (list_)
      for (auto& e : *list_)
        if (e.token == token) return true;
    return false;
  }
  bool IsSubscribed(const void* owner) const {
    if (list_ && owner)
      for (auto& e : *list_)
        if (e.owner == owner) return true;
    return false;
  }

  // Calls every subscriber in subscription order; an exception from a subscriber stops the raise
  // and propagates.
  template <class... A>
  void Raise(A&&... args) const {
    // The list is never changed in place (Subscribe and Unsubscribe make a new one), so holding
    // it is the copy that a raise works on, without copying anything per raise.
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const Entry& e : *snapshot)
      if (*e.alive) e.callback(args...);
  }

  // Raise, for raisers that must not let an exception go further: a throwing subscriber is
  // logged at error level as `Event "<name>": a subscriber failed: <what>` and stops the raise.
  // True when every subscriber ran.
  template <class... A>
  bool TryRaise(A&&... args) const noexcept {
    try {
      Raise(std::forward<A>(args)...);
      return true;
    } catch (const std::exception& ex) {
      LogFailure(ex.what());
    } catch (...) {
      LogFailure("unknown exception");
    }
    return false;
  }

 private:
  struct Entry {
    Token token;
    const void* owner;
    Callback callback;
    // Shared with every snapshot holding this entry, so that a removal reaches a raise that is
    // already going on.
    std::shared_ptr<bool> alive;
  };
  using List = std::vector<Entry>;

  Token Add(const void* owner, Callback callback) {
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    Token token = ++lastToken_;
    next->push_back(Entry{token, owner, std::move(callback), std::make_shared<bool>(true)});
    list_ = std::move(next);
    return token;
  }

  template <class Match>
  bool RemoveLast(Match match) {
    if (!list_) return false;
    for (size_t i = list_->size(); i-- > 0;) {
      if (!match((*list_)[i])) continue;
      *(*list_)[i].alive = false;
      auto next = std::make_shared<List>(*list_);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
      if (next->empty())
        list_.reset();
      else
        list_ = std::move(next);
      return true;
    }
    return false;
  }

  void LogFailure(std::string_view what) const noexcept {
    try {
      engine::Log::Error("Event \"" + name_ + "\": a subscriber failed: " + std::string(what));
    } catch (...) {
    }
  }

  std::string name_;
  std::shared_ptr<const List> list_;
  Token lastToken_ = 0;
};
