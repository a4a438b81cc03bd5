#pragma once
// The command-line side of the saves a player can carry: --export-save, --import-save and
// --restore-save, run on the data folder instead of the game. The game's content is loaded so that
// a save is checked exactly as the game would load it.
#include <iosfwd>

#include "CommandLine.h"

namespace engine {
class DataFolder;
}

// Runs the save command the options name; returns the program's exit code (0 done, 1 refused or
// failed, 2 the content could not be loaded). `in` answers the question when `ask` is true.
int RunSaveCommand(const AppOptions& options, engine::DataFolder& data, std::istream& in,
                   std::ostream& out, std::ostream& err, bool ask);
