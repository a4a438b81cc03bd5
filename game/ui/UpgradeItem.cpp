/*
 * Runs one upgrade row: finds its parts by path, connects the buttons and draws the saved progress
 * of the current planet. Init resolves upgradeData; without it UpdateUI hides the row and the
 * buttons do nothing. UpdateUI derives the whole display from the player's state, and the button
 * handlers read that state afresh instead of relying on what was last drawn. Steps are indexed by
 * completed level, so steps[real + 1] is the one on sale. Progress goes through ProgressType(), so
 * a row standing for another kind shares that kind's save.
 */
#include "game/ui/UpgradeItem.h"

#include <algorithm>
#include <sstream>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/core/Core.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIText.h"

namespace {

bool InCollection(const std::vector<int>& list, int id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Parts missing from a row stay null, so both overloads accept null and skip it.
void ShowControl(engine::Node* node, bool shown) {
  if (node != nullptr) node->SetActive(shown);
}

void ShowControl(engine::Button* button, bool shown) {
  if (button != nullptr) button->GetNode().SetActive(shown);
}

engine::Text* TextAt(engine::Node& root, std::string_view path) {
  engine::Node* n = root.Find(path);
  return n != nullptr ? n->GetComponent<engine::Text>() : nullptr;
}

engine::Button* ButtonAt(engine::Node& root, std::string_view path) {
  engine::Node* n = root.Find(path);
  return n != nullptr ? n->GetComponent<engine::Button>() : nullptr;
}

// The money box counts seconds and shows hours, as a plain number ("1", "1.5").
std::string Hours(int seconds) {
  // The stream's default format drops trailing zeros, so 7200 gives "2" and 5400 gives "1.5". The
  // raised precision keeps uneven values from being rounded to six digits.
  std::ostringstream out;
  out.precision(15);
  out << static_cast<double>(seconds) / 3600.0;
  return out.str();
}

// A duration on a small button: the countdown format without its padding and without the
// seconds of a whole number of minutes ("30m", "1h 30m").
std::string ShortDuration(int seconds) {
  std::string text = NUtils::FormatSecondsToTime(seconds);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  // The space in the pattern matters: "30m 0s" loses its last three characters, while "1m 10s"
  // ends in "10s" and stays whole. The size test keeps at least one character.
  if (seconds >= 60 && text.size() > 3 && text.compare(text.size() - 3, 3, " 0s") == 0)
    text.erase(text.size() - 3);
  return text;
}

// Price labels: large for short amounts, smaller from five characters on.
void SetPriceLabel(engine::Text* field, const std::string& text) {
  // The length is counted in bytes: "1.5K" has four and gets 45, "12.5K" has five and gets 35.
  // maxSize moves along with fontSize so that fitting the text cannot enlarge it past the chosen
  // size.
  if (field == nullptr) return;
  field->SetText(text);
  field->fontSize = text.size() < 5 ? 45 : 35;
  field->maxSize = field->fontSize;
}

}  // namespace

// Build adds the component after the row's children, so the lookups find them here. Init repeats
// both calls, which changes nothing for parts already found and wired.
void UpgradeItem::Awake() {
  FindParts();
  Wire();
}

// Looks up only fields that are still null, so parts assigned from elsewhere are kept. The buy and
// skip buttons have the same node names; the "Timer/" prefix is what tells them apart, so renaming
// or moving a node means changing its path here too.
void UpgradeItem::FindParts() {
  engine::Node& row = GetNode();
  if (!purchaseSoftBtn) purchaseSoftBtn = ButtonAt(row, "Button-purchase soft");
  if (!purchaseHardBtn) purchaseHardBtn = ButtonAt(row, "Button-purchase hard");
  if (!purchaseSoftField) purchaseSoftField = TextAt(row, "Button-purchase soft/Text");
  if (!purchaseHardField) purchaseHardField = TextAt(row, "Button-purchase hard/Text");
  if (!valuesField) valuesField = TextAt(row, "Text-values");
  if (!timerObject) timerObject = row.Find("Timer");
  if (!timerField) timerField = TextAt(row, "Timer/Text");
  if (!skipAdsBtn) skipAdsBtn = ButtonAt(row, "Timer/Button-purchase soft");
  if (!skipAdsField) skipAdsField = TextAt(row, "Timer/Button-purchase soft/Text");
  if (!skipHardBtn) skipHardBtn = ButtonAt(row, "Timer/Button-purchase hard");
  if (!skipHardField) skipHardField = TextAt(row, "Timer/Button-purchase hard/Text");
  if (!badConditions) badConditions = row.Find("BadConditions");
  if (!conditionText1) conditionText1 = TextAt(row, "BadConditions/Layout/Text-1");
  if (!conditionText2) conditionText2 = TextAt(row, "BadConditions/Layout/Text-2");
  if (!maxObject) maxObject = row.Find("Max");
  if (!attention) attention = row.Find("Attention");
}

void UpgradeItem::Wire() {
  // The first call settles the wiring for good: without this flag, Awake followed by Init would
  // make one press buy or skip twice. A button that is null at that moment gets no handler later,
  // so the button nodes must exist before the first call.
  if (wired_) return;
  wired_ = true;
  if (purchaseSoftBtn) purchaseSoftBtn->onClick.Add([this] { Purchase(); });
  if (purchaseHardBtn) purchaseHardBtn->onClick.Add([this] { Purchase(); });
  if (skipAdsBtn) skipAdsBtn->onClick.Add([this] { SkipByAds(); });
  if (skipHardBtn) skipHardBtn->onClick.Add([this] { SkipByHard(); });
}

void UpgradeItem::Init() {
  FindParts();
  Wire();
  // Cleared first, so that without configuration the row has no upgrade instead of keeping the one
  // from an earlier Init. The choice below is made only here, so a change of TapChallenge.isActive
  // reaches the row with the next Init.
  upgradeData = nullptr;
  if (!StateServices::HasData()) return;
  const GameData& data = StateServices::Data();
  if (skipAdsField) skipAdsField->SetText("-" + ShortDuration(data.Upgrades.skipSecondsByVideo));
  // A kind the table lacks leaves the row empty and hidden; the content checker names it.
  if (upgradeType == UpgradeType::TapChallengeMergeBonus && !data.TapChallenge.isActive)
    upgradeData = data.Upgrades.Find(UpgradeType::MergeBonus);
  else
    upgradeData = data.Upgrades.Find(upgradeType);
}

// A TapChallengeMergeBonus row that was given the MergeBonus entry answers MergeBonus, so its
// level and timer are those of the plain upgrade. Without an entry it answers the row's own kind.
UpgradeType UpgradeItem::ProgressType() const {
  return upgradeData != nullptr ? upgradeData->upgradeType : upgradeType;
}

// Asked anew on every call, so the row follows a change of planet. The result can be null, which
// the callers test before using it.
PlanetSave* UpgradeItem::Planet() const {
  return StateServices::Player().PlanetsSave.CurrentPlanet();
}

// The two functions capture nothing and read the player when they are called, so a context answers
// for the planet that is current at that moment. Without a planet every level counts as 0.
UpgradeConditionContext UpgradeItem::ConditionContext() {
  UpgradeConditionContext c;
  c.GlobalCollectionHas = [](int id) {
    return InCollection(StateServices::Player().PlanetsSave.collection, id);
  };
  c.RealUpgradeIndex = [](UpgradeType type) {
    PlanetSave* p = StateServices::Player().PlanetsSave.CurrentPlanet();
    return p != nullptr ? p->GetUpgradeProgress(type).RealUpgradeIndex() : 0;
  };
  return c;
}

bool UpgradeItem::IsUnlocked() const {
  const PlanetSave* planet = Planet();
  if (upgradeData == nullptr || planet == nullptr) return false;
  // Bubble time passes from planetId 2 on even when its creature is missing from the planet's
  // collection; other kinds need the creature.
  const bool available =
      InCollection(planet->collection, upgradeData->unlockCreatureId) ||
      (planet->planetId >= 2 && upgradeData->upgradeType == UpgradeType::BubbleTime);
  if (!available) return false;
  // Tests the entry's kind, not the row's. With the tap challenge on, a plain merge bonus row
  // fails here while the tap challenge row holds its own entry and passes; with it off, both hold
  // the MergeBonus entry and may pass.
  return !(upgradeData->upgradeType == UpgradeType::MergeBonus &&
           StateServices::Data().TapChallenge.isActive);
}

int UpgradeItem::SkipPrice(int secondsLeft, int secondsPerGem) {
  // Whole division rounds down: 125 seconds at 60 per gem cost 2 gems. 59 seconds would give 0 and
  // are raised to 1, and the inner max prevents a division by zero.
  return std::max(1, secondsLeft / std::max(1, secondsPerGem));
}

std::string UpgradeItem::ProgressText(const UpgradeData& upgrade, int real, bool maxed) {
  const UpgradeType type = upgrade.upgradeType;
  const int v = upgrade.TotalValue(real);
  // At the last level there is no step real + 1 to ask for, so w repeats v.
  const int w = maxed ? v : upgrade.TotalValue(real + 1);
  // This comes before the number formats, so level 0 of these kinds shows no value at all. The
  // kind is the entry's: a tap challenge row with its own entry is not listed and shows numbers
  // from level 0 on.
  if ((type == UpgradeType::MoneyBox || type == UpgradeType::Magnet ||
       type == UpgradeType::MergeBonus) &&
      real == 0)
    return UIText::Get("not_purchased");
  if (type == UpgradeType::MoneyBox) {
    if (maxed) return UIText::FillArguments("{0}h", {Hours(v)});
    return UIText::FillArguments("{0}h => {1}h", {Hours(v), Hours(w)});
  }
  if (maxed) return std::to_string(v);
  return UIText::FillArguments("{0} => {1}", {std::to_string(v), std::to_string(w)});
}

void UpgradeItem::UpdateUI() {
  PlanetSave* planet = Planet();
  const UpgradeConditionContext context = ConditionContext();
  // The order matters: the null and empty tests guard the accesses after them. steps[0] is the
  // starting level and steps[1] the first that can be bought, so the row stays hidden until that
  // first purchase is allowed. Unmet conditions of later steps keep the row visible and are listed
  // in it.
  const bool shown =
      upgradeData != nullptr && planet != nullptr && IsUnlocked() && !upgradeData->steps.empty() &&
      upgradeData->steps[0].ConditionsOkay(context) &&
      (upgradeData->steps.size() < 2 || upgradeData->steps[1].ConditionsOkay(context));
  // Set in both directions, so a hidden row comes back on a later call once it qualifies. The
  // return keeps the code below from using a null planet or entry.
  GetNode().SetActive(shown);
  if (!shown) return;

  UpgradeProgressData& progress = planet->GetUpgradeProgress(ProgressType());
  const int real = progress.RealUpgradeIndex();
  const bool inProgress = progress.IsUpgradeInProgress();
  const auto& steps = upgradeData->steps;
  // With five steps the indices run from 0 to 4: level 3 still offers steps[4], and level 4 is
  // maxed.
  const bool maxed = real + 1 >= static_cast<int>(steps.size());
  const UpgradeStep* next = maxed ? nullptr : &steps[static_cast<size_t>(real + 1)];
  // A maxed row counts as ok, which keeps the conditions part hidden behind the max mark.
  const bool ok = next == nullptr || next->ConditionsOkay(context);
  std::optional<Price> price;
  if (next != nullptr) {
    const PlanetData* pd = StateServices::Data().Planets.FindPlanet(planet->planetId);
    // A planet without a table entry uses the factor 1. Purchase works out its price the same way,
    // so change both together or the label and the charge will differ.
    price = next->GetPrice(pd != nullptr ? pd->pricesFactorSoft : BigInt(1));
  }
  // Event money shares the soft button; the price's type still decides what is spent.
  const bool softPrice =
      price && (price->priceType == MoneyType::Soft || price->priceType == MoneyType::EventSoft);
  const bool hardPrice = price && price->priceType == MoneyType::Hard;

  // At most one of these five is shown. A running step leaves only the timer; otherwise a maxed
  // row shows the max mark, unmet conditions show their list, and a step that can be bought shows
  // the button of its currency.
  ShowControl(purchaseSoftBtn, softPrice && ok && !inProgress);
  ShowControl(purchaseHardBtn, hardPrice && ok && !inProgress);
  ShowControl(timerObject, inProgress);
  ShowControl(badConditions, !ok && !inProgress);
  ShowControl(maxObject, maxed && !inProgress);

  if (!ok && next != nullptr) {
    // An unlockCreatureId of 0 asks for no creature.
    const bool needsCreature =
        next->unlockCreatureId != 0 && !InCollection(planet->collection, next->unlockCreatureId);
    if (conditionText1) {
      conditionText1->GetNode().SetActive(needsCreature);
      if (needsCreature) {
        // A creature missing from the table is named by its id.
        const CreatureData* c = StateServices::Data().Creatures.Get(next->unlockCreatureId);
        conditionText1->SetText(UIText::Format(
            "upgrade_condition_creature", {c != nullptr ? UIText::Get(c->creatureName)
                                                        : std::to_string(next->unlockCreatureId)}));
      }
    }
    // Only completed levels count: with level 3 required and 2 completed, the line stays visible
    // even while step 3 is running.
    const bool needsLevel =
        next->unlockUpgrade &&
        planet->GetUpgradeProgress(next->unlockUpgrade->upgradeType).RealUpgradeIndex() <
            next->unlockUpgrade->upgradeLevel;
    if (conditionText2) {
      conditionText2->GetNode().SetActive(needsLevel);
      if (needsLevel)
        conditionText2->SetText(
            UIText::Format("upgrade_condition_level",
                           {UIText::Get("upgrade_" + EnumName(next->unlockUpgrade->upgradeType)),
                            std::to_string(next->unlockUpgrade->upgradeLevel)}));
    }
  }

  if (inProgress) {
    const PlayerTimer* timer = StateServices::Player().Timers.GetTimerById(progress.timerId);
    // A missing or overdue timer counts as 0 seconds, for which SkipPrice still shows one gem.
    const int left = timer != nullptr ? std::max(0, timer->SecondsLeft()) : 0;
    if (timerField) timerField->SetText(NUtils::FormatSecondsToTime(left));
    if (skipHardField)
      SetPriceLabel(skipHardField, std::to_string(SkipPrice(
                                       left, StateServices::Data().Upgrades.skipSecondsByOneHard)));
  }

  // The price is read only when its flag is true, which implies that price holds a value. The
  // other label is emptied, so no old price remains on a hidden button.
  SetPriceLabel(purchaseSoftField, softPrice ? NUtils::FormatMoney(price->priceValue) : "");
  SetPriceLabel(purchaseHardField, hardPrice ? NUtils::FormatMoney(price->priceValue) : "");
  if (valuesField) valuesField->SetText(ProgressText(*upgradeData, real, maxed));
}

void UpgradeItem::Purchase() {
  PlanetSave* planet = Planet();
  if (upgradeData == nullptr || planet == nullptr) return;
  UpgradeProgressData& progress = planet->GetUpgradeProgress(ProgressType());
  // The step bought last is still running: its level is not counted yet, so "the next step"
  // would be that same step again, paid twice and counted as two levels.
  if (progress.IsUpgradeInProgress()) return;
  const int real = progress.RealUpgradeIndex();
  if (real + 1 >= static_cast<int>(upgradeData->steps.size())) return;
  const UpgradeStep& next = upgradeData->steps[static_cast<size_t>(real + 1)];
  if (!next.ConditionsOkay(ConditionContext())) return;
  const PlanetData* pd = StateServices::Data().Planets.FindPlanet(planet->planetId);
  const Price price = next.GetPrice(pd != nullptr ? pd->pricesFactorSoft : BigInt(1));
  PlayerData& player = StateServices::Player();
  // The upgrade is recorded only after the money was really taken. UpdateUI follows at once, so
  // the button gives way to the timer without waiting for the next refresh.
  if (player.SpendMoney(price, GameCategory::upgrade, GameScreen::upgrades,
                        EnumName(ProgressType()))) {
    player.PlanetsSave.Upgrade(ProgressType(), next);
    UpdateUI();
    UIHooks::Get().CallPlayUI(UISoundType::Upgrade);
    return;
  }
  // The payment failed, so the shop opens at the currency that was short. EventSoft matches
  // neither branch and opens nothing.
  if (Core::UI == nullptr) return;
  if (price.priceType == MoneyType::Hard)
    Core::UI->SetState(UIState::BankHard);
  else if (price.priceType == MoneyType::Soft)
    Core::UI->SetState(UIState::BankSoft);
}

void UpgradeItem::SkipByAds() {
  PlanetSave* planet = Planet();
  if (upgradeData == nullptr || planet == nullptr || Core::UI == nullptr ||
      Core::UI->adsLoading == nullptr)
    return;
  // The reward goes to the step the player asked to shorten, on the planet it runs on.
  const int timerId = planet->GetUpgradeProgress(ProgressType()).timerId;
  // The callback holds just the timer's id, not the row or a pointer to the timer, because it may
  // run after the row or the current planet has changed.
  Core::UI->adsLoading->ShowAds(
      [timerId] {
        PlayerTimer* timer = StateServices::Player().Timers.GetTimerById(timerId);
        if (timer != nullptr)
          timer->MinusSeconds(StateServices::Data().Upgrades.skipSecondsByVideo);
      },
      "upgrade_skip", EnumName(ProgressType()));
}

void UpgradeItem::SkipByHard() {
  PlanetSave* planet = Planet();
  if (upgradeData == nullptr || planet == nullptr) return;
  UpgradeProgressData& progress = planet->GetUpgradeProgress(ProgressType());
  PlayerData& player = StateServices::Player();
  PlayerTimer* timer = player.Timers.GetTimerById(progress.timerId);
  // A finished step is turned away before the price is computed, since SkipPrice would still ask
  // one gem for it.
  if (timer == nullptr || timer->IsFinished()) return;
  const int left = timer->SecondsLeft();
  const int cost = SkipPrice(left, StateServices::Data().Upgrades.skipSecondsByOneHard);
  // A failed payment leaves the timer untouched and, unlike Purchase, opens no shop.
  if (!player.SpendMoney(MoneyType::Hard, BigInt(cost), GameCategory::upgrade_skip_time,
                         GameScreen::upgrades, EnumName(ProgressType())))
    return;
  // SpendMoney's notification may have moved the clock on; take off whatever is left now.
  if (PlayerTimer* t = player.Timers.GetTimerById(progress.timerId))
    t->MinusSeconds(std::max(0, t->SecondsLeft()));
  UpdateUI();
}
