// The slot machine's look: a full-screen page with the machine in the middle (lamps, the three
// reels behind their glass, the pay line), the win banner above the reels, the counters and
// the spin button below, and the video and gem offers that show at zero spins.
#include "engine/render/AnimationClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/HoldButton.h"
#include "game/ui/SlotLane.h"
#include "game/ui/UISlots.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

constexpr int kLamps = 9;
constexpr Color kLampOff = Color::Hex(0x6b4a2a);
constexpr Color kLampOn = Color::Hex(0xffe27a);
constexpr Color kLampRed = Color::Hex(0xff5d73);

// A reward label: a pill with an icon and a bold number, hidden until a win shows it.
Text* RewardLabel(Node* parent, std::string_view name, const std::string& icon) {
  // The text is returned rather than the pill, so showing a reward means activating the text's
  // parent node. The banner's five labels share its centre, so two shown together would cover each
  // other.
  Node* pill = Ui(parent, name);
  Place(pill, {0.5f, 0.5f}, {0, 0}, {620, 130});
  Panel(pill, kCard, 65, Color(0, 0, 0, 90), 20)->gradientTop = Color::Hex(0xfff6da);
  Rt(pill)->sizeDelta = {620, 130};
  Icon(pill, "Icon", icon, {0, 0.5f}, {20, 0}, {110, 110});
  Text* t = Label(pill, "Amount", "", 64, kInk, TextAnchor::MiddleCenter, true);
  Rt(&t->GetNode())->Stretch(140, 0, 30, 0);
  FitOneLine(t, 30);
  pill->SetActive(false);
  return t;
}

// The clips find their targets by child name, so the animator must sit on the node whose children
// are Lamp0 to Lamp8, as BuildView arranges. Each track starts and ends on the same value, so the
// loops repeat without a jump.
void AddLampClips(Animator* anim) {
  auto lamp = [](int i) { return "Lamp" + std::to_string(i); };
  AnimationClip idle("idle");
  idle.wrap = AnimationClip::Wrap::Loop;
  for (int i = 0; i < kLamps; ++i) {
    const bool odd = i % 2 == 1;
    // Odd and even lamps run in opposite phase: at 0.8 s lamp 1 is fully lit while lamp 0 is dark,
    // and at 1.6 s they are back where they began.
    idle.Tint(lamp(i), {{0, odd ? kLampOff : kLampOn},
                        {0.8f, odd ? kLampOn : kLampOff},
                        {1.6f, odd ? kLampOff : kLampOn}});
  }
  anim->AddClip(idle);
  AnimationClip spin("spin");
  spin.wrap = AnimationClip::Wrap::Loop;
  for (int i = 0; i < kLamps; ++i) {
    const float at = 0.05f * static_cast<float>(i);
    // A light running along the row: each lamp starts 0.05 s after the one before it. Lamp 2 is
    // dark until 0.10, lit at 0.15 and dark again at 0.25. The shared last key at 0.6 keeps the
    // tracks equally long, so the lamps stay in step when the clip loops.
    spin.Tint(lamp(i), {{0, kLampOff},
                        {at, kLampOff},
                        {at + 0.05f, kLampOn},
                        {at + 0.15f, kLampOff},
                        {0.6f, kLampOff}});
  }
  anim->AddClip(spin);
  AnimationClip combo("combo");
  combo.wrap = AnimationClip::Wrap::Loop;
  for (int i = 0; i < kLamps; ++i) {
    combo.Tint(lamp(i), {{0, kLampOn}, {0.12f, kLampRed}, {0.24f, kLampOn}});
    combo.Scale(lamp(i), {{0, {1, 1}}, {0.12f, {1.25f, 1.25f}}, {0.24f, {1, 1}}});
  }
  anim->AddClip(combo);
}

