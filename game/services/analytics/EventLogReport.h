#pragma once
// A report over the local event log, for designers and for bug reports, readable in a terminal:
// how many events of each name (by service), and the first session's funnel with the time from
// the session's first event to each step: the first bubble opened, the first merge, the first
// purchase, the first advertisement watched, and each epoch reached.
//
// The funnel reads these lines: "bubble_open" (or the tutorial's bubble steps 2 and 4), the
// first "moster_unlock" of a creature above the first of its line (a merge is the only way to
// one in a first session; the tutorial's step 5 also counts), money spent ("soft_money",
// "event_money", "hard_money" with a negative value) or a "booster_purchase", a
// "video_ads_watch", and "level_unlock".
#include <string>
#include <vector>

struct EventLogReportOptions {
  int session = 0;  // the session whose funnel is shown; 0: the first one in the log
};

// lines: the log's lines as they stand in the file.
std::string EventLogReport(const std::vector<std::string>& lines,
                           const EventLogReportOptions& options = {});
