#include "game/ui/UISaveNotice.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/state/AuthManager.h"
#include "game/ui/UIStyle.h"

using namespace UIStyle;

UISaveNotice* UISaveNotice::Build(engine::Node& root) {
  engine::Node* holder = Ui(&root, "SaveNotice");
  Rt(holder)->Stretch();
  auto* notice = holder->AddComponent<UISaveNotice>();
  engine::Node* banner = Ui(holder, "Banner");
  Place(banner, {0.5f, 1}, {0, -250}, {760, 96});
  Panel(banner, engine::Color::Hex(0xd9455f), 48, engine::Color(0, 0, 0, 110), 24);
  engine::Text* text = KeyLabel(banner, "Text", AuthManager::kCannotSaveKey, 40, engine::Color::White(),
                                engine::TextAnchor::MiddleCenter, true);
  FitOneLine(text, 24);
  // The notice tells and does not block: taps go through to the game.
  banner->GetComponent<engine::Image>()->raycastTarget = false;
  banner->SetActive(false);
  notice->banner_ = banner;
  return notice;
}

void UISaveNotice::Update() {
  bool show = Core::Auth && Core::Auth->CannotSave();
  if (banner_->ActiveSelf() != show) banner_->SetActive(show);
}
