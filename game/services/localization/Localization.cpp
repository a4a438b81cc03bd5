/*
 * Turns a tab-separated table into one key-to-text map per language and answers text lookups from
 * the map of the current language. The constructor fixes the column order from kLanguageOrder,
 * Load fetches the table and Parse spreads each line over the columns, then InitLang settles on a
 * listed language and SetLanguage points current_ at its map and tells the subscribers. Init runs
 * these steps in that order, because Parse leaves the first column current until a language is
 * chosen. The forced language is shared by all Localization objects and is read only in Init, so
 * it has to be set before that.
 */
#include "game/services/localization/Localization.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"

namespace {

// Row type of both code tables. LanguageFromCode compares locale with an already normalized code,
// so an entry must be in lower case with '-' or it can never match.
struct LanguageEntry {
  PseudoLanguage lang;
  std::string_view locale;
};

// The table's column order and the locale codes. Column 1 of a table line is Russian.
constexpr std::array<LanguageEntry, Localization::LanguageCount> kLanguageOrder = {{
    {PseudoLanguage::Russian, "ru"},
    {PseudoLanguage::English, "en"},
    {PseudoLanguage::SpanishUA, "es-eu"},
    {PseudoLanguage::SpanishLAT, "es-la"},
    {PseudoLanguage::PortugueseEU, "pt-eu"},
    {PseudoLanguage::PortugueseBR, "pt-br"},
    {PseudoLanguage::French, "fr"},
    {PseudoLanguage::German, "de"},
    {PseudoLanguage::Japanese, "ja"},
    {PseudoLanguage::Korean, "ko"},
    {PseudoLanguage::ChineseCN, "zh-s"},
    {PseudoLanguage::ChineseTW, "zh-t"},
    {PseudoLanguage::Turkish, "tr"},
    {PseudoLanguage::Thai, "th"},
    {PseudoLanguage::Italian, "it"},
    {PseudoLanguage::Indonesian, "id"},
}};

// Codes people type on the command line besides the table's own.
constexpr std::array<LanguageEntry, 17> kCodeAliases = {{
    {PseudoLanguage::SpanishUA, "es"},
    {PseudoLanguage::SpanishUA, "es-es"},
    {PseudoLanguage::SpanishLAT, "es-mx"},
    {PseudoLanguage::SpanishLAT, "es-419"},
    {PseudoLanguage::PortugueseEU, "pt"},
    {PseudoLanguage::PortugueseEU, "pt-pt"},
    {PseudoLanguage::ChineseCN, "zh"},
    {PseudoLanguage::ChineseCN, "zh-cn"},
    {PseudoLanguage::ChineseCN, "zh-sg"},
    {PseudoLanguage::ChineseCN, "zh-hans"},
    {PseudoLanguage::ChineseTW, "zh-tw"},
    {PseudoLanguage::ChineseTW, "zh-hk"},
    {PseudoLanguage::ChineseTW, "zh-hant"},
    {PseudoLanguage::English, "en-us"},
    {PseudoLanguage::English, "en-gb"},
    {PseudoLanguage::French, "fr-fr"},
    {PseudoLanguage::German, "de-de"},
}};

// Each pair deduces const char* for its literal, so all entries have one type and the array counts
// its own length. A language added to the enum needs a line here, or its name comes out as
// "Unknown".
constexpr std::array kPseudoNames = {
    std::pair{PseudoLanguage::Unknown, "Unknown"},
    std::pair{PseudoLanguage::English, "English"},
    std::pair{PseudoLanguage::Russian, "Russian"},
    std::pair{PseudoLanguage::SpanishLAT, "SpanishLAT"},
    std::pair{PseudoLanguage::SpanishUA, "SpanishUA"},
    std::pair{PseudoLanguage::PortugueseEU, "PortugueseEU"},
    std::pair{PseudoLanguage::PortugueseBR, "PortugueseBR"},
    std::pair{PseudoLanguage::French, "French"},
    std::pair{PseudoLanguage::German, "German"},
    std::pair{PseudoLanguage::Japanese, "Japanese"},
    std::pair{PseudoLanguage::Korean, "Korean"},
    std::pair{PseudoLanguage::ChineseTW, "ChineseTW"},
    std::pair{PseudoLanguage::ChineseCN, "ChineseCN"},
    std::pair{PseudoLanguage::Turkish, "Turkish"},
    std::pair{PseudoLanguage::Thai, "Thai"},
    std::pair{PseudoLanguage::Italian, "Italian"},
    std::pair{PseudoLanguage::Indonesian, "Indonesian"},
};

// Outlives every Localization object and every Init, until another ForceLanguageCode or
// ClearForcedLanguage changes it.
std::optional<PseudoLanguage> forcedLanguage;

// Length of the Unicode white-space character encoded at the start of s, 0 if there is none.
// Besides ASCII white space this covers the no-break, en/em, ideographic and line/paragraph
// separator spaces that spreadsheet exports leave at the ends of cells.
size_t LeadingSpaceLength(std::string_view s) {
  if (s.empty()) return 0;
  // Bytes are compared as unsigned, because a plain char may be signed and 0xC2 would then be
  // negative and match nothing.
  auto b = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(0);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  if (s.size() >= 2 && c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (s.size() >= 3) {
    if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;  // U+1680
    // In valid UTF-8 the third byte is at least 0x80, so the one upper bound 0x8A covers U+2000 to
    // U+200A.
    if (c == 0xE2 && b(1) == 0x80 && (b(2) <= 0x8A || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
      return 3;                                               // U+2000..200A, 2028, 2029, 202F
    if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
  }
  return 0;
}

// Tries the last one, two and three bytes and accepts a suffix only when a single white-space
// character fills it exactly. For text ending in C2 A0 the one-byte try fails on A0 and the
// two-byte try returns 2.
size_t TrailingSpaceLength(std::string_view s) {
  for (size_t len : {size_t{1}, size_t{2}, size_t{3}}) {
    if (s.size() < len) break;
    if (LeadingSpaceLength(s.substr(s.size() - len)) == len) return len;
  }
  return 0;
}

// Strips one character at a time, so mixed runs such as a tab followed by U+3000 go too. The
// result is a view into the caller's buffer and must not outlive it.
std::string_view Trim(std::string_view s) {
  while (size_t n = LeadingSpaceLength(s)) s.remove_prefix(n);
  while (size_t n = TrailingSpaceLength(s)) s.remove_suffix(n);
  return s;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // find would match an empty pattern at every position and the loop would not end.
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Continues behind the inserted text, so a replacement that contains the pattern is not
    // replaced again and the loop ends.
    pos += to.size();
  }
}

// Brings a typed code into the form of the tables: " ES_LA " becomes "es-la".
std::string NormalizeCode(std::string_view code) {
  std::string out(Trim(code));
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c == '_') c = '-';
  }
  return out;
}

}  // namespace

