#pragma once
// The program's command line: what the player, a test or a script can ask of merge-epochs.
#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
  bool offscreen = false;
  bool developer = false;  // the developer's keys (E and 0 jump into the event tutorial)
  std::string script;
  std::string dataDir;
  std::string contentDir;
  std::optional<uint64_t> seed;
  std::string lang;
  std::string ads = "sim";
  std::string remoteSettingsUrl;
  std::string remoteSettingsCa;
  std::string consent;  // the consent settings as JSON, instead of the data folder's consent.json
  std::string logLevel = "warning";  // of the terminal; the log file keeps every line
  std::string screenshot;
  std::string scene;
  std::optional<std::string> checkContent;  // set (maybe empty) when --check-content was given
  int frames = 0;
  int width = 540, height = 960;
  double clockOffset = 0;
  // --clock-start: an offscreen run's device clock starts at this UTC moment (ticks), the local
  // time zone fixed to UTC, so a run plays the same hours of the same day wherever and whenever
  // it runs.
  std::optional<int64_t> clockStartTicks;
  std::string analyticsUrl;
  std::string analyticsCa;
  // Saves a player can carry: each of these does its work on the data folder and exits.
  std::string exportSave;    // --export-save FILE ("-": the terminal)
  std::string importSave;    // --import-save FILE ("-": read from the terminal)
  bool restoreSave = false;  // --restore-save: back to the save from before the last import
  bool yes = false;          // --yes: replace the save without asking
  bool SaveCommand() const { return !exportSave.empty() || !importSave.empty() || restoreSave; }
  // The balance simulator: bots play the real game offscreen for hours of game time.
  std::string simulate;  // --simulate PROFILE[,PROFILE...]
  double simHours = 0;   // --sim-hours (0: each profile's own length)
  std::string simOut = "sim-out";
  std::string pacingGoals;  // --pacing-goals FILE (default: the content's Data/pacing_goals.json)
  std::string simProfile;   // set in the process that plays one profile
};

// Parses argv. Returns an exit code when the program should stop at once (after --help,
// --version or a wrong flag, whose message and usage it has printed), else nothing.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);

// Reads a UTC moment written YYYY-MM-DDTHH:MM[:SS][Z] into device-clock ticks; nothing when the
// text is not such a moment (a month 13, a 31st of April, a stray character).
std::optional<int64_t> ParseUtcMoment(const std::string& text);
