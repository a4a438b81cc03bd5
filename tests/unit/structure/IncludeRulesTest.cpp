// The layers of the source tree, read from its #include lines: engine/ knows nothing of the game,
// each game module includes only the modules below it (what each module's README says it may
// call), SDL stays inside the engine's sources, the board's model includes none of its views,
// and no two files of the board include each other round a circle. The rules are a table here;
// a rule broken names the file, the line and the include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;  // from the source root, e.g. "game/board/GameManager.cpp"
  int line = 0;
  std::string target;  // as written, e.g. "game/core/Core.h" or "SDL.h"
  bool angled = false;
};

std::vector<Include> ReadIncludes(const fs::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  for (const char* top : {"app", "engine", "game"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path());
      std::string text;
      int n = 0;
      while (std::getline(in, text)) {
        ++n;
        std::smatch m;
        if (!std::regex_search(text, m, kInclude)) continue;
        out.push_back(
            {fs::relative(entry.path(), root).generic_string(), n, m[2].str(), m[1].str() == "<"});
      }
    }
  }
  std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return out;
}

// The module a path belongs to: "app", "engine", "game" (the files at game/'s top, which wire
// the modules together), "game/board", "game/services/ads"...
std::string ModuleOf(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    parts.push_back(path.substr(start, slash - start));
  if (parts.empty()) return "";
  if (parts[0] != "game") return parts[0];
  if (parts.size() == 1) return "game";
  if (parts[1] == "services" && parts.size() > 2) return "game/services/" + parts[2];
  return "game/" + parts[1];
}

// What each module may include besides itself. The files that install one module's hooks into
// the others (GameWiring.cpp, a service's *Setup.cpp) stand above every module.
const std::map<std::string, std::set<std::string>>& Allowed() {
  static const std::map<std::string, std::set<std::string>> kAllowed = [] {
    std::map<std::string, std::set<std::string>> a;
    a["engine"] = {};
    a["game/numbers"] = {"engine"};
    a["game/services/localization"] = {"engine"};
    a["game/config"] = {"engine", "game/numbers"};
    a["game/core"] = {"engine", "game/numbers", "game/config"};
    a["game/state"] = {"engine", "game/numbers", "game/config", "game/core"};
    a["game/board"] = {"engine", "game/numbers", "game/config", "game/core", "game/state"};
    a["game/services/analytics"] = {"engine", "game/numbers", "game/config", "game/core",
                                    "game/state"};
    a["game/services/remote"] = {"engine", "game/core"};
    a["game/services/ads"] = a["game/services/analytics"];
    a["game/services/ads"].insert("game/services/analytics");
    a["game/services/ads"].insert("game/services/remote");
    for (const char* s : {"audio", "notifications", "consent"})
      a[std::string("game/services/") + s] = a["game/services/ads"];
    // The reminders speak the player's language; the audio manager is what the ad layer mutes.
    a["game/services/notifications"].insert("game/services/localization");
    // The consent platform's form speaks the player's language too.
    a["game/services/consent"].insert("game/services/localization");
    a["game/services/audio"].insert("game/services/ads");
    a["game/ui"] = {"engine",
                    "game/numbers",
                    "game/config",
                    "game/core",
                    "game/state",
                    "game/board",
                    "game/services/localization",
                    "game/services/ads",
                    "game/services/analytics",
                    "game/services/remote",
                    "game/services/audio",
                    "game/services/notifications",
                    "game/services/consent"};
    return a;
  }();
  return kAllowed;
}

bool IsWiringFile(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  auto endsWith = [&](const std::string& tail) {
    return name.size() >= tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
  };
  return ModuleOf(path) == "game" || endsWith("Setup.cpp") || endsWith("Setup.h");
}

std::string Describe(const Include& i) {
  return i.file + ":" + std::to_string(i.line) + " includes " + i.target;
}

std::vector<std::string> LayerViolations(const std::vector<Include>& includes) {
  std::vector<std::string> out;
  for (const Include& i : includes) {
    if (i.angled) continue;
    std::string from = ModuleOf(i.file), to = ModuleOf(i.target);
    if (to.empty() || from == to) continue;
    if (from == "app") continue;  // the program sits on everything
    if (to == "app") {
      out.push_back(Describe(i) + ": nothing includes the program");
      continue;
    }
    if (from == "game" || (IsWiringFile(i.file) && to.rfind("game", 0) == 0 && from != "engine"))
      continue;
    auto rule = Allowed().find(from);
    if (rule == Allowed().end()) {
      out.push_back(Describe(i) + ": the module " + from + " has no rule here yet");
      continue;
    }
    if (!rule->second.count(to))
      out.push_back(Describe(i) + ": " + from + " may not include " + to);
  }
  return out;
}

std::vector<std::string> SdlViolations(const std::vector<Include>& includes) {
  std::vector<std::string> out;
  for (const Include& i : includes) {
    if (!i.angled || i.target.rfind("SDL", 0) != 0) continue;
    if (ModuleOf(i.file) == "engine" && fs::path(i.file).extension() == ".cpp") continue;
    out.push_back(Describe(i) + ": SDL is included in the engine's source files only");
  }
  return out;
}

// The board's model (the rules) and the files it may lean on inside the board.
const std::set<std::string> kBoardModel = {"EpochsController", "EpochController",
                                           "CreatureController", "KillableCreatureController"};
const std::set<std::string> kBoardModelMayUse = {"BoardContext", "BoardHooks", "CarnageMode"};

