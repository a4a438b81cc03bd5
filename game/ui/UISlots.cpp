/*
 * Runs the slot machine from payment to payout. Tick advances the window's clock and starts a spin
 * while the button is held; spin takes the payment, fixes the outcome and sends the reels off, and
 * the third reel's finish signal leads to OnThirdReelFinished, which pays and shows the result.
 * The finished flag separates the two halves: it blocks a second spin and a close while the reels
 * turn, and stops a result from being paid twice. Spins won by a combo are in the player's balance
 * before they are shown, so the counters go through ShownSpins and not through the balance.
 */
#include "game/ui/UISlots.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/GameData.h"
#include "game/config/GameSettings.h"
#include "game/core/Core.h"
#include "game/core/TimeManager.h"
#include "game/numbers/NUtils.h"
#include "game/state/PlayerData.h"
#include "game/state/Rewards.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"
#include "game/ui/SlotItemUI.h"
#include "game/ui/SlotLane.h"
#include "game/ui/SlotSpinOutcome.h"
#include "game/ui/UIAdsLoading.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UINotEnoughMoney.h"
#include "game/ui/UIText.h"

using namespace engine;

namespace {

void ShowLabel(Text* label, const std::string& text) {
  if (label == nullptr) return;
  label->SetText(text);
  // A label sits in its own pill (with an icon); the pill is what shows.
  label->GetNode().Parent()->SetActive(true);
}

void HideLabel(Text* label) {
  if (label) label->GetNode().Parent()->SetActive(false);
}

// The number the analytics event carries for a reward, or nothing when it has none that fits.
std::optional<int64_t> EventValue(const Reward& r, const BigInt& softSpeed) {
  // Amounts are BigInt and may not fit the event's 64-bit number. An overflow gives no value, and
  // SendSpinEvent then skips the event instead of sending a wrong figure.
  try {
    switch (r.type) {
      case RewardType::MoneyHard:
        return r.value.ToInt64();
      case RewardType::MoneySoftBySoftSpeed:
        return (r.value * softSpeed).ToInt64();
      case RewardType::Spins:
        return r.valueInt;
      default:
        return 1;
    }
  } catch (const BigInt::OverflowError&) {
    return std::nullopt;
  }
}

void SendSpinEvent(const std::string& currency, int number, const std::string& symbol,
                   std::optional<int64_t> value) {
  if (!value) return;
  UIHooks& hooks = UIHooks::Get();
  if (hooks.SendSlotSpinEvent) hooks.SendSlotSpinEvent(currency, number, symbol, *value);
}

}  // namespace

std::string UISlots::SymbolPicture(SlotItem item) {
  if (Core::GameSettings == nullptr) return {};
  if (item == SlotItem::Creature1 || item == SlotItem::Creature2) {
    int offset = 0;
    if (StateServices::HasData())
      if (const SlotItemReward* r = StateServices::Data().Slots.GetComboRewardForItem(item))
        offset = r->reward.valueInt;
    PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
    // With no current planet the picture falls back to creature 1, the same fallback
    // OnThirdReelFinished uses for the win label. A missing combo reward leaves the offset at 0.
    const int id = planet ? planet->GetCollectionCreatureWithOffset(offset) : 1;
    return Core::GameSettings->creaturesIcons.GetIcon(id).value_or("");
  }
  return Core::GameSettings->Icons.GetSlotItemIcon(item).value_or("");
}

void UISlots::Init() {
  Wire();
  RefreshCounters();
}

// Called from both Init and Show, so the window works whichever comes first; wired_ keeps the
// handlers from being added twice.
void UISlots::Wire() {
  if (wired_) return;
  wired_ = true;
  for (SlotLane* lane : lanes) {
    if (lane == nullptr) continue;
    lane->pictureOf = [](SlotItem s) { return SymbolPicture(s); };
    lane->playClip = [](const std::string& clip, float pitch) {
      UIHooks::Get().CallPlayClip(clip, pitch);
    };
    lane->vibrate = [] { UIHooks::Get().CallVibrate(); };
  }
  // Only the last lane reports back, so it has to be the last to stop: its signal pays for all
  // three.
  if (lanes[2]) lanes[2]->onFinished.Subscribe(this, [this] { OnThirdReelFinished(); });
  if (closeBtn) closeBtn->onClick.Add([this] { onClickClose(); });
  if (adsBtn) adsBtn->onClick.Add([this] { OnAdsButton(); });
  // Changes made while the window is closed are skipped here, because Show refreshes the counters
  // itself.
  StateServices::Player().OnChanged.Subscribe(this, [this] {
    if (Active()) RefreshCounters();
  });
}

