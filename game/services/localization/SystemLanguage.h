#pragma once
// The language the device is set to, as the platform names it. The game maps these to its own
// languages (PseudoLanguage); a device language the game has no texts for plays in English.
//
// On desktop the device language is read from the environment the way other programs read it:
// LC_ALL, then LC_MESSAGES, then LANG, the first one set and not empty. A locale name such as
// "pt_BR.UTF-8" names the language and, for Chinese, the script: "zh_TW" and "zh_HK" are
// Traditional, "zh_CN" and "zh_SG" Simplified, a bare "zh" is just Chinese.
#include <functional>
#include <string_view>

enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Hindi,
  Unknown,
};

// The device language named by a locale name: "pt_BR.UTF-8", "es-MX", "zh_Hant_TW", "de",
// "sr_RS@latin". Case does not matter; "C", "POSIX", an empty name and unknown languages give
// Unknown.
SystemLanguage SystemLanguageFromLocaleName(std::string_view localeName);

// Reads a variable of the environment; nullptr when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The device language from LC_ALL, LC_MESSAGES and LANG, in that order. The reader defaults to
// the process environment; tests pass their own.
SystemLanguage SystemLanguageFromEnvironment(const EnvironmentReader& read = {});

// The language of this device: on desktop, SystemLanguageFromEnvironment().
SystemLanguage DeviceSystemLanguage();

std::string_view SystemLanguageName(SystemLanguage lang);
