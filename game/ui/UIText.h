#pragma once
// The windows' way to their texts: every text on screen comes from the localization by key.
// Formats in the text table take numbered arguments ("Bought: {0}"), filled here.
#include <string>
#include <string_view>
#include <vector>

class Localization;

namespace UIText {

// The game's localization (Core.Localizator), or nullptr before it exists.
const Localization* Current();
// The text of the key in the current language; the key itself while there is no localization
// (the localization answers the key for a missing text too, so a gap shows on screen).
std::string Get(std::string_view key);
// Get(key) with "{0}", "{1}", ... replaced by the arguments.
std::string Format(std::string_view key, const std::vector<std::string>& args);
// Replaces "{0}", "{1}", ... in a text.
std::string FillArguments(std::string text, const std::vector<std::string>& args);
// The current language's locale code ("en", "ja", "zh-s", ...), which tells the labels how to
// draw Han characters; empty before a language is chosen.
std::string Locale();

}  // namespace UIText
