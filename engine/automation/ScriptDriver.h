#pragma once
// The automation script driver: plays a script against the running game, in either backend, one
// command a line. Scenario tests, bug reports and the balance simulator all speak it.
//
//   # a comment                      blank lines and comments are skipped
//   wait SECONDS                     game time (scaled)
//   frames N
//   tap POINT                        press and release (POINT is "X Y" in screen pixels from the
//   press POINT [finger F]           top left, or @Name/Path of a node, found by its path; a
//                                    node of a scrolling list is scrolled into the list's view
//                                    first, and one the list cannot show is not on screen)
//   move POINT [finger F]
//   release [POINT] [finger F]
//   drag POINT POINT [SECONDS]       press, move in steps, release (default 0.3 s)
//   key NAME                         a key pressed and released: a letter, a digit, escape,
//   back                             return, space, left, right, up, down; back = escape
//   background / foreground          the application leaves and returns
//   clock SECONDS                    moves the device clock (+3600, -60)
//   timescale SCALE
//   screenshot FILE
//   echo TEXT                        writes TEXT to the log
//   clipboard TEXT                   puts TEXT on the clipboard (words joined by one space)
//   clipboard-from FILE              puts a file's content on the clipboard
//   assert CHECK ARGS...             fails the run with a message unless the check holds
//   quit [CODE]
//   try COMMAND ARGS...              runs the command; when it fails, logs why and goes on
//   shape-cache on|off               draws shapes from their cached textures, or from triangles
//   draw-batching on|off             sends draws in batches of one texture, or one by one
//   record-frames on|off             every frame is drawn and its time and draw calls kept
//   frame-stats FILE                 the recorded frames' median and 99th percentile time, draw
//                                    calls and distinct textures, as JSON
//
// Built-in checks: exists PATH, missing PATH, active PATH, inactive PATH, log-contains TEXT,
// near PATH X Y [TOLERANCE] (world position), log-lacks TEXT, not-blank [FILE] (the frame, or a
// saved PNG, has more than one colour), clipboard-has TEXT (the clipboard's text contains it),
// text PATH TEXT (the label at PATH shows a text containing TEXT),
// pixel X Y R G B [TOLERANCE], same-picture FILE FILE [MEAN] [PERCENT] (two saved pictures alike:
// mean channel difference and share of clearly different pixels). Modules add their own commands
// and checks.
//
// An error names the script and line ("run.script:12: unknown command 'jump'"); a failed run
// makes the program exit non-zero.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace engine {

class Engine;

class ScriptDriver {
 public:
  using Args = std::vector<std::string>;
  // A check answers nothing when it holds, or the reason it does not.
  using Check = std::function<std::optional<std::string>(const Args&)>;
  // A command answers nothing on success or an error message.
  using Command = std::function<std::optional<std::string>(const Args&)>;

  explicit ScriptDriver(Engine& engine);
  ~ScriptDriver();

  bool LoadFile(const std::string& path, std::string& error);
  bool LoadText(const std::string& text, const std::string& name, std::string& error);

  static void RegisterCheck(const std::string& name, Check check);
  static void RegisterCommand(const std::string& name, Command command);

  bool Finished() const { return finished_; }
  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }

  // Runs commands until one has to wait; called once per frame before input is read.
  void Tick();

 private:
  struct Line {
    int number;
    Args words;
  };
  std::optional<std::string> Execute(const Line& line);
  std::optional<std::string> ParsePoint(const Args& w, size_t& i, Vec2& out) const;
  int FingerArg(const Args& w, size_t i) const;
  std::optional<std::string> RunCheck(const Args& w);
  void Fail(const Line& line, const std::string& message);

  Engine& engine_;
  std::string name_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  bool finished_ = false;
  std::string failure_;
  // Waiting state.
  double waitUntil_ = -1;
  long long waitFrames_ = 0;
  // A drag in progress.
  struct Drag {
    Vec2 from, to;
    int steps = 0, step = 0, finger = 0;
  };
  std::optional<Drag> drag_;
  std::vector<std::string> log_;
  int logListener_ = 0;
  std::string lastScreenshot_;
};

}  // namespace engine
