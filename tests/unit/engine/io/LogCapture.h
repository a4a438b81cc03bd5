#pragma once
// Collects every log line written while it lives, and keeps them off stderr.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Log.h"

namespace engine::testing {

class LogCapture {
 public:
  LogCapture() {
    id_ = Log::AddListener(
        [this](LogLevel level, std::string_view line) { lines_.emplace_back(level, line); });
    Log::SetPrintEnabled(false);
  }
  ~LogCapture() {
    Log::RemoveListener(id_);
    Log::SetPrintEnabled(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Lines of the level that contain the text.
  int Count(LogLevel level, std::string_view text = {}) const {
    int n = 0;
    for (const auto& [l, line] : lines_) {
      if (l == level && line.find(text) != std::string::npos) ++n;
    }
    return n;
  }
  int Total() const { return static_cast<int>(lines_.size()); }
  const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return lines_; }

 private:
  int id_ = 0;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

}  // namespace engine::testing