void UISlots::Show() {
  Wire();
  // Already open: the spin, reward or draw in progress stays as it is.
  if (Active()) return;
  UIBase::Show();
  finished = true;
  spinBtnIn = false;
  RefreshCounters();
  SetLamps("idle");
  HideRewardLabels();
  if (!StateServices::HasData()) return;
  const SlotsData& slots = StateServices::Data().Slots;
  if (restoreSpinsPrice) restoreSpinsPrice->SetText(slots.purchaseSpinsPrice.priceValue.ToString());
  if (adsSpinsField)
    adsSpinsField->SetText(
        UIText::Format("ads_spins_number", {std::to_string(slots.restoreSpinsNumberByAds)}));
  if (spinAttention) spinAttention->SetActive(!StateServices::Prefs().HasKey(kFirstSpinKey));
  // The creature symbols follow the collection, which may have grown since the last visit.
  for (SlotLane* lane : lanes)
    if (lane)
      for (SlotItemUI* cell : lane->items)
        cell->SetSymbol(cell->symbol, SymbolPicture(cell->symbol));
  // No real countdown value is -1, so the RefreshTimer call below is sure to write the text anew.
  lastSecondsLeft = -1;
  RefreshTimer();
}

void UISlots::Hide() {
  // Read before the base class hides the window; hiding one that is already closed must not set
  // off the periodic ads.
  const bool wasOpen = Active();
  UIBase::Hide();
  spinBtnIn = false;
  if (wasOpen && UIHooks::Get().CallIsGameScene()) UIHooks::Get().CallPeriodicAdsTrigger();
}

void UISlots::onClickClose() {
  // After a win at 10 s with a timeout of 2, closing works once the clock is past 12 s. A result
  // without a win sets the timeout to 0, so the next frame is enough.
  if (!finished || clock_ - finishTime <= finishTimeout) return;
  Hide();
}

void UISlots::onSpinBtnIn() {
  spinBtnIn = true;
  spinsThisPress_ = 0;
}

void UISlots::onSpinBtnOut() {
  spinBtnIn = false;
}

int UISlots::ShownSpins() const {
  // The balance can fall below the hidden amount. Say a combo brings 5 spins to an empty balance:
  // 5 - 5 shows 0. A held button spins again after 0.75 s, before the win is revealed at 1.65 s,
  // and 4 - 5 would show -1 without the clamp.
  return std::max(0, StateServices::Player().SpinsNumber - hiddenSpins_);
}

void UISlots::RefreshCounters() {
  if (!StateServices::HasData()) return;
  PlayerData& player = StateServices::Player();
  const int shown = ShownSpins();
  // At least 1, to keep the division for the fill image below from dividing by zero; the text
  // still prints the real maximum.
  const int max = std::max(1, player.MaxSpinsNumber());
  if (spinsNumberField)
    spinsNumberField->SetText(UIText::FillArguments(
        "{0}/{1}", {std::to_string(shown), std::to_string(player.MaxSpinsNumber())}));
  if (spinsNumberImage)
    spinsNumberImage->fillAmount = std::clamp(static_cast<float>(shown) / max, 0.0f, 1.0f);
  // Both offers follow the shown count, so they do not vanish early and give away a spins win that
  // is still hidden.
  if (adsBtn) adsBtn->GetNode().SetActive(shown == 0);
  if (restoreSpinsPriceContainer) restoreSpinsPriceContainer->SetActive(shown == 0);
}

