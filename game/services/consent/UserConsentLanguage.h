#pragma once
// The terms window's texts in one language, and how each is prepared for drawing: Arabic is
// shaped into presentation forms in visual order, Hebrew reversed into visual order (both are
// then drawn without any further reordering), every other language trimmed.
#include <string>
#include <string_view>

struct UserConsentLanguage {
  static constexpr const char* ArabicIso = "ar";
  static constexpr const char* ThaiIso = "th";
  static constexpr const char* HebrewIso = "iw-IL";
  static constexpr const char* HindiIso = "hi";
  static constexpr const char* PlaceholderCompany = "<companyname>";

  std::string languageIso;
  std::string GDPRHeader;
  std::string GDPRDescription;
  std::string GDPRTermsButton;
  std::string GDPRPrivacyButton;
  std::string GDPRAcceptButton;

  std::string Header(bool fromSettings = false) const;
  std::string Description(std::string_view companyName, bool fromSettings = false) const;
  std::string Terms(bool fromSettings = false) const;
  std::string Privacy(bool fromSettings = false) const;
  std::string Accept(bool fromSettings = false) const;

  bool GoesOverflow() const { return IsArabic() || IsHebrew(); }
  bool IsArabic() const { return languageIso == ArabicIso; }
  bool IsHebrew() const { return languageIso == HebrewIso; }
  bool IsHindi() const { return languageIso == HindiIso; }
  bool IsThai() const { return languageIso == ThaiIso; }
  // The code's language part (before the first "-") is this entry's: pt-pt finds pt-BR.
  bool FallbackIso(std::string_view iso) const;

  // The Arabic description's line rules, applied to already shaped text.
  static std::string ArrangeArabicDescription(std::string shaped, std::string_view companyName);
  // The four lines of the Hebrew description, in visual order, naming the company.
  static std::string HebrewDescription(std::string_view companyName);

 private:
  std::string Prepare(std::string_view text) const;
};
