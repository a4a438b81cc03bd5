/*
 * Builds the terms window's node tree once and fills it in on each Initialize. Create only lays
 * out the parts; Initialize must follow, since it brings the texts and the close action and starts
 * the countdown that reveals the window. SetUp chooses between the plain description and the Hindi
 * block, records a font per label and wires the buttons. Accept, Close and OnDestroy share the
 * closed_ flag, which decides whether the close action may still run.
 */
#include "game/services/consent/GDPRWindowController.h"

#include "engine/io/OpenUrl.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickShield.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/consent/CountryCodes.h"
#include "game/services/consent/UnicodeToKruti.h"

namespace {

engine::Text* Label(engine::Node& parent, const char* name, float size, engine::Color color) {
  engine::Node* n = parent.CreateChild(name);
  n->AddComponent<engine::RectTransform>()->Stretch(20, 10, 20, 10);
  auto* t = n->AddComponent<engine::Text>();
  t->fontSize = size;
  // The best-fit ceiling equals the starting size; SetUp raises it for Thai.
  t->maxSize = size;
  t->bestFit = true;
  t->color = color;
  return t;
}

engine::Button* ButtonAt(engine::Node& parent, const char* name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color,
                         engine::Color top, engine::Node** node) {
  *node = parent.CreateChild(name);
  (*node)->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
  auto* bg = (*node)->AddComponent<engine::Image>();
  bg->shape = engine::Image::Shape::RoundedRect;
  // Half the height makes the ends full half circles: a button 130 high gets a radius of 65.
  bg->cornerRadius = size.y / 2;
  bg->color = color;
  bg->gradientTop = top;
  return (*node)->AddComponent<engine::Button>();
}

}  // namespace

// One value shared by all windows. SetUp reads it, so a change reaches a window only at its next
// Initialize.
std::string& GDPRWindowController::LegacyHindiFont() {
  static std::string font;
  return font;
}

GDPRWindowController* GDPRWindowController::Create(engine::Node& parent) {
  engine::Node* node = parent.CreateChild("GDPRWindow");
  node->AddComponent<engine::RectTransform>()->Stretch();
  auto* window = node->AddComponent<GDPRWindowController>();
  window->Build();
  return window;
}

// Must run before Initialize, because SetUp uses the labels, buttons and both blocks without null
// checks.
void GDPRWindowController::Build() {
  engine::Node& root = GetNode();
  group_ = root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<engine::ClickShield>()->color = engine::Color(12, 10, 28, 190);

  engine::Node* card = root.CreateChild("Card");
  card->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {920, 1380});
  auto* bg = card->AddComponent<engine::Image>();
  bg->shape = engine::Image::Shape::RoundedRect;
  bg->cornerRadius = 56;
  bg->color = engine::Color::Hex(0xfdf8f1);
  bg->shadow.color = engine::Color(0, 0, 0, 120);

  headerBlock.Build(*card);

  engine::Node* title = card->CreateChild("Title");
  title->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -270}, {840, 130});
  header = Label(*title, "Text", 64, engine::Color::Hex(0x2b2340));
  header->bold = true;

  engine::Node* body = card->CreateChild("Description");
  // The insets of 430 and 420 leave 530 of the card's height of 1380 for the description.
  body->AddComponent<engine::RectTransform>()->Stretch(50, 430, 50, 420);
  description = Label(*body, "Text", 46, engine::Color::Hex(0x4a4460));
  description->minSize = 24;
  // The Hindi block and the plain label are both placed under this body node, so SetUp can switch
  // one off without hiding the other.
  hindiBlock.Build(*body, {});

  engine::Node* node = nullptr;
  termsButton = ButtonAt(*card, "Terms", {0.5f, 0}, {-215, 250}, {400, 130},
                         engine::Color::Hex(0xe8eefc), engine::Color::Hex(0xf4f7ff), &node);
  terms = Label(*node, "Text", 40, engine::Color::Hex(0x1b51e8));
  privacyButton = ButtonAt(*card, "Privacy", {0.5f, 0}, {215, 250}, {400, 130},
                           engine::Color::Hex(0xe8eefc), engine::Color::Hex(0xf4f7ff), &node);
  privacy = Label(*node, "Text", 40, engine::Color::Hex(0x1b51e8));
  acceptButton = ButtonAt(*card, "Accept", {0.5f, 0}, {0, 60}, {620, 150},
                          engine::Color::Hex(0x2fb866), engine::Color::Hex(0x6fe39d), &node);
  acceptLabel = Label(*node, "Text", 60, engine::Color::White());
  acceptLabel->bold = true;
}

// Resets both flags and hides the window, so the same window can be set up again. An earlier close
// action is replaced without being run.
void GDPRWindowController::Initialize(CloseAction close, const GDPRWindowTexts& texts) {
  close_ = std::move(close);
  texts_ = texts;
  closed_ = false;
  accepted_ = false;
  if (group_) group_->alpha = 0;
  framesLeft_ = -1;
  SetUp();
}

// Only records the choice; the label itself is not touched. The label order here must match the
// one in FontOf, since the position is the index into fonts_.
void GDPRWindowController::SetFont(engine::Text* label, ConsentFont font) {
  engine::Text* labels[5] = {header, description, terms, privacy, acceptLabel};
  for (int i = 0; i < 5; ++i)
    if (labels[i] == label) fonts_[i] = font;
}