void UISlots::RefreshTimer() {
  if (timerField == nullptr || !StateServices::HasData()) return;
  PlayerData& player = StateServices::Player();
  const std::optional<int> period = UIHooks::Get().CallSpinsRestorePeriod();
  if (player.SpinsNumber < player.MaxSpinsNumber() && StateServices::Time().Initialized() &&
      period) {
    const int64_t elapsed =
        player.Timers.TicksFromLastSpinsRestore() / TimeManager::kTicksPerSecond;
    // With a period of 600 s, 200 s elapsed shows 400. An overdue restore, say 700 s, stays at 0,
    // and a clock set back, giving a negative elapsed time, shows no more than the full 600.
    const int seconds = static_cast<int>(std::clamp<int64_t>(*period - elapsed, 0, *period));
    timerField->GetNode().SetActive(true);
    // Tick comes here every frame, so the text is rebuilt only when the whole second changes.
    if (seconds != lastSecondsLeft) {
      lastSecondsLeft = seconds;
      timerField->SetText(UIText::Format(
          "slot_spins", {std::to_string(StateServices::Data().Slots.restoreSpinsNumberByTime),
                         NUtils::FormatSecondsToTime(seconds)}));
    }
  } else {
    timerField->GetNode().SetActive(false);
    // Makes the text be written again when the countdown returns, even if it comes back at the
    // same second.
    lastSecondsLeft = -1;
  }
}

void UISlots::HideRewardLabels() {
  for (Text* t :
       {rewardCreatureField, rewardSoftField, rewardHardField, rewardSpinsField, rewardEmptyField})
    HideLabel(t);
  if (winCreature) winCreature->GetNode().SetActive(false);
}

void UISlots::SetLamps(const char* clip) {
  if (lampsAnimations) lampsAnimations->Play(clip);
}

void UISlots::spin() {
  if (!StateServices::HasData() || !finished) return;
  // Counted before the payment, so a failed purchase uses up the press too. Otherwise Tick would
  // try again on every frame of the hold and keep opening the notice.
  ++spinsThisPress_;
  PlayerData& player = StateServices::Player();
  const SlotsData& slots = StateServices::Data().Slots;
  if (player.SpinsNumber >= 1) {
    player.SpendMoney(MoneyType::Spins, BigInt(1), GameCategory::slots, GameScreen::slots, "spin");
    spinCurrency = "spins";
    currencyNumber = 1;
  } else {
    // A refused payment returns with finished still true and nothing started, leaving the machine
    // ready for another press.
    if (!player.SpendMoney(slots.purchaseSpinsPrice, GameCategory::empty, GameScreen::empty,
                           "slots")) {
      if (Core::UI && Core::UI->notEnoughHardMoney) Core::UI->notEnoughHardMoney->Show();
      return;
    }
    spinCurrency = "hard";
    // The price is kept as a number only for the analytics event; one too large for an int is
    // reported as 0 and the spin goes on.
    try {
      currencyNumber = slots.purchaseSpinsPrice.priceValue.ToInt();
    } catch (const BigInt::OverflowError&) {
      currencyNumber = 0;
    }
  }
  ++player.SpinsUsed();
  StateServices::Prefs().SetInt(kFirstSpinKey, 1);
  if (spinAttention) spinAttention->SetActive(false);
  finished = false;
  ++spinSerial_;
  UIHooks::Get().CallPlayClip("SlotSpin");
  SetLamps("spin");
  HideRewardLabels();

  // The balance passed here is the one left after paying for this spin.
  SlotSpinOutcome outcome =
      SlotSpinOutcome::Decide(slots, player.SpinsNumber, StateServices::Rng());
  // Replaces the whole outcome, so a teaser drawn for the third reel is dropped as well. The
  // request is cleared after use and affects a single spin.
  if (forcedCombo) {
    outcome = {};
    outcome.isCombo = true;
    outcome.comboItem = *forcedCombo;
    outcome.items = {*forcedCombo, *forcedCombo, *forcedCombo};
    forcedCombo.reset();
  }
  // The result is stored before any lane starts, because OnThirdReelFinished reads these fields
  // and not the outcome.
  isCombo = outcome.isCombo;
  comboItem = outcome.comboItem;
  noComboItems = outcome.items;
  if (isCombo && comboItem == SlotItem::Spin) {
    // Granted now, shown when the reels have stopped.
    if (const SlotItemReward* r = slots.GetComboRewardForItem(SlotItem::Spin)) {
      // The win is measured as the actual change of the balance, so exactly what was added is
      // hidden now and revealed later.
      const int before = player.SpinsNumber;
      Rewards::Take(r->reward, "slots_combo");
      pendingSpinsWin_ = std::max(0, player.SpinsNumber - before);
      hiddenSpins_ += pendingSpinsWin_;
    }
  }
  // Comes after hiddenSpins_ is raised: the listener from Wire redraws the counters at this point
  // and would otherwise show the won spins before the reels stop.
  player.CallOnChanged();
  for (size_t i = 0; i < lanes.size(); ++i) {
    if (lanes[i] == nullptr) continue;
    // Only the third lane can be given a teaser, and only when the outcome holds one.
    if (i == 2 && outcome.teaser)
      lanes[i]->Spin(outcome.items[i], *outcome.teaser);
    else
      lanes[i]->Spin(outcome.items[i]);
  }
  // Without a third lane no finish signal will come, so the result is paid at once and the machine
  // does not stay locked.
  if (lanes[2] == nullptr) OnThirdReelFinished();
}

