#pragma once
// The game binary run as a person or a script runs it from a terminal: its exit code and what it
// printed on each stream, for the tests of the program's command line.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace apptest {

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int code = -1;  // the exit code, -1 when the game did not exit by itself
  std::string out, err;
};

// Runs the game with the given arguments (already quoted where they need it). Standard input is
// empty and never a terminal, as in a script; the two streams are caught in files of `work`.
inline Outcome RunGame(const std::filesystem::path& work, const std::string& args) {
  const std::filesystem::path out = work / "out", err = work / "err";
  const std::string cmd = std::string("'") + ME_GAME_BINARY + "' " + args + " </dev/null >'" +
                          out.string() + "' 2>'" + err.string() + "'";
  Outcome r;
  int status = std::system(cmd.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

}  // namespace apptest
