#pragma once
// Localization: every text the player reads, in the game's sixteen languages, looked up by key.
//
// The texts come from one tab-separated table, the text resource "Localizations/localization"
// (assets/Localizations/localization.tsv), read through the engine's resources unless another
// loader is given. Its first line is a header; every other line is a key followed by up to
// sixteen texts, one per language in the order of Languages():
// Russian, English, Spanish (Spain), Spanish (Latin America), Portuguese (Portugal),
// Portuguese (Brazil), French, German, Japanese, Korean, Chinese Simplified, Chinese
// Traditional, Turkish, Thai, Italian, Indonesian. "<newline>" in a text is a line break. A line
// with fewer texts gives the languages at its end no text for that key.
//
// The language is chosen once at start from the device's language: Spanish devices get the
// Spain column, Portuguese ones the Portugal column (the Latin-American and Brazilian columns
// are kept in the table for later), Chinese ones Simplified or Traditional by script, and any
// language the game has no column for plays in English. A developer can force a language from
// the command line with ForceLanguageCode before Init runs.
//
// A key missing in the current language is logged and shown as the key itself, so a missing
// text is visible on screen rather than a blank label.
//
// Created and initialised by the start-up before anything reads a text; lives for the whole run.
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/localization/ChangeNotification.h"
#include "game/services/localization/PseudoLanguage.h"
#include "game/services/localization/SystemLanguage.h"

// One text of one language.
struct CueData {
  std::string key;
  std::string value;
};

// One language's texts.
struct LangData {
  int index = 0;  // position in Localization::Languages()
  PseudoLanguage sysLang = PseudoLanguage::Unknown;
  std::map<std::string, CueData, std::less<>> cues;
};

class Localization {
 public:
  // Reads a text resource by its path without extension ("Localizations/localization");
  // nothing when it does not exist or cannot be read.
  using TextLoader = std::function<std::optional<std::string>(const std::string& resourcePath)>;

  // The placeholder prefix of Get(key, tags): "%tag", "%tag2", "%tag3", ...
  static constexpr std::string_view TAG = "%tag";
  static constexpr const char* TablePath = "Localizations/localization";
  static constexpr int LanguageCount = 16;

  // Without a loader the table is read by DefaultTextLoader().
  explicit Localization(TextLoader loader = {});
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  // Reads the text resource from the game's content folder (engine::Resources::Default(), the
  // built-in content unless --content moved it).
  static TextLoader DefaultTextLoader();
  // Reads text resources from another content folder (tools, tests).
  static TextLoader FileTextLoader(std::string contentDir);

  // Fills the device-language mapping, loads the table and chooses the language: the forced one
  // when ForceLanguageCode set one, else the device's (DeviceSystemLanguage()).
  void Init();
  // The same with a given device language, for tests and for platforms that ask the OS.
  void Init(SystemLanguage deviceLanguage);

  // Loads and parses a table, then calls the callback (also when the table is missing).
  void Load(const std::string& locPath, const std::function<void()>& callback);

  // Chooses the language for a device language; unlisted device languages give English.
  void InitLang(SystemLanguage lang);
  // Chooses this language, or English when it is not one of Languages().
  void InitLang(PseudoLanguage lang);
  // Makes the language current and raises OnLanguageChanged.
  void SetLanguage(PseudoLanguage newLang);

  // The current language's text for the key; the key itself (after two error lines) when the
  // current language has no such text.
  std::string Get(std::string_view key) const;
  // Get(key) with placeholders filled: tags[0] replaces "%tag", tags[i] replaces "%tag<i+1>".
  // The tags are applied from the last to the first, so "%tag2" is filled before "%tag" could
  // cut it apart.
  std::string Get(std::string_view key, const std::vector<std::string>& tags) const;
  bool Has(std::string_view key) const;

  // The language of the current table; Unknown before one is chosen or when none is loaded.
  PseudoLanguage GetLanguage() const;
  // The language's position in Languages(); -1 for a language that is not one of them.
  int GetIndex(PseudoLanguage lang) const;
  // "ru", "en", "es-eu", ...; empty for a language that is not one of Languages().
  std::string GetLocale(PseudoLanguage lang) const;
  PseudoLanguage CurrentLang() const { return currentLang_; }
  const std::vector<PseudoLanguage>& Languages() const { return languages_; }

  // Raised by SetLanguage. Starts with one subscriber that does nothing.
  ChangeNotification OnLanguageChanged;

  // True once a table has been read (even an empty one).
  bool Loaded() const { return loaded_; }
  // Keys that appeared more than once in the last table read; the first line of each wins.
  const std::vector<std::string>& DuplicateKeys() const { return duplicateKeys_; }
  // The keys of `usedKeys` that are not in every language's table, in sorted order. For the
  // content checker: a key listed here shows up on screen as the key itself in some language.
  std::vector<std::string> MissingKeys(const std::set<std::string>& usedKeys) const;
  // The languages whose table lacks the key, in the order of Languages().
  std::vector<PseudoLanguage> LanguagesMissing(std::string_view key) const;
  // The language's table; nullptr before a table is loaded.
  const LangData* Table(PseudoLanguage lang) const;

  // The command line's --lang CODE. Takes the table's locale codes ("ru", "en", "es-eu",
  // "es-la", "pt-eu", "pt-br", "fr", "de", "ja", "ko", "zh-s", "zh-t", "tr", "th", "it", "id")
  // and the usual short ones ("es", "pt", "zh", "zh-cn", "zh-tw", ...), in any case, with '-'
  // or '_'. The forced language is used by every later Init. An unknown code logs a warning,
  // forces nothing and returns false, so the device language is used.
  static bool ForceLanguageCode(std::string_view code);
  static void ClearForcedLanguage();
  static std::optional<PseudoLanguage> ForcedLanguage();
  // The language a code names, or nothing; the same codes as ForceLanguageCode.
  static std::optional<PseudoLanguage> LanguageFromCode(std::string_view code);

 private:
  void FillSystemLanguageMapping();
  void Parse(std::string_view text);

  TextLoader loader_;
  std::vector<PseudoLanguage> languages_;
  std::vector<std::string> locales_;
  std::map<SystemLanguage, PseudoLanguage> systemLanguages_;
  std::map<PseudoLanguage, LangData> tables_;
  const LangData* current_ = nullptr;
  PseudoLanguage currentLang_ = PseudoLanguage::Unknown;
  bool loaded_ = false;
  std::vector<std::string> duplicateKeys_;
};
