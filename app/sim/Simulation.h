#pragma once
// The balance simulator (--simulate): each profile is played by a SimBot over the real game, in
// a process of its own (the game keeps its managers for the whole run, so one game per process)
// on a fresh data folder under the output folder, from the same virtual start date and seed.
// When every profile is played, the simulator writes milestones.csv, timeline.csv and
// summary.txt into the output folder, prints the summary, and checks the pacing goals: the exit
// code is 0 when every goal holds, 1 when one breaks (each broken goal is named), 2 for a wrong
// command line or goals file.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

#include "CommandLine.h"

namespace engine {
class Engine;
}
class SimBot;

namespace sim {

// 2027-01-04 08:00:00 UTC, a Monday morning: every run starts there.
constexpr int64_t kStartUnixSeconds = 1'799'049'600;
int64_t StartTicks();

// In the program's first process: plays every profile in a child process and reports; returns
// the exit code. In a child: returns nothing, with `o` set up to play its one profile
// (o.simProfile, a fresh data folder, offscreen, every ad filled at once).
std::optional<int> Start(AppOptions& o, std::ostream& out, std::ostream& err);

// In a child, once the engine runs: the device clock at the start date, in a fixed time zone,
// and the bot on the frame hook.
std::unique_ptr<SimBot> AttachBot(const AppOptions& o, engine::Engine& engine);

// In a child, after the run: writes the bot's record for the first process; returns the
// child's exit code.
int FinishChild(const AppOptions& o, SimBot& bot, int code);

}  // namespace sim