std::string_view PseudoLanguageName(PseudoLanguage lang) {
  for (const auto& [value, name] : kPseudoNames)
    if (value == lang) return name;
  return "Unknown";
}

// languages_ and locales_ are filled side by side, so one index serves both, and it is also the
// table column minus one. GetIndex, GetLocale and Parse rely on this.
Localization::Localization(TextLoader loader) : loader_(std::move(loader)) {
  if (!loader_) loader_ = DefaultTextLoader();
  for (const auto& entry : kLanguageOrder) {
    languages_.push_back(entry.lang);
    locales_.emplace_back(entry.locale);
  }
  OnLanguageChanged.Subscribe([] {});
  // Init fills it again; filling it here as well lets InitLang work on a table loaded by hand.
  FillSystemLanguageMapping();
}

Localization::TextLoader Localization::DefaultTextLoader() {
  return [](const std::string& resourcePath) {
    // Default() is asked at each load, not when the loader is made, so the content folder in force
    // at load time counts.
    return engine::Resources::Default().LoadText(resourcePath);
  };
}

Localization::TextLoader Localization::FileTextLoader(std::string contentDir) {
  // The loader carries its own Resources object, so it stays usable after this function returns.
  return [resources = engine::Resources(std::move(contentDir))](const std::string& resourcePath) {
    return resources.LoadText(resourcePath);
  };
}

void Localization::Init() {
  Init(DeviceSystemLanguage());
}

// The order matters: Load makes the first column current, and only the InitLang call after it
// selects the wanted language. When the load fails, InitLang still runs and raises
// OnLanguageChanged.
void Localization::Init(SystemLanguage deviceLanguage) {
  FillSystemLanguageMapping();
  Load(TablePath, {});
  if (forcedLanguage) {
    engine::Log::Info("Localization: language forced to " +
                      std::string(PseudoLanguageName(*forcedLanguage)));
    InitLang(*forcedLanguage);
  } else {
    InitLang(deviceLanguage);
  }
}

