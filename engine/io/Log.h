#pragma once
// The engine's one logger. Every line has a level; lines below the chosen level are dropped.
// Tests and the automation driver can listen to every line (for example to check that a
// message was written), and the game never writes to stdout or stderr by itself.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Lines below this level are not printed (listeners still hear every line).
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // "info", "warning", "error" or "off"; false when the name is unknown.
  static bool ParseLevel(std::string_view name, LogLevel& out);

  // Printing to stderr can be switched off (quiet tests); listeners are unaffected.
  static void SetPrintEnabled(bool enabled);

  // Returns an id for RemoveListener.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
