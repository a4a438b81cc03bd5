// The look of the shop: a tall card under the money bar with a scrolling page of four sections,
// from the top: boosters, free gems, special offers, coins.
#include "engine/io/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/state/StateServices.h"
#include "game/ui/InGameProductButton.h"
#include "game/ui/RewardedAdsBtn.h"
#include "game/ui/UIBank.h"
#include "game/ui/UIStyle.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

// The row states only its preferred height; where it lands is left to the column's layout, so
// sections appear in the order they are created.
Node* Row(Node* content, std::string_view name, float height, Color color = kCardAlt) {
  Node* row = Ui(content, name);
  row->AddComponent<LayoutElement>()->preferredHeight = height;
  Panel(row, color, 40, Color(60, 40, 120, 50), 16);
  return row;
}

void Header(Node* content, std::string_view name, const std::string& emoji, std::string_view key) {
  Node* h = Ui(content, name);
  h->AddComponent<LayoutElement>()->preferredHeight = 84;
  Icon(h, "Icon", "emoji:" + emoji, {0, 0.5f}, {10, 0}, {64, 64});
  Text* t = KeyLabel(h, "Text", key, 46, kInk, TextAnchor::MiddleLeft, true);
  // The icon covers 10 to 74 from the left, and the title starts at 90 to stay clear of it.
  Rt(&t->GetNode())->Stretch(90, 0, 10, 0);
  FitOneLine(t, 26);
}

// Draws the round picture at the left of a row and returns it, so that BoosterRow can hang its
// duration tag on it. It spans 24 to 194 from the row's left edge, which is why the texts beside
// it start at 214.
Node* Disc(Node* row, const std::string& picture, Color rim) {
  Node* disc = Ui(row, "Disc");
  Place(disc, {0, 0.5f}, {24, 0}, {170, 170});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = Color::White();
  d->gradientTop = Color::Hex(0xfff3d6);
  d->outlineWidth = 5;
  d->outlineColor = rim;
  d->raycastTarget = false;
  Icon(disc, "Icon", picture, {0.5f, 0.5f}, {0, 0}, {112, 112});
  return disc;
}

// A price button on the right of a row: a gem (or coin) and the amount in "Price".
Button* PriceButton(Node* row, const std::string& picture, Color bottom, Color top, Text*& price) {
  const Vec2 size{270, 110};
  Button* b = PillButton(row, "Buy", bottom, top, size);
  Place(&b->GetNode(), {1, 0.5f}, {-24, 0}, size);
  Icon(&b->GetNode(), "Icon", picture, {0, 0.5f}, {12, 0}, {74, 74});
  price = Label(&b->GetNode(), "Price", "", 44, Color::White(), TextAnchor::MiddleCenter, true);
  // The picture ends at 12 + 74 = 86, so the amount begins at 88.
  Rt(&price->GetNode())->Stretch(88, 0, 18, 0);
  price->outlineWidth = 2;
  price->outlineColor = Color(0, 0, 0, 60);
  FitOneLine(price, 22);
  return b;
}

void NameAndText(Node* row, std::string_view nameKey, std::string_view textKey) {
  Text* name = KeyLabel(row, "Name", nameKey, 42, kInk, TextAnchor::UpperLeft, true);
  // The right inset of 312 clears the price button, which takes 270 plus its margin of 24, 294 in
  // all. A wider button needs a larger inset here and in the other texts of the row.
  Rt(&name->GetNode())->Stretch(214, 0, 312, 28);
  FitOneLine(name, 24);
  // Coin products pass no text key and put their amount in this space instead.
  if (textKey.empty()) return;
  Text* text = KeyLabel(row, "Text", textKey, 28, kMuted, TextAnchor::UpperLeft);
  Rt(&text->GetNode())->Stretch(214, 24, 312, 88);
  text->bestFit = true;
  text->minSize = 18;
  text->maxSize = 28;
}

// Builds one booster's row and returns pointers to the parts that UIBank updates later. The nodes
// belong to the scene tree, so copying the returned item copies no widgets.
BoosterItemUI BoosterRow(Node* content, std::string_view name, const std::string& picture,
                         std::string_view nameKey, std::string_view textKey) {
  BoosterItemUI item;
  Node* row = Row(content, name, 250);
  Node* disc = Disc(row, picture, kOrange);
  NameAndText(row, nameKey, textKey);
  // The duration on a gold tag across the bottom of the picture.
  Node* tag = Ui(disc, "Duration");
  // The 250 high row leaves 40 under the 170 high disc, so a tag hanging 14 below it stays inside.
  Place(tag, {0.5f, 0}, {0, -14}, {120, 54});
  Panel(tag, kGold, 27, Color(0, 0, 0, 60), 8)->gradientTop = kGoldTop;
  item.durationField = Label(tag, "Text", "", 34, Color::White(), TextAnchor::MiddleCenter, true);
  item.durationField->outlineWidth = 2;
  item.durationField->outlineColor = Color(150, 90, 0, 160);
  FitOneLine(item.durationField, 20);
  item.runningField = Label(row, "Running", "", 28, kGreen, TextAnchor::LowerLeft, true);
  Rt(&item.runningField->GetNode())->Stretch(214, 22, 312, 0);
  FitOneLine(item.runningField, 18);
  // Hidden until RefreshBoosters finds a timer running.
  item.runningField->GetNode().SetActive(false);
  item.btn = PriceButton(row, "emoji:💎", kBlue, kBlueTop, item.priceField);
  return item;
}

