/*
 * Builds the settings window, wires its buttons and keeps what it shows in step with the stored
 * settings. BuildView creates the controls and stores them in the fields of the UISettings on the
 * node, Init attaches the press handlers once, and Show ends in Refresh. A switch press writes
 * LocalSettings and then calls Refresh, so the picture is read back from the settings and not kept
 * here. BuildView has to run before Init, which wires nothing while the controls are missing.
 */
#include "game/ui/UISettings.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Core.h"
#include "game/core/LocalSettings.h"
#include "game/ui/UICore.h"
#include "game/ui/UIHooks.h"
#include "game/ui/UIReset.h"
#include "game/ui/UISaveTransfer.h"
#include "game/ui/UIStyle.h"
#include "game/ui/UIText.h"
#include "game/ui/WindowEntry.h"

using namespace engine;
using namespace UIStyle;

namespace {

// Distance between the tops of neighbouring entries: they are 116 high, so 24 stays free between
// two of them.
constexpr float kEntryStep = 140;

void Shown(Button* b, bool shown) {
  if (b) b->GetNode().SetActive(shown);
}

}  // namespace

void UISettings::Init() {
  // Runs on every Init, ahead of the wiring guard, so the entry that BuildView creates is hidden
  // and cannot be pressed.
  if (mediationDebuggerButton) {
    mediationDebuggerButton->interactable = false;
    mediationDebuggerButton->GetNode().SetActive(false);
  }
  // soundOff stands for the whole view: BuildView fills all the buttons together, so the others
  // are used below without a check. Leaving wired_ false here lets a later Init do the wiring once
  // the view exists.
  if (wired_ || soundOff == nullptr) return;
  wired_ = true;
  // The value is what a press sets, not what the button shows. The "off" button is visible while
  // the sound is off, so pressing it passes true. Refresh then swaps the pair.
  auto toggle = [this](Button* b, void (LocalSettings::*set)(bool), bool value) {
    b->onClick.Add([this, set, value] {
      if (Core::LocalSettings) (Core::LocalSettings->*set)(value);
      Refresh();
    });
  };
  toggle(soundOff, &LocalSettings::SetSound, true);
  toggle(soundOn, &LocalSettings::SetSound, false);
  toggle(musicOff, &LocalSettings::SetMusic, true);
  toggle(musicOn, &LocalSettings::SetMusic, false);
  toggle(vibroOff, &LocalSettings::SetVibro, true);
  toggle(vibroOn, &LocalSettings::SetVibro, false);
  resetBtn->onClick.Add([] {
    if (Core::UI && Core::UI->reset) Core::UI->reset->Show();
  });
  privacySettings->onClick.Add([] { UIHooks::Get().CallShowPrivacySettings(); });
  // Makes a press handler out of a UISaveTransfer method. Core::UI and its window are looked up at
  // the press, not while wiring, so the save window may be created after this one.
  auto saveWindow = [](void (UISaveTransfer::*open)()) {
    return [open] {
      if (Core::UI && Core::UI->saveTransfer) (Core::UI->saveTransfer->*open)();
    };
  };
  exportBtn->onClick.Add(saveWindow(&UISaveTransfer::Export));
  importBtn->onClick.Add(saveWindow(&UISaveTransfer::OpenImport));
  restoreBtn->onClick.Add(saveWindow(&UISaveTransfer::OpenRestore));
  consentSettings->onClick.Add([] { UIHooks::Get().CallShowCmpFromSettings(); });
}

// Without LocalSettings all three switches read as on. In each pair exactly one button is active,
// which matters because both occupy the same place in the row.
void UISettings::Refresh() {
  const LocalSettings* s = Core::LocalSettings;
  const bool sound = s ? s->Sound() : true;
  const bool music = s ? s->Music() : true;
  const bool vibro = s ? s->Vibro() : true;
  Shown(soundOff, !sound);
  Shown(soundOn, sound);
  Shown(musicOff, !music);
  Shown(musicOn, music);
  Shown(vibroOff, !vibro);
  Shown(vibroOn, vibro);
  const bool consent = UIHooks::Get().CallNeedShowCmpButton();
  Shown(consentSettings, consent);
  const bool restore = UISaveTransfer::HasImportBackup();
  Shown(restoreBtn, restore);
  // The entries close up over those not offered, and the card with them.
  float y = -640.0f;
  // Places an entry at the current y and moves y down one step; an entry that is not offered takes
  // no step, so the next one gets its place.
  auto next = [&y](Button* b, bool shown) {
    if (!b || !shown) return;
    Rt(&b->GetNode())->anchoredPosition.y = y;
    y -= kEntryStep;
  };
  next(privacySettings, true);
  next(consentSettings, consent);
  next(exportBtn, true);
  next(importBtn, true);
  next(restoreBtn, restore);
  next(resetBtn, true);
  // y has already moved past the last entry, so adding the step back gives that entry's own
  // position. With consent and restore absent, four entries end at -1060 and the height is 1060 +
  // 116 + 110 = 1286; with all six the last is at -1340 and the height 1566.
  if (panel) Rt(panel)->sizeDelta.y = -(y + kEntryStep) + 116 + 110;
}

