/*
 * Runs the flying chest through one flag, active, and a next-chest time kept in the preferences.
 * Init subscribes to player changes and epoch switches; a player change may call Launch, and Step
 * then moves the chest until it is tapped, leaves the screen or the epoch changes. Each of these
 * endings hides the chest and stores a new pause.
 */
#include "game/ui/ChestButton.h"

#include <charconv>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/Preferences.h"
#include "engine/io/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Core.h"
#include "game/state/PlayerData.h"
#include "game/state/StateServices.h"
#include "game/ui/UIChestOpen.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"

using engine::DeviceClock;

namespace {

constexpr int64_t kTicksPerMinute = 60 * DeviceClock::kTicksPerSecond;

}  // namespace

void ChestButton::Init() {
  // A second call would subscribe and add the tap handler twice.
  if (inited_) return;
  inited_ = true;
  if (flier == nullptr) flier = &GetNode();
  UIHooks::Get().OnEpochSelected.Subscribe(this, [this](int) { OnEpochSelected(); });
  StateServices::Player().OnChanged.Subscribe(this, [this] { OnPlayerChanged(); });
  if (button) button->onClick.Add([this] { OnTap(); });
  timeOfEpochSelection = DeviceClock::LocalNowTicks();
  SetActive(false);
}

// Hiding also ends the flight, but showing does not start one: only Launch sets active.
void ChestButton::SetActive(bool shown) {
  if (!shown) active = false;
  if (flier) flier->SetActive(shown);
}

int64_t ChestButton::NextChestTime() {
  const std::string text = StateServices::Prefs().GetString(kNextChestKey, "0");
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number. Anything else reads as 0, which makes the chest due at once.
  if (ec != std::errc() || end != text.data() + text.size()) return 0;
  return v;
}

void ChestButton::ShowAfterNMinutes(int minutes) {
  const int64_t next = DeviceClock::LocalNowTicks() + minutes * kTicksPerMinute;
  StateServices::Prefs().SetString(kNextChestKey, std::to_string(next));
  engine::Log::Info("Chest pause " + std::to_string(minutes) + " minutes");
}

bool ChestButton::isChestReady() const {
  const int64_t now = DeviceClock::LocalNowTicks();
  return now - timeOfEpochSelection >= 5 * DeviceClock::kTicksPerSecond && NextChestTime() <= now;
}

void ChestButton::OnPlayerChanged() {
  if (active) return;
  PlayerData& player = StateServices::Player();
  if (!player.Initialized) return;
  ++checkIndex;
  // The eleventh change is the first that can launch. The counter is reset only on a launch, so if
  // a condition fails, each later change tries again.
  if (checkIndex <= 10 || !isChestReady()) return;
  PlanetSave* planet = player.PlanetsSave.CurrentPlanet();
  if (planet == nullptr || planet->IsEvent()) return;
  if (static_cast<int>(player.PlanetsSave.collection.size()) < UIHooks::Get().CallChestCreatureId())
    return;
  checkIndex = 0;
  Launch();
}

void ChestButton::Launch() {
  active = true;
  if (flier == nullptr) flier = &GetNode();
  auto* rt = flier->GetComponent<engine::RectTransform>();
  const float height = StateServices::Rng().Range(0.4f, 0.7f);
  rt->anchorMin = rt->anchorMax = {0.5f, height};
  x_ = minx;
  rt->anchoredPosition = {x_, 0};
  flier->SetActive(true);
}

void ChestButton::Missed() {
  SetActive(false);
  // Fewer than three skips give a 5 minute pause, otherwise 60.
  ShowAfterNMinutes(StateServices::Prefs().GetInt(kSkipsKey, 0) < 3 ? 5 : 60);
}

void ChestButton::OnEpochSelected() {
  timeOfEpochSelection = DeviceClock::LocalNowTicks();
  if (!active) return;
  engine::Preferences& prefs = StateServices::Prefs();
  // The skip is stored before Missed reads it, so the third switch during a flight already brings
  // the long pause.
  prefs.SetInt(kSkipsKey, prefs.GetInt(kSkipsKey, 0) + 1);
  Missed();
}

void ChestButton::OnTap() {
  if (!active) return;
  // Clearing active first makes a second tap on the same chest do nothing.
  SetActive(false);
  if (Core::UI && Core::UI->chestOpen) Core::UI->chestOpen->Show();
  ShowAfterNMinutes(60);
}

void ChestButton::Step(float dt) {
  if (!active) return;
  x_ += speed * dt;
  if (flier) flier->GetComponent<engine::RectTransform>()->anchoredPosition.x = x_;
  // With the default values the chest crosses 1600 units at 50 a second, about 32 seconds.
  if (x_ > maxx) Missed();
}

void ChestButton::Update() {
  Step(engine::Time::DeltaTime());
}
