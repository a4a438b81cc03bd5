#pragma once
// In Hindi the terms window's description is this block: a short or a long layout picked by the
// length of the company's name, which is shown as it is written.
#include <string>

#include "engine/ui/Text.h"

namespace engine {
class Node;
}

class HindiBlockController {
 public:
  // Builds both layouts under `parent` with the description in Devanagari (converted to the
  // legacy font's encoding when that font is in use).
  void Build(engine::Node& parent, const std::string& description);
  void SetCompanyName(const std::string& companyName);

  engine::Node* root = nullptr;
  engine::Node* shortCompanyNameBlock = nullptr;
  engine::Node* longCompanyNameBlock = nullptr;
  engine::Text* shortCompanyNameTextView = nullptr;
  engine::Text* longCompanyNameTextView = nullptr;
  engine::Text* shortDescription = nullptr;
  engine::Text* longDescription = nullptr;
};
