#pragma once
// A list of callbacks without arguments, raised when the language changes. It has the shape of
// the game's notification lists: Subscribe hands back a token, Unsubscribe takes it, Raise calls
// the subscribers in the order they subscribed. A raise works on the list as it stood when it
// began; a subscriber that throws is logged and ends that raise, so no exception leaves it.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Log.h"

class ChangeNotification {
 public:
  using Callback = std::function<void()>;
  using Token = uint64_t;

  Token Subscribe(Callback callback) {
    entries_.push_back({++lastToken_, std::move(callback)});
    return lastToken_;
  }
  // False when the token is not subscribed.
  bool Unsubscribe(Token token) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->token != token) continue;
      entries_.erase(it);
      return true;
    }
    return false;
  }
  size_t Count() const { return entries_.size(); }

  void Raise() const noexcept {
    try {
      const std::vector<Entry> snapshot = entries_;
      for (const Entry& e : snapshot)
        if (e.callback) e.callback();
    } catch (const std::exception& ex) {
      LogFailure(ex.what());
    } catch (...) {
      LogFailure("unknown exception");
    }
  }

 private:
  struct Entry {
    Token token;
    Callback callback;
  };

  static void LogFailure(const char* what) noexcept {
    try {
      engine::Log::Error(std::string("Localization: a language-change subscriber failed: ") + what);
    } catch (...) {
    }
  }

  std::vector<Entry> entries_;
  Token lastToken_ = 0;
};
