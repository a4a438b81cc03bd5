// The look of the map: a starry night that drifts with the scroll, the planets along a dotted
// route from the first planet at the bottom to the last at the top, the event planet beside the
// first one, and a bar with the missions, the way back and the photo-sharing reward.
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/ui/GameEventPlanetButton.h"
#include "game/ui/MapSceneData.h"
#include "game/ui/PlanetBtn.h"
#include "game/ui/Timer.h"
#include "game/ui/UIMap.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

// A small pill with a label on it.
Text* Chip(Node* parent, std::string_view name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
           const std::string& text, std::string_view key = {}) {
  // The returned Text is a child of the pill, so a caller that wants to show or hide the whole
  // chip has to take the text's parent. A non-empty key wins over the literal text.
  Node* chip = Ui(parent, name);
  Place(chip, anchor, pos, size);
  // Half the height as corner radius gives round ends: a chip 56 high gets 28.
  Panel(chip, color, size.y / 2, Color(0, 0, 0, 70), 12);
  Text* t = key.empty() ? Label(chip, "Text", text, size.y * 0.55f, Color::White(),
                                TextAnchor::MiddleCenter, true)
                        : KeyLabel(chip, "Text", key, size.y * 0.55f, Color::White(),
                                   TextAnchor::MiddleCenter, true);
  Rt(&t->GetNode())->Stretch(12, 0, 12, 0);
  t->outlineWidth = 2;
  t->outlineColor = Color(0, 0, 0, 70);
  FitOneLine(t, size.y * 0.3f);
  return t;
}

// Glow and picture share one centre. At size 300 the glow is 340 high and starts 20 below the
// item's top, the picture is 300 high and starts 40 below, so both centres lie 190 down. The glow
// is created first so that it lies behind the picture.
Image* PlanetPicture(Node* item, const std::string& picture, float size) {
  Node* glow = Ui(item, "Glow");
  Place(glow, {0.5f, 1}, {0, -20}, {size + 40, size + 40});
  auto* g = glow->AddComponent<Image>();
  g->shape = Image::Shape::Circle;
  g->color = Color(140, 120, 255, 50);
  g->gradientTop = Color(200, 190, 255, 90);
  // The glow is decoration and must not catch taps meant for the entry.
  g->raycastTarget = false;
  return Icon(item, "Planet", picture, {0.5f, 1}, {0, -40}, {size, size});
}

// Turns the centre of the planet picture into the top edge of the whole entry. For position.y =
// -1000 and size 300 the top is at -1000 + 150 + 40 = -810; PlanetPicture starts 40 lower at -850,
// which puts its centre back at -1000. Changing the 40 here means changing it there too, or the
// planets slip off their route.
Node* ItemNode(Node* content, std::string_view name, Vec2 position, float size) {
  Node* item = Ui(content, name);
  Place(item, {0.5f, 1}, {position.x, position.y + size / 2 + 40}, {size + 160, size + 230});
  // The invisible image gives the entry's Button a surface to hit that is larger than the picture.
  auto* hit = item->AddComponent<Image>();
  hit->color = Color::Clear();
  return item;
}

