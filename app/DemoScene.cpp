/*
 * Builds a small scene in code: eight emoji creatures on a board and, over them, a canvas with a
 * title and a button that counts its taps. Registering only hands the scene manager a builder
 * under the name demo; the nodes are made when that builder runs. Each creature carries a sprite,
 * a collider and a Draggable, which looks up the other two on its own node. The creatures share
 * fingers out through the claims kept by Input, and they have one common counter for the drawing
 * order.
 */
#include "DemoScene.h"

#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/io/Log.h"
#include "engine/io/Random.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Follows the finger that pressed on it (the front-most creature under the finger takes it);
// wobbles gently while left alone.
class Draggable : public Component {
 public:
  // Seconds the wobble has run. The scene starts each creature at a different value, so they do
  // not move in step.
  float phase = 0;

 protected:
  void Update() override {
    auto* sprite = GetNode().GetComponent<SpriteRenderer>();
    Camera* cam = Camera::Main();
    if (!sprite || !cam) return;
    for (const Touch& t : Input::Touches()) {
      Vec3 w = cam->ScreenToWorldPoint({t.position.x, t.position.y, 0});
      // A finger is taken only as it lands, while this creature holds none and nobody has claimed
      // it. OverlapPoint gives one collider, so where creatures overlap only its owner takes the
      // finger.
      if (t.phase == TouchPhase::Began && finger_ < 0 && !Input::IsClaimed(t.fingerId) &&
          Physics2D::OverlapPoint(w.XY()) == GetNode().GetComponent<PolygonCollider2D>()) {
        finger_ = t.fingerId;
        Input::Claim(t.fingerId);
        // Keeps the grip where the finger landed, so the creature does not jump to it: a press 0.5
        // right of the centre gives an offset of -0.5 for the whole drag.
        offset_ = GetNode().Position().XY() - w.XY();
        sprite->sortingOrder = ++topOrder_;
        static AudioClipPtr pop = Audio::Default().LoadClip("Sounds/bubble_open");
        Audio::Default().Play(pop);
      }
      // Runs for a finger taken just above as well. The release comes after the move, so the
      // creature stays where the finger left it.
      if (t.fingerId == finger_) {
        Vec3 p = GetNode().Position();
        GetNode().SetPosition({w.x + offset_.x, w.y + offset_.y, p.z});
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) finger_ = -1;
      }
    }
    phase += Time::DeltaTime();
    // A held creature stays 15 percent larger. A free one swings between 0.96 and 1.04 about every
    // 2.1 seconds, which is 2π / 3.
    float s = finger_ >= 0 ? 1.15f : 1.0f + 0.04f * std::sin(phase * 3.0f);
    GetNode().SetLocalScale(s);
  }

 private:
  int finger_ = -1;
  Vec2 offset_;
  // Shared by the creatures and only ever raised, so the one picked up last is drawn in front of
  // the rest.
  static inline int topOrder_ = 10;
};

Node* MakeSprite(Node& root, const std::string& name, const std::string& picture, Vec3 pos,
                 float scale) {
  Node* n = root.CreateChild(name);
  n->SetLocalPosition(pos);
  n->SetLocalScale(scale);
  auto* s = n->AddComponent<SpriteRenderer>();
  // Without a running engine the node still gets its renderer, but no picture.
  if (Engine* e = Engine::Current()) s->texture = e->Textures().Get(picture);
  return n;
}

}  // namespace

void RegisterDemoScene(SceneManager& scenes) {
  scenes.Register("demo", [](Node& root) {
    Node* cam = root.CreateChild("Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 8;
    camera->backgroundColor = Color::Hex(0x20305a);
    const char* pictures[] = {"🦠", "🐟", "🦎", "🦖", "🐒", "🧑", "🤖", "🌌"};
    Node* board = root.CreateChild("Board");
    for (int i = 0; i < 8; ++i) {
      // Two columns and four rows, filled from the top: the fifth creature has i = 4, so x = -2.2
      // and y = 4.5 - 2.6 * 2 = -0.7.
      float x = -2.2f + 4.4f * static_cast<float>(i % 2);
      float y = 4.5f - 2.6f * static_cast<float>(i / 2);
      Node* n = MakeSprite(*board, std::string("Creature") + std::to_string(i + 1),
                           std::string("emoji:") + pictures[i], {x, y, 0}, 1.2f);
      // The touch shape follows the picture's opaque pixels, so a tap between a lizard's legs
      // misses it.
      n->AddComponent<PolygonCollider2D>();
      n->AddComponent<Draggable>()->phase = static_cast<float>(i);
    }

    // Text and a button over the board: the button counts its presses and plays a sound.
    Node* ui = root.CreateChild("UI");
    ui->AddComponent<RectTransform>();
    ui->AddComponent<Canvas>();
    ui->AddComponent<CanvasScaler>();
    Node* title = ui->CreateChild("Title");
    title->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -120}, {1000, 140});
    auto* titleText = title->AddComponent<Text>();
    titleText->SetText("Drag the creatures about 🦠 → 🌌");
    titleText->fontSize = 56;
    titleText->bold = true;
    titleText->color = Color::White();
    titleText->alignment = TextAnchor::MiddleCenter;

    Node* button = ui->CreateChild("Button");
    button->AddComponent<RectTransform>()->Place({0.5f, 0}, {0, 170}, {520, 150});
    auto* bg = button->AddComponent<Image>();
    bg->shape = Image::Shape::RoundedRect;
    bg->cornerRadius = 75;
    bg->color = Color::Hex(0x3ccf7a);
    bg->gradientTop = Color::Hex(0x6fe39d);
    bg->shadow.color = Color(0, 0, 0, 110);
    Node* label = button->CreateChild("Label");
    label->AddComponent<RectTransform>()->Stretch();
    auto* labelText = label->AddComponent<Text>();
    labelText->SetText("Tap me");
    labelText->fontSize = 60;
    labelText->bold = true;
    labelText->color = Color::White();
    labelText->alignment = TextAnchor::MiddleCenter;
    // The handler outlives this builder, so it shares ownership of the count; each build of the
    // scene starts again at 0.
    auto taps = std::make_shared<int>(0);
    button->AddComponent<Button>()->onClick.Add([labelText, taps] {
      labelText->SetText("Tapped " + std::to_string(++*taps) + "×");
      static AudioClipPtr click = Audio::Default().LoadClip("Sounds/click_1");
      Audio::Default().Play(click);
      Log::Info("demo: button tapped");
    });
  });
}
