// Fuzz target for the event-log report, which reads logs that come from players' devices in bug
// reports: any bytes, cut into lines, must give a report (never a crash), and a report always
// says how many events it counted or that there are none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/services/analytics/EventLogReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 16384) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  int session = size > 0 ? data[0] % 4 : 0;
  std::string report = EventLogReport(lines, {.session = session});
  if (report.find("Event log: ") != 0 && report.find("The event log holds no events") != 0)
    std::abort();
  return 0;
}