// A burst of sparks or coins over the banner, played by a win.
ParticleSystem* Burst(Node* parent, std::string_view name, Color a, Color b, int count) {
  // Nothing is emitted until the system is played: it does not start on awake, and the rate of 0
  // leaves the single burst of `count` particles at time 0 as its whole output.
  Node* n = Ui(parent, name);
  Place(n, {0.5f, 0.5f}, {0, 0}, {10, 10});
  auto* p = n->AddComponent<ParticleSystem>();
  p->playOnAwake = false;
  p->looping = false;
  p->duration = 1.2f;
  p->emissionRate = 0;
  p->bursts = {{0, count}};
  p->lifetime = {0.8f, 1.4f};
  p->speed = {500, 1100};
  p->size = {22, 40};
  p->gravity = {0, -1400};
  p->drag = 0.6f;
  p->shapeRadius = 60;
  p->colorOverLife = {{0, a}, {0.5f, b}, {1, b.WithAlpha(0)}};
  return p;
}

}  // namespace

// Builds the node tree from top to bottom and stores the parts the page changes later in the
// UISlots component, which must already be on `node`. Reward labels, counters and prices get
// placeholder texts here for the page to fill.
void UISlots::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UISlots>();
  auto* bg = node.AddComponent<Image>();
  bg->color = Color::Hex(0x1b1440);
  bg->gradientTop = Color::Hex(0x5a2a8c);

  // Full-screen pages leave the money bar visible above them.
  Node* card = Ui(&node, "Panel");
  Rt(card)->Stretch(30, 40, 30, 250);
  Panel(card, Color::Hex(0x2b1d63), 56, Color(0, 0, 0, 130), 50)->gradientTop =
      Color::Hex(0x4b2f9e);
  TitleRibbon(card, entry.title.empty() ? "slots_title" : entry.title, 62);
  Node* close = Ui(card, "Close");
  Place(close, {1, 1}, {-24, -36}, {96, 96});
  auto* ci = close->AddComponent<Image>();
  ci->shape = Image::Shape::Circle;
  ci->color = kPink;
  ci->gradientTop = Color::Hex(0xff7d93);
  ci->outlineWidth = 5;
  ci->outlineColor = Color::White();
  w->closeBtn = close->AddComponent<Button>();
  Label(close, "X", "✕", 48, Color::White(), TextAnchor::MiddleCenter, true);

  // The win banner between the title and the machine.
  Node* banner = Ui(card, "Banner");
  Place(banner, {0.5f, 1}, {0, -170}, {700, 160});
  w->rewardSoftField = RewardLabel(banner, "Soft", "emoji:🪙");
  w->rewardHardField = RewardLabel(banner, "Hard", "emoji:💎");
  w->rewardSpinsField = RewardLabel(banner, "Spins", "emoji:🎰");
  w->rewardCreatureField = RewardLabel(banner, "Creature", "emoji:✨");
  w->rewardEmptyField = RewardLabel(banner, "Empty", "emoji:🍀");
  w->winCreature = Icon(card, "WinCreature", "emoji:✨", {0.5f, 1}, {-330, -160}, {180, 180});
  w->winCreature->GetNode().SetActive(false);

  // The machine: a golden cabinet with its lamps and three reels behind glass.
  Node* machine = Ui(card, "Machine");
  // From here down, offsets are measured from the card's top and stacked by hand: the machine
  // covers 345 to 1085, the counters 1100 to 1190, the timer 1195 to 1247, the spin button 1262 to
  // 1427, and the video offer starts at 1445. Making one part taller means moving the parts below
  // it.
  Place(machine, {0.5f, 1}, {0, -345}, {940, 740});
  Panel(machine, Color::Hex(0xd9902b), 60, Color(0, 0, 0, 150), 40)->gradientTop =
      Color::Hex(0xffd36b);
  Node* lamps = Ui(machine, "Lamps");
  Place(lamps, {0.5f, 1}, {0, -22}, {860, 70});
  for (int i = 0; i < kLamps; ++i) {
    Node* l = Ui(lamps, "Lamp" + std::to_string(i));
    Place(l, {0, 0.5f}, {30 + 100.0f * static_cast<float>(i), 0}, {50, 50});
    auto* img = l->AddComponent<Image>();
    img->shape = Image::Shape::Circle;
    img->color = kLampOn;
    img->outlineWidth = 4;
    img->outlineColor = Color::Hex(0x7a4a12);
    img->raycastTarget = false;
  }
  w->lampsAnimations = lamps->AddComponent<Animator>();
  AddLampClips(w->lampsAnimations);

  Node* glass = Ui(machine, "Glass");
  Place(glass, {0.5f, 0.5f}, {0, -30}, {860, 590});
  Panel(glass, Color::Hex(0x3a1d12), 40, Color(0, 0, 0, 0), 0);
  for (int i = 0; i < 3; ++i) {
    Node* reel = Ui(glass, "Reel" + std::to_string(i + 1));
    Place(reel, {0.5f, 0.5f}, {-280.0f + 280.0f * static_cast<float>(i), 0}, {260, 540});
    auto* face = reel->AddComponent<Image>();
    face->shape = Image::Shape::RoundedRect;
    face->cornerRadius = 26;
    face->color = Color::Hex(0xe9e1f5);
    face->gradientTop = Color::White();
    reel->AddComponent<RectMask>();
    Node* cells = Ui(reel, "Cells");
    Place(cells, {0.5f, 0.5f}, {0, 0}, {260, 540});
    auto* lane = reel->AddComponent<SlotLane>();
    // Three symbols of 180 fill the 540 high window exactly, with the middle one on the pay line.
    lane->itemSize = 180;
    lane->targetY = 0;
    lane->delayTime = 0.22f * static_cast<float>(i);
    // Setup comes after the size, target and delay are assigned, so it already sees this lane's
    // own values.
    lane->Setup(cells);
    // Shading at the top and bottom of the glass, so the symbols seem to turn on a drum.
    for (int side = 0; side < 2; ++side) {
      Node* shade = Ui(reel, side == 0 ? "ShadeTop" : "ShadeBottom");
      Rt(shade)->anchorMin = {0, side == 0 ? 1.0f : 0.0f};
      Rt(shade)->anchorMax = {1, side == 0 ? 1.0f : 0.0f};
      Rt(shade)->pivot = {0.5f, side == 0 ? 1.0f : 0.0f};
      Rt(shade)->sizeDelta = {0, 100};
      auto* s = shade->AddComponent<Image>();
      // `color` is the lower end of the gradient and gradientTop the upper. In both strips the
      // dark end, alpha 120, lies at the outer edge and fades to alpha 0 towards the middle; the
      // hue is equal at both ends, so the opacity alone changes.
      s->color = side == 0 ? Color(40, 20, 60, 0) : Color(40, 20, 60, 120);
      s->gradientTop = side == 0 ? Color(40, 20, 60, 120) : Color(40, 20, 60, 0);
      s->raycastTarget = false;
    }
    w->lanes[static_cast<size_t>(i)] = lane;
  }
  // The pay line across the three reels, with its arrows.
  Node* line = Ui(glass, "PayLine");
  Place(line, {0.5f, 0.5f}, {0, 0}, {860, 190});
  auto* li = line->AddComponent<Image>();
  li->shape = Image::Shape::RoundedRect;
  li->cornerRadius = 24;
  // With alpha 0 the fill is invisible and just the outline is seen; at 190 high it frames a 180
  // high symbol with 5 to spare above and below.
  li->color = Color(255, 210, 80, 0);
  li->outlineWidth = 6;
  li->outlineColor = Color(255, 200, 60, 230);
  li->raycastTarget = false;
  Label(machine, "ArrowLeft", "▶", 56, Color::Hex(0xff4d6d), TextAnchor::MiddleLeft, true);
  Label(machine, "ArrowRight", "◀", 56, Color::Hex(0xff4d6d), TextAnchor::MiddleRight, true);
  // The inset of 60 at the top moves the middle of the arrows' box down by 30, the same shift the
  // glass has, so the arrows line up with the pay line. The -6 lets each arrow stick out a little
  // past its side of the cabinet.
  Rt(machine->Find("ArrowLeft"))->Stretch(-6, 0, 0, 60);
  Rt(machine->Find("ArrowRight"))->Stretch(0, 0, -6, 60);

  // Win effects over the banner.
  Node* fx = Ui(card, "WinFx");
  // A small origin for the bursts at the banner's middle: the banner covers 170 to 330 below the
  // card's top, so 250 is halfway.
  Place(fx, {0.5f, 1}, {0, -250}, {10, 10});
  struct Fx {
    bool combo;
    SlotItem type;
    Color a, b;
    int count;
    const char* sound;
  };
  // A row is identified by its combo flag and symbol together: MoneySoft1 appears twice, with 60
  // particles for a combo and 20 without.
  const Fx effects[] = {
      {true, SlotItem::MoneySoft1, kGold, kOrange, 60, "Reward"},
      {true, SlotItem::MoneySoft2, kGoldTop, kGold, 90, "Reward"},
      {true, SlotItem::Spin, kPink, kPurpleTop, 60, "Reward"},
      {true, SlotItem::MoneyHard, kBlueTop, kTeal, 70, "crystal_open"},
      {true, SlotItem::Creature1, kGreenTop, kGold, 70, "new_creature"},
      {true, SlotItem::Creature2, kGreenTop, kGold, 70, "new_creature"},
      {false, SlotItem::MoneySoft1, kGold, kOrange, 20, "Reward"},
  };
  // Every win pops the banner in.
  auto* pop = banner->AddComponent<Animator>();
  AnimationClip go("Go");
  go.Scale("", {{0, {0.6f, 0.6f}}, {0.18f, {1.12f, 1.12f}}, {0.32f, {1, 1}}}, Ease::OutQuad);
  pop->AddClip(go);
  int n = 0;
  for (const Fx& f : effects) {
    WinEffects e;
    e.isCombo = f.combo;
    e.type = f.type;
    e.particles = Burst(fx, "Fx" + std::to_string(n++), f.a, f.b, f.count);
    e.animator = pop;
    e.sound = f.sound;
    w->winEffects.push_back(e);
  }

  // Counters: spins held over the maximum with a fill, and the time to the next free spin.
  Node* counters = Ui(card, "Counters");
  Place(counters, {0.5f, 1}, {0, -1100}, {560, 90});
  Panel(counters, kBar, 48, Color(0, 0, 0, 60), 16);
  Node* fill = Ui(counters, "Fill");
  Rt(fill)->Stretch(8, 8, 8, 8);
  auto* fi = fill->AddComponent<Image>();
  fi->shape = Image::Shape::RoundedRect;
  fi->cornerRadius = 40;
  fi->color = kPink;
  fi->gradientTop = Color::Hex(0xff9bb0);
  fi->type = Image::Type::Filled;
  fi->raycastTarget = false;
  w->spinsNumberImage = fi;
  Icon(counters, "Icon", "emoji:🎰", {0, 0.5f}, {-16, 0}, {120, 120});
  Text* count =
      Label(counters, "Number", "0/0", 54, Color::White(), TextAnchor::MiddleCenter, true);
  count->outlineWidth = 3;
  count->outlineColor = Color(40, 10, 60, 200);
  w->spinsNumberField = count;
  Text* timer = Label(card, "Timer", "", 38, Color::Hex(0xe6dcff), TextAnchor::MiddleCenter);
  Place(&timer->GetNode(), {0.5f, 1}, {0, -1195}, {800, 52});
  FitOneLine(timer, 24);
  w->timerField = timer;

  // The spin button (held to keep spinning) with the gem price it costs at zero spins.
  Node* spinNode = Ui(card, "Spin");
  Place(spinNode, {0.5f, 1}, {0, -1262}, {560, 165});
  auto* si = Panel(spinNode, kGreen, 85, Color(0, 0, 0, 90), 20);
  si->gradientTop = kGreenTop;
  si->outlineWidth = 6;
  si->outlineColor = Color::White();
  auto* hold = spinNode->AddComponent<HoldButton>();
  // Press and release are reported separately, so the page can tell how long the button is held.
  // Both callbacks keep the raw page pointer, so the button must not outlive the page.
  hold->onDown = [w] { w->onSpinBtnIn(); };
  hold->onUp = [w] { w->onSpinBtnOut(); };
  w->spinBtn = hold;
  Text* spinText =
      KeyLabel(spinNode, "Label", "btn_spin", 70, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&spinText->GetNode())->Stretch(30, 40, 30, 0);
  spinText->outlineWidth = 3;
  spinText->outlineColor = Color(0, 60, 20, 120);
  FitOneLine(spinText, 36);
  Text* hint = KeyLabel(spinNode, "Hint", "slots_hold_to_spin", 30, Color(255, 255, 255, 220),
                        TextAnchor::MiddleCenter);
  Rt(&hint->GetNode())->Stretch(30, 14, 30, 116);
  FitOneLine(hint, 18);
  Node* price = Ui(spinNode, "Price");
  Place(price, {1, 1}, {30, 30}, {190, 80});
  Panel(price, kBar, 40, Color(0, 0, 0, 80), 10);
  Icon(price, "Gem", "emoji:💎", {0, 0.5f}, {8, 0}, {66, 66});
  Text* priceText = Label(price, "Amount", "0", 44, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&priceText->GetNode())->Stretch(74, 0, 14, 0);
  w->restoreSpinsPrice = priceText;
  w->restoreSpinsPriceContainer = price;
  w->spinBtnAnimator = spinNode->AddComponent<Animator>();
  AnimationClip pulse("Pulse");
  pulse.wrap = AnimationClip::Wrap::Loop;
  pulse.Scale("", {{0, {1, 1}}, {0.5f, {1.05f, 1.05f}}, {1, {1, 1}}}, Ease::InOutQuad);
  w->spinBtnAnimator->AddClip(pulse);
  w->spinBtnAnimator->Play("Pulse");
  Node* attention = Ui(spinNode, "Attention");
  Place(attention, {0.85f, 0}, {0, -20}, {130, 130});
  Icon(attention, "Hand", "emoji:👆", {0.5f, 0.5f}, {0, 0}, {120, 120});
  auto* aa = attention->AddComponent<Animator>();
  AnimationClip tapHint("Tap");
  tapHint.wrap = AnimationClip::Wrap::Loop;
  // Moves the Hand child and leaves the Attention node alone, so the page can switch the whole
  // hint on or off by that node. The keys begin and end at 0, 0, where Icon placed the hand.
  tapHint.Position("Hand", {{0, {0, 0}}, {0.4f, {-10, 24}}, {0.8f, {0, 0}}}, Ease::InOutQuad);
  aa->AddClip(tapHint);
  aa->Play("Tap");
  w->spinAttention = attention;

  // At zero spins: spins for a video.
  Button* ads = PillButton(card, "Ads", kPurple, kPurpleTop, {520, 120});
  Place(&ads->GetNode(), {0.5f, 1}, {0, -1445}, {520, 115});
  Icon(&ads->GetNode(), "Video", "emoji:🎬", {0, 0.5f}, {24, 0}, {86, 86});
  // PillButton is given no caption key, so this label has no translation component that could
  // overwrite the text the page writes into it.
  Text* adsText =
      Label(&ads->GetNode(), "Reward", "", 46, Color::White(), TextAnchor::MiddleCenter, true);
  Rt(&adsText->GetNode())->Stretch(110, 0, 24, 0);
  adsText->outlineWidth = 2;
  adsText->outlineColor = Color(0, 0, 0, 70);
  FitOneLine(adsText, 26);
  w->adsBtn = ads;
  w->adsSpinsField = adsText;
}
