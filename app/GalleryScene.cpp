/*
 * Builds one screen that shows the engine's UI parts together: a header with particles, a card of
 * widgets, a scrolling list of languages, a tab bar and a popup. The builder registered under the
 * name gallery makes a camera, a canvas and a background, then calls the Build functions in turn.
 * BuildTabBar has to run before BuildPopup, because it returns the Chest button that opens the
 * popup. The badge and the popup have canvases of their own, with sorting orders 10 and 20. Coins,
 * gems, timer and progress are fixed samples and follow no game state.
 */
#include "GalleryScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ClickShield.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBuilder.h"

using namespace engine;
using namespace engine::UIBuilder;

namespace {

// The palette: a night sky behind warm cards.
constexpr Color kSkyTop = Color::Hex(0x4b4fb8);
constexpr Color kSkyBottom = Color::Hex(0x1b2340);
constexpr Color kCard = Color::Hex(0xfdf8f1);
constexpr Color kInk = Color::Hex(0x2d2a45);
constexpr Color kMuted = Color::Hex(0x7c7892);
// The button colours come in pairs: MakeButton takes the plain one as the bottom and the one
// ending in Top as the top.
constexpr Color kGreen = Color::Hex(0x3ccf7a);
constexpr Color kGreenTop = Color::Hex(0x6fe39d);
constexpr Color kOrange = Color::Hex(0xff8a3d);
constexpr Color kOrangeTop = Color::Hex(0xffb36b);
constexpr Color kBlue = Color::Hex(0x4d7cff);
constexpr Color kBlueTop = Color::Hex(0x7fa2ff);
constexpr Color kGold = Color::Hex(0xffc83d);

// Returns the Button, so the caller can hook onto onClick, switch it off or place its node, as
// BuildPopup does with Collect.
Button* MakeButton(Node* parent, const char* name, const std::string& text, Color bottom, Color top,
                   Vec2 size) {
  Button* b = PillButton(parent, name, bottom, top, size);
  PillCaption(&b->GetNode(), text, 44);
  return b;
}

// Draws the pixels in memory and then uploads them; the result is null when no engine is running.
// A call makes a new texture each time, so keep the returned pointer where the frame is needed
// twice.
TexturePtr MakeFrameTexture() {
  // A small rounded frame with a gold rim, made once, to show nine-slicing without art files.
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  const int s = 48;
  std::vector<uint8_t> px(s * s * 4, 0);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      // How far the pixel lies outside the inner span from 12 to 35, and 0 within it. The next
      // line does the same for y, so only pixels in the corners get both parts.
      float cx = std::max(0.0f, std::max(12.0f - x, x - (s - 13.0f)));
      float cy = std::max(0.0f, std::max(12.0f - y, y - (s - 13.0f)));
      float d = std::sqrt(cx * cx + cy * cy);  // distance into the corner
      // Rounds the corner with a fade one pixel wide: solid up to a distance of 11.5, clear from
      // 12.5. Pixel (3, 3) has d = 12.7 and vanishes, while (4, 4) has 11.3 and stays.
      float a = Clamp01(12.5f - d);
      // The rim is five pixels wide, x from 0 to 4 on the left and 43 to 47 on the right. The test
      // on d carries the same width round the corners: x = 4 gives 8 and is rim, x = 5 gives 7 and
      // is not.
      bool rim = d > 7.5f || x < 5 || y < 5 || x > s - 6 || y > s - 6;
      // Four bytes a pixel, row after row: x = 1, y = 2 starts at (2 * 48 + 1) * 4 = 388. The
      // colour is stored unmultiplied, and only the fourth byte carries the fade.
      uint8_t* p = &px[(y * s + x) * 4];
      Color c = rim ? Color::Hex(0xf2b632) : Color::Hex(0xfff3d6);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = static_cast<uint8_t>(255 * a);
    }
  return e->GetRenderer().CreateTexture(s, s, px.data());
}

// One line of the language list. The code is both the tag on show and the name of the row's node;
// language is handed to the Text that draws the sentence.
struct Lang {
  const char* code;
  const char* text;
  const char* language;
};

