#pragma once
// The top of the terms window: nothing without a company logo; the big logo alone; or, with a
// second picture, the small logo beside that picture.
#include <string>

namespace engine {
class Image;
class Node;
}  // namespace engine

class HeaderBlockController {
 public:
  // Builds the block's parts under `parent`.
  void Build(engine::Node& parent);
  // Pictures by reference ("emoji:…" or a PNG resource); empty for none.
  void Setup(const std::string& logo, const std::string& topImage);

  engine::Node* _headerContainer = nullptr;
  engine::Node* _bigCompanyLogo = nullptr;
  engine::Node* _smallCompanyLogo = nullptr;
  engine::Node* _smallLogoExtraSpace = nullptr;
  engine::Node* _smallLogoTopImage = nullptr;
  engine::Image* _bigLogoImage = nullptr;
  engine::Image* _smallLogoImage = nullptr;
  engine::Image* _topImage = nullptr;
  bool _hasCompanyLogo = false;
  bool _isBigCompanyLogo = false;
};
