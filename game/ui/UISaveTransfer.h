#pragma once
// UISaveTransfer: the settings' window for the save a player can carry, one popup with a page
// for each step.
// - Export: the save of this moment, as the text of --export-save, goes to the clipboard and to a
//   new file of the data folder's "exports" folder; the message page says where it went.
// - Import: the import page offers the clipboard and the save files found in the data folder's
//   "imports" and "exports" folders (SaveTransferFolder: no path from outside is ever used). The
//   text is checked by SaveTransfer; a refused one gets its reason in the player's language on
//   the message page and changes nothing. A good one shows what it holds (planets, coins, gems,
//   last played) on the confirm page, which asks before replacing.
// - Restore: the save from before the last import, on the same confirm page.
// Yes writes the save the way the command line does (the current save kept as the import
// backup), holds the record in use so that it is never written over the new save, and loads
// "SaveReloadScene", where the game starts again on the new save.
#include <string>
#include <vector>

#include "game/state/SaveTransfer.h"
#include "game/state/SaveTransferFolder.h"
#include "game/ui/UIBase.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine
class TranslateByKey;
struct WindowEntry;

class UISaveTransfer : public UIBase {
 public:
  static constexpr int kFileSlots = 3;
  static constexpr float kWaitSeconds = 1.0f;

  enum class Page { Message, Import, Confirm };

  engine::Node* panel = nullptr;
  engine::Text* title = nullptr;
  TranslateByKey* titleKey = nullptr;
  engine::Node* messagePage = nullptr;
  engine::Image* messageIcon = nullptr;
  engine::Text* messageText = nullptr;
  engine::Node* messagePathCard = nullptr;
  engine::Text* messagePath = nullptr;
  engine::Button* okBtn = nullptr;
  engine::Node* importPage = nullptr;
  engine::Text* importHint = nullptr;
  engine::Button* clipboardBtn = nullptr;
  std::vector<engine::Button*> fileBtns;
  std::vector<engine::Text*> fileLabels;
  engine::Node* confirmPage = nullptr;
  engine::Text* planetsValue = nullptr;
  engine::Text* coinsValue = nullptr;
  engine::Text* gemsValue = nullptr;
  engine::Text* lastPlayedValue = nullptr;
  engine::Text* questionText = nullptr;
  engine::Button* yesBtn = nullptr;
  engine::Button* noBtn = nullptr;

  void Init() override;

  // The three entries of the settings.
  void Export();
  void OpenImport();
  void OpenRestore();
  // The import page's sources.
  void ImportFromClipboard();
  void ImportFile(int slot);
  void Yes();

  Page CurrentPage() const { return page_; }
  // What the message page says, its path included (tests and scripts read it).
  std::string MessageText() const;
  // Whether a save from before an import is there to restore.
  static bool HasImportBackup();

  static void BuildView(engine::Node& node, const WindowEntry& entry);

 private:
  void ShowPage(Page page, const char* titleKeyName, float height);
  // The message page; `path` (a file the player may look for) shows under the text when given.
  void ShowMessage(const char* titleKeyName, const char* picture, const std::string& text,
                   const std::string& path = {});
  void Refused(const SaveTransfer::Preview& preview);
  void Confirm(SaveTransfer::Preview preview, bool restoring);
  void CheckText(const std::string& text);
  SaveTransferFolder Folders() const;

  Page page_ = Page::Message;
  SaveTransfer::Preview preview_;
  bool restoring_ = false;
  bool replacing_ = false;
  std::vector<SaveTransferFolder::File> files_;
  bool wired_ = false;
};
