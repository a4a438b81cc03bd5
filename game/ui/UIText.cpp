/*
 * Looks up texts by key in the current localization and fills their numbered placeholders, falling
 * back to the key itself when no localization is set.
 */
#include "game/ui/UIText.h"

#include "game/core/Core.h"
#include "game/services/localization/Localization.h"

namespace UIText {

const Localization* Current() {
  return Core::Localizator;
}

std::string Get(std::string_view key) {
  const Localization* l = Current();
  return l != nullptr ? l->Get(key) : std::string(key);
}

std::string FillArguments(std::string text, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string tag = "{" + std::to_string(i) + "}";
    // Replaces every occurrence: "{0} / {1}" with 3 and 10 gives "3 / 10". The search resumes
    // behind the inserted text, so an argument containing its own tag cannot loop forever.
    for (size_t at = text.find(tag); at != std::string::npos;
         at = text.find(tag, at + args[i].size()))
      text.replace(at, tag.size(), args[i]);
  }
  return text;
}

std::string Format(std::string_view key, const std::vector<std::string>& args) {
  return FillArguments(Get(key), args);
}

std::string Locale() {
  const Localization* l = Current();
  return l != nullptr ? l->GetLocale(l->CurrentLang()) : std::string();
}

}  // namespace UIText
