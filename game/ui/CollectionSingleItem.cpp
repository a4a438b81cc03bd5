/*
 * Builds a cell that holds the parts for both of its uses, a creature disc and an epoch name pill,
 * and switches between them by showing and hiding nodes. Build creates everything once and stores
 * the pointers. Each Show method sets the visibility of every part, so a cell can go from any look
 * to any other without a reset. Texts and pictures are looked up by id on each call and fall back
 * to a blank or a question mark.
 */
#include "game/ui/CollectionSingleItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/state/StateServices.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"

using namespace engine;
using namespace UIStyle;

CollectionSingleItem* CollectionSingleItem::Build(Node& row, int index) {
  Node* cell = Ui(&row, "Cell" + std::to_string(index));
  Rt(cell)->sizeDelta = {260, 350};
  auto* item = cell->AddComponent<CollectionSingleItem>();

  // The line runs from this creature's disc down to the next one's, behind both.
  Node* line = Ui(cell, "Line");
  // The line is 350 long, one creature row, and centred at -135, so it reaches from 40, this
  // disc's centre, to -310. With rows stacked without a gap, the next disc's centre is at -350 +
  // 40, which is also -310.
  Place(line, {0.5f, 0.5f}, {0, -175 + 40}, {12, 350});
  auto* l = line->AddComponent<Image>();
  l->shape = Image::Shape::RoundedRect;
  l->cornerRadius = 6;
  l->color = Color::Hex(0xc9b8ef);
  // Decorative images give up the raycast so that they do not take taps meant for the button on
  // the disc.
  l->raycastTarget = false;
  item->lineImage = l;

  Node* disc = Ui(cell, "Disc");
  Place(disc, {0.5f, 0.5f}, {0, 40}, {220, 220});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::White();
  d->gradientTop = Color::Hex(0xfff3d6);
  d->outlineWidth = 5;
  d->outlineColor = kGold;
  item->btn = disc->AddComponent<Button>();
  item->iconDisc = disc;
  // The question mark is only a placeholder until ShowCreature sets the picture.
  item->iconImage = Icon(disc, "Icon", "emoji:❓", {0.5f, 0.5f}, {0, 0}, {150, 150});
  item->iconImage->raycastTarget = false;

  Text* name = Label(cell, "CreatureName", "", 32, kInk, TextAnchor::MiddleCenter, true);
  Place(&name->GetNode(), {0.5f, 0}, {0, 10}, {250, 80});
  FitOneLine(name, 18);
  item->creatureNameField = name;

  Node* pill = Ui(cell, "EpochName");
  Place(&*pill, {0.5f, 0.5f}, {0, 0}, {250, 110});
  Panel(pill, kPurple, 40, Color(60, 40, 120, 80), 14)->raycastTarget = false;
  pill->GetComponent<Image>()->gradientTop = kPurpleTop;
  Text* epoch = Label(pill, "Text", "", 32, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&epoch->GetNode())->Stretch(12, 6, 12, 6);
  epoch->wrap = true;
  item->epochNameField = epoch;
  return item;
}

void CollectionSingleItem::ShowCreature(int creatureId, bool found, bool line) {
  GetNode().SetActive(true);
  if (iconDisc) iconDisc->SetActive(true);
  // The text's parent is the pill, so hiding the parent removes the background along with the
  // name.
  if (epochNameField) epochNameField->GetNode().Parent()->SetActive(false);
  if (lineImage) lineImage->GetNode().SetActive(line);
  const GameSettings* settings = Core::GameSettings;
  if (iconImage) {
    std::optional<std::string> picture;
    // A creature not yet found gets the configured question mark. Missing settings, a missing icon
    // or an empty path all end at the emoji below, so the disc is not left with the picture of an
    // earlier creature.
    if (settings)
      picture = found ? settings->creaturesIcons.GetIcon(creatureId)
                      : std::optional<std::string>(settings->Icons.QuestionMark);
    iconImage->SetPicture(picture && !picture->empty() ? *picture : "emoji:❓");
  }
  if (creatureNameField) {
    creatureNameField->GetNode().SetActive(found);
    const CreatureData* c =
        StateServices::HasData() ? StateServices::Data().Creatures.Get(creatureId) : nullptr;
    // The text is cleared as well as hidden when the creature is not found, so no old name remains
    // in a reused cell.
    creatureNameField->SetText(found && c ? UIText::Get(c->creatureName) : "");
  }
}

void CollectionSingleItem::ShowEpochName(int epochId) {
  GetNode().SetActive(true);
  if (iconDisc) iconDisc->SetActive(false);
  if (lineImage) lineImage->GetNode().SetActive(false);
  if (creatureNameField) creatureNameField->GetNode().SetActive(false);
  // With no game data or an unknown id the pill still shows, but its text is blank.
  const EpochData* e =
      StateServices::HasData() ? StateServices::Data().Epochs.FindById(epochId) : nullptr;
  if (epochNameField) {
    epochNameField->GetNode().Parent()->SetActive(true);
    epochNameField->SetText(e ? UIText::Get(e->epochName) : "");
  }
}

void CollectionSingleItem::ShowEmpty() {
  // The cell's own node stays active while its parts are hidden, so it still counts as a column
  // and its neighbours do not shift.
  GetNode().SetActive(true);
  if (iconDisc) iconDisc->SetActive(false);
  if (lineImage) lineImage->GetNode().SetActive(false);
  if (creatureNameField) creatureNameField->GetNode().SetActive(false);
  if (epochNameField) epochNameField->GetNode().Parent()->SetActive(false);
}
