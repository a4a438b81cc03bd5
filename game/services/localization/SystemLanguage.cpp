// Locale names are "language[_territory][.codeset][@modifier]" on POSIX systems; other platforms
// and the command line use "language-Script-REGION". Both are read here by cutting the codeset
// and modifier, then splitting the rest at '_' and '-'.
#include "game/services/localization/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Codes are compared with a lowered name, so they must be in lower case. "zh" has no entry,
// because ChineseVariant handles it before this table is searched.
struct CodeEntry {
  std::string_view code;
  SystemLanguage lang;
};

// ISO 639 codes (two letters, and the old ones some systems still report).
constexpr std::array kCodes = {
    CodeEntry{"af", SystemLanguage::Afrikaans},     CodeEntry{"ar", SystemLanguage::Arabic},
    CodeEntry{"eu", SystemLanguage::Basque},        CodeEntry{"be", SystemLanguage::Belarusian},
    CodeEntry{"bg", SystemLanguage::Bulgarian},     CodeEntry{"ca", SystemLanguage::Catalan},
    CodeEntry{"cs", SystemLanguage::Czech},         CodeEntry{"da", SystemLanguage::Danish},
    CodeEntry{"nl", SystemLanguage::Dutch},         CodeEntry{"en", SystemLanguage::English},
    CodeEntry{"et", SystemLanguage::Estonian},      CodeEntry{"fo", SystemLanguage::Faroese},
    CodeEntry{"fi", SystemLanguage::Finnish},       CodeEntry{"fr", SystemLanguage::French},
    CodeEntry{"de", SystemLanguage::German},        CodeEntry{"el", SystemLanguage::Greek},
    CodeEntry{"he", SystemLanguage::Hebrew},        CodeEntry{"iw", SystemLanguage::Hebrew},
    CodeEntry{"hu", SystemLanguage::Hungarian},     CodeEntry{"is", SystemLanguage::Icelandic},
    CodeEntry{"id", SystemLanguage::Indonesian},    CodeEntry{"in", SystemLanguage::Indonesian},
    CodeEntry{"it", SystemLanguage::Italian},       CodeEntry{"ja", SystemLanguage::Japanese},
    CodeEntry{"ko", SystemLanguage::Korean},        CodeEntry{"lv", SystemLanguage::Latvian},
    CodeEntry{"lt", SystemLanguage::Lithuanian},    CodeEntry{"no", SystemLanguage::Norwegian},
    CodeEntry{"nb", SystemLanguage::Norwegian},     CodeEntry{"nn", SystemLanguage::Norwegian},
    CodeEntry{"pl", SystemLanguage::Polish},        CodeEntry{"pt", SystemLanguage::Portuguese},
    CodeEntry{"ro", SystemLanguage::Romanian},      CodeEntry{"ru", SystemLanguage::Russian},
    CodeEntry{"sh", SystemLanguage::SerboCroatian}, CodeEntry{"sr", SystemLanguage::SerboCroatian},
    CodeEntry{"hr", SystemLanguage::SerboCroatian}, CodeEntry{"bs", SystemLanguage::SerboCroatian},
    CodeEntry{"sk", SystemLanguage::Slovak},        CodeEntry{"sl", SystemLanguage::Slovenian},
    CodeEntry{"es", SystemLanguage::Spanish},       CodeEntry{"sv", SystemLanguage::Swedish},
    CodeEntry{"th", SystemLanguage::Thai},          CodeEntry{"tr", SystemLanguage::Turkish},
    CodeEntry{"uk", SystemLanguage::Ukrainian},     CodeEntry{"vi", SystemLanguage::Vietnamese},
    CodeEntry{"hi", SystemLanguage::Hindi},
};

