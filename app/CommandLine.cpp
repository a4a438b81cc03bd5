/*
 * Turns the program's arguments into an AppOptions and decides whether the run goes on. CLI11
 * writes into the caller's fields as it parses, so a field whose flag is absent keeps the default
 * it came in with. Checks on single flags run inside the parse; the tie between --clock-start and
 * --offscreen is settled after it. A returned number is the exit code for stopping at once, and
 * nothing means carry on. ParseUtcMoment serves both as the check of --clock-start and as its
 * later conversion.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>

#include "engine/io/Log.h"
#include "engine/time/DeviceClock.h"

namespace {

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Counts years from March, so January and February belong to the year before and the leap day
  // comes last, where it shifts no other month.
  y -= m <= 2;
  // Integer division rounds toward zero, so a negative year is lowered by 399 first to round down;
  // yoe then lies within 0 to 399 either way. For 1970-01-01, y is 1969, era 4 and yoe 369.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March is month 0 here and February 11. The days before a month are (153 * month + 2) / 5: 0
  // for March, 31 for April, 306 for January. The -3 wraps round in unsigned arithmetic and the
  // sum still comes out right.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 moves the zero from 0000-03-01 to 1970-01-01. For that
  // day doe is 135080, and 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool LeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

std::optional<int64_t> ParseUtcMoment(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  const char* c = text.c_str();
  // The widths in the format are only upper limits, so the count from %n must be 16, the length of
  // YYYY-MM-DDTHH:MM; otherwise 2027-1-4T12:00 would pass.
  if (std::sscanf(c, "%4d-%2d-%2dT%2d:%2d%n", &y, &mo, &d, &h, &mi, &used) != 5 || used != 16)
    return std::nullopt;
  size_t at = 16;
  // Seconds are optional, but a colon commits to them with both places filled: 12:00:5 is refused
  // because %n gives 2.
  if (text.size() > at && text[at] == ':') {
    int more = 0;
    if (std::sscanf(c + at, ":%2d%n", &s, &more) != 1 || more != 3) return std::nullopt;
    at += 3;
  }
  if (text.size() > at && text[at] == 'Z') ++at;
  // Anything left over refuses the text, so an offset such as +09:00 is not silently ignored.
  if (at != text.size()) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be checked before it indexes kDays on the next line. Second 60 is refused, so
  // a leap second cannot be written.
  if (y < 1970 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  if (d > kDays[mo - 1] + (mo == 2 && LeapYear(y) ? 1 : 0)) return std::nullopt;
  // DaysFromCivil returns 64 bits, which keeps the product from overflowing. 2027-01-04T12:00 is
  // day 20822, so 20822 * 86400 + 43200 = 1799064000 seconds.
  const int64_t seconds =
      DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 +
      mi * 60 + s;
  return engine::DeviceClock::kUnixEpochTicks + seconds * engine::DeviceClock::kTicksPerSecond;
}

// After a failed parse the options may be partly filled, so look at the returned code before using
// them.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& o) {
  CLI::App app{
      "Merge Epochs: an idle merge-and-evolve game. With no arguments it plays the game "
      "in a window with the built-in content.",
      "merge-epochs"};
  app.set_version_flag("--version", std::string("merge-epochs ") + ME_VERSION);
  app.add_flag("--offscreen", o.offscreen,
               "Run without a window or sound: software drawing into memory and a virtual clock");
  app.add_flag("--developer", o.developer,
               "Developer keys: E starts the event tutorial, 0 jumps to its spawns, M shows the "
               "event planet's and the second planet's map hints again");
  app.add_option("--script", o.script, "Play an automation script (one command a line)")
      ->check(CLI::ExistingFile);
  app.add_option("--data-dir", o.dataDir, "Folder for the save and the preferences");
  app.add_option("--content", o.contentDir, "Content folder to play instead of the built-in one")
      ->check(CLI::ExistingDirectory);
  app.add_option("--seed", o.seed, "Seed of the random numbers, for a run that can be replayed")
      ->check(CLI::Validator(
          [](const std::string& text) {
            uint64_t value = 0;
            // Parsing stops at the first character that is no digit, so end is compared with the
            // end of the text to refuse 12abc; a number too large for 64 bits sets ec.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            bool whole = !text.empty() && text[0] != '-' && ec == std::errc() &&
                         end == text.data() + text.size();
            return whole ? std::string()
                         : "the seed is a whole number from 0 to 18446744073709551615, not " + text;
          },
          "NUMBER"));
  app.add_option("--lang", o.lang, "Language code to play in (for example en, ja, th, ru)");
  app.add_option("--ads", o.ads,
                 "Ad backend: sim (a simulated ad service with ads on screen), dummy (every ad "
                 "plays out at once) or none")
      ->check(CLI::IsMember({"sim", "dummy", "none"}));
  app.add_option("--remote-settings-url", o.remoteSettingsUrl,
                 "Address (https) of the remote advertising settings, instead of the content's");
  app.add_option("--remote-settings-ca", o.remoteSettingsCa,
                 "PEM file of the authorities that address's certificate is trusted by")
      ->check(CLI::ExistingFile);
  app.add_option("--log-level", o.logLevel,
                 "Lowest level of log lines shown on the terminal (default warning; the data "
                 "folder's logs/merge-epochs.log keeps every line)")
      ->check(CLI::IsMember({"info", "warning", "error", "off"}));
  app.add_option("--screenshot", o.screenshot,
                 "Write a PNG of the screen when the run ends (without a script: after --frames)");
  app.add_option("--scene", o.scene, "Open this scene instead of the game (demo, gallery)");
  app.add_option("--check-content", o.checkContent,
                 "Check a content folder (default: the built-in one) and exit")
      ->expected(0, 1);
  app.add_option("--frames", o.frames, "Stop after this many frames (offscreen runs)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(200, 4000));
  app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(200, 4000));
  app.add_option(
      "--analytics-url", o.analyticsUrl,
      "Upload the analytics events to this https address (default: none, local log only)");
  app.add_option("--analytics-ca", o.analyticsCa,
                 "Trust the certificate authorities of this PEM file for the analytics address")
      ->check(CLI::ExistingFile);
  auto* exportSave = app.add_option(
      "--export-save", o.exportSave,
      "Write the save of the data folder as a text to FILE (- for the terminal) and exit");
  auto* importSave =
      app.add_option("--import-save", o.importSave,
                     "Load a save text from FILE (- for standard input): shows what it holds, "
                     "asks, keeps the current save as a backup, and exits");
  auto* restoreSave = app.add_flag(
      "--restore-save", o.restoreSave,
      "Put back the save from before the last --import-save (the replaced one is kept) and exit");
  app.add_flag("--yes", o.yes, "Answer yes to the question of --import-save or --restore-save");
  // An exclusion in CLI11 works both ways, so these two lines cover each pair of the three save
  // commands.
  exportSave->excludes(importSave)->excludes(restoreSave);
  importSave->excludes(restoreSave);
  app.add_option("--consent", o.consent,
                 "Consent settings as JSON (region, locale, addresses, platform behaviour), "
                 "instead of the data folder's consent.json");
  app.add_option("--simulate", o.simulate,
                 "Balance simulator: bots play the game offscreen for hours of game time and "
                 "report milestones, money over time and the pacing goals (profiles: idle, casual, "
                 "active, ad-watcher; several with commas, each with :HOURS of its own if wanted)");
  // The upper bound is 2880 hours, 120 days. The default 0 lies outside the range, but checks run
  // only on values that were given.
  app.add_option("--sim-hours", o.simHours,
                 "Hours of game time each simulated player plays (default: the profile's own)")
      ->check(CLI::Range(0.01, 24.0 * 120));
  app.add_option("--sim-out", o.simOut,
                 "Folder for the simulator's milestones.csv, timeline.csv and summary.txt");
  app.add_option(
         "--pacing-goals", o.pacingGoals,
         "Pacing goals the simulator checks (default: Data/pacing_goals.json of the content)")
      ->check(CLI::ExistingFile);
  app.add_option("--clock-offset", o.clockOffset,
                 "Move the device clock by this many seconds at start (tests)")
      ->group("");
  // Kept as text until the parse is over, when --offscreen is known whichever flag came first.
  std::string clockStart;
  app.add_option("--clock-start", clockStart,
                 "Offscreen runs: start the device clock at this UTC moment "
                 "(YYYY-MM-DDTHH:MM[:SS]Z) with the local time zone at UTC, so a replay plays the "
                 "same day and hours")
      ->check(CLI::Validator(
          [](const std::string& text) {
            return ParseUtcMoment(text) ? std::string()
                                        : "a UTC moment like 2027-01-04T12:00Z, not " + text;
          },
          "MOMENT"));
  // Help and version arrive as exceptions derived from ParseError, so they must be caught before
  // it, or they would end as errors with code 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << app.version() << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    // One line a person can act on; the whole list of flags is one --help away.
    std::cerr << "merge-epochs: " << e.what() << " (merge-epochs --help lists the flags)\n";
    return 2;
  }
  if (!clockStart.empty()) {
    if (!o.offscreen) {
      std::cerr << "merge-epochs: --clock-start is for offscreen runs (merge-epochs --help lists "
                   "the flags)\n";
      return 2;
    }
    // The check during the parse has accepted this text already, so the result holds a value.
    o.clockStartTicks = ParseUtcMoment(clockStart);
  }
  if (o.checkContent && o.checkContent->empty()) *o.checkContent = ME_CONTENT_DIR;
  return std::nullopt;
}
