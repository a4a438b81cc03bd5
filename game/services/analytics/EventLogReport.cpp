/*
 * Turns the log's lines into a text report: each line becomes a LoggedEvent or counts as broken,
 * then come the summary, the table of counts per name and the funnel of one session. The funnel
 * takes the first event of that session that passes each test, such as IsBubble or IsMerge, and
 * prints its distance from the session's first event. Lines are used in the order given and are
 * not sorted by time.
 */
#include "game/services/analytics/EventLogReport.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Seconds since 1970 of "2026-12-25T00:50:48.301Z"; nothing for another form.
std::optional<double> ParseTime(const std::string& text) {
  std::tm tm{};
  int millis = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3dZ", &tm.tm_year, &tm.tm_mon,
                  &tm.tm_mday, &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &millis) != 7)
    return std::nullopt;
  // tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. timegm() takes the
  // fields as UTC, whatever time zone the machine is set to.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  return static_cast<double>(timegm(&tm)) + millis / 1000.0;
}

// Cuts off fractions and turns negative times into 0: 65.9 gives 1:05 and 3725 gives 1:02:05.
std::string Duration(double seconds) {
  if (seconds < 0) seconds = 0;
  long total = static_cast<long>(seconds);
  char text[32];
  if (total >= 3600)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
  return text;
}

