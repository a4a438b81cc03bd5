/*
 * Reads the pacing goals from JSON and judges the records of simulated runs against them. Parse
 * builds the goals and gathers the problems it finds instead of stopping at the first bad goal.
 * Check then pairs a goal with the records whose profile it names and gives a verdict for each
 * pair. A result points at its goal inside the list, so the PacingGoals object must outlive the
 * results and its list must not change meanwhile. The registered content check uses Parse alone,
 * without any records.
 */
#include "sim/PacingGoals.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/config/ContentChecker.h"
#include "game/config/GameData.h"
#include "sim/SimProfile.h"

namespace {

// A unit is used from two of it upwards, which keeps short times exact: 90 gives "90 s", 5400
// gives "90.0 min" and 7200 gives "2.0 h".
std::string Seconds(double s) {
  std::ostringstream out;
  out.precision(0);
  out << std::fixed;
  if (s >= 2 * 86400) {
    out.precision(1);
    out << s / 86400 << " d";
  } else if (s >= 2 * 3600) {
    out.precision(1);
    out << s / 3600 << " h";
  } else if (s >= 120) {
    out.precision(1);
    out << s / 60 << " min";
  } else {
    out << s << " s";
  }
  return out.str();
}

// The normal epochs and planets of the content, and the epoch that ends the evolution.
int LastEpoch(const GameData& data) {
  // Among the normal epochs that lead nowhere, the one with the highest epochLevel wins; on a tie
  // the earlier one stays, as the test is strict. 0 means that none was found.
  int last = 0;
  for (const auto& e : data.Epochs.epochs)
    if (!e.isEvent && e.nextEpochs.empty() && e.epochLevel >= 0) {
      const EpochData* cur = last ? data.Epochs.FindById(last) : nullptr;
      if (!cur || e.epochLevel > cur->epochLevel) last = e.id;
    }
  return last;
}

// A milestone carries both times. Whatever it is compared with must be on the same clock, which is
// why Check picks runLength by the same flag.
double Clock(const SimRecord::Milestone& m, bool play) {
  return play ? m.playSeconds : m.gameSeconds;
}

}  // namespace

// Adds to both out and problems without clearing them. A goal with a bad field is still added to
// out, so the list is fit for use only when the result is true.
bool PacingGoals::Parse(const std::string& text, const std::string& resource, PacingGoals& out,
                        std::vector<std::string>& problems) {
  // The caller's list may already hold problems of other resources, so success means that this
  // call added none, not that the list is empty.
  const size_t before = problems.size();
  // With exceptions switched off, malformed JSON gives a discarded value. That is not an object,
  // so the next test reports it like a missing list.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("goals") || !j["goals"].is_array()) {
    problems.push_back(resource + ": goals: a list of goals is required");
    return false;
  }
  std::set<std::string> names;
  for (const SimProfile& p : SimProfile::All()) names.insert(p.name);
  const auto& list = j["goals"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = resource + ": goals[" + std::to_string(i) + "]";
    const auto& g = list[i];
    if (!g.is_object()) {
      problems.push_back(at + ": a goal is an object");
      continue;
    }
    PacingGoal goal;
    goal.name = g.value("name", std::string());
    if (goal.name.empty()) problems.push_back(at + ".name: every goal has a name");
    const std::string kind = g.value("kind", std::string());
    if (kind == "milestone") {
      goal.kind = PacingGoal::Kind::Milestone;
    } else if (kind == "creatureGaps") {
      goal.kind = PacingGoal::Kind::CreatureGaps;
    } else if (kind == "reachAll") {
      goal.kind = PacingGoal::Kind::ReachAll;
    } else if (kind == "idleStretch") {
      goal.kind = PacingGoal::Kind::IdleStretch;
    } else {
      problems.push_back(
          at + ".kind: one of milestone, creatureGaps, reachAll, idleStretch, not '" + kind + "'");
    }
    if (!g.contains("profiles") || !g["profiles"].is_array() || g["profiles"].empty()) {
      problems.push_back(at + ".profiles: a list of the profiles that measure it");
    } else {
      for (const auto& p : g["profiles"]) {
        std::string n = p.is_string() ? p.get<std::string>() : std::string();
        if (!names.count(n))
          problems.push_back(at + ".profiles: unknown profile '" + n +
                             "' (known: " + SimProfile::Names() + ")");
        else
          goal.profiles.push_back(n);
      }
    }
    const std::string clock = g.value("clock", std::string("play"));
    if (clock != "play" && clock != "game")
      problems.push_back(at + ".clock: play or game, not '" + clock + "'");
    goal.playClock = clock == "play";
    // A missing or refused number leaves the field at its default of 0. Only maxSeconds is
    // required.
    auto number = [&](const char* key, double& field, bool required) {
      if (!g.contains(key)) {
        if (required) problems.push_back(at + "." + key + ": required");
        return;
      }
      if (!g[key].is_number() || g[key].get<double>() < 0)
        problems.push_back(at + "." + key + ": a number of seconds, 0 or more");
      else
        field = g[key].get<double>();
    };
    number("minSeconds", goal.minSeconds, false);
    number("maxSeconds", goal.maxSeconds, true);
    // A maxSeconds of 0 may come from a value that was just reported as missing or wrong, so the
    // comparison is skipped then and one mistake does not give two messages.
    if (goal.minSeconds > goal.maxSeconds && goal.maxSeconds > 0)
      problems.push_back(at + ": minSeconds is above maxSeconds");
    if (goal.kind == PacingGoal::Kind::Milestone) {
      goal.milestone = g.value("milestone", std::string());
      const std::string& m = goal.milestone;
      // Something must follow the prefix: "epoch_7" passes and "epoch_" does not. The id itself is
      // not looked up here, as Parse has no game data; a name that no record holds comes out of
      // Check as not reached.
      bool known = m == "first_merge" || m == "last_epoch";
      for (const char* prefix : {"creature_", "epoch_", "planet_", "event_"})
        if (m.rfind(prefix, 0) == 0 && m.size() > std::string(prefix).size()) known = true;
      if (!known)
        problems.push_back(at +
                           ".milestone: first_merge, last_epoch, creature_<id>, epoch_<n>, "
                           "planet_<id> or event_<id>, not '" +
                           m + "'");
    }
    if (goal.kind == PacingGoal::Kind::CreatureGaps) {
      // Only the sign can be judged here. Whether the content has such an epoch is found out in
      // Check, which reports an unknown one as broken.
      goal.epoch = g.value("epoch", 0);
      if (goal.epoch <= 0) problems.push_back(at + ".epoch: the id of the epoch");
    }
    out.goals.push_back(std::move(goal));
  }
  return problems.size() == before;
}