std::string Stem(const std::string& path) {
  return fs::path(path).stem().string();
}

std::vector<std::string> ModelViolations(const std::vector<Include>& includes) {
  std::vector<std::string> out;
  for (const Include& i : includes) {
    if (i.angled || ModuleOf(i.file) != "game/board" || !kBoardModel.count(Stem(i.file))) continue;
    if (ModuleOf(i.target) != "game/board") continue;
    std::string target = Stem(i.target);
    if (kBoardModel.count(target) || kBoardModelMayUse.count(target)) continue;
    out.push_back(Describe(i) + ": the board's model includes no view and no scene object");
  }
  return out;
}

// A file and its header are one node; an edge is an include of another node's header.
std::vector<std::string> CirclesIn(const std::string& module,
                                   const std::vector<Include>& includes) {
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& i : includes) {
    if (i.angled || ModuleOf(i.file) != module || ModuleOf(i.target) != module) continue;
    std::string from = fs::path(i.file).replace_extension().generic_string();
    std::string to = fs::path(i.target).replace_extension().generic_string();
    if (from != to) edges[from].insert(to);
  }
  std::vector<std::string> out;
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    for (const std::string& next : edges[node]) {
      if (state[next] == 1) {
        auto from = std::find(path.begin(), path.end(), next);
        std::string circle;
        for (auto it = from; it != path.end(); ++it) circle += *it + " -> ";
        out.push_back(circle + next);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[node] = 2;
  };
  for (const auto& [node, targets] : edges)
    if (state[node] == 0) visit(node);
  return out;
}

std::string Lines(const std::vector<std::string>& list) {
  std::string all;
  for (const std::string& s : list) all += "\n  " + s;
  return all;
}

const std::vector<Include>& Tree() {
  static const std::vector<Include> includes = ReadIncludes(ME_SOURCE_DIR);
  return includes;
}

TEST(IncludeRules, TheTreeIsRead) {
  const auto& all = Tree();
  auto found = std::find_if(all.begin(), all.end(), [](const Include& i) {
    return i.file == "game/board/GameManager.cpp" && i.target == "game/board/GameManager.h";
  });
  EXPECT_NE(found, all.end()) << "the source tree was not read from " << ME_SOURCE_DIR;
}

TEST(IncludeRules, EveryModuleIncludesOnlyTheLayersBelowIt) {
  auto broken = LayerViolations(Tree());
  EXPECT_TRUE(broken.empty()) << Lines(broken);
}

TEST(IncludeRules, SdlStaysInTheEnginesSources) {
  auto broken = SdlViolations(Tree());
  EXPECT_TRUE(broken.empty()) << Lines(broken);
}

TEST(IncludeRules, TheBoardModelIncludesNoView) {
  auto broken = ModelViolations(Tree());
  EXPECT_TRUE(broken.empty()) << Lines(broken);
}

TEST(IncludeRules, TheBoardHasNoIncludeCircle) {
  auto circles = CirclesIn("game/board", Tree());
  EXPECT_TRUE(circles.empty()) << Lines(circles);
}

// The rules themselves, on includes made up for the purpose: each wrong way is caught.
TEST(IncludeRules, EachWrongWayIsCaught) {
  std::vector<Include> wrong = {
      {"engine/scene/Node.cpp", 3, "game/core/Core.h", false},
      {"game/core/Time.cpp", 4, "game/state/PlayerData.h", false},
      {"game/state/Save.cpp", 5, "game/board/GameManager.h", false},
      {"game/board/Epochs.cpp", 6, "game/ui/UICore.h", false},
      {"game/ui/UIGame.cpp", 7, "app/Options.h", false},
  };
  EXPECT_EQ(LayerViolations(wrong).size(), wrong.size()) << Lines(LayerViolations(wrong));

  std::vector<Include> right = {
      {"game/ui/UIGame.cpp", 1, "game/board/GameManager.h", false},
      {"game/GameWiring.cpp", 2, "game/ui/UICore.h", false},
      {"game/services/analytics/AnalyticsSetup.cpp", 3, "game/ui/UIHooks.h", false},
      {"app/main.cpp", 4, "game/GameWiring.h", false},
  };
  EXPECT_TRUE(LayerViolations(right).empty()) << Lines(LayerViolations(right));

  EXPECT_EQ(SdlViolations({{"game/ui/UIText.h", 1, "SDL.h", true},
                           {"engine/render/Text.h", 2, "SDL_ttf.h", true},
                           {"engine/render/Text.cpp", 3, "SDL_ttf.h", true}})
                .size(),
            2u);
  EXPECT_EQ(
      ModelViolations({{"game/board/EpochsController.cpp", 1, "game/board/EpochsView.h", false},
                       {"game/board/EpochController.h", 2, "game/board/GameManager.h", false},
                       {"game/board/EpochsView.cpp", 3, "game/board/EpochsController.h", false}})
          .size(),
      2u);
  auto circles = CirclesIn("game/board", {{"game/board/A.cpp", 1, "game/board/B.h", false},
                                          {"game/board/B.cpp", 1, "game/board/C.h", false},
                                          {"game/board/C.h", 1, "game/board/A.h", false},
                                          {"game/board/D.cpp", 1, "game/board/A.h", false}});
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NE(circles[0].find("game/board/A -> game/board/B -> game/board/C -> game/board/A"),
            std::string::npos)
      << circles[0];
}

}  // namespace