void UISlots::OnThirdReelFinished() {
  // A finish signal that arrives with no spin in progress must not pay again.
  if (finished) return;
  finishTime = clock_;
  finished = true;
  HideRewardLabels();
  const SlotsData& slots = StateServices::Data().Slots;
  // One reading of the income speed serves the labels and the events of this result, so they agree
  // with each other.
  const BigInt speed = UIHooks::Get().CallMoneySoftSpeed();
  const int serial = spinSerial_;
  if (isCombo) {
    finishTimeout = 2;
    SetLamps("combo");
    const SlotItemReward* sr = slots.GetComboRewardForItem(comboItem);
    if (sr != nullptr) {
      const Reward& r = sr->reward;
      if (comboItem == SlotItem::Spin) {
        // The amount moves into a local copy because a held button can start the next spin before
        // the delay ends, and that spin may set its own pending win. Each callback subtracts only
        // what its own spin added.
        const int amount = pendingSpinsWin_;
        pendingSpinsWin_ = 0;
        StateHooks::Get().CallWaitBefore(kSpinsComboDelay, [this, amount] {
          hiddenSpins_ = std::max(0, hiddenSpins_ - amount);
          RefreshCounters();
        });
      } else {
        // Every combo except Spin is granted here; the Spin reward was already taken in spin, and
        // taking it again would pay it twice.
        Rewards::Take(r, "slots_combo");
      }
      switch (comboItem) {
        case SlotItem::MoneySoft1:
        // Soft rewards are stored as a multiple of the income speed: a value of 30 at a speed of 5
        // shows as +150.
        case SlotItem::MoneySoft2:
          ShowLabel(rewardSoftField, "+" + NUtils::FormatMoney(r.value * speed));
          break;
        case SlotItem::Spin:
          ShowLabel(rewardSpinsField,
                    UIText::Format("ads_spins_number", {std::to_string(r.valueInt)}));
          break;
        case SlotItem::MoneyHard:
          ShowLabel(rewardHardField, "+" + r.value.ToString());
          break;
        case SlotItem::Creature1:
        case SlotItem::Creature2: {
          PlanetSave* planet = StateServices::Player().PlanetsSave.CurrentPlanet();
          const int id = planet ? planet->GetCollectionCreatureWithOffset(r.valueInt) : 1;
          const CreatureData* c = StateServices::Data().Creatures.Get(id);
          ShowLabel(rewardCreatureField, c ? UIText::Get(c->creatureName) : "+1");
          if (winCreature && Core::GameSettings) {
            winCreature->SetPicture(
                Core::GameSettings->creaturesIcons.GetIcon(id).value_or("emoji:✨"));
            winCreature->GetNode().SetActive(true);
          }
          break;
        }
      }
      PlayWinEffect(comboItem, true);
      SendSpinEvent(spinCurrency, currencyNumber, EnumName(comboItem), EventValue(r, speed));
    } else {
      Log::Warning("slots: no combo reward for " + EnumName(comboItem));
    }
  } else {
    // Each symbol pays separately, but the soft ones share one label. Values 10, 10 and 20 at a
    // speed of 5 show +200, while three events go out with 50, 50 and 100.
    BigInt sum;
    for (SlotItem symbol : noComboItems) {
      const SlotItemReward* sr = slots.GetNoComboRewardForItem(symbol);
      if (sr == nullptr) continue;
      Rewards::Take(sr->reward, "slots_nocombo");
      if (symbol == SlotItem::MoneySoft1 || symbol == SlotItem::MoneySoft2) {
        sum += sr->reward.value;
        std::optional<int64_t> v;
        try {
          // On overflow v stays empty and only the event is lost; the reward has been taken above.
          v = (sr->reward.value * speed).ToInt64();
        } catch (const BigInt::OverflowError&) {
        }
        SendSpinEvent(spinCurrency, currencyNumber, EnumName(symbol), v);
      }
    }
    if (sum > BigInt(0)) {
      finishTimeout = 2;
      ShowLabel(rewardSoftField, "+" + NUtils::FormatMoney(sum * speed));
      // MoneySoft1 stands for any soft win without a combo, also when the money came from
      // MoneySoft2 symbols.
      PlayWinEffect(SlotItem::MoneySoft1, false);
    } else {
      finishTimeout = 0;
      SendSpinEvent(spinCurrency, currencyNumber, "empty", 0);
    }
    SetLamps("idle");
  }
  // A held button starts the next spin long before these four seconds are over, so the callback
  // compares serials and leaves a newer result's labels alone.
  StateHooks::Get().CallWaitBefore(kLabelsTime, [this, serial] {
    if (serial == spinSerial_ && finished) HideRewardLabels();
  });
}

