/*
 * Puts the shared state of the game and the engine back to a known start around each test.
 * ResetStatics does the work in one list of calls and assignments, and a googletest listener runs
 * it when a test starts and again when it ends. The listener registers itself while the program's
 * statics are initialised, so linking this source into the test binary is enough and no fixture
 * has to ask for it.
 */
#include "tests/unit/TestEnvironment.h"

#include <gtest/gtest.h>

#include "engine/audio/Vibration.h"
#include "engine/io/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeCache.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/board/BoardHooks.h"
#include "game/board/ClickBonusUI.h"
#include "game/board/GameManager.h"
#include "game/board/LastMonsterAnimation.h"
#include "game/core/ApplicationIdentity.h"
#include "game/core/Core.h"
#include "game/core/GameScenes.h"
#include "game/core/GlobalEvents.h"
#include "game/state/StateAnalytics.h"
#include "game/state/StateHooks.h"
#include "game/state/StateServices.h"
#include "game/ui/CreaturesBankItem.h"
#include "game/ui/GameEventTutorial.h"
#include "game/ui/MissionTutorial.h"
#include "game/ui/PlanetsTutorial.h"
#include "game/ui/UIAdsEvolve.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UISlots.h"

namespace testenv {

// The reset at the end of one test is followed by the one at the start of the next, and a fixture
// may add its own, so every step here must bear being repeated. A new class-wide member needs a
// line here, or its value carries over into later tests.
void ResetStatics() {
  StateHooks::Reset();
  BoardHooks::Reset();
  UIHooks::Reset();
  StateAnalytics::Set(nullptr);
  StateServices::SetData(nullptr);
  StateServices::SetPlayer(nullptr);
  StateServices::SetTime(nullptr);
  StateServices::SetBoosters(nullptr);
  StateServices::SetPreferences(nullptr);
  StateServices::SetRandom(nullptr);
  Core::ForgetEverything();
  GlobalEvents::ClearAll();
  ApplicationIdentity::Completed.Clear();
  GameScenes::GameContent = nullptr;
  GameManager::ForgetClassState();
  ClickBonusUI::Instance = nullptr;
  LastMonsterAnimation::Instance = nullptr;
  CreaturesBankItem::adsPurchases = 0;
  UIAdsEvolve::ViewShows = nullptr;
  UIAdsEvolve::EvolveView = nullptr;
  UISlots::forcedCombo.reset();
  GameEventTutorial::Active = false;
  MissionTutorial::Active = false;
  PlanetsTutorial::Active = false;

  engine::Scheduler::Clear();
  engine::Time::Reset();
  engine::Button::SetOnAwake(nullptr);
  engine::Input::Reset();
  engine::Clipboard::Connect({});
  engine::Clipboard::ResetMemory();
  // Switches that default to on for the tests are set outright, so a test that turned one off does
  // not change how the next one runs.
  engine::Renderer::SetBatching(true);
  engine::ShapeCache::SetEnabled(true);
  engine::DeviceClock::Freeze(0);
  engine::DeviceClock::SetOffsetTicks(0);
  engine::DeviceClock::ClearFixedZoneOffset();
  engine::Vibration::ResetCount();
  engine::Log::SetPrintEnabled(true);
}

namespace {

// googletest announces the start before it constructs the fixture and the end after it destroys
// it. The closing reset therefore runs when the fixture's members are already gone.
class ResetBetweenTests : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetStatics(); }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetStatics(); }
};

// Registered before main runs the tests, for every test of the binary.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenTests);
  // The value is there only to give the constant an initialiser; running the lambda is the point.
  // The listener list owns the object from Append on and deletes it.
  return true;
}();

}  // namespace

}  // namespace testenv