void UISettings::Show() {
  UIBase::Show();
  if (idField) idField->SetText(UIText::Format("settings_player_id", {Core::UserId()}));
  if (idContainer) idContainer->SetActive(false);
  // The consent request and the import backup can change while the window is closed, so they are
  // asked for again at each opening.
  Refresh();
}

namespace {

// One switch row: its picture and name on the left, the pair of state buttons on the right.
void SwitchRow(Node* panel, const char* name, const char* emoji, const char* key, float y,
               Button*& off, Button*& on) {
  Node* row = Ui(panel, name);
  Place(row, {0.5f, 1}, {0, y}, {780, 120});
  Panel(row, kCardAlt, 40, Color::Clear(), 0);
  Icon(row, "Icon", emoji, {0, 0.5f}, {20, 0}, {84, 84});
  Text* label = KeyLabel(row, "Label", key, 44, kInk, TextAnchor::MiddleLeft, true);
  // The insets keep the text clear of its neighbours: the icon ends at 20 + 84 = 104 on the left,
  // and the button takes 16 + 220 = 236 on the right.
  Rt(&label->GetNode())->Stretch(124, 0, 260, 0);
  FitOneLine(label, 24);
  // Both buttons are written straight into the caller's fields and laid on the same spot; Refresh
  // decides which one shows.
  on = PillButton(row, "On", kGreen, kGreenTop, {220, 96}, "btn_on", 40);
  Place(&on->GetNode(), {1, 0.5f}, {-16, 0}, {220, 96});
  off =
      PillButton(row, "Off", Color::Hex(0x9a95ad), Color::Hex(0xc2bed3), {220, 96}, "btn_off", 40);
  Place(&off->GetNode(), {1, 0.5f}, {-16, 0}, {220, 96});
}

Button* EntryButton(Node* panel, const char* name, const char* key, const char* emoji, Color bottom,
                    Color top, float y) {
  Button* b = PillButton(panel, name, bottom, top, {620, 116}, key, 42);
  Place(&b->GetNode(), {0.5f, 1}, {0, y}, {620, 116});
  Icon(&b->GetNode(), "Icon", emoji, {0, 0.5f}, {22, 0}, {72, 72});
  if (Node* l = b->GetNode().Find("Label"))
    if (auto* t = l->GetComponent<Text>()) {
      Rt(l)->Stretch(100, 0, 30, 0);
      FitOneLine(t, 22);
    }
  return b;
}

}  // namespace

void UISettings::BuildView(Node& node, const WindowEntry& entry) {
  // The UISettings component must already be on the node, since its fields are filled through this
  // pointer.
  auto* w = node.GetComponent<UISettings>();
  Node* panel =
      PopupFrame(&node, {900, 1146}, entry.title.empty() ? "settings_title" : entry.title);
  w->panel = panel;
  SwitchRow(panel, "Sound", "emoji:🔊", "settings_sound", -180, w->soundOff, w->soundOn);
  SwitchRow(panel, "Music", "emoji:🎵", "settings_music", -320, w->musicOff, w->musicOn);
  SwitchRow(panel, "Vibration", "emoji:📳", "settings_vibration", -460, w->vibroOff, w->vibroOn);
  w->privacySettings =
      EntryButton(panel, "Privacy", "settings_privacy", "emoji:🔒", kBlue, kBlueTop, -640);
  w->consentSettings =
      EntryButton(panel, "Consent", "settings_consent", "emoji:📋", kTeal, kTealTop, -780);
  // Refresh places the entries one under the other.
  w->exportBtn = EntryButton(panel, "ExportSave", "settings_export_save", "emoji:📤", kPurple,
                             kPurpleTop, -920);
  w->importBtn = EntryButton(panel, "ImportSave", "settings_import_save", "emoji:📥", kPurple,
                             kPurpleTop, -1060);
  w->restoreBtn = EntryButton(panel, "RestoreSave", "settings_restore_save", "emoji:↩️",
                              kOrange, kOrangeTop, -1200);
  // Shares -920 with the export entry only until the first Refresh, which moves the reset entry to
  // the end of the column.
  w->resetBtn =
      EntryButton(panel, "Reset", "settings_reset", "emoji:🔄", kPink, Color::Hex(0xff7d93), -920);
  w->mediationDebuggerButton = EntryButton(panel, "MediationDebugger", "settings_ads_debugger",
                                           "emoji:🛠️", kMuted, kMuted, -1060);
  Node* id = Ui(panel, "PlayerId");
  Place(id, {0.5f, 0}, {0, 40}, {780, 60});
  w->idField = Label(id, "Text", "", 28, kMuted, TextAnchor::MiddleCenter);
  FitOneLine(w->idField, 16);
  w->idContainer = id;
}