void Localization::FillSystemLanguageMapping() {
  // The assignment replaces the whole map, so calling this twice does no harm. Device languages
  // left out here, such as Polish, get English in InitLang. Chinese without a known script or
  // region counts as Simplified.
  systemLanguages_ = {
      {SystemLanguage::Russian, PseudoLanguage::Russian},
      {SystemLanguage::English, PseudoLanguage::English},
      {SystemLanguage::Spanish, PseudoLanguage::SpanishUA},
      {SystemLanguage::Portuguese, PseudoLanguage::PortugueseEU},
      {SystemLanguage::French, PseudoLanguage::French},
      {SystemLanguage::German, PseudoLanguage::German},
      {SystemLanguage::Japanese, PseudoLanguage::Japanese},
      {SystemLanguage::Korean, PseudoLanguage::Korean},
      {SystemLanguage::Chinese, PseudoLanguage::ChineseCN},
      {SystemLanguage::ChineseSimplified, PseudoLanguage::ChineseCN},
      {SystemLanguage::ChineseTraditional, PseudoLanguage::ChineseTW},
      {SystemLanguage::Turkish, PseudoLanguage::Turkish},
      {SystemLanguage::Thai, PseudoLanguage::Thai},
      {SystemLanguage::Italian, PseudoLanguage::Italian},
      {SystemLanguage::Indonesian, PseudoLanguage::Indonesian},
  };
}

void Localization::Load(const std::string& locPath, const std::function<void()>& callback) {
  std::optional<std::string> text = loader_ ? loader_(locPath) : std::nullopt;
  // A failed load leaves the earlier tables and the current language as they were.
  if (!text) {
    engine::Log::Error("Localization Load Failed :: can't load file " + locPath);
    if (callback) callback();
    return;
  }
  Parse(*text);
  if (callback) callback();
}

void Localization::Parse(std::string_view text) {
  // Clearing destroys the maps that current_ and earlier results of Table() point to, so current_
  // is set anew below before anything can read it.
  tables_.clear();
  duplicateKeys_.clear();
  // Every language gets a table even when no line has a text for it, so tables_.at below cannot
  // fail and SetLanguage finds each listed language.
  for (size_t i = 0; i < languages_.size(); ++i) {
    LangData& table = tables_[languages_[i]];
    table.index = static_cast<int>(i);
    table.sysLang = languages_[i];
  }
  // The first language is Russian. currentLang_ is not touched, so after a reload by Load alone a
  // SetLanguage or InitLang call has to restore the player's language.
  current_ = &tables_.at(languages_.front());
  loaded_ = true;

  // Pointers to map nodes stay valid here, since nothing is added to or removed from tables_ while
  // the lines are read.
  std::vector<LangData*> columns;
  for (PseudoLanguage lang : languages_) columns.push_back(&tables_.at(lang));

  std::set<std::string, std::less<>> seen;
  std::set<std::string, std::less<>> reported;
  // Starting at the first line break skips the header. A text with no line break gives empty
  // tables.
  size_t lineStart = text.find('\n');
  while (lineStart != std::string_view::npos) {
    ++lineStart;
    size_t lineEnd = text.find('\n', lineStart);
    std::string line(text.substr(lineStart, lineEnd == std::string_view::npos
                                                ? std::string_view::npos
                                                : lineEnd - lineStart));
    // Moves on before the checks below, so that each continue goes to the next line. After the
    // last line this is npos and the loop ends.
    lineStart = lineEnd;

    // Done after the text was cut into lines, so an inserted break cannot split a row. The views
    // made below point into line, which must not change after this.
    ReplaceAll(line, "<newline>", "\n");
    std::string_view rest = Trim(line);

    std::vector<std::string_view> parts;
    // Takes the key and at most 16 texts; further cells are dropped, which keeps columns[c - 1] in
    // range. "play", "Играть", "Play" gives three parts: the key, Russian and English.
    while (parts.size() < static_cast<size_t>(LanguageCount) + 1) {
      size_t tab = rest.find('\t');
      parts.push_back(rest.substr(0, tab));
      if (tab == std::string_view::npos) break;
      rest.remove_prefix(tab + 1);
    }
    // Blank lines and keys without a text are skipped before the duplicate check, so they do not
    // count as a key's first line.
    if (parts.size() <= 1) continue;

    std::string key(parts[0]);
    if (!seen.insert(key).second) {
      // A key found on three lines is warned about and listed once.
      if (reported.insert(key).second) {
        duplicateKeys_.push_back(key);
        engine::Log::Warning("Localization: the key " + key +
                             " is in the table more than once; its first line is used");
      }
      continue;
    }
    for (size_t c = 1; c < parts.size(); ++c)
      columns[c - 1]->cues.emplace(key, CueData{key, std::string(parts[c])});
  }
}

