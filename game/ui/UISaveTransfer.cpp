/*
 * Runs the export, import and restore of the save through one window with three pages: a message,
 * the import sources and a confirmation. Text from the clipboard or a file meets in CheckText,
 * while a restore starts from the import backup; both end in Confirm, which keeps the checked
 * preview. Only Yes applies that preview, and then it restarts the game through a scene load.
 * Failures and refusals end on the message page. Init needs the widgets that BuildView stores on
 * the component.
 */
#include "game/ui/UISaveTransfer.h"

#include "engine/io/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/DeviceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/ScenesLoader.h"
#include "game/numbers/NUtils.h"
#include "game/services/localization/TranslateByKey.h"
#include "game/state/AuthManager.h"
#include "game/state/PlayerData.h"
#include "game/ui/UICore.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;
using SaveTransferText::Refusal;

namespace {

void Note(const std::string& text) {
  engine::Log::Info("[SaveTransfer] " + text);
}

// Turns the reason for a refusal into the key of its text. None and Unusable share the general
// key, as does any value that matches no case.
const char* RefusalKey(Refusal refusal) {
  switch (refusal) {
    case Refusal::Foreign:
      return "save_refused_foreign";
    case Refusal::Damaged:
      return "save_refused_damaged";
    case Refusal::Newer:
      return "save_refused_newer";
    case Refusal::OldVersion:
      return "save_refused_old";
    case Refusal::None:
    case Refusal::Unusable:
      break;
  }
  return "save_refused_unusable";
}

// The import page's height without files, and what each file listed adds.
constexpr float kImportHeight = 830;
// Two files, for example, make the page 830 + 2 * 124 = 1078 high. BuildView spaces the file
// buttons by the same step, so the two must change together.
constexpr float kFileStep = 124;

std::string Lines(const std::string& first, const std::string& second) {
  return first + "\n" + second;
}

}  // namespace

// Made anew on each call from the current data folder, so the window holds no folder object that
// could go out of date.
SaveTransferFolder UISaveTransfer::Folders() const {
  return SaveTransferFolder(Core::Folder().Root());
}

// Tells only that the file exists, not that it can be used; OpenRestore checks its content.
bool UISaveTransfer::HasImportBackup() {
  return Core::Folder().Exists(SaveTransfer::kImportBackupName);
}

void UISaveTransfer::Init() {
  // okBtn stands for all the buttons: BuildView sets them together, and the ones below are used
  // without a test of their own.
  if (wired_ || okBtn == nullptr) return;
  wired_ = true;
  okBtn->onClick.Add([this] { Hide(); });
  clipboardBtn->onClick.Add([this] { ImportFromClipboard(); });
  // The handler keeps a slot number, not a file. The slot is looked up in files_ at the press, so
  // a later OpenImport can list other files behind the same buttons.
  for (int i = 0; i < static_cast<int>(fileBtns.size()); ++i)
    fileBtns[static_cast<size_t>(i)]->onClick.Add([this, i] { ImportFile(i); });
  yesBtn->onClick.Add([this] { Yes(); });
  noBtn->onClick.Add([this] {
    Note("nothing was changed");
    Hide();
  });
}

// Gives the message as the player sees it: the path is added on a line of its own only while its
// card is showing.
std::string UISaveTransfer::MessageText() const {
  std::string text = messageText ? messageText->GetText() : std::string();
  if (messagePath && messagePathCard && messagePathCard->ActiveSelf())
    text += "\n" + messagePath->GetText();
  return text;
}

// Every page change goes through here. The three comparisons with the same value leave exactly one
// page active, and the panel takes the height that page needs.
void UISaveTransfer::ShowPage(Page page, const char* titleKeyName, float height) {
  page_ = page;
  if (panel) Rt(panel)->sizeDelta.y = height;
  if (messagePage) messagePage->SetActive(page == Page::Message);
  if (importPage) importPage->SetActive(page == Page::Import);
  if (confirmPage) confirmPage->SetActive(page == Page::Confirm);
  // The title's key and its text are set together, so the translating component does not keep the
  // key of the page before.
  if (titleKey) titleKey->key = titleKeyName;
  if (title) title->SetText(UIText::Get(titleKeyName));
  // Moving between pages of an open window must not run Show again, so it is called only when the
  // window is closed.
  if (!Active()) Show();
}