// Creates an entry with the parts for its locked and owned states together and stores them in the
// PlanetBtn. The texts start as placeholders; UIMap::updateUI calls Refresh on the entry to bring
// it up to date.
PlanetBtn* BuildPlanet(Node* content, const MapPlanetEntry& e) {
  Node* item = ItemNode(content, "Planet" + std::to_string(e.planetId), e.position, e.size);
  auto* p = item->AddComponent<PlanetBtn>();
  p->planetId = e.planetId;
  p->btn = item->AddComponent<Button>();
  p->activeSprite = e.picture;
  p->disabledSprite = e.picture;
  p->planetImage = PlanetPicture(item, e.picture, e.size);

  Node* lock = Ui(item, "Lock");
  // Offsets scale with the picture: at size 300 the lock sits 108 to the right near the top, and
  // the bonus chip 108 to the left near the picture's lower edge.
  Place(lock, {0.5f, 1}, {e.size * 0.36f, -60}, {100, 100});
  lock->AddComponent<Image>()->SetPicture("emoji:🔒");
  lock->GetComponent<Image>()->raycastTarget = false;
  p->lockSign = lock;

  p->tapBonusField =
      Chip(item, "TapBonus", {0.5f, 1}, {-e.size * 0.36f, -e.size}, {120, 56}, kGold, "x1");

  Text* title = Label(item, "Title", "", 44, Color::White(), TextAnchor::MiddleCenter, true);
  Place(&title->GetNode(), {0.5f, 0}, {0, 86}, {e.size + 150, 64});
  title->outlineWidth = 3;
  title->outlineColor = Color(20, 14, 60, 220);
  FitOneLine(title, 24);
  p->titleField = title;
  Text* lockTitle =
      Label(item, "LockTitle", "", 40, Color::Hex(0xb9b4d8), TextAnchor::MiddleCenter, true);
  // Takes the same place as the normal title, so the two must not be visible together.
  Place(&lockTitle->GetNode(), {0.5f, 0}, {0, 86}, {e.size + 150, 64});
  lockTitle->outlineWidth = 3;
  lockTitle->outlineColor = Color(20, 14, 60, 220);
  FitOneLine(lockTitle, 22);
  p->lockTitleField = lockTitle;

  Node* price = Ui(item, "Price");
  Place(price, {0.5f, 0}, {0, 8}, {280, 74});
  Panel(price, kGreen, 37, Color(0, 0, 0, 80), 14);
  price->GetComponent<Image>()->gradientTop = kGreenTop;
  Icon(price, "Icon", "emoji:🪙", {0, 0.5f}, {4, 0}, {70, 70});
  Text* amount = Label(price, "Amount", "0", 40, Color::White(), TextAnchor::MiddleCenter, true);
  // The left inset of 74 clears the coin, which starts at 4 and is 70 wide.
  Rt(&amount->GetNode())->Stretch(74, 0, 16, 0);
  amount->outlineWidth = 2;
  amount->outlineColor = Color(0, 0, 0, 70);
  FitOneLine(amount, 22);
  p->priceField = amount;
  p->priceObject = price;

  Text* here =
      Chip(item, "YouAreHere", {0.5f, 1}, {0, 26}, {300, 64}, kPink, "", "map_you_are_here");
  // The parent is the pill itself; storing the label would leave an empty pill behind when the
  // sign is hidden.
  p->youAreHere = here->GetNode().Parent();
  return p;
}

// Mirrors BuildPlanet for the event planet, with a done mark, a lock bar and a countdown in place
// of the price and the bonus.
GameEventPlanetButton* BuildEvent(Node* content, const MapEventEntry& e) {
  Node* item = ItemNode(content, "EventPlanet", e.position, e.size);
  auto* b = item->AddComponent<GameEventPlanetButton>();
  b->planetId = e.planetId;
  b->eventId = e.eventId;
  b->btn = item->AddComponent<Button>();
  b->activeSprite = e.picture;
  b->inactiveSprite = e.picture;
  b->planetImage = PlanetPicture(item, e.picture, e.size);
  item->GetComponent<Image>()->raycastTarget = true;

  Node* done = Ui(item, "Done");
  Place(done, {0.5f, 1}, {e.size * 0.34f, -e.size * 0.7f}, {110, 110});
  done->AddComponent<Image>()->SetPicture("emoji:✅");
  done->GetComponent<Image>()->raycastTarget = false;
  b->eventDone = done;

  Text* title = Label(item, "Title", "", 44, Color::White(), TextAnchor::MiddleCenter, true);
  Place(&title->GetNode(), {0.5f, 0}, {0, 96}, {e.size + 160, 64});
  title->outlineWidth = 3;
  title->outlineColor = Color(20, 14, 60, 220);
  FitOneLine(title, 24);
  b->titleField = title;

  Node* lock = Ui(item, "Lock");
  // The lock bar and the countdown chip below are both centred 48 above the entry's bottom (10 +
  // 76 / 2 and 14 + 68 / 2), so they cover each other if shown at once.
  Place(lock, {0.5f, 0}, {0, 10}, {e.size + 160, 76});
  Panel(lock, kBar, 38, Color(0, 0, 0, 70), 12);
  Icon(lock, "Icon", "emoji:🔒", {0, 0.5f}, {6, 0}, {64, 64});
  Text* need = Label(lock, "Need", "", 30, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&need->GetNode())->Stretch(72, 0, 14, 0);
  FitOneLine(need, 16);
  b->lockObject = lock;
  b->lockField = need;

  Text* timer = Chip(item, "Timer", {0.5f, 0}, {0, 14}, {300, 68}, kPink, "");
  Node* chip = timer->GetNode().Parent();
  auto* t = timer->GetNode().AddComponent<Timer>();
  // One Text serves as the Timer's label and as timeRemainsField, while timerObject is the pill
  // around it.
  t->label = timer;
  b->timerField = t;
  b->timerObject = chip;
  b->timeRemainsField = timer;

  Text* here =
      Chip(item, "YouAreHere", {0.5f, 1}, {0, 26}, {300, 64}, kPink, "", "map_you_are_here");
  b->youAreHereSign = here->GetNode().Parent();
  return b;
}

