/*
 * Sends each message to stderr and to registered listeners, through one process-wide state guarded
 * by a mutex. The level and the print switch affect stderr alone. Write prints and copies the
 * listener list under the lock, then calls the listeners after releasing it.
 */
#include "engine/io/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool print = true;
  int nextId = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};

// Built on first use, so code running during static initialisation can already log.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}

}  // namespace

void Log::Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::vector<std::pair<int, Listener>> listeners;
  {
    std::lock_guard lock(s.mutex);
    // With the level at Warning (1), Info (0) is skipped and Error (2) is printed. Off needs its
    // own test, since 3 would pass any level.
    if (s.print && level >= s.level && level != LogLevel::Off) {
      // A string_view need not end in NUL, so the length is passed along.
      std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                   message.data());
    }
    // A listener removed after this copy can still hear the current line.
    listeners = s.listeners;
  }
  // Listeners run outside the lock so that one may log or remove itself.
  for (auto& [id, listener] : listeners) listener(level, message);
}

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

LogLevel Log::Level() {
  std::lock_guard lock(State().mutex);
  return State().level;
}

// Leaves out untouched when the name is unknown.
bool Log::ParseLevel(std::string_view name, LogLevel& out) {
  if (name == "info")
    out = LogLevel::Info;
  else if (name == "warning")
    out = LogLevel::Warning;
  else if (name == "error")
    out = LogLevel::Error;
  else if (name == "off")
    out = LogLevel::Off;
  else
    return false;
  return true;
}

void Log::SetPrintEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().print = enabled;
}

int Log::AddListener(Listener listener) {
  std::lock_guard lock(State().mutex);
  // Ids start at 1, so a holder can use 0 for "not registered".
  int id = State().nextId++;
  State().listeners.emplace_back(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  auto& l = State().listeners;
  std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
