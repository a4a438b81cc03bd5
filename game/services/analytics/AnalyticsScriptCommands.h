#pragma once
// Script commands for runs that check the analytics (the five-minute collector run):
//   analytics-upload-wait [SECONDS]   uploads what the log holds and waits, in real time and at
//                                     most SECONDS (default 20), until the collector has taken
//                                     it all; the frame stands still meanwhile (scripts only)
//   assert analytics-delivered        every uploadable line of the log has been taken
//   assert analytics-logged NAME N    the event log holds N lines of the event NAME
void RegisterAnalyticsScriptCommands();
