/*
 * Sets up and clears the world the player-state tests run in, with time frozen at a fixed moment.
 * SetUp builds the content, record, clock, boosters and preference store and hands raw pointers to
 * static services, while the fixture keeps ownership. TearDown therefore has to clear those
 * statics before the objects die. The analytics recorder turns its arguments into strings, so
 * tests can compare calls of different kinds in one list.
 */
#include "StateTestSupport.h"

#include <cstdlib>

#include "engine/io/Log.h"
#include "engine/time/DeviceClock.h"
#include "engine/time/Scheduler.h"
#include "game/config/TextLoader.h"
#include "game/core/Core.h"
#include "game/state/StateServices.h"
#include "tests/unit/TestEnvironment.h"

namespace statetest {

// The LL suffix keeps the sum in 64 bits: it comes to 1741176000 seconds, and the ticks made from
// it far exceed an int.
int64_t FixedNow() {
  // 2025-03-05 is 20152 days after 1970-01-01.
  return engine::DeviceClock::kUnixEpochTicks +
         (20152LL * 86400 + 12 * 3600) * engine::DeviceClock::kTicksPerSecond;
}

// Reads the folder anew on each call, so a test may change its content without affecting another.
std::unique_ptr<GameData> LoadContent() {
  auto data = std::make_unique<GameData>();
  data->Init(FolderTextLoader(std::string(ME_TEST_DATA_DIR) + "/state/content"));
  return data;
}

std::filesystem::path MakeTempDir(const std::string& tag) {
  // mkdtemp writes over the six X characters in place, so the pattern must be a writable string
  // that lives until the result is copied into the returned path.
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("me-state-" + tag + "-XXXXXX")).string();
  char* made = mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  return made;
}

namespace {
std::string Str(int v) {
  return std::to_string(v);
}
}  // namespace

void RecordingAnalytics::SendHardEvent(GameCategory c, GameScreen s, const std::string& item,
                                       int value) {
  calls.push_back({"hard", {GameCategoryName(c), GameScreenName(s), item, Str(value)}});
}
void RecordingAnalytics::SendSoftEvent(GameCategory c, GameScreen s, const std::string& item,
                                       const BigInt& value) {
  calls.push_back({"soft", {GameCategoryName(c), GameScreenName(s), item, value.ToString()}});
}
void RecordingAnalytics::SendGameEventSoftEvent(GameCategory c, GameScreen s,
                                                const std::string& item, const BigInt& value) {
  calls.push_back({"event_soft", {GameCategoryName(c), GameScreenName(s), item, value.ToString()}});
}
void RecordingAnalytics::SendPlanetUnlockEvent(int planetId) {
  calls.push_back({"planet_unlock", {Str(planetId)}});
}
void RecordingAnalytics::SendMonsterUnlockEvent(int monsterId, int planetId, int rank) {
  calls.push_back({"moster_unlock", {Str(monsterId), Str(planetId), Str(rank)}});
}
void RecordingAnalytics::SendEpochUnlockEvent(int epochId, int planetId) {
  calls.push_back({"level_unlock", {Str(epochId), Str(planetId)}});
}
void RecordingAnalytics::SendUpgradeEvent(UpgradeType type, int level, int planetId) {
  calls.push_back({"upgrade_purchse", {EnumName(type), Str(level), Str(planetId)}});
}
void RecordingAnalytics::SendBoosterEvent(BoosterType type) {
  calls.push_back({"booster_purchase", {EnumName(type)}});
}
void RecordingAnalytics::SendErrorAction(const std::string& action, const std::string& message) {
  calls.push_back({"common_error", {action, message}});
}
// Returns copies in the order of recording, and an empty list when no call has that name.
std::vector<AnalyticsCall> RecordingAnalytics::Named(const std::string& name) const {
  std::vector<AnalyticsCall> out;
  for (const auto& c : calls)
    if (c.name == name) out.push_back(c);
  return out;
}

void StateTest::SetUp() {
  engine::DeviceClock::Freeze(FixedNow());
  data = LoadContent();
  player = std::make_unique<PlayerData>();
  time = std::make_unique<TimeManager>();
  boosters = std::make_unique<BoostersManager>();
  dir = MakeTempDir("test");
  folder = std::make_unique<engine::DataFolder>(dir);
  prefs = std::make_unique<engine::Preferences>(*folder);
  Core::SetStorage(folder.get(), prefs.get());
  StateServices::SetData(data.get());
  StateServices::SetPlayer(player.get());
  StateServices::SetTime(time.get());
  StateServices::SetBoosters(boosters.get());
  StateServices::SetPreferences(prefs.get());
  StateServices::SetRandom(&random);
  StateAnalytics::Set(&analytics);
  engine::Log::SetPrintEnabled(false);
  // The listener captures this fixture, so TearDown must remove it; the lines are copied, since a
  // string_view does not own its text.
  logListener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) logErrors.emplace_back(line);
    if (level == engine::LogLevel::Warning) logWarnings.emplace_back(line);
  });
}

void StateTest::TearDown() {
  engine::Log::RemoveListener(logListener_);
  // The statics point at this fixture's record, clock and store: they go before those do.
  testenv::ResetStatics();
  // Released in the reverse order of building, as the preferences were made from a reference to
  // the folder.
  prefs.reset();
  folder.reset();
  // Given an error code, remove_all reports a failed deletion there instead of throwing, so
  // leftovers do not fail the test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

void StateTest::NewGame() {
  player->DefaultStart();
}

std::string StateTest::SaveText() const {
  std::string text;
  player->WriteJson(text);
  return text;
}

}  // namespace statetest