void UISaveTransfer::ShowMessage(const char* titleKeyName, const char* picture,
                                 const std::string& text, const std::string& path) {
  if (messageIcon) messageIcon->SetPicture(picture);
  if (messageText) messageText->SetText(text);
  if (messagePath) messagePath->SetText(path);
  if (messagePathCard) messagePathCard->SetActive(!path.empty());
  // Without a path the card is hidden and the panel is 140 lower, so no empty space is left for
  // it.
  ShowPage(Page::Message, titleKeyName, path.empty() ? 840.0f : 980.0f);
}

void UISaveTransfer::Export() {
  // What is on the disk is exported: the game of this very moment is written first.
  if (Core::Auth) Core::Auth->SaveAndFlush();
  SaveTransfer transfer(Core::Folder());
  std::string text, error;
  // Without a text there is nothing to copy or write, so this failure ends the export before
  // either target is touched.
  if (!transfer.Export(text, error)) {
    Note("cannot export the save: " + error);
    ShowMessage("settings_export_save", "emoji:⚠️", UIText::Get("save_export_failed"));
    return;
  }
  // The clipboard and the file are tried independently, so one failing does not stop the other. An
  // empty path means that no file was written.
  const bool copied = engine::Clipboard::SetText(text);
  std::string fileError;
  const std::string path =
      Folders().WriteExport(text, engine::DeviceClock::UtcNowTicks(), fileError);
  if (!fileError.empty()) Note("the export file could not be written: " + fileError);
  Note(std::string("exported") + (copied ? " to the clipboard" : "") +
       (path.empty() ? "" : " and to " + path));
  // Total failure is tested first, so the later branches can rely on at least one copy existing
  // and tell the player which one it is.
  if (!copied && path.empty()) {
    ShowMessage("settings_export_save", "emoji:⚠️", UIText::Get("save_export_failed"));
  } else if (!copied) {
    ShowMessage("save_export_title", "emoji:📤", UIText::Get("save_export_file_only"), path);
  } else if (path.empty()) {
    ShowMessage("save_export_title", "emoji:📋", UIText::Get("save_export_clipboard_only"));
  } else {
    ShowMessage("save_export_title", "emoji:📤", UIText::Get("save_export_done"), path);
  }
}

void UISaveTransfer::OpenImport() {
  // Taken afresh on each opening. The limit passed here equals the number of buttons BuildView
  // makes, so each listed file has a button.
  files_ = Folders().List(kFileSlots);
  for (size_t i = 0; i < fileBtns.size(); ++i) {
    const bool shown = i < files_.size();
    // Buttons past the end of the list are hidden, including those that an earlier, longer list
    // had shown.
    fileBtns[i]->GetNode().SetActive(shown);
    if (shown) fileLabels[i]->SetText(files_[i].folder + "/" + files_[i].name);
  }
  if (importHint) {
    importHint->SetText(Lines(UIText::Get("save_import_hint"),
                              Folders().FolderPath(SaveTransferFolder::kImports).string()));
  }
  ShowPage(Page::Import, "save_import_title",
           kImportHeight + kFileStep * static_cast<float>(files_.size()));
}

void UISaveTransfer::ImportFromClipboard() {
  std::optional<std::string> text = engine::Clipboard::GetText();
  // A clipboard with no text, an empty text and one of only spaces, tabs or line breaks are all
  // treated alike: none of them can hold a save.
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
    Note("the clipboard holds no text; nothing was changed");
    ShowMessage("save_refused_title", "emoji:📋",
                Lines(UIText::Get("save_refused_empty"), UIText::Get("save_nothing_changed")));
    return;
  }
  Note("checking the text of the clipboard");
  CheckText(*text);
}

void UISaveTransfer::ImportFile(int slot) {
  // A slot is valid only within the list last taken by OpenImport.
  if (slot < 0 || static_cast<size_t>(slot) >= files_.size()) return;
  const SaveTransferFolder::File& file = files_[static_cast<size_t>(slot)];
  std::string text, error;
  // The file may have gone or changed since it was listed, so a failed read is reported like any
  // other refusal.
  if (!Folders().Read(file, text, error)) {
    Note("cannot read " + file.folder + "/" + file.name + ": " + error + "; nothing was changed");
    ShowMessage("save_refused_title", "emoji:⚠️",
                Lines(UIText::Get("save_refused_file"), UIText::Get("save_nothing_changed")));
    return;
  }
  Note("checking the file " + file.folder + "/" + file.name);
  CheckText(text);
}

