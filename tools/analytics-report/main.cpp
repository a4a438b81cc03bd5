// analytics-report: reads a game's event log and prints the counts per event and the funnel of
// its first session (or of the session given) with the time to each step.
//
//   analytics-report [--session N] [FILE_OR_DATA_FOLDER]
//
// Without a file it reads the log of the platform's data folder.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "game/services/analytics/AnalyticsSettings.h"
#include "game/services/analytics/EventLogReport.h"

int main(int argc, char** argv) {
  EventLogReportOptions options;
  std::filesystem::path path;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: analytics-report [--session N] [FILE_OR_DATA_FOLDER]\n";
      return 0;
    }
    if (arg == "--session" && i + 1 < argc) {
      try {
        options.session = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        std::cerr << "analytics-report: --session wants a number\n";
        return 2;
      }
      continue;
    }
    path = arg;
  }
  if (path.empty()) path = engine::DataFolder::PlatformDefaultRoot();
  if (std::filesystem::is_directory(path)) path /= AnalyticsSettings().logFileName;
  std::ifstream in(path);
  if (!in) {
    std::cerr << "analytics-report: cannot read " << path.string() << "\n";
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::cout << EventLogReport(lines, options);
  return 0;
}
