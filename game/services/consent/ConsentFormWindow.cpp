/*
 * Builds the consent form in code and reports the player's answer once, as a string with one '1'
 * or '0' per purpose. Create stores the callback and has Build lay out the card, with one switch
 * per purpose and three answer buttons. The toggles vector keeps the switches in purpose order,
 * and the answer string follows that order. Each way of closing the form ends in Finish, which
 * destroys the window and then calls back.
 */
#include "game/services/consent/ConsentFormWindow.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickShield.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/Core.h"
#include "game/services/localization/Localization.h"

namespace {

// Without a localizer the key itself is shown, so the form can still be built and used.
std::string Tr(const std::string& key) {
  return Core::Localizator ? Core::Localizator->Get(key) : key;
}

engine::Text* Label(engine::Node& parent, const std::string& text, float size, engine::Color color,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
  engine::Node* n = parent.CreateChild("Text");
  n->AddComponent<engine::RectTransform>()->Stretch(24, 6, 24, 6);
  auto* t = n->AddComponent<engine::Text>();
  t->SetText(text);
  t->fontSize = size;
  // The largest size equals the wanted size, so best fit can only shrink a long translation, down
  // to 18, and never enlarges a short one.
  t->maxSize = size;
  t->minSize = 18;
  t->bestFit = true;
  t->color = color;
  t->alignment = anchor;
  return t;
}

// The x offset is measured from the middle of the parent's bottom edge. The label is a child of
// the button's node, so it moves with it.
void AnswerButton(engine::Node& parent, const char* name, const std::string& text, float x,
                  float width, uint32_t color, std::function<void()> action) {
  engine::Node* n = parent.CreateChild(name);
  n->AddComponent<engine::RectTransform>()->Place({0.5f, 0}, {x, 50}, {width, 130});
  auto* bg = n->AddComponent<engine::Image>();
  bg->shape = engine::Image::Shape::RoundedRect;
  bg->cornerRadius = 65;
  bg->color = engine::Color::Hex(color);
  n->AddComponent<engine::Button>()->onClick.Add(std::move(action));
  Label(*n, text, 42, engine::Color::White())->bold = true;
}

}  // namespace

ConsentFormWindow* ConsentFormWindow::Create(engine::Node& parent, int purposeCount,
                                             const std::string& current, Answered answered) {
  engine::Node* node = parent.CreateChild("ConsentForm");
  node->AddComponent<engine::RectTransform>()->Stretch();
  auto* form = node->AddComponent<ConsentFormWindow>();
  // Stored before Build creates the buttons, so the callback is in place before an answer can be
  // given.
  form->answered_ = std::move(answered);
  form->Build(purposeCount, current);
  return form;
}