void Localization::InitLang(SystemLanguage lang) {
  auto it = systemLanguages_.find(lang);
  InitLang(it != systemLanguages_.end() ? it->second : PseudoLanguage::English);
}

// Both InitLang overloads end here, so SetLanguage gets only listed languages from them.
void Localization::InitLang(PseudoLanguage lang) {
  bool listed = std::find(languages_.begin(), languages_.end(), lang) != languages_.end();
  SetLanguage(listed ? lang : PseudoLanguage::English);
}

// A language without a table leaves current_ null, and Get then returns keys. The subscribers are
// called last, so a text they read is already in the new language.
void Localization::SetLanguage(PseudoLanguage newLang) {
  currentLang_ = newLang;
  auto it = tables_.find(newLang);
  current_ = it != tables_.end() ? &it->second : nullptr;
  OnLanguageChanged.Raise();
}

std::string Localization::Get(std::string_view key) const {
  if (current_ != nullptr) {
    auto it = current_->cues.find(key);
    if (it != current_->cues.end()) return it->second.value;
  }
  engine::Log::Error("Get key 1" + std::string(key));
  engine::Log::Error("Localization.Get: not found value for key=" + std::string(key));
  return std::string(key);
}

std::string Localization::Get(std::string_view key, const std::vector<std::string>& tags) const {
  std::string text = Get(key);
  // Counts down to 0 without wrapping below it. With tags "3" and "10", "%tag of %tag2" first
  // becomes "%tag of 10" and then "3 of 10".
  for (size_t i = tags.size(); i-- > 0;) {
    std::string placeholder(TAG);
    if (i > 0) placeholder += std::to_string(i + 1);
    ReplaceAll(text, placeholder, tags[i]);
  }
  return text;
}

bool Localization::Has(std::string_view key) const {
  return current_ != nullptr && current_->cues.find(key) != current_->cues.end();
}

// Reads the table in use, not currentLang_: with no table loaded this gives Unknown while
// CurrentLang() names the chosen language.
PseudoLanguage Localization::GetLanguage() const {
  return current_ != nullptr ? current_->sysLang : PseudoLanguage::Unknown;
}

int Localization::GetIndex(PseudoLanguage lang) const {
  auto it = std::find(languages_.begin(), languages_.end(), lang);
  return it == languages_.end() ? -1 : static_cast<int>(it - languages_.begin());
}

std::string Localization::GetLocale(PseudoLanguage lang) const {
  int index = GetIndex(lang);
  return index < 0 ? std::string() : locales_[static_cast<size_t>(index)];
}

// One language without the key is enough to list it. The set is walked in order, which makes the
// result sorted.
std::vector<std::string> Localization::MissingKeys(const std::set<std::string>& usedKeys) const {
  std::vector<std::string> missing;
  for (const std::string& key : usedKeys)
    if (!LanguagesMissing(key).empty()) missing.push_back(key);
  return missing;
}

std::vector<PseudoLanguage> Localization::LanguagesMissing(std::string_view key) const {
  std::vector<PseudoLanguage> missing;
  for (PseudoLanguage lang : languages_) {
    const LangData* table = Table(lang);
    // Without a loaded table each language counts as missing the key.
    if (table == nullptr || table->cues.find(key) == table->cues.end()) missing.push_back(lang);
  }
  return missing;
}

// The pointer is good until the next Parse clears the tables.
const LangData* Localization::Table(PseudoLanguage lang) const {
  auto it = tables_.find(lang);
  return it == tables_.end() ? nullptr : &it->second;
}

// The table's own codes are tried before the aliases. "zh_TW" becomes "zh-tw", is not among the
// former, and is found as an alias of ChineseTW.
std::optional<PseudoLanguage> Localization::LanguageFromCode(std::string_view code) {
  const std::string normalized = NormalizeCode(code);
  for (const auto& entry : kLanguageOrder)
    if (entry.locale == normalized) return entry.lang;
  for (const auto& entry : kCodeAliases)
    if (entry.locale == normalized) return entry.lang;
  return std::nullopt;
}

bool Localization::ForceLanguageCode(std::string_view code) {
  // Assigned before the check, so an unknown code also drops a language forced earlier.
  forcedLanguage = LanguageFromCode(code);
  if (!forcedLanguage) {
    engine::Log::Warning("Localization: unknown language code \"" + std::string(code) +
                         "\"; the device language is used");
    return false;
  }
  return true;
}

void Localization::ClearForcedLanguage() {
  forcedLanguage.reset();
}

std::optional<PseudoLanguage> Localization::ForcedLanguage() {
  return forcedLanguage;
}
