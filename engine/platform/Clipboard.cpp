/*
 * Routes text to the connected system functions where they are set, otherwise to a string held in
 * memory, and applies the size cap in both directions.
 */
#include "engine/platform/Clipboard.h"

namespace engine {
namespace {

Clipboard::System& Connected() {
  static Clipboard::System system;
  return system;
}

// An unset value means no text, which differs from an empty one.
std::optional<std::string>& Memory() {
  static std::optional<std::string> text;
  return text;
}

}  // namespace

bool Clipboard::SetText(const std::string& text) {
  if (text.size() > kMaxBytes) return false;
  if (Connected().set) return Connected().set(text);
  Memory() = text;
  return true;
}

std::optional<std::string> Clipboard::GetText() {
  std::optional<std::string> text = Connected().get ? Connected().get() : Memory();
  if (text && text->size() > kMaxBytes) return std::nullopt;
  return text;
}

void Clipboard::Connect(System system) {
  Connected() = std::move(system);
}

void Clipboard::ResetMemory() {
  Memory().reset();
}

}  // namespace engine
