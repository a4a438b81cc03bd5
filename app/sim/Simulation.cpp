/*
 * Runs the whole simulation from the command line to the exit code. The first process checks the
 * profile list, the content and the goals, clears old results, then forks one child per profile. A
 * child leaves Start early with its options rewritten, goes on as a normal game with a bot
 * attached, and saves its record at the end. The first process meanwhile waits, loads those
 * records from disk, writes the tables, checks the goals and prints the summary. Nothing but files
 * and exit codes comes back from a child, so the records may be read only after all children have
 * ended.
 */
#include "sim/Simulation.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/platform/Engine.h"
#include "engine/time/DeviceClock.h"
#include "game/config/ContentError.h"
#include "game/config/GameData.h"
#include "game/config/TextLoader.h"
#include "sim/PacingGoals.h"
#include "sim/SimBot.h"
#include "sim/SimProfile.h"
#include "sim/SimRecord.h"

namespace fs = std::filesystem;

namespace sim {
namespace {

// "active:2,idle": the profiles and the hours each plays (0: --sim-hours or its own).
struct Played {
  std::string name;
  double hours = 0;
};

// Cuts the list at commas and each item at its first colon: "active:2,idle" gives active with 2
// hours and idle with 0. The first bad item ends the parse with a message and no result.
std::optional<std::vector<Played>> SplitProfiles(const std::string& list, std::ostream& err) {
  std::vector<Played> out;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    // Stray commas are tolerated; a list made only of them ends up at the empty check below.
    if (item.empty()) continue;
    Played p;
    const size_t colon = item.find(':');
    // Without a colon the position is npos, and substr then takes the whole item.
    p.name = item.substr(0, colon);
    if (colon != std::string::npos) {
      const std::string hours = item.substr(colon + 1);
      try {
        size_t used = 0;
        p.hours = std::stod(hours, &used);
        // std::stod stops at the first character it cannot use, so "2h" reads as 2 with one
        // character used and is refused here. Writing the test as !(hours > 0) refuses NaN too,
        // and the upper bound refuses infinity. The throw joins the path of std::stod's own
        // exceptions.
        if (used != hours.size() || !(p.hours > 0) || p.hours > 24 * 120) throw 0;
      } catch (...) {
        err << "merge-epochs: '" << item << "': the hours after the colon are a number from "
            << "0.01 to 2880\n";
        return std::nullopt;
      }
    }
    if (!SimProfile::Named(p.name)) {
      err << "merge-epochs: there is no player profile '" << p.name
          << "' (profiles: " << SimProfile::Names() << ")\n";
      return std::nullopt;
    }
    // Two runs of one profile would share a data folder and overwrite each other's part files.
    for (const Played& q : out)
      if (q.name == p.name) {
        err << "merge-epochs: the profile " << p.name << " is named twice\n";
        return std::nullopt;
      }
    out.push_back(p);
  }
  if (out.empty()) {
    err << "merge-epochs: --simulate needs at least one profile (" << SimProfile::Names() << ")\n";
    return std::nullopt;
  }
  return out;
}

std::string ContentDir(const AppOptions& o) {
  return o.contentDir.empty() ? std::string(ME_CONTENT_DIR) : o.contentDir;
}

// Rounds to the nearest second. From one day on, the seconds are dropped: 93784 gives "1d 02:03",
// while 3725.6 gives "01:02:06".
std::string Clock(double seconds) {
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  if (s >= 86400)
    std::snprintf(text, sizeof text, "%ldd %02ld:%02ld", s / 86400, s % 86400 / 3600,
                  s % 3600 / 60);
  else
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s % 3600 / 60, s % 60);
  return text;
}

// Milestones in the order a player meets them: game time, then the name.
std::vector<SimRecord::Milestone> Sorted(const SimRecord& r) {
  std::vector<SimRecord::Milestone> list = r.milestones;
  // The sort is stable, so milestones with the same game time keep the order in which the record
  // holds them.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a.gameSeconds < b.gameSeconds; });
  return list;
}