// A label that is not one of the five gives Default.
ConsentFont GDPRWindowController::FontOf(const engine::Text* label) const {
  const engine::Text* labels[5] = {header, description, terms, privacy, acceptLabel};
  for (int i = 0; i < 5; ++i)
    if (labels[i] == label) return fonts_[i];
  return ConsentFont::Default;
}

void GDPRWindowController::SetUp() {
  const GDPRWindowTexts& t = texts_;
  headerBlock.Setup(t.companyLogo, t.secondLogo);
  std::string headerText = t.headerText, termsText = t.termsButton, privacyText = t.privacyButton,
              acceptText = t.accept;
  engine::Text* all[5] = {header, description, terms, privacy, acceptLabel};
  if (t.isHindi) {
    // Without a legacy font the Hindi texts pass through unchanged as Unicode; with one, every
    // Hindi text shown must be converted, or it would be drawn in the wrong encoding.
    bool legacy = !LegacyHindiFont().empty();
    // The description is left out because the Hindi block shows the main text in its place.
    for (engine::Text* l : {header, terms, privacy, acceptLabel}) SetFont(l, ConsentFont::Hindi);
    if (legacy) {
      headerText = UnicodeToKruti::Convert(headerText);
      termsText = UnicodeToKruti::Convert(termsText);
      privacyText = UnicodeToKruti::Convert(privacyText);
      acceptText = UnicodeToKruti::Convert(acceptText);
    }
    std::string body = legacy ? UnicodeToKruti::Convert(t.mainText) : t.mainText;
    hindiBlock.shortDescription->SetText(body);
    hindiBlock.longDescription->SetText(body);
    hindiBlock.root->SetActive(true);
    hindiBlock.SetCompanyName(t.companyName);
    // Hides only the label's own node; its parent also carries the Hindi block and must stay
    // active.
    description->GetNode().SetActive(false);
  } else {
    hindiBlock.root->SetActive(false);
    description->GetNode().SetActive(true);
    for (engine::Text* l : all) SetFont(l, t.isThai ? ConsentFont::Thai : ConsentFont::Default);
    if (t.isThai) {
      header->maxSize = 80;
      description->maxSize = 60;
      acceptLabel->maxSize = 80;
      terms->fontSize = terms->maxSize = 80;
      privacy->fontSize = privacy->maxSize = 80;
    }
  }
  if (t.isHindi || t.isThai || t.isArabic) {
    terms->outlineWidth = privacy->outlineWidth = 0.3f;
    // The same blue as the link labels, 0x1b51e8 being 27, 81, 232, at about half opacity.
    terms->outlineColor = privacy->outlineColor = engine::Color(27, 81, 232, 128);
    acceptLabel->outlineWidth = 1;
    acceptLabel->outlineColor = engine::Color(56, 165, 36, 255);
  }
  // Right-to-left texts come already in visual order: drawn as they stand, never reordered.
  for (engine::Text* l : all) {
    l->direction = t.goesOverflow ? engine::TextDirection::Visual : engine::TextDirection::Auto;
    l->mirrorForRightToLeft = !t.goesOverflow;
  }
  // The text is already in visual order, so wrapping it again could put the line breaks in the
  // wrong places.
  if (t.goesOverflow) description->wrap = false;
  header->SetText(headerText);
  description->SetText(t.mainText);
  terms->SetText(ToOneLine(termsText));
  privacy->SetText(ToOneLine(privacyText));
  acceptLabel->SetText(acceptText);
  // Handlers from an earlier set-up are dropped first; otherwise a second Initialize would make
  // one press open a link twice.
  acceptButton->onClick.Clear();
  termsButton->onClick.Clear();
  privacyButton->onClick.Clear();
  acceptButton->onClick.Add([this] { Accept(); });
  // The handlers keep their own copies of the links and do not refer to the window.
  std::string linkPrivacy = t.linkPrivacy, linkTerms = t.linkTerms;
  privacyButton->onClick.Add([linkPrivacy] { engine::OpenUrl(linkPrivacy); });
  termsButton->onClick.Add([linkTerms] { engine::OpenUrl(linkTerms); });
  // Set last, so the countdown starts only when texts and handlers are in place.
  framesLeft_ = kHiddenFrames;
}

// Counts 4, 3, 2, 1 and reveals the window on the fourth call after SetUp. The value then goes
// back to -1, which makes later calls return at once.
void GDPRWindowController::Update() {
  if (framesLeft_ < 0) return;
  if (--framesLeft_ > 0) return;
  framesLeft_ = -1;
  if (group_) group_->alpha = 1;
}

float GDPRWindowController::Alpha() const {
  return group_ ? group_->alpha : 1;
}

void GDPRWindowController::Accept() {
  accepted_ = true;
  if (closed_) return;
  // Set before the callback runs: if the callback closes or destroys the window, the nested Close
  // finds the flag and returns.
  closed_ = true;
  if (close_) close_(true);
}

// Accept sets both flags together, so a Close that gets past the check reports false.
void GDPRWindowController::Close() {
  if (closed_) return;
  closed_ = true;
  if (close_) close_(accepted_);
}

// A window destroyed from outside still reports back, so whoever waits for the close action is not
// left waiting.
void GDPRWindowController::OnDestroy() {
  Close();
}

// Trims each line and joins them with single spaces: "Terms \n of use" becomes "Terms of use".
// Empty lines still add their space, so "a\n\nb" keeps two.
std::string GDPRWindowController::ToOneLine(const std::string& input) {
  std::string out;
  size_t start = 0;
  while (true) {
    size_t nl = input.find('\n', start);
    std::string part = country_codes::Trim(
        input.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (!out.empty() || start > 0) out += ' ';
    out += part;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}
