/*
 * Builds two hidden notices under one holder and lets Update decide each frame which of them is
 * seen. The banner simply follows whether saving is possible, while the card is shown once per
 * component and then counts down. Both states are read from Core::Auth.
 */
#include "game/ui/UISaveNotice.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/state/AuthManager.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"

using namespace UIStyle;

UISaveNotice* UISaveNotice::Build(engine::Node& root) {
  engine::Node* holder = Ui(&root, "SaveNotice");
  Rt(holder)->Stretch();
  // The component sits on the holder, and only the two children are switched on and off. Were the
  // holder itself hidden, Update could not bring a notice back.
  auto* notice = holder->AddComponent<UISaveNotice>();
  engine::Node* banner = Ui(holder, "Banner");
  Place(banner, {0.5f, 1}, {0, -250}, {760, 96});
  Panel(banner, engine::Color::Hex(0xd9455f), 48, engine::Color(0, 0, 0, 110), 24);
  engine::Text* text = KeyLabel(banner, "Text", AuthManager::kCannotSaveKey, 40,
                                engine::Color::White(), engine::TextAnchor::MiddleCenter, true);
  FitOneLine(text, 24);
  // Relies on Panel having put an Image on the banner.
  banner->GetComponent<engine::Image>()->raycastTarget = false;
  banner->SetActive(false);
  notice->banner_ = banner;

  engine::Node* card = Ui(holder, "StartedOver");
  Place(card, {0.5f, 1}, {0, -250}, {900, 250});
  Panel(card, engine::Color::Hex(0x3b4a8c), 40, engine::Color(0, 0, 0, 120), 28);
  engine::Text* said =
      Label(card, "Text", "", 34, engine::Color::White(), engine::TextAnchor::MiddleCenter, false);
  Rt(&said->GetNode())->Stretch(36, 24, 36, 24);
  // A tap anywhere on the card puts it away.
  card->AddComponent<engine::Button>()->onClick.Add([card] { card->SetActive(false); });
  card->SetActive(false);
  notice->startedOver_ = card;
  notice->startedOverText_ = said;
  return notice;
}

void UISaveNotice::Update() {
  bool show = Core::Auth && Core::Auth->CannotSave();
  // Switches the node only when the state changes, not on every frame.
  if (banner_->ActiveSelf() != show) banner_->SetActive(show);

  if (!startedOverShown_ && Core::Auth &&
      Core::Auth->LastLoadSource() == AuthManager::LoadSource::RecoveredBroken) {
    // Without this latch the card would open again, with a fresh countdown, on every frame in
    // which the load source still reads RecoveredBroken.
    startedOverShown_ = true;
    startedOverLeft_ = kStartedOverSeconds;
    startedOverText_->SetText(
        UIText::Format(AuthManager::kStartedOverKey, {Core::Folder().Root().string()}));
    startedOver_->SetActive(true);
  }
  if (startedOver_->ActiveSelf()) {
    // Unscaled time keeps the countdown running when the game's time scale is slowed or stopped. A
    // tap hides the card, which also ends the countdown because this block is then skipped.
    startedOverLeft_ -= engine::Time::UnscaledDeltaTime();
    if (startedOverLeft_ <= 0) startedOver_->SetActive(false);
  }
}
