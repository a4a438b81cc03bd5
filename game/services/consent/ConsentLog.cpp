/*
 * Joins the manager's prefix and the text into one new string per call and hands it to the
 * engine's log at the matching level.
 */
#include "game/services/consent/ConsentLog.h"

#include <string>

#include "engine/io/Log.h"

namespace {
std::string Line(std::string_view text) {
  std::string line(ConsentLog::kPrefix);
  line += text;
  return line;
}
}  // namespace

void ConsentLog::Info(std::string_view text) {
  engine::Log::Info(Line(text));
}
void ConsentLog::Warning(std::string_view text) {
  engine::Log::Warning(Line(text));
}
void ConsentLog::Error(std::string_view text) {
  engine::Log::Error(Line(text));
}
