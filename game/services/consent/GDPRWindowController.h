#pragma once
// The terms-and-privacy window: the company's logo, a title, a description naming the company,
// links to the terms of use and the privacy policy, and an accept button. It stays invisible for
// its first four frames while it sets itself up, then shows at once. The close action runs at
// most once: with true after Accept, with the accepted flag after Close or destruction.
//
// Arabic and Hebrew texts arrive already in visual order and are drawn in the text engine's
// visual mode. Hindi is drawn as Unicode Devanagari through the game's fonts unless a legacy
// Kruti Dev font is configured, in which case its texts are converted to that font's encoding.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/services/consent/HeaderBlockController.h"
#include "game/services/consent/HindiBlockController.h"

namespace engine {
class Button;
class CanvasGroup;
class Node;
}  // namespace engine

enum class ConsentFont { Default, Thai, Hindi };

struct GDPRWindowTexts {
  std::string headerText, mainText, termsButton, privacyButton, linkTerms, linkPrivacy, accept;
  bool isHindi = false, goesOverflow = false, isThai = false, isArabic = false;
  std::string companyName, companyLogo, secondLogo, languageCode;
};

class GDPRWindowController : public engine::Component {
 public:
  using CloseAction = std::function<void(bool accepted)>;
  static constexpr int kHiddenFrames = 4;

  // Makes the window's node and its parts under `parent`.
  static GDPRWindowController* Create(engine::Node& parent);

  void Initialize(CloseAction close, const GDPRWindowTexts& texts);
  void Accept();
  void Close();
  static std::string ToOneLine(const std::string& input);

  // A legacy Hindi font (empty: none, Devanagari is drawn in Unicode).
  static void SetLegacyHindiFont(std::string font) { LegacyHindiFont() = std::move(font); }
  static std::string& LegacyHindiFont();

  bool IsClosed() const { return closed_; }
  bool IsAccepted() const { return accepted_; }
  float Alpha() const;
  ConsentFont FontOf(const engine::Text* label) const;

  engine::Text* header = nullptr;
  engine::Text* description = nullptr;
  engine::Text* terms = nullptr;
  engine::Text* privacy = nullptr;
  engine::Text* acceptLabel = nullptr;
  engine::Button* acceptButton = nullptr;
  engine::Button* termsButton = nullptr;
  engine::Button* privacyButton = nullptr;
  HeaderBlockController headerBlock;
  HindiBlockController hindiBlock;

  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void SetUp();
  void SetFont(engine::Text* label, ConsentFont font);

  CloseAction close_;
  GDPRWindowTexts texts_;
  engine::CanvasGroup* group_ = nullptr;
  bool closed_ = false, accepted_ = false;
  int framesLeft_ = -1;  // frames until the window shows; -1 when no set-up runs
  ConsentFont fonts_[5] = {};
};