// Results come grouped by goal, in the order of the list, and within a goal in the order of the
// records. A goal without a matching record still gets one result, NotMeasured, with an empty
// profile.
std::vector<PacingResult> PacingGoals::Check(const std::vector<SimRecord>& records,
                                             const GameData& data) const {
  std::vector<PacingResult> results;
  for (const PacingGoal& goal : goals) {
    bool measured = false;
    for (const SimRecord& r : records) {
      if (std::find(goal.profiles.begin(), goal.profiles.end(), r.profile) == goal.profiles.end())
        continue;
      measured = true;
      PacingResult res;
      res.goal = &goal;
      res.profile = r.profile;
      const double runLength = goal.playClock ? r.playSeconds : r.gameSeconds;
      // Both limits are inclusive: with a minimum of 60 and a maximum of 300, a time of 300 holds,
      // while 30 and 301 are broken.
      auto within = [&](double at, const std::string& what) {
        if (at > goal.maxSeconds || at < goal.minSeconds) {
          res.verdict = PacingResult::Verdict::Broken;
          res.detail = what + " at " + Seconds(at) + ", wanted " +
                       (goal.minSeconds > 0 ? "from " + Seconds(goal.minSeconds) + " " : "") +
                       "within " + Seconds(goal.maxSeconds);
        } else {
          res.verdict = PacingResult::Verdict::Holds;
          res.detail = what + " at " + Seconds(at);
        }
      };
      // The length of the run decides between the two verdicts. With a maximum of 3600, a run of
      // 3600 seconds had its chance and the goal is broken; a run of 1800 leaves it undecided.
      auto missing = [&](const std::string& what) {
        if (runLength >= goal.maxSeconds) {
          res.verdict = PacingResult::Verdict::Broken;
          res.detail = what + " not reached in " + Seconds(runLength) + ", wanted within " +
                       Seconds(goal.maxSeconds);
        } else {
          res.verdict = PacingResult::Verdict::Undecided;
          res.detail = what + " not reached in a run of " + Seconds(runLength) +
                       ", shorter than the goal's " + Seconds(goal.maxSeconds);
        }
      };
      switch (goal.kind) {
        case PacingGoal::Kind::Milestone: {
          std::string name = goal.milestone;
          // The alias is resolved against the content in use, because the records name epochs by
          // id.
          if (name == "last_epoch") name = "epoch_" + std::to_string(LastEpoch(data));
          if (const SimRecord::Milestone* m = r.Find(name))
            within(Clock(*m, goal.playClock), name);
          else
            missing(name);
          break;
        }
        case PacingGoal::Kind::CreatureGaps: {
          const EpochData* epoch = data.Epochs.FindById(goal.epoch);
          if (!epoch) {
            res.verdict = PacingResult::Verdict::Broken;
            res.detail = "there is no epoch " + std::to_string(goal.epoch);
            break;
          }
          std::vector<double> times;
          bool all = true;
          for (int id : epoch->creatures) {
            const SimRecord::Milestone* m = r.Find("creature_" + std::to_string(id));
            if (m)
              times.push_back(Clock(*m, goal.playClock));
            else
              all = false;
          }
          // The epoch lists its creatures in its own order, not by when they were found, so the
          // times must be sorted before neighbours are subtracted.
          std::sort(times.begin(), times.end());
          // The first wait runs from the start of the run to the first creature. With times 100,
          // 400 and 450 the worst starts as 100 (from 0) and becomes 300 (from 100).
          double worst = times.empty() ? runLength : times.front();
          double worstAt = 0;
          for (size_t i = 1; i < times.size(); ++i)
            if (times[i] - times[i - 1] > worst) {
              worst = times[i] - times[i - 1];
              worstAt = times[i - 1];
            }
          if (!all) {
            // While a creature is still missing, the wait at the end of the run is open and counts
            // too. After a last find at 450 in a run of 1000 it is 550, which beats the 300
            // between two finds.
            const double sinceLast = runLength - (times.empty() ? 0 : times.back());
            if (sinceLast > worst) {
              worst = sinceLast;
              worstAt = times.empty() ? 0 : times.back();
            }
          }
          // This comes before the test for an unfinished epoch: a wait that is already too long
          // cannot be mended by a longer run, so it is broken rather than undecided.
          if (worst > goal.maxSeconds) {
            res.verdict = PacingResult::Verdict::Broken;
            res.detail = "the longest wait for a new creature is " + Seconds(worst) + " (from " +
                         Seconds(worstAt) + "), wanted at most " + Seconds(goal.maxSeconds);
          } else if (!all) {
            res.verdict = PacingResult::Verdict::Undecided;
            res.detail = "the epoch was not finished in the run";
          } else {
            res.verdict = PacingResult::Verdict::Holds;
            res.detail = "the longest wait for a new creature is " + Seconds(worst);
          }
          break;
        }
        case PacingGoal::Kind::ReachAll: {
          std::vector<std::string> absent;
          // The latest of the reached times stands for the whole set, since everything is reached
          // only once the last of them is.
          double last = 0;
          auto need = [&](const std::string& name) {
            if (const SimRecord::Milestone* m = r.Find(name))
              last = std::max(last, Clock(*m, goal.playClock));
            else
              absent.push_back(name);
          };
          for (const auto& e : data.Epochs.epochs)
            if (!e.isEvent) need("epoch_" + std::to_string(e.id));
          for (const auto& p : data.Planets.planets)
            if (!p.isEvent) need("planet_" + std::to_string(p.id));
          if (absent.empty()) {
            within(last, "everything");
          } else {
            std::string list;
            // At most six missing names are spelled out, which keeps the message readable when a
            // short run misses most of the content.
            for (size_t i = 0; i < absent.size() && i < 6; ++i) list += (i ? ", " : "") + absent[i];
            if (absent.size() > 6) list += ", ...";
            missing(list);
          }
          break;
        }
        case PacingGoal::Kind::IdleStretch:
          // Neither minSeconds nor the goal's clock plays a part here, and there is no undecided
          // verdict: a short run without a long stretch simply holds.
          if (r.longestIdle > goal.maxSeconds) {
            res.verdict = PacingResult::Verdict::Broken;
            res.detail = "the longest stretch without a useful action is " +
                         Seconds(r.longestIdle) + " (session " +
                         std::to_string(r.longestIdleSession) + "), wanted at most " +
                         Seconds(goal.maxSeconds);
          } else {
            res.verdict = PacingResult::Verdict::Holds;
            res.detail = "the longest stretch without a useful action is " + Seconds(r.longestIdle);
          }
          break;
      }
      results.push_back(std::move(res));
    }
    if (!measured) {
      PacingResult res;
      res.goal = &goal;
      res.verdict = PacingResult::Verdict::NotMeasured;
      res.detail = "no profile of this run measures it";
      results.push_back(std::move(res));
    }
  }
  return results;
}

void RegisterPacingGoalsCheck() {
  // A second call would add the same check again and report each problem twice; the flag makes it
  // do nothing.
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddContentCheck([](const TextLoader& loader, std::vector<std::string>& problems) {
    // A content folder may go without goals; only the simulator needs them.
    std::optional<std::string> text = loader(PacingGoals::kResourcePath);
    if (!text) return;
    // The parsed goals are thrown away and the returned flag is ignored, as the problems list
    // already carries what the content check needs.
    PacingGoals goals;
    PacingGoals::Parse(*text, PacingGoals::kResourcePath, goals, problems);
  });
}