// The first reward alone picks the picture; a product that also pays other things is shown by what
// comes first. With no product or no rewards it is a gift box.
std::string ProductPicture(const InGameProduct* product, int coinTier) {
  if (product == nullptr || product->rewards.empty()) return "emoji:🎁";
  switch (product->rewards.front().type) {
    case RewardType::MoneySoft:
    case RewardType::MoneySoftBySoftSpeed: {
      static const char* const kCoins[] = {"emoji:👛", "emoji:💰", "emoji:🏦"};
      // Tiers past the last picture share it: the fourth coin product has tier 3, and min(3, 2)
      // gives index 2.
      return kCoins[std::min(coinTier, 2)];
    }
    case RewardType::MoneyHard:
      return "emoji:💎";
    case RewardType::Spins:
    case RewardType::SpinsOffer1:
    case RewardType::SpinsOffer2:
      return "emoji:🎰";
    case RewardType::SkipEpochsOffer:
      return "emoji:⏩";
    case RewardType::MaxCreature:
      return "emoji:🏆";
    default:
      return "emoji:🎁";
  }
}

// BuildProductRows sorts products with this test and ProductRow picks the layout with it, so a
// product in the coins section gets a coin row.
bool PaysCoins(const InGameProduct* product) {
  if (product == nullptr || product->rewards.empty()) return false;
  RewardType t = product->rewards.front().type;
  return t == RewardType::MoneySoft || t == RewardType::MoneySoftBySoftSpeed;
}

// Derives the text keys from the product id: an id of small reads product_small and, for an offer,
// product_small_desc. The InGameProductButton sits on the price button's own node and is given the
// fields it works with.
InGameProductButton* ProductRow(Node* content, const std::string& id, const InGameProduct* product,
                                int coinTier) {
  const bool coins = PaysCoins(product);
  Node* row = Row(content, "Product-" + id, coins ? 230 : 250);
  Disc(row, ProductPicture(product, coinTier), coins ? kGold : kPurpleTop);
  // Stays null for offers, so valueField is set on coin rows only.
  Text* value = nullptr;
  if (coins) {
    NameAndText(row, "product_" + id, {});
    // The coins it pays, large, under the name.
    Node* amount = Ui(row, "Value");
    Rt(amount)->Stretch(214, 28, 312, 96);
    Icon(amount, "Coin", "emoji:🪙", {0, 0.5f}, {0, 0}, {64, 64});
    value = Label(amount, "Text", "", 56, Color::Hex(0xd08a00), TextAnchor::MiddleLeft, true);
    Rt(&value->GetNode())->Stretch(76, 0, 0, 0);
    FitOneLine(value, 28);
  } else {
    NameAndText(row, "product_" + id, "product_" + id + "_desc");
  }
  Text* price = nullptr;
  Button* buy = PriceButton(row, "emoji:💎", kGreen, kGreenTop, price);
  auto* p = buy->GetNode().AddComponent<InGameProductButton>();
  p->productId = id;
  p->valueField = value;
  p->priceField = price;
  return p;
}

}  // namespace