// The common path of both import sources. It only checks the text and moves to a page; the save is
// not replaced until Yes.
void UISaveTransfer::CheckText(const std::string& text) {
  SaveTransfer transfer(Core::Folder());
  SaveTransfer::Preview preview = transfer.Check(text);
  if (!preview.ok) {
    Refused(preview);
    return;
  }
  Confirm(std::move(preview), false);
}

void UISaveTransfer::Refused(const SaveTransfer::Preview& preview) {
  Note("the save text is refused: " + preview.error + "; nothing was changed");
  ShowMessage("save_refused_title", "emoji:⚠️",
              Lines(UIText::Get(RefusalKey(preview.refusal)), UIText::Get("save_nothing_changed")));
}

void UISaveTransfer::OpenRestore() {
  SaveTransfer transfer(Core::Folder());
  // The backup is checked like an import before the player is asked, so the confirmation page
  // never offers one that has failed the check.
  SaveTransfer::Preview backup = transfer.CheckImportBackup();
  if (!backup.ok) {
    Note("cannot restore: " + backup.error + "; nothing was changed");
    // A failed check has two meanings for the player: when the file exists, the reason for its
    // refusal is shown; when it does not, there is simply no backup.
    ShowMessage("save_restore_title", "emoji:⚠️",
                HasImportBackup() ? Lines(UIText::Get(RefusalKey(backup.refusal)),
                                          UIText::Get("save_nothing_changed"))
                                  : UIText::Get("save_no_backup"));
    return;
  }
  Confirm(std::move(backup), true);
}

void UISaveTransfer::Confirm(SaveTransfer::Preview preview, bool restoring) {
  // This reference points into preview, so everything read through it must come before preview is
  // moved into preview_ further down.
  const SaveTransfer::Summary& s = preview.summary;
  Note("the save holds " + std::to_string(s.planets) + " planet(s), " + s.moneySoft.ToString() +
       " coins, " + s.moneyHard.ToString() + " gems; last played " +
       SaveTransfer::FormatTicks(s.lastPlayedTicks));
  std::string planets = std::to_string(s.planets);
  // Event planets are shown apart from the others and only when there are some: 3 planets and 2
  // event planets read "3 + 2" followed by the tent.
  if (s.eventPlanets > 0) planets += " + " + std::to_string(s.eventPlanets) + " 🎪";
  if (planetsValue) planetsValue->SetText(planets);
  if (coinsValue) coinsValue->SetText(NUtils::FormatMoney(s.moneySoft));
  if (gemsValue) gemsValue->SetText(NUtils::FormatMoney(s.moneyHard));
  if (lastPlayedValue) {
    // A time at or before the Unix epoch counts as no play time and shows the "never" text instead
    // of a date.
    lastPlayedValue->SetText(s.lastPlayedTicks > engine::DeviceClock::kUnixEpochTicks
                                 ? SaveTransfer::FormatTicks(s.lastPlayedTicks)
                                 : UIText::Get("save_never"));
  }
  if (questionText)
    questionText->SetText(
        UIText::Get(restoring ? "save_restore_question" : "save_confirm_question"));
  // Kept until the answer, so Yes applies exactly the save whose summary is on the page.
  // restoring_ does not change how it is applied, only what is logged.
  preview_ = std::move(preview);
  restoring_ = restoring;
  ShowPage(Page::Confirm, restoring ? "save_restore_title" : "save_confirm_title", 1110);
}

