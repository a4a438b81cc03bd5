#pragma once
// The clipboard a player copies text through (a save carried to another device). The window
// backend connects the system's clipboard while its window is open; without it (offscreen runs,
// tests) the clipboard is a text kept in memory, so that scripts can put a text in and read what
// the game copied. Main thread only.
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Clipboard {
 public:
  // A text is capped so that a huge paste cannot fill the memory; longer ones read as absent.
  static constexpr size_t kMaxBytes = size_t{8} << 20;

  struct System {
    std::function<bool(const std::string&)> set;
    std::function<std::optional<std::string>()> get;
  };

  // False when the system refused the text.
  static bool SetText(const std::string& text);
  // The clipboard's text; nothing when it holds no text (or one over kMaxBytes).
  static std::optional<std::string> GetText();
  // Connects the system's clipboard; an empty System goes back to the in-memory one.
  static void Connect(System system);
  // Empties the in-memory clipboard (between tests).
  static void ResetMemory();
};

}  // namespace engine