void WriteCsv(const fs::path& dir, const std::vector<SimRecord>& records) {
  std::ofstream m(dir / "milestones.csv");
  m << "profile,milestone,game_seconds,sessions,play_seconds\n";
  m << std::fixed << std::setprecision(1);
  for (const SimRecord& r : records)
    for (const SimRecord::Milestone& x : Sorted(r))
      m << r.profile << ',' << x.name << ',' << x.gameSeconds << ',' << x.session << ','
        << x.playSeconds << '\n';
  std::ofstream t(dir / "timeline.csv");
  t << "profile,game_seconds,soft,soft_log10,income_per_second,income_log10,hard\n";
  t << std::fixed;
  // The precision of a stream stays set until changed, so each row switches it: one decimal for
  // the seconds, three for both logarithms. The amounts are text and are copied as they are.
  for (const SimRecord& r : records)
    for (const SimRecord::Sample& s : r.timeline)
      t << r.profile << ',' << std::setprecision(1) << s.gameSeconds << ',' << s.soft << ','
        << std::setprecision(3) << DecimalLog10(s.soft) << ',' << s.income << ','
        << DecimalLog10(s.income) << ',' << s.hard << '\n';
}

// Builds the report as one string, because the same text goes both to summary.txt and to the
// output stream.
std::string Summary(const std::vector<SimRecord>& records,
                    const std::vector<PacingResult>& results) {
  std::ostringstream out;
  // The start date is spelled out here as text and is not derived from kStartUnixSeconds; the two
  // have to be changed together.
  out << "Balance simulation from "
      << "2027-01-04 08:00 UTC"
      << "\n";
  for (const SimRecord& r : records) {
    out << "\n== " << r.profile << ": " << r.sessions << " sessions, " << Clock(r.gameSeconds)
        << " of game time, " << Clock(r.playSeconds) << " played, " << r.merges << " merges, "
        << r.purchases << " purchases"
        << (r.adsWatched ? ", " + std::to_string(r.adsWatched) + " ads" : std::string()) << "\n";
    out << "  milestone              game time    played  session\n";
    for (const SimRecord::Milestone& m : Sorted(r)) {
      out << "  " << std::left << std::setw(20) << m.name << std::right << std::setw(12)
          << Clock(m.gameSeconds) << std::setw(10) << Clock(m.playSeconds) << std::setw(9)
          << m.session << "\n";
    }
    out << "  longest stretch of play without a useful action: " << Clock(r.longestIdle)
        << " (session " << r.longestIdleSession << ", from " << Clock(r.longestIdleStartGame)
        << ")\n";
    if (!r.timeline.empty()) {
      const SimRecord::Sample& last = r.timeline.back();
      out << "  at the end: soft " << last.soft << ", income " << last.income << "/s, gems "
          << last.hard << "\n";
    }
  }
  if (records.size() > 1) {
    // Side by side: each milestone in the order players meet it, when and in which session.
    std::vector<std::pair<double, std::string>> order;
    // Collects each milestone name once with the earliest time at which any profile reached it. If
    // casual reaches one at 600 s and active at 300 s, its row is placed by 300. The names are
    // bound by reference, so the time is updated in place.
    for (const SimRecord& r : records)
      for (const SimRecord::Milestone& m : r.milestones) {
        bool known = false;
        for (auto& [at, name] : order)
          if (name == m.name) {
            at = std::min(at, m.gameSeconds);
            known = true;
          }
        if (!known) order.emplace_back(m.gameSeconds, m.name);
      }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    out << "\n== side by side: game time (session)\n  " << std::left << std::setw(18)
        << "milestone";
    for (const SimRecord& r : records) out << std::right << std::setw(19) << r.profile;
    out << "\n";
    for (const auto& [at, name] : order) {
      out << "  " << std::left << std::setw(18) << name;
      for (const SimRecord& r : records) {
        // Find gives null when this profile never reached the milestone, and the cell then shows a
        // dash.
        const SimRecord::Milestone* m = r.Find(name);
        out << std::right << std::setw(19)
            << (m ? Clock(m->gameSeconds) + " (" + std::to_string(m->session) + ")"
                  : std::string("-"));
      }
      out << "\n";
    }
  }
  out << "\nPacing goals:\n";
  for (const PacingResult& res : results) {
    // The starting text already fits NotMeasured, so that case only breaks.
    const char* verdict = "not measured";
    switch (res.verdict) {
      case PacingResult::Verdict::Holds:
        verdict = "holds";
        break;
      case PacingResult::Verdict::Broken:
        verdict = "BROKEN";
        break;
      case PacingResult::Verdict::Undecided:
        verdict = "undecided";
        break;
      case PacingResult::Verdict::NotMeasured:
        break;
    }
    out << "  [" << verdict << "] " << res.goal->name;
    if (!res.profile.empty()) out << " (" << res.profile << ")";
    out << ": " << res.detail << "\n";
  }
  return out.str();
}