// The order here is the order on screen. The Arabic and Hebrew lines hold a digit, which puts
// left-to-right characters inside right-to-left text.
const Lang kLanguages[] = {
    {"EN", "Merge two creatures to evolve them!", "en"},
    {"RU", "Объедините двух существ, чтобы они эволюционировали!", "ru"},
    {"ES", "¡Fusiona dos criaturas para hacerlas evolucionar!", "es-eu"},
    {"LA", "¡Combina dos criaturas para que evolucionen!", "es-la"},
    {"PT", "Junta duas criaturas para as fazer evoluir!", "pt-eu"},
    {"BR", "Junte duas criaturas para evoluí-las!", "pt-br"},
    {"FR", "Fusionnez deux créatures pour les faire évoluer !", "fr"},
    {"DE", "Verschmelze zwei Kreaturen, damit sie sich entwickeln!", "de"},
    {"JA", "2匹のクリーチャーを合体させて進化させよう！", "ja"},
    {"KO", "두 생물을 합쳐서 진화시키세요!", "ko"},
    {"TW", "合併兩隻生物，讓牠們進化！", "zh-t"},
    {"CN", "合并两只生物，让它们进化！", "zh-s"},
    {"TR", "İki yaratığı birleştir ve evrimleştir!", "tr"},
    {"TH", "รวมสิ่งมีชีวิตสองตัวเพื่อให้วิวัฒนาการ!", "th"},
    {"IT", "Unisci due creature per farle evolvere!", "it"},
    {"ID", "Gabungkan dua makhluk agar berevolusi!", "id"},
    {"AR", "ادمج مخلوقين ليتطورا إلى المستوى 2! 🐣", "ar"},
    {"HE", "מזגו שני יצורים כדי שיתפתחו לשלב 2!", "he"},
    {"HI", "दो जीवों को मिलाकर उन्हें विकसित करें!", "hi"},
};

void BuildHeader(Node* canvas) {
  Node* header = Ui(canvas, "Header");
  AlongTop(header, {-60, 140}, -28);

  Node* sparkles = Ui(header, "Sparkles");
  Rt(sparkles)->Place({0.28f, 0.5f}, {0, 0}, {10, 10});
  auto* ps = sparkles->AddComponent<ParticleSystem>();
  ps->seed = 7;
  // Fourteen a second, each living 1.6 seconds at most, make about 22 at once; with the opening
  // burst of 30 that stays below the cap of 80.
  ps->emissionRate = 14;
  ps->maxParticles = 80;
  ps->lifetime = {0.8f, 1.6f};
  ps->speed = {20, 70};
  ps->size = {10, 22};
  ps->shapeRadius = 190;
  ps->gravity = {0, 30};
  // The keys run over a particle's life from 0 to 1. Opacity starts and ends at 0, so sparkles
  // fade in and out instead of popping.
  ps->colorOverLife = {
      {0, kGold.WithAlpha(0)}, {0.2f, kGold}, {1, Color::Hex(0xfff1b8).WithAlpha(0)}};
  ps->sizeOverLife = {{0, 0.4f}, {0.3f, 1}, {1, 0.2f}};
  ps->bursts = {{0, 30}};

  Text* title =
      Label(header, "Title", "Merge Epochs", 78, Color::White(), TextAnchor::UpperLeft, true);
  // Leaves 420 free on the right for the coin and gem pills, which are 330 wide.
  Rt(&title->GetNode())->Stretch(10, 40, 420, 0);
  title->outlineWidth = 4;
  title->outlineColor = Color(30, 20, 90, 200);
  Text* sub = Label(header, "Subtitle", "UI gallery · every widget, every language", 34,
                    Color(220, 222, 255), TextAnchor::LowerLeft);
  Rt(&sub->GetNode())->Stretch(14, 0, 350, 96);
  FitOneLine(sub, 24);

  const char* pills[2][3] = {{"Coins", "🪙 12 345 678", "0"}, {"Gems", "💎 250", "1"}};
  for (int i = 0; i < 2; ++i) {
    Node* pill = Ui(header, pills[i][0]);
    // The second pill sits 76 lower than the first: its height of 66 and a gap of 10.
    Rt(pill)->Place({1, 1}, {0, i == 0 ? -8.0f : -84.0f}, {330, 66});
    Panel(pill, Color(20, 18, 60, 150), 33, Color(0, 0, 0, 0));
    Text* t = Label(pill, "Amount", pills[i][1], 38, Color::White(), TextAnchor::MiddleRight, true);
    Rt(&t->GetNode())->Stretch(16, 0, 26, 0);
  }
}

// The card comes back without a place of its own; the caller sets its rectangle. The title takes
// up the top, so what a caller adds starts lower, at 84 in BuildWidgets and 82 in BuildLanguages.
Node* Card(Node* parent, const char* name, const char* title) {
  Node* card = Ui(parent, name);
  Panel(card, kCard, 44);
  Text* t = Label(card, "Title", title, 40, kInk, TextAnchor::UpperLeft, true);
  Rt(&t->GetNode())->Stretch(40, 0, 40, 26);
  return card;
}