void UIBank::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UIBank>();
  // Behind the page a dimmed layer closes the shop when tapped; the money bar stays above it.
  Node* bg = Ui(&node, "BgClose");
  Rt(bg)->Stretch();
  bg->AddComponent<Image>()->color = kDim;
  // The click handlers for both ways of closing are added in UIBank::Init, not here.
  w->btnBgClose = bg->AddComponent<Button>();

  Node* panel = Ui(&node, "Panel");
  Rt(panel)->Stretch(30, 40, 30, 290);
  Panel(panel, kCard, 56, Color(0, 0, 0, 140), 60);
  TitleRibbon(panel, entry.title.empty() ? "shop_title" : entry.title, 62);
  Node* close = Ui(panel, "Close");
  Place(close, {1, 1}, {-24, -36}, {96, 96});
  auto* img = close->AddComponent<Image>();
  img->shape = Image::Shape::Circle;
  img->color = kPink;
  img->gradientTop = Color::Hex(0xff7d93);
  img->outlineWidth = 5;
  img->outlineColor = Color::White();
  img->shadow = {Color(0, 0, 0, 90), {0, -5}, 12, 0};
  w->btnClose = close->AddComponent<Button>();
  Label(close, "X", "✕", 48, Color::White(), TextAnchor::MiddleCenter, true);

  ScrollView* sv = ScrollColumn(panel, 24);
  Node* content = &sv->content->GetNode();
  w->scrollrect = sv;

  Header(content, "BoostersHeader", "🚀", "btn_boosters");
  w->incomeBoosterBtn =
      BoosterRow(content, "Booster-Income", "emoji:💰", "booster_income_x2", "booster_income_desc");
  w->bubbleBoosterBtn = BoosterRow(content, "Booster-BubbleTime", "emoji:⏱️", "booster_bubbles",
                                   "booster_bubbles_desc");
  w->discountBoosterBtn = BoosterRow(content, "Booster-CreaturesDiscount", "emoji:🏷️",
                                     "booster_discount", "booster_discount_desc");

  Header(content, "GemsHeader", "💎", "shop_section_gems");
  Node* gems = Row(content, "FreeGems", 300, Color::Hex(0xe3ecff));
  Disc(gems, "emoji:💎", kBlueTop);
  Text* gemsText =
      KeyLabel(gems, "Text", "shop_free_gems_text", 36, kInk, TextAnchor::MiddleLeft, true);
  Rt(&gemsText->GetNode())->Stretch(214, 140, 24, 24);
  gemsText->bestFit = true;
  gemsText->minSize = 22;
  gemsText->maxSize = 36;
  const Vec2 adsSize{420, 120};
  Button* ads = PillButton(gems, "HardAds", kPurple, kPurpleTop, adsSize);
  Place(&ads->GetNode(), {1, 0}, {-24, 24}, adsSize);
  Icon(&ads->GetNode(), "Video", "emoji:🎬", {0, 0.5f}, {20, 0}, {80, 80});
  Icon(&ads->GetNode(), "Gem", "emoji:💎", {1, 0.5f}, {-20, 0}, {70, 70});
  Text* reward =
      Label(&ads->GetNode(), "Reward", "", 54, Color::White(), TextAnchor::MiddleCenter, true);
  // The margins match the pictures: the left one ends at 20 + 80 = 100 and the right one at 20 +
  // 70 = 90.
  Rt(&reward->GetNode())->Stretch(100, 0, 90, 0);
  reward->outlineWidth = 2;
  reward->outlineColor = Color(0, 0, 0, 70);
  FitOneLine(reward, 28);
  RewardedAdsBtn::Attach(*ads);
  w->hardAdsBtn = ads;
  w->hardAdsNumberField = reward;

  // The offers and coins are not built here: BuildProductRows appends them to this same column,
  // under the gems.
  w->productsParent = content;
  w->productIds = entry.items;
}

void UIBank::BuildProductRows() {
  // The flag is set only past this check, so an Init without data builds nothing and a later one
  // can still do it. After that the rows are not made a second time.
  if (productsBuilt_ || productsParent == nullptr || !StateServices::HasData()) return;
  productsBuilt_ = true;
  // The products the scene lists: coins at the bottom, the others as offers above them.
  const GameData& data = StateServices::Data();
  // Each product and its id go into the matching pair of lists together, so one index serves both.
  std::vector<const InGameProduct*> offers, coins;
  std::vector<std::string> offerIds, coinIds;
  for (const std::string& id : productIds) {
    const InGameProduct* p = data.AppStore.GetInGameProductById(id);
    // An unknown id costs only its own row.
    if (p == nullptr) {
      engine::Log::Warning("Scenes/Preload: the shop lists \"" + id + "\", which is no product");
      continue;
    }
    (PaysCoins(p) ? coins : offers).push_back(p);
    (PaysCoins(p) ? coinIds : offerIds).push_back(id);
  }
  Node* content = productsParent;
  if (!offers.empty()) Header(content, "OffersHeader", "🎁", "shop_section_offers");
  for (size_t i = 0; i < offers.size(); ++i)
    products.push_back(ProductRow(content, offerIds[i], offers[i], 0));
  if (!coins.empty()) Header(content, "CoinsHeader", "🪙", "shop_section_coins");
  // A coin product's tier is its place among the coin products: for the list coin A, offer B, coin
  // C, the tiers are 0 for A and 1 for C.
  for (size_t i = 0; i < coins.size(); ++i)
    products.push_back(ProductRow(content, coinIds[i], coins[i], static_cast<int>(i)));
}
