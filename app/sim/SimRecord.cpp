/*
 * Stores one profile's record as three small text files and reads them back, which is how results
 * get from the process that played the profile to the one that reports. Saving and loading agree
 * only by convention on file names, column order and the key words of the stats file, so a change
 * on one side needs the same change on the other. Loading gives no record, but a message, when a
 * file is missing or a number cannot be read. The logarithm helper works on decimal text, because
 * the sums can outgrow the number types.
 */
#include "sim/SimRecord.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

std::filesystem::path PartPath(const std::filesystem::path& dir, const std::string& profile,
                               const char* kind) {
  return dir / "parts" / (profile + "." + kind);
}

// A trailing empty cell is lost and an empty line gives no cells: "a,b," yields two. Load counts
// the cells before it uses them.
std::vector<std::string> SplitComma(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) out.push_back(cell);
  return out;
}

}  // namespace

// Takes the logarithm of the leading digits and adds one for each digit left out. For
// "12345678901234567890" the first 15 digits give about 14.09, and the 5 left out make it 19.09.
double DecimalLog10(const std::string& decimal) {
  size_t start = decimal.find_first_not_of("-0");
  if (start == std::string::npos) return 0;
  const std::string digits = decimal.substr(start);
  // A double holds any integer of 15 digits exactly, and cutting there also keeps std::stod from
  // overflowing on very long sums.
  const size_t lead = std::min<size_t>(digits.size(), 15);
  const double mantissa = std::stod(digits.substr(0, lead));
  return std::log10(mantissa) + static_cast<double>(digits.size() - lead);
}

const SimRecord::Milestone* SimRecord::Find(const std::string& name) const {
  for (const Milestone& m : milestones)
    if (m.name == name) return &m;
  return nullptr;
}

void SimRecord::Reach(const std::string& name, double game, double play, int session) {
  // The first call for a name wins, so later calls leave the original time and session untouched.
  if (Find(name)) return;
  milestones.push_back({name, game, play, session});
}

bool SimRecord::Save(const std::filesystem::path& dir, std::string& error) const {
  std::error_code ec;
  // The error code is not looked at here: if the folder could not be made, the streams below fail
  // to open and that is reported.
  std::filesystem::create_directories(dir / "parts", ec);
  std::ofstream m(PartPath(dir, profile, "milestones"));
  std::ofstream t(PartPath(dir, profile, "timeline"));
  std::ofstream s(PartPath(dir, profile, "stats"));
  if (!m || !t || !s) {
    error = "cannot write the simulator's part files under " + (dir / "parts").string();
    return false;
  }
  // The default of 6 significant digits would turn 1234567 seconds into 1.23457e+06 and lose the
  // last ones.
  m.precision(12);
  for (const Milestone& x : milestones)
    m << x.name << ',' << x.gameSeconds << ',' << x.playSeconds << ',' << x.session << '\n';
  t.precision(12);
  for (const Sample& x : timeline)
    t << x.gameSeconds << ',' << x.soft << ',' << x.income << ',' << x.hard << '\n';
  s.precision(12);
  s << "sessions " << sessions << "\ngameSeconds " << gameSeconds << "\nplaySeconds " << playSeconds
    << "\nlongestIdle " << longestIdle << "\nlongestIdleStartGame " << longestIdleStartGame
    << "\nlongestIdleSession " << longestIdleSession << "\nusefulActions " << usefulActions
    << "\nmerges " << merges << "\npurchases " << purchases << "\nadsWatched " << adsWatched
    << "\nfinished " << (finished ? 1 : 0) << '\n';
  return static_cast<bool>(m) && static_cast<bool>(t) && static_cast<bool>(s);
}

std::optional<SimRecord> SimRecord::Load(const std::filesystem::path& dir,
                                         const std::string& profile, std::string& error) {
  SimRecord r;
  r.profile = profile;
  std::ifstream s(PartPath(dir, profile, "stats"));
  std::ifstream m(PartPath(dir, profile, "milestones"));
  std::ifstream t(PartPath(dir, profile, "timeline"));
  if (!s || !m || !t) {
    error = "the run of profile " + profile + " left no results in " + (dir / "parts").string();
    return std::nullopt;
  }
  std::string key;
  double value = 0;
  // Every value is read as a double, which holds any int exactly, then cast. Unknown keys are
  // ignored and absent ones keep their defaults, so the order of the lines does not matter.
  while (s >> key >> value) {
    if (key == "sessions") r.sessions = static_cast<int>(value);
    if (key == "gameSeconds") r.gameSeconds = value;
    if (key == "playSeconds") r.playSeconds = value;
    if (key == "longestIdle") r.longestIdle = value;
    if (key == "longestIdleStartGame") r.longestIdleStartGame = value;
    if (key == "longestIdleSession") r.longestIdleSession = static_cast<int>(value);
    if (key == "usefulActions") r.usefulActions = static_cast<int>(value);
    if (key == "merges") r.merges = static_cast<int>(value);
    if (key == "purchases") r.purchases = static_cast<int>(value);
    if (key == "adsWatched") r.adsWatched = static_cast<int>(value);
    if (key == "finished") r.finished = value != 0;
  }
  std::string line;
  // std::stod and std::stoi throw on text that is no number or is out of range; a line with the
  // wrong number of cells is merely skipped.
  try {
    while (std::getline(m, line)) {
      auto c = SplitComma(line);
      if (c.size() != 4) continue;
      r.milestones.push_back({c[0], std::stod(c[1]), std::stod(c[2]), std::stoi(c[3])});
    }
    while (std::getline(t, line)) {
      auto c = SplitComma(line);
      if (c.size() != 4) continue;
      // Money, income and gems stay text, so no digits are lost.
      r.timeline.push_back({std::stod(c[0]), c[1], c[2], c[3]});
    }
  } catch (const std::exception&) {
    error = "the results of profile " + profile + " are damaged";
    return std::nullopt;
  }
  return r;
}