void BuildWidgets(Node* canvas) {
  Node* card = Card(canvas, "Widgets", "Widgets");
  AlongTop(card, {-60, 430}, -186);

  // Buttons in a row.
  Node* row = Ui(card, "Buttons");
  // Insets from the card's edges: 220 below and 84 above leave 126 of the 430, room for buttons
  // 104 high. A new card height has to be changed here, in the second row and in the place of the
  // languages card.
  Rt(row)->Stretch(36, 430 - 210, 36, 84);
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 24;
  h->childAlignment = TextAnchor::MiddleCenter;
  Button* play = MakeButton(row, "Play", "Play ▶", kGreen, kGreenTop, {290, 104});
  Button* shop = MakeButton(row, "Shop", "Shop 🛒", kOrange, kOrangeTop, {290, 104});
  Button* locked = MakeButton(row, "Locked", "Locked 🔒", kBlue, kBlueTop, {290, 104});
  locked->interactable = false;
  Text* counter = Label(card, "Clicks", "Tap a button", 30, kMuted, TextAnchor::UpperRight);
  Rt(&counter->GetNode())->Stretch(40, 0, 44, 34);
  // The handler runs long after this function has returned, so it shares ownership of the count.
  auto clicks = std::make_shared<int>(0);
  play->onClick.Add(
      [counter, clicks] { counter->SetText("Play tapped " + std::to_string(++*clicks) + "×"); });

  // A badge over the shop button, on its own canvas so it draws above everything after it.
  Node* badge = Ui(&shop->GetNode(), "Badge");
  Rt(badge)->Place({1, 1}, {10, 22}, {96, 52});
  auto* bc = badge->AddComponent<Canvas>();
  bc->overrideSorting = true;
  // Must stay below the popup's 20, or the badge would show through an open popup.
  bc->sortingOrder = 10;
  Panel(badge, Color::Hex(0xff4d6d), 26, Color(0, 0, 0, 60), 10);
  Label(badge, "New", "NEW", 28, Color::White(), TextAnchor::MiddleCenter, true);
  auto* anim = badge->AddComponent<Animator>();
  AnimationClip pulse("Pulse");
  pulse.wrap = AnimationClip::Wrap::Loop;
  // The first and last keys are equal, so the loop closes without a jump, and both tracks last one
  // second, so size and tilt stay in step.
  pulse.Scale("", {{0, {1, 1}}, {0.5f, {1.12f, 1.12f}}, {1.0f, {1, 1}}}, Ease::InOutQuad);
  pulse.Rotation("", {{0, -4}, {0.5f, 4}, {1.0f, -4}}, Ease::InOutQuad);
  anim->AddClip(pulse);
  anim->Play("Pulse");

  // Second row: a switch, a round timer, a progress bar and a nine-sliced frame.
  Node* row2 = Ui(card, "Controls");
  // Ends 214 above the card's lower edge, 6 short of the button row, and is 430 - 14 - 216 = 200
  // high.
  Rt(row2)->Stretch(36, 14, 36, 430 - 214);
  // Switch.
  Node* sw = Ui(row2, "MusicToggle");
  Rt(sw)->Place({0, 0.5f}, {0, 14}, {150, 80});
  auto* track = Panel(sw, Color(190, 190, 200), 40, Color(0, 0, 0, 0));
  (void)track;
  Node* knob = Ui(sw, "Knob");
  Rt(knob)->Place({0.5f, 0.5f}, {0, 0}, {68, 68});
  auto* knobImg = knob->AddComponent<Image>();
  knobImg->shape = Image::Shape::Circle;
  knobImg->color = Color::White();
  knobImg->shadow = {Color(0, 0, 0, 80), {0, -3}, 10, 0};
  auto* toggle = sw->AddComponent<Toggle>();
  toggle->knob = Rt(knob);
  // The track's 150 less the knob's 68 and a gap of 6 at both ends; the knob has the same gap
  // above and below it.
  toggle->knobTravel = 70;
  // This is the Image that Panel put on the switch's node, so Panel has to come first.
  toggle->track = sw->GetComponent<Image>();
  // Set last, when the toggle already has the knob and the track that show its state.
  toggle->SetIsOn(true, false);
  Text* music = Label(row2, "MusicLabel", "Music 🎵", 32, kInk, TextAnchor::MiddleCenter);
  Rt(&music->GetNode())->Place({0, 0.5f}, {0, -62}, {150, 50});

  // Round timer: a radial fill over a track ring.
  Node* timer = Ui(row2, "Timer");
  Rt(timer)->Place({0, 0.5f}, {200, 0}, {170, 170});
  auto* ring = timer->AddComponent<Image>();
  ring->shape = Image::Shape::Circle;
  ring->color = Color::Hex(0xe8e1f5);
  Node* fill = Ui(timer, "Fill");
  Rt(fill)->Stretch();
  auto* pie = fill->AddComponent<Image>();
  pie->shape = Image::Shape::Circle;
  pie->color = Color::Hex(0x8d6bff);
  pie->type = Image::Type::Filled;
  pie->fillMethod = FillMethod::Radial360;
  pie->fillOrigin = 2;
  pie->fillAmount = 0.72f;
  // A disc in the card's own colour covers the middle of the pie and leaves a ring 22 wide. It has
  // to come after the fill to lie over it.
  Node* hole = Ui(timer, "Hole");
  Rt(hole)->Stretch(22, 22, 22, 22);
  auto* holeImg = hole->AddComponent<Image>();
  holeImg->shape = Image::Shape::Circle;
  holeImg->color = kCard;
  Label(hole, "Time", "4m 12s", 30, kInk, TextAnchor::MiddleCenter, true);

  // Progress bar.
  Node* bar = Ui(row2, "Progress");
  Rt(bar)->Place({0, 0.5f}, {410, 20}, {330, 44});
  auto* barBg = bar->AddComponent<Image>();
  barBg->shape = Image::Shape::RoundedRect;
  barBg->cornerRadius = 22;
  barBg->color = Color::Hex(0xe8e1f5);
  Node* barFill = Ui(bar, "Fill");
  Rt(barFill)->Stretch();
  auto* bf = barFill->AddComponent<Image>();
  bf->shape = Image::Shape::RoundedRect;
  bf->cornerRadius = 22;
  bf->color = kGold;
  bf->gradientTop = Color::Hex(0xffe27a);
  bf->type = Image::Type::Filled;
  // 31 / 50 is 0.62. The bar and its label are separate values, so change them together.
  bf->fillAmount = 0.62f;
  Text* lvl = Label(row2, "Level", "Merges 31 / 50", 30, kMuted, TextAnchor::MiddleLeft);
  Rt(&lvl->GetNode())->Place({0, 0.5f}, {410, -36}, {330, 44});

  // Nine-sliced frame with an emoji.
  Node* frame = Ui(row2, "Frame");
  Rt(frame)->Place({1, 0.5f}, {0, 0}, {196, 176});
  auto* fr = frame->AddComponent<Image>();
  fr->sprite = MakeFrameTexture();
  fr->type = Image::Type::Sliced;
  // The borders keep the corners from being stretched. They must take in the texture's rounded
  // part, which reaches 12 pixels inward; 14 does so with 2 to spare.
  fr->sliceBorder[0] = fr->sliceBorder[1] = fr->sliceBorder[2] = fr->sliceBorder[3] = 14;
  fr->sliceScale = 2;
  fr->raycastTarget = false;
  Node* egg = Ui(frame, "Egg");
  Rt(egg)->Stretch(30, 26, 30, 26);
  auto* eggImg = egg->AddComponent<Image>();
  eggImg->SetPicture("emoji:🐉");
  eggImg->preserveAspect = true;
}

