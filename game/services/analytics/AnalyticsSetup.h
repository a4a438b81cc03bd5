#pragma once
// Puts the analytics services into Core's start-up: the attribution manager (step 3.3), the
// analytics service and the cloud-messaging wrapper (step 3.4), the analytics manager with the
// other managers (step 5.6), which then receives the player record's events; and links the
// board's and the windows' analytics hooks to it.
#include <string>

struct AnalyticsOptions {
  std::string uploadUrl;  // --analytics-url
  std::string caBundle;   // --analytics-ca
};

void InstallAnalyticsIntoCore(const AnalyticsOptions& options = {});

// The windows' and the board's analytics hooks, each sent to Core::Analytics (part of the above).
void LinkAnalyticsHooks();
