// check-content [DIR]: loads the content folder DIR (default: the built-in content) as the game
// does, checks the references between its tables, prints every problem and exits non-zero when
// there is one. The game itself offers the same as `merge-epochs --check-content [DIR]`.
#include <iostream>
#include <string>

#include "game/config/ContentChecker.h"

int main(int argc, char** argv) {
  std::string dir = ME_CONTENT_DIR;
  if (argc > 1) {
    std::string arg = argv[1];
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: check-content [DIR]\n"
                   "Checks the content folder DIR (default " ME_CONTENT_DIR
                   ") and prints every "
                   "problem as <resource>: <JSON path>: <rule>.\n";
      return 0;
    }
    dir = arg;
  }
  return RunContentCheck(dir, std::cout);
}