// The order matters: the game in progress is flushed while its record may still be saved, then the
// preview is applied, and only after that is the record marked uninitialised. Marking it earlier
// would keep the latest progress out of the backup.
void UISaveTransfer::Yes() {
  // A second press during the wait would write the save and load the scene twice.
  if (replacing_ || page_ != Page::Confirm || !preview_.ok) return;
  // The save on the disk must be this moment's game: it is the one kept as the backup.
  if (Core::Auth) Core::Auth->SaveAndFlush();
  SaveTransfer transfer(Core::Folder());
  std::string error;
  const bool written = transfer.Apply(preview_, error);
  // On failure the player record is still untouched, so the game goes on as before and the message
  // replaces the question.
  if (!written) {
    Note("the save could not be replaced: " + error);
    ShowMessage("save_refused_title", "emoji:⚠️", UIText::Get("save_write_failed"));
    return;
  }
  // Raised only after a successful write, so a failed one does not block another attempt.
  replacing_ = true;
  Note(restoring_ ? "the save from before the import is back; the game starts again"
                  : "the save is imported; the game starts again");
  // From now on the record in use must never be written: it would replace the new save. An
  // uninitialised record is not saved and its timers stand still, as in the full reset.
  if (Core::Player) Core::Player->Initialized = false;
  preview_ = {};
  Hide();
  if (Core::UI) Core::UI->CoverForRestart();
  // The wait gives the cover time to stand before the scene is replaced. The flag is lowered in
  // the callback, so presses during the wait are ignored.
  Core::WaitBefore(kWaitSeconds, [this] {
    replacing_ = false;
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
      scenes->LoadScene(ScenesLoader::SaveReloadScene);
  });
}

namespace {

// One line of the summary: a picture, the name of the value and the value, right-aligned.
Text* SummaryRow(Node* card, const char* name, const char* emoji, const char* key, float y) {
  Node* row = Ui(card, name);
  Place(row, {0.5f, 1}, {0, y}, {720, 96});
  Icon(row, "Icon", emoji, {0, 0.5f}, {16, 0}, {72, 72});
  Text* label = KeyLabel(row, "Label", key, 40, kMuted, TextAnchor::MiddleLeft);
  Rt(&label->GetNode())->Stretch(104, 0, 330, 0);
  FitOneLine(label, 22);
  Text* value = Label(row, "Value", "", 42, kInk, TextAnchor::MiddleRight, true);
  // In a row 720 wide the label ends at 720 - 330 = 390, just where the value begins, so long
  // texts shrink in their own halves instead of overlapping.
  Rt(&value->GetNode())->Stretch(390, 0, 20, 0);
  FitOneLine(value, 22);
  return value;
}

// The pages share one area of the panel and would cover each other, so each starts hidden until
// ShowPage picks one.
Node* PageNode(Node* panel, const char* name) {
  Node* page = Ui(panel, name);
  Rt(page)->Stretch(0, 0, 0, 150);
  page->SetActive(false);
  return page;
}

// Returns the icon's image, not the disc's, because ShowMessage swaps the picture through it.
Image* Disc(Node* parent, const char* picture, float y, Color color) {
  Node* disc = Ui(parent, "Disc");
  Place(disc, {0.5f, 1}, {0, y}, {200, 200});
  auto* d = disc->AddComponent<Image>();
  d->shape = Image::Shape::Circle;
  d->color = color;
  d->raycastTarget = false;
  return Icon(disc, "Icon", picture, {0.5f, 0.5f}, {0, 0}, {130, 130});
}

}  // namespace