// Dots from one planet to the next, under the planets.
void Route(Node* content, Vec2 from, Vec2 to) {
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  // Aims at a gap of about 70. From (0, 0) to (300, -400) the length is 500, so dots is 7 and the
  // loop places 6 dots about 71 apart. Both ends stay free for the planets, and a route shorter
  // than 140 gets no dot.
  const int dots = static_cast<int>(length / 70);
  for (int i = 1; i < dots; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(dots);
    Node* dot = Ui(content, "Dot");
    Place(dot, {0.5f, 1}, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, {22, 22});
    auto* img = dot->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    img->color = Color(255, 255, 255, 90);
    img->raycastTarget = false;
  }
}

// A deterministic sprinkle of stars over the drifting background.
void Stars(Node* sky) {
  // The fixed seed gives the same sky at each build. Every star draws from the one sequence, so an
  // added or reordered call to next() moves all the stars after it.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result lies in [0, 1)
    // and never rounds up to 1.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 70; ++i) {
    Node* star = Ui(sky, "Star");
    float size = 6 + next() * 14;
    // A braced list is evaluated from left to right, so x takes its number before y with any
    // compiler.
    Place(star, {next(), next()}, {0, 0}, {size, size});
    auto* img = star->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    // The alpha stays between 90 and below 240 and so fits the byte.
    img->color = Color(255, 255, 255, static_cast<uint8_t>(90 + next() * 150));
    img->raycastTarget = false;
  }
  for (int i = 0; i < 6; ++i) {
    Node* sparkle = Ui(sky, "Sparkle");
    Place(sparkle, {next(), next()}, {0, 0}, {60, 60});
    sparkle->AddComponent<Image>()->SetPicture("emoji:✨");
    sparkle->GetComponent<Image>()->raycastTarget = false;
  }
}

}  // namespace