// Runs the children, at most two at a time, and waits for them all; false when one failed.
bool RunChildren(AppOptions& o, const std::vector<std::string>& profiles, bool& isChild,
                 std::ostream& err) {
  // Maps each live child to its profile, so that a failure can be reported by the player's name.
  std::map<pid_t, std::string> running;
  bool ok = true;
  // Blocks until some child ends, whichever it is. It may return without having removed one, for
  // instance when a signal interrupts the wait, which is why both callers loop on the size of the
  // map.
  auto reap = [&] {
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid <= 0) return;
    auto it = running.find(pid);
    if (it == running.end()) return;
    // A child counts as failed when a signal killed it or its exit code is not 0. The others still
    // run to their end; only the final result turns false.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      err << "merge-epochs: the simulated " << it->second << " player stopped with an error ("
          << (WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : "a signal")
          << "); its log is in " << (fs::path(o.simOut) / "data" / it->second / "logs").string()
          << "\n";
      ok = false;
    }
    running.erase(it);
  };
  // fork copies unwritten stdio buffers, and without this flush the same text could be printed by
  // the parent and again by each child.
  std::fflush(nullptr);
  for (const std::string& p : profiles) {
    while (running.size() >= 2) reap();
    pid_t pid = fork();
    if (pid < 0) {
      err << "merge-epochs: cannot start the simulated " << p << " player\n";
      ok = false;
      continue;
    }
    // The child has to leave the loop at once, or it would fork players of its own. Its copies of
    // the options and the flag are separate from the parent's, and the flag, not the returned
    // value, tells Start which process it is in.
    if (pid == 0) {
      isChild = true;
      o.simProfile = p;
      return true;
    }
    running[pid] = p;
  }
  while (!running.empty()) reap();
  return ok;
}

}  // namespace

// Turns the Unix start time into the device clock's ticks: the ticks at the Unix epoch plus the
// seconds since then times the ticks per second.
int64_t StartTicks() {
  return engine::DeviceClock::kUnixEpochTicks +
         kStartUnixSeconds * engine::DeviceClock::kTicksPerSecond;
}