// Used only to turn a value into its name. The entries share the type pair of SystemLanguage and
// const char*, from which the array deduces its type and length.
constexpr std::array kNames = {
    std::pair{SystemLanguage::Afrikaans, "Afrikaans"},
    std::pair{SystemLanguage::Arabic, "Arabic"},
    std::pair{SystemLanguage::Basque, "Basque"},
    std::pair{SystemLanguage::Belarusian, "Belarusian"},
    std::pair{SystemLanguage::Bulgarian, "Bulgarian"},
    std::pair{SystemLanguage::Catalan, "Catalan"},
    std::pair{SystemLanguage::Chinese, "Chinese"},
    std::pair{SystemLanguage::Czech, "Czech"},
    std::pair{SystemLanguage::Danish, "Danish"},
    std::pair{SystemLanguage::Dutch, "Dutch"},
    std::pair{SystemLanguage::English, "English"},
    std::pair{SystemLanguage::Estonian, "Estonian"},
    std::pair{SystemLanguage::Faroese, "Faroese"},
    std::pair{SystemLanguage::Finnish, "Finnish"},
    std::pair{SystemLanguage::French, "French"},
    std::pair{SystemLanguage::German, "German"},
    std::pair{SystemLanguage::Greek, "Greek"},
    std::pair{SystemLanguage::Hebrew, "Hebrew"},
    std::pair{SystemLanguage::Hungarian, "Hungarian"},
    std::pair{SystemLanguage::Icelandic, "Icelandic"},
    std::pair{SystemLanguage::Indonesian, "Indonesian"},
    std::pair{SystemLanguage::Italian, "Italian"},
    std::pair{SystemLanguage::Japanese, "Japanese"},
    std::pair{SystemLanguage::Korean, "Korean"},
    std::pair{SystemLanguage::Latvian, "Latvian"},
    std::pair{SystemLanguage::Lithuanian, "Lithuanian"},
    std::pair{SystemLanguage::Norwegian, "Norwegian"},
    std::pair{SystemLanguage::Polish, "Polish"},
    std::pair{SystemLanguage::Portuguese, "Portuguese"},
    std::pair{SystemLanguage::Romanian, "Romanian"},
    std::pair{SystemLanguage::Russian, "Russian"},
    std::pair{SystemLanguage::SerboCroatian, "SerboCroatian"},
    std::pair{SystemLanguage::Slovak, "Slovak"},
    std::pair{SystemLanguage::Slovenian, "Slovenian"},
    std::pair{SystemLanguage::Spanish, "Spanish"},
    std::pair{SystemLanguage::Swedish, "Swedish"},
    std::pair{SystemLanguage::Thai, "Thai"},
    std::pair{SystemLanguage::Turkish, "Turkish"},
    std::pair{SystemLanguage::Ukrainian, "Ukrainian"},
    std::pair{SystemLanguage::Vietnamese, "Vietnamese"},
    std::pair{SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    std::pair{SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    std::pair{SystemLanguage::Hindi, "Hindi"},
    std::pair{SystemLanguage::Unknown, "Unknown"},
};

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values other than EOF, which a signed char above 0x7F would give.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Chinese is told apart by script first ("Hant", "Hans"), then by region: Taiwan, Hong Kong and
// Macau write Traditional characters; the mainland and Singapore Simplified.
SystemLanguage ChineseVariant(const std::vector<std::string>& subtags) {
  // The script is looked for in all subtags before any region is considered, so "zh-Hant-CN" is
  // Traditional and "zh-Hans-HK" Simplified. The subtags must already be in lower case.
  for (const auto& tag : subtags) {
    if (tag == "hant") return SystemLanguage::ChineseTraditional;
    if (tag == "hans") return SystemLanguage::ChineseSimplified;
  }
  // Reached only when no script is named: "zh_TW" gives Traditional, "zh_SG" Simplified.
  for (const auto& tag : subtags) {
    if (tag == "tw" || tag == "hk" || tag == "mo") return SystemLanguage::ChineseTraditional;
    if (tag == "cn" || tag == "sg") return SystemLanguage::ChineseSimplified;
  }
  // Plain "zh" or a region not listed above leaves the variant open; the caller decides what to
  // show for it.
  return SystemLanguage::Chinese;
}

}  // namespace

// For "zh_TW.UTF-8" the name is lowered, cut to "zh_tw" and split into "zh" and "tw", which gives
// ChineseTraditional. Names that are not languages, such as "C" or "POSIX", give Unknown.
SystemLanguage SystemLanguageFromLocaleName(std::string_view localeName) {
  std::string name = Lower(localeName);
  // Cuts at whichever of the two marks comes first, so "sr_RS@latin" and "sr_RS.UTF-8@latin" both
  // leave "sr_rs".
  if (auto cut = name.find_first_of(".@"); cut != std::string::npos) name.resize(cut);

  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes name.size(), so an empty name still yields one empty part and parts[0]
  // exists. For "en" the first pass sets start to 3, which ends the loop.
  while (start <= name.size()) {
    size_t end = name.find_first_of("_-", start);
    // npos must be replaced before the step below: npos + 1 wraps to 0 and the loop would start
    // over without end.
    if (end == std::string::npos) end = name.size();
    parts.push_back(name.substr(start, end - start));
    start = end + 1;
  }
  // An empty first part comes from an empty name or from one that begins with a separator or a cut
  // mark, such as "_US" or ".UTF-8".
  if (parts.empty() || parts[0].empty()) return SystemLanguage::Unknown;

  const std::string& lang = parts[0];
  // The braces build a vector from the iterator range behind the language; for plain "zh" the
  // range is empty.
  if (lang == "zh") return ChineseVariant({parts.begin() + 1, parts.end()});
  // The whole first part has to match, and for languages other than Chinese the territory is
  // ignored: "pt_BR" and "pt_PT" both give Portuguese.
  for (const auto& entry : kCodes)
    if (entry.code == lang) return entry.lang;
  return SystemLanguage::Unknown;
}

// Follows the POSIX order of precedence, in which LC_ALL overrides LC_MESSAGES and that overrides
// LANG.
SystemLanguage SystemLanguageFromEnvironment(const EnvironmentReader& read) {
  auto get = [&read](const char* name) -> const char* {
    // A given reader replaces the process environment entirely; there is no fallback to getenv for
    // names it does not know.
    return read ? read(name) : std::getenv(name);
  };
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = get(var);
    // An empty variable counts as unset. The first one with a value decides, even when its name is
    // not recognised: LC_ALL=C with LANG=ru_RU gives Unknown, not Russian.
    if (value != nullptr && *value != '\0') return SystemLanguageFromLocaleName(value);
  }
  return SystemLanguage::Unknown;
}

// Nothing is stored here, so each call reads the environment anew.
SystemLanguage DeviceSystemLanguage() {
  return SystemLanguageFromEnvironment();
}

// The returned view points to a string literal and stays valid for the whole run. A value without
// an entry in kNames gives the same "Unknown" as SystemLanguage::Unknown itself.
std::string_view SystemLanguageName(SystemLanguage lang) {
  for (const auto& [value, name] : kNames)
    if (value == lang) return name;
  return "Unknown";
}
