/*
 * Draws a still picture of the current planet from the player's save. Build makes the camera, the
 * sky, the ground and an empty creature layer, then adds the component that owns that layer. From
 * Awake until OnDestroy, every change of the player record runs Refresh, which throws the whole
 * layer away and lays the pictures out again.
 */
#include "game/ui/BoardPreview.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UIStyle.h"

using namespace engine;

void BoardPreview::Build(Node& sceneRoot) {
  Node* cam = sceneRoot.CreateChild("Main Camera");
  cam->AddComponent<Camera>()->backgroundColor = Color::Hex(0x1b2340);
  Node* canvasNode = sceneRoot.CreateChild("BoardPreview");
  canvasNode->AddComponent<RectTransform>();
  canvasNode->AddComponent<Canvas>()->sortingOrder = 0;
  canvasNode->AddComponent<CanvasScaler>();
  Node* sky = UIStyle::Ui(canvasNode, "Sky");
  UIStyle::Rt(sky)->Stretch();
  auto* img = sky->AddComponent<Image>();
  img->color = Color::Hex(0x1f6f8b);
  img->gradientTop = Color::Hex(0x77c8d8);
  img->raycastTarget = false;
  // A sandy floor for the creatures to stand on.
  Node* ground = UIStyle::Ui(canvasNode, "Ground");
  UIStyle::Rt(ground)->anchorMin = {0, 0};
  UIStyle::Rt(ground)->anchorMax = {1, 0.42f};
  // The ground runs 200 units past the left, right and bottom edges of its anchors; its top stays
  // at 42% of the height.
  UIStyle::Rt(ground)->SetOffsets({-200, -200}, {200, 0});
  auto* g = ground->AddComponent<Image>();
  g->shape = Image::Shape::RoundedRect;
  g->cornerRadius = 400;
  g->color = Color::Hex(0xd9b26f);
  g->gradientTop = Color::Hex(0xf3d9a4);
  g->raycastTarget = false;
  Node* creatures = UIStyle::Ui(canvasNode, "Creatures");
  UIStyle::Rt(creatures)->Stretch();
  canvasNode->AddComponent<BoardPreview>()->creatures_ = creatures;
}

void BoardPreview::Awake() {
  StateServices::Player().OnChanged.Subscribe(this, [this] { Refresh(); });
  Refresh();
}

// The subscribed callback holds this component's pointer, so it must be removed before the
// component goes.
void BoardPreview::OnDestroy() {
  StateServices::Player().OnChanged.Unsubscribe(this);
}

void BoardPreview::Refresh() {
  // The layer is null until Build assigns it, and there is nothing to replace before that.
  if (creatures_ == nullptr) return;
  // The old pictures go at the end of the frame; the new ones stand in a fresh layer.
  creatures_->Destroy();
  creatures_ = UIStyle::Ui(&GetNode(), "Creatures");
  UIStyle::Rt(creatures_)->Stretch();
  PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
  // Leaving here keeps the fresh layer empty, so no creatures of an earlier state stay on screen.
  if (planet == nullptr || Core::GameSettings == nullptr) return;
  // A fixed scatter over the middle of the screen: 4 columns, rows from the floor up.
  int i = 0;
  // The position depends on the index alone, so the same list gives the same scatter on each
  // Refresh. For i = 5, col and row are 1 and jitter is about -35, which puts the picture at x =
  // -165, y = -120.
  auto place = [&](const std::string& picture) {
    const int col = i % 4, row = i / 4;
    const float jitter = static_cast<float>(std::sin(i * 2.3) * 40.0);
    UIStyle::Icon(creatures_, "Creature", picture, {0.5f, 0.5f},
                  {-390.0f + col * 260.0f + jitter, -380.0f + row * 200.0f + (col % 2) * 60.0f},
                  {170, 170});
    ++i;
  };
  // An id without an icon takes no slot, and the bubbles go on from the index where the creatures
  // ended.
  for (int id : planet->creatures)
    if (auto icon = Core::GameSettings->creaturesIcons.GetIcon(id)) place(*icon);
  for (int b = 0; b < planet->bubbles; ++b) place("emoji:🫧");
}