void UISlots::PlayWinEffect(SlotItem symbol, bool combo) {
  for (WinEffects& e : winEffects) {
    // Only the first entry that matches both symbol and combo flag plays; with no match the win
    // simply has no effect.
    if (e.type != symbol || e.isCombo != combo) continue;
    if (e.animator) e.animator->Play("Go");
    if (e.particles) {
      // Stopped first so that a second win in quick succession restarts the particles from the
      // beginning.
      e.particles->Stop(true);
      e.particles->Play();
    }
    if (!e.sound.empty()) UIHooks::Get().CallPlayClip(e.sound);
    return;
  }
}

void UISlots::OnAdsButton() {
  if (Core::UI == nullptr || Core::UI->adsLoading == nullptr) return;
  Core::UI->adsLoading->ShowAds(
      [] {
        // The reward callback runs later than the press, so the data is checked again. It captures
        // nothing from this window and does not depend on it being open.
        if (!StateServices::HasData()) return;
        PlayerData& player = StateServices::Player();
        player.Timers.sdid = StateServices::Time().DayUniqId();
        player.AddMoney(MoneyType::Spins,
                        BigInt(StateServices::Data().Slots.restoreSpinsNumberByAds));
      },
      "spins_restore", "spins_restore");
}

void UISlots::Tick(float dt) {
  clock_ += dt;
  // The wait applies to a fresh press as well: one made 0.2 s after a result spins when 0.75 s
  // have passed, provided the button is still held.
  if (spinBtnIn && finished && clock_ - finishTime > kRepeatDelay) {
    // A held button repeats with the spins held; buying one with gems takes a new press.
    const bool wouldBuy = StateServices::Player().SpinsNumber <= 0;
    // With one spin left, the first spin of a hold uses it and the next would cost gems, so the
    // hold stops there. A new press resets the count to 0, and its first spin may buy.
    if (!(wouldBuy && spinsThisPress_ > 0)) spin();
  }
  RefreshTimer();
}

void UISlots::Update() {
  Tick(Time::DeltaTime());
}
