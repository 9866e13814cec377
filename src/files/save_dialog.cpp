// Save (F2): the SAVE DATA UNDER FILE NAME dialog, the check of the name typed, and the
// data written under it. The file is written beside the earlier one and takes its place
// only when complete, so Esc or a failure keeps the earlier file as it was.
#include <string>

#include "dialogs/alerts.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/help_screens.h"
#include "files/data_file_io.h"
#include "files/file_alerts.h"
#include "files/file_commands.h"
#include "files/file_names.h"
#include "platform/files.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr int kHelpTopic = 7;

constexpr int kNameField = 1;
constexpr int kButtons = 3;
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kHelp = 3;

constexpr int kNameRow = 2;
constexpr int kNameCol = 27;
constexpr int kFirstNameLength = 8;
constexpr int kNextNameLength = 12;  // after a name was refused

struct ButtonText {
  const char* label;
  int col;
};
constexpr ButtonText kButtonTexts[kButtons] = {{"OK", 5}, {"Cancel", 15}, {"Help", 29}};
constexpr int kButtonRow = 5;

void OpenSaveWindow(int handle) {
  ui::OpenDialogWindow(handle, 8, 10, 12, 50, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  ui::PlaceText(0, 7);
  ui::PutText(ui::kPutCut, "SAVE DATA UNDER FILE NAME");
  ui::DrawRule(4);
  ui::PlaceText(kNameRow, 3);
  ui::PutText(ui::kPutCut, "Enter the file name  :");
  ui::AddEditField(kNameField, working.fileName, kNameRow, kNameCol, 0, 0, kFirstNameLength,
                   kFirstNameLength);
  for (int b = 1; b <= kButtons; ++b) {
    const ButtonText& t = kButtonTexts[b - 1];
    ui::AddButton(b, b == kOk ? ui::kButtonDefault : ui::kButtonNormal, t.label, kButtonRow, t.col,
                  kButtonRow, 0, ui::kPushButton);
  }
}

// Takes the waiting keys: true at an Esc, the others are dropped.
bool EscPressed() {
  for (;;) {
    const int key = ui::ReadKeyNoWait();
    if (key == 0) return false;
    if (key == ui::kKeyEsc) return true;
  }
}

void WriteUnderFileName() {
  // The file's line holds the blank that stands for an empty code; so does memory.
  if (programmingData.common.aniCode.empty()) programmingData.common.aniCode = " ";
  ShowWaitWindow("....Saving....", "Please Wait", "< ESC : Abort >");
  const DataFileSave save = SaveDataFileTo(working.fileName, programmingData, EscPressed);
  CloseWaitWindow();
  if (save.status == kSaveFailed) {
    working.ioFailed = 1;
    ShowAlert(SaveErrorAlert(save.file.kind));
  }
}

void ShowSaveHelp() {
  ui::SetButtonState(kHelp, ui::kButtonDefault);
  working.helpTopic = kHelpTopic;
  ShowHelp(kHelpTopic);
}

// The dialog's state between events.
struct SaveDialog {
  int field = kNameField;
  int button = 0;
  bool done = false;
};

// "OK": the name is checked; a name refused gives a fresh, longer field to type in.
void ChooseOk(SaveDialog& d) {
  working.fileName = TrimBlanks(ui::EditFieldText(kNameField));
  if (CheckSaveFileName() == kGoAhead) {
    WriteUnderFileName();
    d.done = true;
    return;
  }
  ui::RemoveEditField(kNameField);
  ui::AddEditField(kNameField, " ", kNameRow, kNameCol, 0, 0, kNextNameLength, kNextNameLength);
  ui::SetButtonState(kOk, ui::kButtonDefault);
  d.field = kNameField;
  d.button = 0;
}

void Choose(SaveDialog& d, int button) {
  switch (button) {
    case kOk:
      ChooseOk(d);
      break;
    case kCancel:
      d.done = true;
      break;
    default:
      ShowSaveHelp();
      break;
  }
}

}  // namespace

int CheckSaveFileName() {
  const SaveNameDecision decision = CheckSaveFileName(
      working.fileName,
      [](const std::string& name) { return LookUpFileName(kCurrentDirectory, name); });
  if (decision.result == kAskAgain) {
    if (!decision.alert.text.empty()) ShowAlert(decision.alert);
    return kAskAgain;
  }
  working.fileName = decision.fileName;
  if (decision.result == kGoAhead) return kGoAhead;
  return OverwriteAnswer(ShowAlert(decision.alert));
}

void SaveDataFile() {
  working.ioFailed = 0;
  working.fileName = " ";
  const int handle = ui::NewWindowHandle();
  OpenSaveWindow(handle);

  SaveDialog d;
  while (!d.done) {
    const int mode = d.field != 0 ? 4 : 0;
    switch (ui::RunDialog(d.button, d.field, mode, 0)) {
      case ui::kEventField:
        d.field = kNameField;
        d.button = 0;
        break;
      case ui::kEventEsc:
        d.done = true;
        break;
      case ui::kEventEnter:
        // Enter does what the default button does; none (kButtons + 1) means Help.
        Choose(d, DefaultButton(kButtons));
        break;
      case ui::kEventButton:
        DefaultButton(kButtons);
        d.button = ui::DialogEvent(1);
        d.field = 0;
        Choose(d, d.button);
        break;
      case ui::kEventTab:
        FocusNext(d.field, d.button, kButtons);
        break;
      case ui::kEventShiftTab:
        FocusPrevious(d.field, d.button, kButtons);
        break;
      default:
        break;
    }
  }
  ui::CloseDialogWindow(handle);
}

}  // namespace veldaru