void ConsentFormWindow::Build(int purposeCount, const std::string& current) {
  engine::Node& root = GetNode();
  // Lies on the full-size root behind the card, dimming the screen and catching clicks meant for
  // what is below the form.
  root.AddComponent<engine::ClickShield>()->color = engine::Color(12, 10, 28, 190);
  engine::Node* card = root.CreateChild("Card");
  card->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {980, 1700});
  auto* bg = card->AddComponent<engine::Image>();
  bg->shape = engine::Image::Shape::RoundedRect;
  bg->cornerRadius = 56;
  bg->color = engine::Color::Hex(0xfdf8f1);

  engine::Node* title = card->CreateChild("Title");
  title->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -30}, {900, 110});
  Label(*title, Tr("consent_form_title"), 58, engine::Color::Hex(0x2b2340))->bold = true;
  engine::Node* intro = card->CreateChild("Intro");
  intro->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, -140}, {900, 150});
  Label(*intro, Tr("consent_form_intro"), 34, engine::Color::Hex(0x4a4460));

  // Rows are 104 apart and 96 high, which leaves a gap of 8: row 0 is placed at -300, row 1 at
  // -404, row 2 at -508. The card's height is fixed, so a larger purposeCount reaches further down
  // towards the buttons.
  const float rowHeight = 104, top = -300;
  for (int i = 0; i < purposeCount; ++i) {
    // Names and translation keys count from 1, as the purposes do, while the answer string and
    // toggles count from 0: "Purpose1" goes with current[0].
    engine::Node* row = card->CreateChild("Purpose" + std::to_string(i + 1));
    row->AddComponent<engine::RectTransform>()->Place({0.5f, 1}, {0, top - i * rowHeight},
                                                      {900, rowHeight - 8});
    auto* rowBg = row->AddComponent<engine::Image>();
    rowBg->shape = engine::Image::Shape::RoundedRect;
    rowBg->cornerRadius = 24;
    rowBg->color = engine::Color::Hex(i % 2 ? 0xf3ede4 : 0xf8f3ec);
    engine::Node* name = row->CreateChild("Name");
    name->AddComponent<engine::RectTransform>()->Stretch(0, 0, 200, 0);
    Label(*name, Tr("consent_purpose_" + std::to_string(i + 1)), 34, engine::Color::Hex(0x2b2340),
          engine::TextAnchor::MiddleLeft);

    engine::Node* sw = row->CreateChild("Switch");
    sw->AddComponent<engine::RectTransform>()->Place({1, 0.5f}, {-30, 0}, {140, 70});
    auto* track = sw->AddComponent<engine::Image>();
    track->shape = engine::Image::Shape::RoundedRect;
    track->cornerRadius = 35;
    engine::Node* knob = sw->CreateChild("Knob");
    auto* knobRect = knob->AddComponent<engine::RectTransform>();
    knobRect->Place({0.5f, 0.5f}, {0, 0}, {58, 58});
    auto* knobImage = knob->AddComponent<engine::Image>();
    knobImage->shape = engine::Image::Shape::Circle;
    knobImage->color = engine::Color::White();
    auto* toggle = sw->AddComponent<engine::Toggle>();
    toggle->track = track;
    toggle->knob = knobRect;
    toggle->knobTravel = 70;
    // A purpose beyond the end of the stored answer starts switched off. With four purposes, "101"
    // gives on, off, on, off, and an empty answer leaves them all off.
    toggle->SetIsOn(
        static_cast<size_t>(i) < current.size() && current[static_cast<size_t>(i)] == '1', false);
    // Pushed in row order, which SetPurpose and SaveChoices rely on to match switch and purpose.
    toggles.push_back(toggle);
  }
  // The three buttons are 290 wide with centres 310 apart, which leaves 20 between them.
  AnswerButton(*card, "RejectAll", Tr("consent_reject_all"), -310, 290, 0x8a84a0,
               [this] { RejectAll(); });
  AnswerButton(*card, "SaveChoices", Tr("consent_save_choices"), 0, 290, 0x4d7ce8,
               [this] { SaveChoices(); });
  AnswerButton(*card, "AcceptAll", Tr("consent_accept_all"), 310, 290, 0x2fb866,
               [this] { AcceptAll(); });
}

// The index counts from 0; one outside the form's switches is ignored.
void ConsentFormWindow::SetPurpose(int index, bool granted) {
  if (index >= 0 && static_cast<size_t>(index) < toggles.size())
    toggles[static_cast<size_t>(index)]->SetIsOn(granted);
}

// Builds the answer from the number of switches without moving them: four purposes give "1111".
// RejectAll does the same with zeros.
void ConsentFormWindow::AcceptAll() {
  Finish(std::string(toggles.size(), '1'));
}

void ConsentFormWindow::RejectAll() {
  Finish(std::string(toggles.size(), '0'));
}

// Reads the switches as they stand, so saving an untouched form gives back the stored choices,
// filled up with '0' to the full number of purposes.
void ConsentFormWindow::SaveChoices() {
  std::string purposes;
  for (engine::Toggle* t : toggles) purposes += t->IsOn() ? '1' : '0';
  Finish(purposes);
}

// Passes no string at all, so the receiver can tell a form closed without an answer from one where
// everything was refused.
void ConsentFormWindow::Dismiss() {
  Finish(std::nullopt);
}

void ConsentFormWindow::Finish(std::optional<std::string> purposes) {
  // Only the first answer counts: a second press or a later Dismiss must not call back again.
  if (done_) return;
  done_ = true;
  // Moved to a local first, because destroying the node may take this object and its members with
  // it. After Destroy only locals are used, and the callback runs when the form has already been
  // told to go.
  Answered answered = std::move(answered_);
  GetNode().Destroy();
  if (answered) answered(std::move(purposes));
}