void UISaveTransfer::BuildView(Node& node, const WindowEntry& entry) {
  auto* w = node.GetComponent<UISaveTransfer>();
  Node* panel =
      PopupFrame(&node, {900, 1110}, entry.title.empty() ? "save_import_title" : entry.title);
  w->panel = panel;
  // If the frame has no such title node, both pointers stay null and ShowPage skips the title.
  if (Node* t = panel->Find("Title/Text")) {
    w->title = t->GetComponent<Text>();
    w->titleKey = t->GetComponent<TranslateByKey>();
  }

  // The message: what happened, in a few lines, and OK.
  Node* message = PageNode(panel, "Message");
  w->messagePage = message;
  w->messageIcon = Disc(message, "emoji:📤", -40, Color::Hex(0xe7efff));
  w->messageText = Label(message, "Text", "", 38, kInk, TextAnchor::MiddleCenter);
  Place(&w->messageText->GetNode(), {0.5f, 1}, {0, -260}, {780, 220});
  Node* pathCard = Ui(message, "Path");
  Place(pathCard, {0.5f, 1}, {0, -490}, {780, 130});
  Panel(pathCard, kCardAlt, 30, Color::Clear(), 0);
  w->messagePathCard = pathCard;
  w->messagePath = Label(pathCard, "Text", "", 28, kMuted, TextAnchor::MiddleCenter, true);
  Rt(&w->messagePath->GetNode())->Stretch(24, 8, 24, 8);
  // Shown only when a message comes with a path.
  pathCard->SetActive(false);
  w->okBtn = PillButton(message, "Ok", kGreen, kGreenTop, {360, 124}, "btn_ok", 50);
  Place(&w->okBtn->GetNode(), {0.5f, 0}, {0, 60}, {360, 124});

  // The import's sources: the clipboard, then the save files of the data folder.
  Node* import = PageNode(panel, "Import");
  w->importPage = import;
  Disc(import, "emoji:📥", -40, Color::Hex(0xe3f7ec));
  w->importHint = Label(import, "Hint", "", 32, kMuted, TextAnchor::MiddleCenter);
  Place(&w->importHint->GetNode(), {0.5f, 1}, {0, -260}, {780, 190});
  w->clipboardBtn =
      PillButton(import, "Clipboard", kBlue, kBlueTop, {660, 116}, "save_import_clipboard", 42);
  Place(&w->clipboardBtn->GetNode(), {0.5f, 1}, {0, -480}, {660, 116});
  Icon(&w->clipboardBtn->GetNode(), "Icon", "emoji:📋", {0, 0.5f}, {22, 0}, {72, 72});
  // The icon reaches from 22 to 94, so the label is moved to start at 100, clear of it.
  if (Node* l = w->clipboardBtn->GetNode().Find("Label")) Rt(l)->Stretch(100, 0, 30, 0);
  for (int i = 0; i < kFileSlots; ++i) {
    std::string name = "File" + std::to_string(i);
    Button* b = PillButton(import, name, Color::Hex(0xe9e2fb), Color::Hex(0xf6f2ff), {660, 104});
    // The buttons start at -630, -754 and so on; at 104 high, a step of 124 leaves 20 between
    // them.
    Place(&b->GetNode(), {0.5f, 1}, {0, -630.0f - kFileStep * static_cast<float>(i)}, {660, 104});
    Icon(&b->GetNode(), "Icon", "emoji:📄", {0, 0.5f}, {22, 0}, {64, 64});
    Text* label = Label(&b->GetNode(), "Label", "", 34, kInk, TextAnchor::MiddleLeft, true);
    Rt(&label->GetNode())->Stretch(100, 0, 30, 0);
    FitOneLine(label, 20);
    b->GetNode().SetActive(false);
    // Button and label are added in the same pass, since OpenImport uses one index for both
    // vectors.
    w->fileBtns.push_back(b);
    w->fileLabels.push_back(label);
  }

  // What the save holds, and the question.
  Node* confirm = PageNode(panel, "Confirm");
  w->confirmPage = confirm;
  Node* card = Ui(confirm, "Summary");
  Place(card, {0.5f, 1}, {0, -30}, {780, 440});
  Panel(card, kCardAlt, 40, Color::Clear(), 0);
  // The four rows are 104 apart and 96 high, leaving 8 between them; another row would need a
  // taller card and page.
  w->planetsValue = SummaryRow(card, "Planets", "emoji:🪐", "save_planets", -20);
  w->coinsValue = SummaryRow(card, "Coins", "emoji:🪙", "save_coins", -124);
  w->gemsValue = SummaryRow(card, "Gems", "emoji:💎", "save_gems", -228);
  w->lastPlayedValue = SummaryRow(card, "LastPlayed", "emoji:🕒", "save_last_played", -332);
  w->questionText = Label(confirm, "Question", "", 36, kInk, TextAnchor::MiddleCenter);
  Place(&w->questionText->GetNode(), {0.5f, 1}, {0, -500}, {780, 260});
  w->noBtn = PillButton(confirm, "No", kGreen, kGreenTop, {340, 124}, "btn_no", 50);
  Place(&w->noBtn->GetNode(), {0.5f, 0}, {-190, 60}, {340, 124});
  w->yesBtn = PillButton(confirm, "Yes", kPink, Color::Hex(0xff7d93), {340, 124}, "btn_yes", 50);
  Place(&w->yesBtn->GetNode(), {0.5f, 0}, {190, 60}, {340, 124});
}
