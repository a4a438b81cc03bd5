/*
 * Assembles the game scene under a given root and installs that assembly as the scene's content.
 * Templates are registered first and the GameManager is added last, so the camera, board view and
 * overlay it works with already exist. The same camera is handed to the two overlay components
 * that need it.
 */
#include "game/board/BuildBoard.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardEffects.h"
#include "game/board/BoardTemplates.h"
#include "game/board/ClickBonusUI.h"
#include "game/board/EpochsView.h"
#include "game/board/GameManager.h"
#include "game/board/LastMonsterAnimation.h"
#include "game/core/GameScenes.h"

void BuildBoard(engine::Node& sceneRoot) {
  board::RegisterBoardTemplates();

  engine::Node* camNode = sceneRoot.CreateChild("Camera");
  camNode->SetLocalPosition({0, 0, -10});
  auto* camera = camNode->AddComponent<engine::Camera>();
  // Half the visible height: 8 shows 16 world units, the same height BoardViewContext::Region
  // assumes when there is no camera.
  camera->orthographicSize = 8;
  camera->backgroundColor = engine::Color::Hex(0x141a33);

  engine::Node* boardNode = sceneRoot.CreateChild("Board");
  for (int i = 0; i < 2; ++i) {
    engine::Node* bg = boardNode->CreateChild("Background" + std::to_string(i));
    bg->SetLocalPosition({0, 0, 50});
    auto* sr = bg->AddComponent<engine::SpriteRenderer>();
    // Orders -11 and -10 keep both backgrounds behind the shadows at 5 and the sprites at 10, and
    // give the pair a fixed order between themselves.
    sr->sortingOrder = -11 + i;
  }
  auto* view = boardNode->AddComponent<EpochsView>();
  board::SetEffectsParent(boardNode);

  engine::Node* overlay = sceneRoot.CreateChild("BoardOverlay");
  overlay->AddComponent<engine::RectTransform>();
  auto* canvas = overlay->AddComponent<engine::Canvas>();
  canvas->sortingOrder = -50;
  overlay->AddComponent<engine::CanvasScaler>();

  engine::Node* stack = overlay->CreateChild("FinalFormCount");
  auto* stackRt = stack->AddComponent<engine::RectTransform>();
  stackRt->anchorMin = stackRt->anchorMax = {0, 0};
  stackRt->sizeDelta = {200, 80};
  auto* stackText = stack->AddComponent<engine::Text>();
  stackText->fontSize = 60;
  stackText->bold = true;
  stackText->wrap = false;
  stackText->outlineWidth = 6;
  stackText->outlineColor = engine::Color(40, 10, 60, 240);
  stackText->color = engine::Color::Hex(0xfff0a0);
  // The label starts hidden; the board view receives it as levelLabel.
  stack->SetActive(false);
  view->levelLabel = stackText;

  engine::Node* texts = overlay->CreateChild("ClickBonusTexts");
  texts->AddComponent<engine::RectTransform>()->Stretch();
  texts->AddComponent<ClickBonusUI>()->camera = camera;

  engine::Node* flight = overlay->CreateChild("LastMonsterAnimation");
  flight->AddComponent<engine::RectTransform>()->Stretch();
  flight->AddComponent<LastMonsterAnimation>()->camera = camera;

  engine::Node* manager = sceneRoot.CreateChild("GameManager");
  manager->AddComponent<GameManager>();
}

void InstallBoardIntoCore() {
  // BuildBoard runs each time the content function is called, so the templates are registered
  // again then, which merely replaces their builders.
  GameScenes::GameContent = [](engine::Node& root) { BuildBoard(root); };
  RegisterBoardScriptCommands();
}
