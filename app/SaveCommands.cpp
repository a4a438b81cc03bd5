/*
 * Exports, imports or restores a save in the data folder and turns the outcome into an exit code.
 * The game's tables are loaded first and lent to StateServices while the command runs, then one
 * SaveTransfer does the work. An export returns early. An import and a restore share the later
 * steps: a preview is checked and described, the question is put, and Apply runs only after both,
 * so a refusal before that point leaves the saves alone.
 */
#include "SaveCommands.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "game/config/GameData.h"
#include "game/config/TextLoader.h"
#include "game/state/SaveTransfer.h"
#include "game/state/SaveTransferText.h"
#include "game/state/StateServices.h"

namespace {

// The order of the tests matters: --yes wins even where a question could be asked, and without a
// terminal the answer is a refusal with a hint. End of input counts as no, and so does any answer
// but the four exact spellings.
bool Confirm(const char* question, bool yes, bool ask, std::istream& in, std::ostream& out,
             std::ostream& err) {
  if (yes) return true;
  if (!ask) {
    err << "merge-epochs: nothing was changed; add --yes to confirm without a question\n";
    return false;
  }
  out << question << " [y/N] " << std::flush;
  std::string answer;
  if (!std::getline(in, answer)) return false;
  bool agreed = answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
  if (!agreed) out << "Nothing was changed.\n";
  return agreed;
}

bool ReadInput(const std::string& path, std::istream& in, std::string& text, std::ostream& err) {
  // A save text is a few kilobytes; anything far larger is not one.
  constexpr size_t kLimit = SaveTransferText::kMaxSaveBytes * 2;
  std::istream* source = &in;
  std::ifstream file;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) {
      err << "merge-epochs: cannot read " << path << "\n";
      return false;
    }
    source = &file;
  }
  text.clear();
  char buffer[65536];
  // The last block is normally short, and read() then reports failure although bytes arrived, so
  // gcount() keeps the loop going for them. A text of 70000 bytes comes as 65536 and then 4464.
  while (source->read(buffer, sizeof buffer) || source->gcount() > 0) {
    text.append(buffer, static_cast<size_t>(source->gcount()));
    if (text.size() > kLimit) {
      err << "merge-epochs: " << path << " is far too large to be a save text; nothing changed\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int RunSaveCommand(const AppOptions& o, engine::DataFolder& data, std::istream& in,
                   std::ostream& out, std::ostream& err, bool ask) {
  auto content = std::make_unique<GameData>();
  try {
    content->Init(FolderTextLoader(engine::Resources::Default().Root().string()));
  } catch (const std::exception& e) {
    err << "merge-epochs: the game's content cannot be loaded: " << e.what() << "\n";
    return 2;
  }
  engine::Preferences prefs(data);
  StateServices::SetData(content.get());
  StateServices::SetPreferences(&prefs);
  // Declared after content and prefs, so it is destroyed before them: on each return below, the
  // services drop their pointers while both objects still exist.
  struct Restore {
    ~Restore() {
      StateServices::SetPreferences(nullptr);
      StateServices::SetData(nullptr);
    }
  } restore;

  SaveTransfer transfer(data);
  std::string error;
  if (!o.exportSave.empty()) {
    std::string text;
    if (!transfer.Export(text, error)) {
      err << "merge-epochs: cannot export the save: " << error << "\n";
      return 1;
    }
    if (o.exportSave == "-") {
      out << text << "\n";
      return 0;
    }
    std::ofstream file(o.exportSave, std::ios::binary | std::ios::trunc);
    file << text << "\n";
    // Closing flushes the buffer, so the test after it also catches a write that fails only at the
    // flush. A file that could not be opened ends in the same message.
    file.close();
    if (!file) {
      err << "merge-epochs: cannot write " << o.exportSave << "\n";
      return 1;
    }
    out << "The save is written to " << o.exportSave << "\n";
    return 0;
  }

  SaveTransfer::Preview preview;
  const char* question = nullptr;
  if (!o.importSave.empty()) {
    std::string text;
    if (!ReadInput(o.importSave, in, text, err)) return 1;
    preview = transfer.Check(text);
    if (!preview.ok) {
      err << "merge-epochs: the save text is refused: " << preview.error
          << "; nothing was changed\n";
      return 1;
    }
    out << "This save holds:\n" << preview.summary.Describe();
    question = "Replace the current save with it (the current one is kept as a backup)?";
  } else {
    preview = transfer.CheckImportBackup();
    if (!preview.ok) {
      err << "merge-epochs: cannot restore: " << preview.error << "; nothing was changed\n";
      return 1;
    }
    out << "The save from before the last import holds:\n" << preview.summary.Describe();
    question = "Put it back (the current save is kept in its place)?";
  }
  // An import read from the terminal has used up standard input: only --yes can answer.
  bool canAsk = ask && o.importSave != "-";
  if (!Confirm(question, o.yes, canAsk, in, out, err)) return 1;
  if (!transfer.Apply(preview, error)) {
    err << "merge-epochs: " << error << "\n";
    return 1;
  }
  out << (o.importSave.empty() ? "The save from before the import is back.\n"
                               : "The save is imported; the game starts with it.\n");
  return 0;
}