void BuildLanguages(Node* canvas) {
  Node* card = Card(canvas, "Languages", "Every language");
  // Fills the space between its neighbours. The widgets card ends at 186 + 430 = 616 from the top,
  // so 632 leaves a gap of 16; the tab bar ends at 20 + 136 = 156 from the bottom, so 168 leaves
  // 12.
  Rt(card)->Stretch(30, 168, 30, 632);

  Node* scroll = Ui(card, "Scroll");
  Rt(scroll)->Stretch(20, 22, 20, 82);
  // Rows must go under the scroll view's content node, the part that moves, and not under the
  // scroll node itself.
  Node* content = &VerticalScroll(scroll, 5, {10, 10, 4, 10})->content->GetNode();

  int i = 0;
  for (const Lang& l : kLanguages) {
    Node* row = Ui(content, l.code);
    auto* le = row->AddComponent<LayoutElement>();
    // The 19 rows take 19 * 48 + 18 * 5 = 1002 in height, so the paragraph and the grid start
    // beyond that.
    le->preferredHeight = 48;
    auto* bg = row->AddComponent<Image>();
    bg->shape = Image::Shape::RoundedRect;
    bg->cornerRadius = 25;
    bg->color = (i++ % 2) ? Color::Hex(0xf6efe6) : Color::Hex(0xefe6f7);
    bg->raycastTarget = true;
    Node* tag = Ui(row, "Code");
    Rt(tag)->Place({0, 0.5f}, {7, 0}, {72, 36});
    auto* tagImg = tag->AddComponent<Image>();
    tagImg->shape = Image::Shape::RoundedRect;
    tagImg->cornerRadius = 19;
    tagImg->color = Color::Hex(0x8d6bff);
    Label(tag, "Text", l.code, 24, Color::White(), TextAnchor::MiddleCenter, true);
    Text* t = Label(row, "Line", l.text, 32, kInk, TextAnchor::MiddleLeft);
    Rt(&t->GetNode())->Stretch(100, 0, 20, 0);
    // The characters alone do not settle how a line is drawn: Japanese and Chinese share code
    // points whose shapes differ, so each line names its language.
    t->language = l.language;
    FitOneLine(t, 20);
  }
  // Below the fold: a wrapped paragraph and a grid of the evolution line.
  Text* para =
      Label(content, "Paragraph",
            "Scroll for more: this paragraph wraps inside the card, mixes scripts like "
            "日本語, 한국어, ไทย and עברית, and keeps emoji 🦖🌋 inline.",
            30, kMuted, TextAnchor::UpperLeft);
  (void)para;
  Node* grid = Ui(content, "Creatures");
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {110, 110};
  g->spacing = {14, 14};
  g->childAlignment = TextAnchor::UpperCenter;
  const char* line[] = {"🥚", "🐣", "🐥", "🐔", "🦖", "🐉", "🦄", "🐙", "🌍", "🪐", "⭐", "💎"};
  for (const char* e : line) {
    Node* cell = Ui(grid, e);
    auto* ci = cell->AddComponent<Image>();
    ci->shape = Image::Shape::Circle;
    ci->color = Color::Hex(0xefe6f7);
    Node* pic = Ui(cell, "Picture");
    Rt(pic)->Stretch(14, 14, 14, 14);
    auto* pi = pic->AddComponent<Image>();
    // The same emoji names the cell's node and, behind the emoji: prefix, picks its picture.
    pi->SetPicture(std::string("emoji:") + e);
    pi->preserveAspect = true;
  }
}

