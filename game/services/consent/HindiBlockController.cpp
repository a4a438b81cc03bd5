/*
 * Builds a short and a long layout once, both holding the same description, and afterwards only
 * switches which of them is active. Build must run before SetCompanyName, which writes through the
 * pointers that Build fills. The whole block starts hidden and nothing here shows it, so the
 * caller activates root.
 */
#include "game/services/consent/HindiBlockController.h"

#include "engine/io/Log.h"
#include "engine/render/UnicodeText.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace {

void Block(engine::Node& parent, const char* name, float nameHeight, const std::string& description,
           engine::Node** block, engine::Text** nameView, engine::Text** descriptionView) {
  *block = parent.CreateChild(name);
  (*block)->AddComponent<engine::RectTransform>()->Stretch();
  engine::Node* n = (*block)->CreateChild("CompanyName");
  n->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, 0}, {760, nameHeight});
  *nameView = n->AddComponent<engine::Text>();
  (*nameView)->fontSize = 54;
  (*nameView)->bold = true;
  (*nameView)->bestFit = true;
  (*nameView)->maxSize = 54;
  (*nameView)->color = engine::Color::Hex(0x2b2340);
  engine::Node* d = (*block)->CreateChild("Description");
  // The last inset is the name's height plus 10, so 80 in the short layout and 150 in the long
  // one, which keeps room for the name.
  d->AddComponent<engine::RectTransform>()->Stretch(0, 0, 0, nameHeight + 10);
  *descriptionView = d->AddComponent<engine::Text>();
  (*descriptionView)->SetText(description);
  (*descriptionView)->bestFit = true;
  (*descriptionView)->maxSize = 46;
  (*descriptionView)->color = engine::Color::Hex(0x4a4460);
}

}  // namespace

void HindiBlockController::Build(engine::Node& parent, const std::string& description) {
  root = parent.CreateChild("HindiBlock");
  root->AddComponent<engine::RectTransform>()->Stretch();
  Block(*root, "ShortCompanyNameBlock", 70, description, &shortCompanyNameBlock,
        &shortCompanyNameTextView, &shortDescription);
  Block(*root, "LongCompanyNameBlock", 140, description, &longCompanyNameBlock,
        &longCompanyNameTextView, &longDescription);
  root->SetActive(false);
}

void HindiBlockController::SetCompanyName(const std::string& companyName) {
  engine::Log::Info("TADAA!");
  // Decoding first counts code points and not UTF-8 bytes: a Devanagari letter takes three bytes
  // but counts once. Eleven code points pick the short layout, twelve the long one.
  bool isShort = engine::unicode::Decode(companyName).size() < 12;
  shortCompanyNameBlock->SetActive(isShort);
  longCompanyNameBlock->SetActive(!isShort);
  (isShort ? shortCompanyNameTextView : longCompanyNameTextView)->SetText(companyName);
}