// Everything that can be refused is checked before the fork and gives 2. After it, a failed child,
// unreadable results or a broken goal give 1.
std::optional<int> Start(AppOptions& o, std::ostream& out, std::ostream& err) {
  const std::optional<std::vector<Played>> played = SplitProfiles(o.simulate, err);
  if (!played) return 2;
  std::vector<std::string> profiles;
  for (const Played& p : *played) profiles.push_back(p.name);

  // The content and its goals are read before any game is played: a broken file stops here.
  const std::string content = ContentDir(o);
  // Besides proving that the content loads, this data is kept for the goal check at the end.
  GameData data;
  try {
    data.Init(FolderTextLoader(content));
  } catch (const std::exception& e) {
    err << "merge-epochs: " << e.what() << "\n";
    return 2;
  }
  std::string goalsText;
  std::string goalsName =
      o.pacingGoals.empty() ? std::string(PacingGoals::kResourcePath) : o.pacingGoals;
  // The default goals come through the content loader, like other content; a path given by option
  // is opened as an ordinary file, outside the content folder.
  if (o.pacingGoals.empty()) {
    auto text = FolderTextLoader(content)(PacingGoals::kResourcePath);
    if (!text) {
      err << "merge-epochs: " << PacingGoals::kResourcePath << ": resource not found in " << content
          << "\n";
      return 2;
    }
    goalsText = *text;
  } else {
    std::ifstream in(o.pacingGoals);
    std::stringstream s;
    s << in.rdbuf();
    goalsText = s.str();
  }
  PacingGoals goals;
  std::vector<std::string> problems;
  if (!PacingGoals::Parse(goalsText, goalsName, goals, problems)) {
    for (const std::string& p : problems) err << p << "\n";
    return 2;
  }

  const fs::path dir = o.simOut;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Part files of an earlier run must go, or they could be taken for results of this one. Data
  // folders are removed only for the profiles named now, so each starts as a new game and the
  // folders of other profiles stay.
  fs::remove_all(dir / "parts", ec);
  for (const std::string& p : profiles) fs::remove_all(dir / "data" / p, ec);
  // The error codes above are not examined; this test decides whether there is a folder to work
  // in.
  if (!fs::is_directory(dir)) {
    err << "merge-epochs: cannot make the simulator's folder " << dir.string() << "\n";
    return 2;
  }

  bool isChild = false;
  // From here on two kinds of process run this code: each child returns from the call as soon as
  // it is forked, the parent only when all children are done.
  const bool ok = RunChildren(o, profiles, isChild, err);
  if (isChild) {
    // Hours after the colon win over --sim-hours. With "active:2,idle", active plays 2 hours,
    // while idle keeps the option's value or, if that is not set either, gets its profile's
    // default in AttachBot.
    for (const Played& p : *played)
      if (p.name == o.simProfile && p.hours > 0) o.simHours = p.hours;
    o.offscreen = true;
    o.ads = "dummy";
    o.dataDir = (dir / "data" / o.simProfile).string();
    // The child inherits the parent's whole command line, so a script or screenshot asked for
    // there must not act on the simulated game.
    o.script.clear();
    o.screenshot.clear();
    // A seed already set is kept; otherwise every child gets the same one, so that runs can be
    // compared.
    if (!o.seed) o.seed = 1;
    return std::nullopt;
  }
  // The failure has been printed by RunChildren, and no report is made from an incomplete set of
  // players.
  if (!ok) return 1;

  std::vector<SimRecord> records;
  // Loading in command line order also fixes the order of the sections and columns in the report.
  for (const std::string& p : profiles) {
    std::string error;
    auto r = SimRecord::Load(dir, p, error);
    if (!r) {
      err << "merge-epochs: " << error << "\n";
      return 1;
    }
    records.push_back(std::move(*r));
  }
  WriteCsv(dir, records);
  const std::vector<PacingResult> results = goals.Check(records, data);
  const std::string summary = Summary(records, results);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the message below names it.
  std::ofstream(dir / "summary.txt") << summary;
  out << summary;
  out << "(milestones.csv, timeline.csv and summary.txt in " << dir.string() << ")\n";
  int broken = 0;
  // Broken goals are repeated on the error stream, apart from the long summary. Undecided and
  // unmeasured goals do not affect the exit code.
  for (const PacingResult& r : results)
    if (r.verdict == PacingResult::Verdict::Broken) {
      err << "pacing goal broken: " << r.goal->name << " (" << r.profile << "): " << r.detail
          << "\n";
      ++broken;
    }
  return broken ? 1 : 0;
}

// Returns null when the options name no known profile. The clock is set and frozen before the bot
// is built, and the bot gets the same start ticks.
std::unique_ptr<SimBot> AttachBot(const AppOptions& o, engine::Engine& engine) {
  auto profile = SimProfile::Named(o.simProfile);
  if (!profile) return nullptr;
  engine::DeviceClock::SetOffsetTicks(0);
  engine::DeviceClock::Freeze(StartTicks());
  engine::DeviceClock::SetFixedZoneOffset(0);
  const double hours = o.simHours > 0 ? o.simHours : profile->defaultHours;
  auto bot = std::make_unique<SimBot>(engine, *profile, hours, StartTicks());
  // The hook keeps a plain pointer while the caller owns the bot, so the bot must stay alive for
  // as long as the engine may still run frames.
  SimBot* raw = bot.get();
  engine.AddFrameHook([raw] { raw->Frame(); });
  return bot;
}

// Saves the record even when the run was cut short, so its part files stay on disk, but makes sure
// the exit code is not 0, which is how RunChildren learns of it. An error code passed in is kept,
// unless saving fails: that gives 1.
int FinishChild(const AppOptions& o, SimBot& bot, int code) {
  std::string error;
  if (!bot.Record().finished) {
    std::cerr << "merge-epochs: the simulated " << o.simProfile << " player stopped early\n";
    code = code ? code : 1;
  }
  if (!bot.Record().Save(o.simOut, error)) {
    std::cerr << "merge-epochs: " << error << "\n";
    return 1;
  }
  return code;
}

}  // namespace sim