// Builds the map from back to front and fills the fields that Init, updateUI and the scrolling
// rely on. The UIMap component has to be on the node already, since it is used without a check.
void UIMap::BuildView(Node& node, const WindowEntry& entry) {
  (void)entry;
  auto* w = node.GetComponent<UIMap>();
  MapSceneData scene = MapSceneData::Load();
  w->backgroundMaxMinX = scene.backgroundMaxMinX;
  w->backgroundMaxMinY = scene.backgroundMaxMinY;

  auto* bg = node.AddComponent<Image>();
  bg->color = Color::Hex(0x120d2e);
  bg->gradientTop = Color::Hex(0x3b2a8c);
  Node* sky = Ui(&node, "Sky");
  Place(sky, {0.5f, 0.5f}, {0, 0}, {1400, 2600});
  Stars(sky);
  w->backgroundRt = Rt(sky);

  Node* header = Ui(&node, "Header");
  // The title ends 330 below the top edge (230 + 100), just inside the 340 that kScrollTop keeps
  // free of the scroll area.
  Place(header, {0.5f, 1}, {0, -230}, {600, 100});
  Panel(header, kPurple, 55, Color(0, 0, 0, 110), 24);
  header->GetComponent<Image>()->gradientTop = kPurpleTop;
  Text* title =
      KeyLabel(header, "Title", "map_title", 60, Color::White(), TextAnchor::MiddleCenter, true);
  title->outlineWidth = 3;
  title->outlineColor = Color(40, 10, 90, 160);
  FitOneLine(title, 30);

  Node* scroll = Ui(&node, "Scroll");
  Rt(scroll)->Stretch(0, kScrollBottom, 0, kScrollTop);
  scroll->AddComponent<RectMask>()->padding = 0;
  // An invisible surface, so that a drag can also start between the planets.
  auto* hit = scroll->AddComponent<Image>();
  hit->color = Color::Clear();
  auto* sv = scroll->AddComponent<ScrollView>();
  sv->horizontal = false;
  Node* content = Ui(scroll, "Content");
  // The content hangs from the top of the scroll area at its full width. ScrollToCurrentPlanet
  // counts on this: y = 0 shows the top, and larger values move towards the first planet at the
  // bottom.
  Rt(content)->anchorMin = {0, 1};
  Rt(content)->anchorMax = {1, 1};
  Rt(content)->pivot = {0.5f, 1};
  Rt(content)->sizeDelta = {0, scene.contentHeight};
  sv->content = Rt(content);
  w->scrollRect = sv;

  // Routes are created before the planets so that the dots lie beneath them. Starting at 1 joins
  // each planet to the one before it, and an empty or single-planet map gets no route here.
  for (size_t i = 1; i < scene.planets.size(); ++i)
    Route(content, scene.planets[i - 1].position, scene.planets[i].position);
  for (const MapEventEntry& e : scene.events) {
    if (!scene.planets.empty()) Route(content, scene.planets.front().position, e.position);
  }
  for (const MapPlanetEntry& e : scene.planets) w->planetItems.push_back(BuildPlanet(content, e));
  for (const MapEventEntry& e : scene.events) {
    GameEventPlanetButton* b = BuildEvent(content, e);
    // The first event in the scene data becomes the button that UIMap initialises and listens to.
    if (!w->startEventButton) w->startEventButton = b;
  }

  Node* bar = Ui(&node, "BottomBar");
  Rt(bar)->anchorMin = {0, 0};
  Rt(bar)->anchorMax = {1, 0};
  Rt(bar)->pivot = {0.5f, 0};
  // With the anchors at both sides, -40 leaves a margin of 20 left and right. Height 200 plus the
  // offset of 20 ends at 220, below the 230 reserved by kScrollBottom.
  Rt(bar)->sizeDelta = {-40, 200};
  Rt(bar)->anchoredPosition = {0, 20};
  Panel(bar, kBar, 60, Color(0, 0, 0, 90), 30);

  Button* missions = RoundButton(bar, "Missions", "📜", kOrange, kOrangeTop, 150, "missions_title");
  Place(&missions->GetNode(), {0, 0.5f}, {70, 22}, {150, 150});
  w->missionsBtn = missions;
  w->missionAttention = Badge(&missions->GetNode(), "Attention");
  Text* mTimer = Chip(&missions->GetNode(), "Timer", {0.5f, 1}, {0, 40}, {230, 52}, kBar, "");
  w->missionsTimer = mTimer;
  // The pill is what updateUI switches, so the countdown vanishes together with its background.
  w->missionTimerObject = mTimer->GetNode().Parent();

  Button* close = PillButton(bar, "Close", kGreen, kGreenTop, {360, 120}, "btn_close", 46);
  Place(&close->GetNode(), {0.5f, 0.5f}, {0, 0}, {360, 120});
  w->closeBtn = close;

  Button* insta = RoundButton(bar, "Instagram", "📷", kPink, Color::Hex(0xff8aa0), 150,
                              "instagram_reward_title");
  Place(&insta->GetNode(), {1, 0.5f}, {-70, 22}, {150, 150});
  w->instagramButton = insta;
}