// Text as wide as the column or wider still gets one space, so it does not run into the next
// column.
std::string Pad(const std::string& text, size_t width) {
  return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

std::string PadLeft(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

struct LoggedEvent {
  std::string kind, name, time;
  int session = 0;
  double at = 0;
  json params;
};

// The type is checked first because get<int>() throws on a text value; a missing key, a text or a
// fraction gives the fallback.
int IntParam(const json& params, const char* key, int fallback = 0) {
  auto it = params.find(key);
  return it != params.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string TextParam(const json& params, const char* key) {
  auto it = params.find(key);
  if (it == params.end()) return "";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

bool IsBubble(const LoggedEvent& e) {
  if (e.name == "bubble_open") return true;
  int step = IntParam(e.params, "step", -1);
  return e.name == "tutorial_step" && (step == 2 || step == 4);
}

bool IsMerge(const LoggedEvent& e) {
  if (e.name == "moster_unlock") return IntParam(e.params, "monster_rank") >= 1;
  return e.name == "tutorial_step" && IntParam(e.params, "step", -1) == 5;
}

bool IsPurchase(const LoggedEvent& e) {
  if (e.name == "soft_money" || e.name == "event_money" || e.name == "booster_purchase")
    return true;
  // Only a negative value is spending: -20 counts, 50 does not, and a missing value reads as 0 and
  // does not count either.
  return e.name == "hard_money" && IntParam(e.params, "value") < 0;
}

// Gives the text shown after the time in the funnel, with the parameters that tell events of one
// name apart, such as "level_unlock planet 2". A name without a case here stands alone.
std::string Describe(const LoggedEvent& e) {
  if (e.name == "moster_unlock")
    return "moster_unlock creature " + TextParam(e.params, "monster_id") + ", rank " +
           TextParam(e.params, "monster_rank");
  if (e.name == "soft_money" || e.name == "hard_money" || e.name == "event_money")
    return e.name + " " + TextParam(e.params, "category") + " " + TextParam(e.params, "item_id") +
           ", " + TextParam(e.params, "value");
  if (e.name == "booster_purchase") return e.name + " " + TextParam(e.params, "booster_id");
  if (e.name == "video_ads_watch")
    return e.name + " " + TextParam(e.params, "ad_type") + " " + TextParam(e.params, "placement") +
           ", " + TextParam(e.params, "result");
  if (e.name == "level_unlock") return e.name + " planet " + TextParam(e.params, "planet_id");
  if (e.name == "tutorial_step") return e.name + " " + TextParam(e.params, "step");
  return e.name;
}

}  // namespace

std::string EventLogReport(const std::vector<std::string>& lines,
                           const EventLogReportOptions& options) {
  std::vector<LoggedEvent> events;
  int broken = 0;
  for (const std::string& text : lines) {
    if (text.empty()) continue;
    // With exceptions switched off, text that is not JSON gives a discarded value, which fails
    // is_object() and is counted as broken.
    json line = json::parse(text, nullptr, false);
    if (!line.is_object() || !line.contains("name") || !line["name"].is_string()) {
      ++broken;
      continue;
    }
    LoggedEvent e;
    e.name = line["name"].get<std::string>();
    e.kind = line.value("kind", std::string("?"));
    e.session = line.contains("session") && line["session"].is_number_integer()
                    ? line["session"].get<int>()
                    : 0;
    e.time = line.value("time", std::string());
    // An event without a readable time cannot be placed in the funnel, so its line is left out of
    // the counts as well.
    std::optional<double> at = ParseTime(e.time);
    if (!at) {
      ++broken;
      continue;
    }
    e.at = *at;
    e.params =
        line.contains("params") && line["params"].is_object() ? line["params"] : json::object();
    events.push_back(std::move(e));
  }

  std::ostringstream out;
  if (events.empty()) {
    out << "The event log holds no events";
    if (broken > 0) out << " (" << broken << " broken lines skipped)";
    out << ".\n";
    return out.str();
  }

  std::map<int, int> sessions;
  for (const LoggedEvent& e : events) ++sessions[e.session];
  out << "Event log: " << events.size() << " events in " << sessions.size()
      << (sessions.size() == 1 ? " session" : " sessions") << ", " << events.front().time << " to "
      << events.back().time << " (" << Duration(events.back().at - events.front().at) << ")\n";
  if (broken > 0) out << "Broken lines skipped: " << broken << "\n";

  // Counts per name, by service.
  struct Count {
    int analytics = 0, attribution = 0, local = 0;
    int Total() const { return analytics + attribution + local; }
  };
  std::map<std::string, Count> counts;
  size_t nameWidth = 5;
  for (const LoggedEvent& e : events) {
    Count& c = counts[e.name];
    // A kind other than these two, including a missing one read as "?", lands in the local column.
    if (e.kind == "analytics")
      ++c.analytics;
    else if (e.kind == "attribution")
      ++c.attribution;
    else
      ++c.local;
    nameWidth = std::max(nameWidth, e.name.size());
  }
  std::vector<std::pair<std::string, Count>> sorted(counts.begin(), counts.end());
  // The map hands the names over in alphabetical order, and the stable sort keeps that order among
  // equal totals: a 1, b 3, c 1 becomes b, a, c.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return a.second.Total() > b.second.Total();
  });
  out << "\n"
      << Pad("Event", nameWidth + 2) << PadLeft("analytics", 10) << PadLeft("attribution", 13)
      << PadLeft("local", 8) << "\n";
  auto cell = [](int n, size_t width) { return PadLeft(n ? std::to_string(n) : "-", width); };
  for (const auto& [name, c] : sorted) {
    out << Pad(name, nameWidth + 2) << cell(c.analytics, 10) << cell(c.attribution, 13)
        << cell(c.local, 8) << "\n";
  }

  // The funnel of one session.
  int session = options.session != 0 ? options.session : sessions.begin()->first;
  std::vector<const LoggedEvent*> mine;
  for (const LoggedEvent& e : events)
    if (e.session == session) mine.push_back(&e);
  out << "\n";
  if (mine.empty()) {
    out << "Session " << session << " is not in the log.\n";
    return out.str();
  }
  out << "Funnel of session " << session;
  if (options.session == 0 && session > 1)
    out << " (the earliest still in the log: older lines were dropped by the size cap)";
  out << ", started " << mine.front()->time << "\n";
  double start = mine.front()->at;
  struct Step {
    std::string what;
    const LoggedEvent* event = nullptr;
  };
  std::vector<Step> steps;
  // Takes a plain function pointer, so a lambda passed in cannot capture anything. A step that was
  // not reached gives null, which the printing loop shows as "not reached".
  auto first = [&mine](bool (*test)(const LoggedEvent&)) -> const LoggedEvent* {
    for (const LoggedEvent* e : mine)
      if (test(*e)) return e;
    return nullptr;
  };
  steps.push_back({"first bubble", first(IsBubble)});
  steps.push_back({"first merge", first(IsMerge)});
  steps.push_back({"first purchase", first(IsPurchase)});
  steps.push_back(
      {"first ad", first([](const LoggedEvent& e) { return e.name == "video_ads_watch"; })});
  std::vector<int> epochs;
  for (const LoggedEvent* e : mine) {
    if (e->name != "level_unlock") continue;
    int level = IntParam(e->params, "level_id");
    // Only the first unlock of a level makes a step: levels 1, 2, 2, 3 give three rows. A
    // level_unlock without a level_id counts as epoch 0.
    if (std::find(epochs.begin(), epochs.end(), level) != epochs.end()) continue;
    epochs.push_back(level);
    steps.push_back({"epoch " + std::to_string(level), e});
  }
  if (epochs.empty()) steps.push_back({"epochs", nullptr});
  for (const Step& s : steps) {
    out << "  " << Pad(s.what, 18);
    if (s.event == nullptr) {
      out << PadLeft("-", 9) << "   not reached\n";
      continue;
    }
    // The rows keep the order in which the steps were added, so their times need not rise from row
    // to row.
    out << PadLeft(Duration(s.event->at - start), 9) << "   " << Describe(*s.event) << "\n";
  }
  // The length runs from the session's first logged event to its last, so a session with one event
  // shows 0:00.
  out << "  " << Pad("session length", 18) << PadLeft(Duration(mine.back()->at - start), 9) << "   "
      << mine.size() << " events\n";
  return out.str();
}
