#pragma once
// UIBank: the shop, a long scrolling page over the main screen, opened and closed only by the
// UI states BankSoft, BankHard and Boosters; the state decides where the page opens: its
// boosters at the top (Boosters), its free gems (BankHard: the scroll position 0.59, where 0 is
// the bottom and 1 the top) or its coins at the bottom (BankSoft, where every shortfall of coins
// leads).
// A state change while the page is open scrolls it there too.
//
// It sells: the income, bubble-time and creatures-discount boosters for in-game money (through
// BoosterShop, so a booster already running is extended), free gems for a watched ad
// ("crystal_bank", the page stays open), and the products the scene data lists (the window's
// "items" in assets/Scenes/Preload.json): products whose first reward is coins go to the coins
// section at the bottom, the others to the special offers.
//
// Short of gems the gem notice opens; short of coins the page scrolls to its coins. Closing it
// in the game scene is a moment for an interstitial.
#include <string>
#include <vector>

#include "game/config/BoosterType.h"
#include "game/ui/BoosterItemUI.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIState.h"

namespace engine {
class Button;
class Node;
class ScrollView;
class Text;
}  // namespace engine
class InGameProductButton;
struct WindowEntry;

class UIBank : public UIBase {
 public:
  static constexpr float kHardSectionPosition = 0.59f;

  engine::Button* btnClose = nullptr;
  engine::Button* btnBgClose = nullptr;
  engine::Text* hardAdsNumberField = nullptr;
  engine::Button* hardAdsBtn = nullptr;
  BoosterItemUI incomeBoosterBtn;
  BoosterItemUI bubbleBoosterBtn;
  BoosterItemUI discountBoosterBtn;
  engine::ScrollView* scrollrect = nullptr;
  std::vector<InGameProductButton*> products;
  // The product ids of the scene data and where their rows go; the rows are made in Init,
  // once the content tables say what each product pays.
  std::vector<std::string> productIds;
  engine::Node* productsParent = nullptr;

  void Init() override;
  void Show() override;
  void Hide() override;
  void BuyBooster(BoosterType type);
  void TakeHardForAds();
  // The page's vertical position (0 bottom, 1 top) for a UI state.
  static float ScrollPositionFor(UIState state);

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 protected:
  void Update() override;

 private:
  void BuildProductRows();
  void ScrollForState();
  void RefreshBoosters();
  bool wired_ = false;
  bool productsBuilt_ = false;
  bool shownByPlayer_ = false;
  int scrollFrames_ = 0;
};