// Builds the popup once and leaves it switched off; the opener shows it, and the shield or Collect
// hides it. The opener must not be null, as its handler is added without a test.
void BuildPopup(Node* canvas, Button* opener) {
  Node* popup = Ui(canvas, "Popup");
  Rt(popup)->Stretch();
  // The popup is its own canvas, so it covers the badge canvas too.
  auto* popupCanvas = popup->AddComponent<Canvas>();
  popupCanvas->overrideSorting = true;
  popupCanvas->sortingOrder = 20;
  auto* group = popup->AddComponent<CanvasGroup>();
  // Sits on the popup's own node, which fills the canvas, so the dimming reaches past the panel
  // and a tap there can close the popup.
  auto* shield = popup->AddComponent<ClickShield>();
  shield->color = Color(10, 8, 30, 150);
  Node* panel = Ui(popup, "Panel");
  Rt(panel)->Place({0.5f, 0.5f}, {0, 0}, {820, 620});
  Panel(panel, kCard, 56, Color(0, 0, 0, 140), 60);
  Node* icon = Ui(panel, "Icon");
  // Of the picture's 220, 90 stand out above the panel and 130 reach into it, which is why the
  // title starts 150 down.
  Rt(icon)->Place({0.5f, 1}, {0, 90}, {220, 220});
  icon->AddComponent<Image>()->SetPicture("emoji:🎁");
  icon->GetComponent<Image>()->preserveAspect = true;
  Text* t = Label(panel, "Title", "Chest opened!", 60, kInk, TextAnchor::UpperCenter, true);
  Rt(&t->GetNode())->Stretch(40, 0, 40, 150);
  Text* body =
      Label(panel, "Body",
            "You found 💎 25 gems and a mysterious egg 🥚. Tap outside or press Collect.", 36,
            kMuted, TextAnchor::UpperCenter);
  Rt(&body->GetNode())->Stretch(60, 170, 60, 240);
  Button* collect = MakeButton(panel, "Collect", "Collect", kGreen, kGreenTop, {360, 110});
  // The panel has no layout group, so the button is placed by hand. Its top is at 50 + 110 = 160,
  // and the body text stops at 170.
  Rt(&collect->GetNode())->Place({0.5f, 0}, {0, 50}, {360, 110});

  auto* anim = popup->AddComponent<Animator>();
  AnimationClip show("PopupShow");
  show.Alpha("", {{0, 0}, {0.18f, 1}});
  // Only the panel grows, so the shield covers the whole canvas from the start. The name must
  // match the node made above. The fade is over at 0.18 seconds, while OutBack carries the panel
  // slightly past full size before it settles at 0.35.
  show.Scale("Panel", {{0, {0.8f, 0.8f}}, {0.35f, {1, 1}}}, Ease::OutBack);
  anim->AddClip(show);
  popup->SetActive(false);
  (void)group;
  auto open = [popup, anim] {
    popup->SetActive(true);
    anim->Play("PopupShow");
  };
  opener->onClick.Add(open);
  // Both ways out only switch the node off. Nothing is destroyed, so the pointers held by the
  // handlers stay good for the next opening.
  shield->onTap.Add([popup] { popup->SetActive(false); });
  collect->onClick.Add([popup] { popup->SetActive(false); });
}

