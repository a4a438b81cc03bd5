/*
 * Builds the list of languages from the JSON asset and settles on one entry, whose texts the
 * getters then hand out. The constructor loads the list, reduces the device's locale to a short
 * code and looks it up; SetLanguage() can move the choice later. The list is sure to hold an
 * English entry, which keeps the chosen index valid and gives a failed lookup somewhere to land.
 */
#include "game/services/consent/UserConsentLocalization.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/io/Resources.h"
#include "engine/render/UnicodeText.h"
#include "game/services/consent/ConsentLog.h"
#include "game/services/consent/CountryCodes.h"

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string EnvironmentLocale() {
  // The usual POSIX order of precedence; a variable set to an empty string counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

UserConsentLanguage BuiltInEnglish() {
  return {UserConsentLocalization::EnglishIso,
          "Terms & Privacy",
          "<companyname> cares about your privacy. Please read our Terms of Use and Privacy "
          "Policy. By tapping Accept you agree to them.",
          "Terms of Use",
          "Privacy Policy",
          "Accept"};
}

std::vector<UserConsentLanguage> ReadEntries(const std::optional<std::string>& text) {
  std::vector<UserConsentLanguage> entries;
  if (text) {
    // With exceptions off, broken JSON gives a discarded value, which is not an object, so the
    // code falls through to the built-in English.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_object() && json.contains("localizations") && json["localizations"].is_array()) {
      for (const auto& e : json["localizations"]) {
        if (!e.is_object()) continue;
        auto field = [&](const char* key) {
          return e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : std::string();
        };
        UserConsentLanguage l{field("languageIso"),       field("GDPRHeader"),
                              field("GDPRDescription"),   field("GDPRTermsButton"),
                              field("GDPRPrivacyButton"), field("GDPRAcceptButton")};
        // An entry without a code is dropped, as no lookup could name it; a missing text only
        // leaves that field empty.
        if (!l.languageIso.empty()) entries.push_back(std::move(l));
      }
    }
  }
  bool hasEnglish = false;
  for (const auto& e : entries)
    hasEnglish = hasEnglish || e.languageIso == UserConsentLocalization::EnglishIso;
  if (!hasEnglish) entries.push_back(BuiltInEnglish());
  return entries;
}

}  // namespace

UserConsentLocalization::UserConsentLocalization(std::optional<std::string> assetText,
                                                 std::string deviceLocale)
    : deviceLocale_(std::move(deviceLocale)) {
  if (!assetText) assetText = engine::Resources::Default().LoadText(AssetPath);
  localizations_ = ReadEntries(assetText);
  currentLanguage_ = GetLanguageIso();
  std::optional<size_t> found = Find(currentLanguage_);
  if (!found) {
    // A device that names no language at all (a desktop without a locale) is not a fault.
    if (currentLanguage_.empty())
      ConsentLog::Info("Device names no language, using " + std::string(EnglishIso));
    else
      ConsentLog::Error("Can't find language with iso " + currentLanguage_ + "!");
    // Only this case renames currentLanguage_. Otherwise it keeps the device's code, so a "pt-pt"
    // device can show the "pt-BR" entry while the name stays "pt-pt".
    currentLanguage_ = EnglishIso;
    found = Find(Lower(currentLanguage_));
  }
  currentLanguageIndex_ = static_cast<int>(found.value_or(0));
}

// "pt_BR.UTF-8" loses its encoding, then becomes "pt-BR" and "pt-br"; "he_IL" ends as "iw-il";
// "C.UTF-8" is cut to "C", which names no language and gives an empty code.
std::string UserConsentLocalization::LanguageIsoOf(std::string_view locale) {
  std::string code(locale.substr(0, locale.find_first_of(".@")));
  for (char& c : code)
    if (c == '_') c = '-';
  if (code == "C" || code == "POSIX") code.clear();
  size_t first = code.find('-');
  if (first != std::string::npos) {
    size_t second = code.find('-', first + 1);
    if (second != std::string::npos) code = code.substr(0, second);
  }
  code = Lower(code);
  // The device's name for Hebrew is "he", the texts' the older "iw".
  if (code == "he" || code.rfind("he-", 0) == 0) code = "iw" + code.substr(2);
  return code;
}

// Worked out from the device on every call, so a language chosen through SetLanguage() does not
// show here.
std::string UserConsentLocalization::GetLanguageIso() const {
  std::string locale = deviceLocale_.empty() ? EnvironmentLocale() : deviceLocale_;
  std::string code = LanguageIsoOf(locale);
  ConsentLog::Info("Lang ISO " + code);
  return code;
}

// Takes a lower-case code. The exact pass covers the whole list before the looser one starts, so
// "pt-br" gets its own entry even if another Portuguese one comes earlier.
std::optional<size_t> UserConsentLocalization::Find(std::string_view code) const {
  for (size_t i = 0; i < localizations_.size(); ++i)
    if (Lower(localizations_[i].languageIso) == code) return i;
  if (code.empty()) return std::nullopt;
  for (size_t i = 0; i < localizations_.size(); ++i)
    if (localizations_[i].FallbackIso(Lower(code))) return i;
  return std::nullopt;
}

void UserConsentLocalization::SetLanguage(std::string_view languageIso) {
  std::optional<size_t> found = Find(Lower(languageIso));
  // An unknown language leaves the present choice as it is.
  if (!found) return;
  currentLanguageIndex_ = static_cast<int>(*found);
  currentLanguage_ = localizations_[*found].languageIso;
}

const UserConsentLanguage& UserConsentLocalization::GetLocalization() const {
  return localizations_[static_cast<size_t>(currentLanguageIndex_)];
}

std::string UserConsentLocalization::GetGDPRHeaderLocalized(bool fromSettings) const {
  return GetLocalization().Header(fromSettings);
}

std::string UserConsentLocalization::GetGDPRDescriptionLocalized(std::string_view companyName,
                                                                 bool fromSettings) const {
  return GetLocalization().Description(companyName, fromSettings);
}

// "Terms and Conditions" has 20 characters and becomes "Terms and\nConditions"; "Privacy Policy"
// with 14 stays on one line. Code points are counted, not bytes, so non-Latin labels are not
// broken too early.
std::string UserConsentLocalization::BreakLongLabel(const std::string& label) {
  if (engine::unicode::Decode(label).size() < 18) return country_codes::Trim(label);
  size_t blank = label.rfind(' ');
  if (blank == std::string::npos) return label;
  std::string broken = label;
  broken[blank] = '\n';
  return country_codes::Trim(broken);
}

std::string UserConsentLocalization::GetGDPRTermsButtonTextLocalized(bool forceNotNative) const {
  return BreakLongLabel(GetLocalization().Terms(forceNotNative));
}

std::string UserConsentLocalization::GetGDPRPrivacyButtonTextLocalized(bool forceNotNative) const {
  return BreakLongLabel(GetLocalization().Privacy(forceNotNative));
}

std::string UserConsentLocalization::GetAcceptText(bool fromSettings) const {
  return country_codes::Trim(GetLocalization().Accept(fromSettings));
}
