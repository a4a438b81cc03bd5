#pragma once
// The content check: loads a content folder exactly as the game does (the fifteen tables of
// GameData, the settings asset), then checks what the game relies on across the tables, and
// reports every problem found, each as one line "<resource>: <JSON path>: <what is wrong>".
//
// `merge-epochs --check-content [DIR]` and tools/check-content run it.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/config/TextLoader.h"

struct ContentCheckResult {
  std::vector<std::string> problems;
  // One line about what was checked, for example "73 creatures (66 in the collection), ...".
  std::string summary;

  bool Ok() const { return problems.empty(); }
};

class GameData;
struct GameSettings;

// The rules across the tables (ids that must exist, levels of the epoch graph, no negative
// incomes or prices, ...) on tables already loaded; the settings' pictures too when `settings`
// is given. The game runs the same rules when it loads its content, so that it never plays on
// content the checker refuses.
std::vector<std::string> CheckCrossReferences(const GameData& data, const GameSettings* settings);

// A check of content that other modules own (the advertising files, say): it appends its
// problems in the same one-line form. Added once by the program before a check runs.
using ContentCheck =
    std::function<void(const TextLoader& loader, std::vector<std::string>& problems)>;
void AddContentCheck(ContentCheck check);

// Checks the content reachable through `loader` (resource paths as the game uses them).
ContentCheckResult CheckContent(const TextLoader& loader);
// Checks a content folder on disk (the folder that holds Data/ and Localizations/).
ContentCheckResult CheckContentFolder(const std::string& dir);

// Prints every problem (or "content OK: <summary>") to `out`; returns 0 when the content is
// sound and 1 otherwise.
int RunContentCheck(const std::string& dir, std::ostream& out);
