/*
 * Builds both logo layouts up front and lets Setup switch between them by activating nodes, so
 * changing pictures creates nothing new. Build must come first, because Setup uses the nodes
 * without null checks.
 */
#include "game/services/consent/HeaderBlockController.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
// Returns the image for setting pictures and hands the node back through the last parameter for
// switching it on and off.
engine::Image* Picture(engine::Node& parent, const char* name, engine::Vec2 anchor,
                       engine::Vec2 position, float size, engine::Node** node) {
  *node = parent.CreateChild(name);
  (*node)->AddComponent<engine::RectTransform>()->Place(anchor, position, {size, size});
  auto* image = (*node)->AddComponent<engine::Image>();
  image->preserveAspect = true;
  return image;
}
}  // namespace

void HeaderBlockController::Build(engine::Node& parent) {
  _headerContainer = parent.CreateChild("Header");
  _headerContainer->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -40}, {820, 220});
  _bigLogoImage =
      Picture(*_headerContainer, "BigCompanyLogo", {0.5f, 0.5f}, {0, 0}, 200, &_bigCompanyLogo);
  _smallLogoImage = Picture(*_headerContainer, "SmallCompanyLogo", {0.5f, 0.5f}, {-110, 0}, 150,
                            &_smallCompanyLogo);
  // Taken as centres, -110 and 110 with a size of 150 leave -35 to 35 free, exactly this node's
  // width of 70.
  _smallLogoExtraSpace = _headerContainer->CreateChild("SmallLogoExtraSpace");
  _smallLogoExtraSpace->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0},
                                                                     {70, 150});
  _topImage = Picture(*_headerContainer, "SmallLogoTopImage", {0.5f, 0.5f}, {110, 0}, 150,
                      &_smallLogoTopImage);
}

// A second picture without a logo shows nothing, since the container itself is switched off.
// Pictures are set only on the images in use, so a hidden one may keep an earlier picture.
void HeaderBlockController::Setup(const std::string& logo, const std::string& topImage) {
  _hasCompanyLogo = !logo.empty();
  _isBigCompanyLogo = _hasCompanyLogo && topImage.empty();
  bool small = _hasCompanyLogo && !topImage.empty();
  _headerContainer->SetActive(_hasCompanyLogo);
  _bigCompanyLogo->SetActive(_isBigCompanyLogo);
  _smallCompanyLogo->SetActive(small);
  _smallLogoExtraSpace->SetActive(small);
  _smallLogoTopImage->SetActive(small);
  if (_isBigCompanyLogo) _bigLogoImage->SetPicture(logo);
  if (small) {
    _smallLogoImage->SetPicture(logo);
    _topImage->SetPicture(topImage);
  }
}