// Returns the Chest button, or null when no tab has that label. The label is compared as text in
// two places below, so a new name in the table has to be repeated in both.
Button* BuildTabBar(Node* canvas) {
  Node* bar = Ui(canvas, "TabBar");
  Rt(bar)->anchorMin = {0, 0};
  Rt(bar)->anchorMax = {1, 0};
  Rt(bar)->pivot = {0.5f, 0};
  // Anchored to both lower corners, so the width follows the canvas, less 30 on either side; the
  // bar stands 20 above the edge.
  Rt(bar)->sizeDelta = {-60, 136};
  Rt(bar)->anchoredPosition = {0, 20};
  Panel(bar, Color(24, 22, 70, 235), 50, Color(0, 0, 0, 90), 30);
  auto* h = bar->AddComponent<HorizontalLayoutGroup>();
  h->padding = {20, 20, 14, 14};
  // The group sets the size and place of the tabs and shares the width among them, so the loop
  // below gives them no rectangle.
  h->childControlWidth = h->childControlHeight = true;
  h->childForceExpandWidth = h->childForceExpandHeight = true;
  const char* tabs[][2] = {
      {"🏠", "Home"}, {"🛒", "Shop"}, {"🎁", "Chest"}, {"🗺️", "Map"}, {"⚙️", "Settings"}};
  Button* chest = nullptr;
  for (auto& t : tabs) {
    Node* tab = Ui(bar, t[1]);
    auto* img = tab->AddComponent<Image>();
    img->shape = Image::Shape::RoundedRect;
    img->cornerRadius = 34;
    img->color = std::string(t[1]) == "Chest" ? Color(255, 255, 255, 40) : Color(255, 255, 255, 0);
    auto* b = tab->AddComponent<Button>();
    if (std::string(t[1]) == "Chest") chest = b;
    Text* icon = Label(tab, "Icon", t[0], 56, Color::White(), TextAnchor::UpperCenter);
    Rt(&icon->GetNode())->Stretch(0, 40, 0, 4);
    Text* name = Label(tab, "Name", t[1], 26, Color(200, 200, 240), TextAnchor::LowerCenter);
    Rt(&name->GetNode())->Stretch(0, 4, 0, 0);
  }
  return chest;
}

}  // namespace

void RegisterGalleryScene(SceneManager& scenes) {
  scenes.Register("gallery", [](Node& root) {
    Node* cam = root.CreateChild("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = kSkyBottom;

    Node* canvasNode = root.CreateChild("Canvas");
    canvasNode->AddComponent<RectTransform>();
    canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<CanvasScaler>();
    // Made as the canvas's first child, so the later parts lie over it; it is no target for
    // touches.
    Node* sky = Ui(canvasNode, "Background");
    Rt(sky)->Stretch();
    auto* skyImg = sky->AddComponent<Image>();
    skyImg->color = kSkyBottom;
    skyImg->gradientTop = kSkyTop;
    skyImg->raycastTarget = false;

    BuildHeader(canvasNode);
    BuildWidgets(canvasNode);
    BuildLanguages(canvasNode);
    Button* chest = BuildTabBar(canvasNode);
    BuildPopup(canvasNode, chest);
  });
}
