#pragma once
// The terms window's texts in every language it speaks, and the pick of one from the device's
// language and country: the exact entry ("pt-br"), else one of the same language ("pt-pt" finds
// "pt-BR"), else English with an error line. The device names Hebrew "he", the texts "iw".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/consent/UserConsentLanguage.h"

class UserConsentLocalization {
 public:
  static constexpr const char* EnglishIso = "en-US";
  static constexpr const char* AssetPath = "Consent/UserConsentLocalization";

  // Reads the entries (a broken or missing asset leaves English built in) and picks the
  // language of `deviceLocale` ("pt_BR.UTF-8", "zh-Hans-CN"; empty: the device's environment).
  explicit UserConsentLocalization(std::optional<std::string> assetText = std::nullopt,
                                   std::string deviceLocale = {});

  // The device's code: language and country, lower case, at most two parts ("zh-hans").
  std::string GetLanguageIso() const;
  std::string GetCurrentLanguage() const { return GetLanguageIso(); }
  static std::string LanguageIsoOf(std::string_view locale);

  void SetLanguage(std::string_view languageIso);
  const UserConsentLanguage& GetLocalization() const;

  std::string GetGDPRHeaderLocalized(bool fromSettings = false) const;
  std::string GetGDPRDescriptionLocalized(std::string_view companyName,
                                          bool fromSettings = false) const;
  std::string GetGDPRTermsButtonTextLocalized(bool forceNotNative = false) const;
  std::string GetGDPRPrivacyButtonTextLocalized(bool forceNotNative = false) const;
  std::string GetAcceptText(bool fromSettings = false) const;
  bool IsOverflowRequired() const { return GetLocalization().GoesOverflow(); }
  bool GetIsHindi() const { return GetLocalization().IsHindi(); }
  bool GetIsThai() const { return GetLocalization().IsThai(); }
  bool GetIsArabic() const { return GetLocalization().IsArabic(); }

  // A label of 18 characters or more with a blank breaks at its last blank.
  static std::string BreakLongLabel(const std::string& label);

  const std::vector<UserConsentLanguage>& localizations() const { return localizations_; }
  const std::string& currentLanguage() const { return currentLanguage_; }
  int currentLanguageIndex() const { return currentLanguageIndex_; }

 private:
  std::optional<size_t> Find(std::string_view code) const;

  std::vector<UserConsentLanguage> localizations_;
  std::string deviceLocale_;
  std::string currentLanguage_;
  int currentLanguageIndex_ = 0;
};
