// Save (F2): the SAVE DATA UNDER FILE NAME dialog, the check of the name typed, and the
// data written under it. The file is written beside the earlier one and takes its place
// only when complete, so Esc or a failure keeps the earlier file as it was.
#include <string>

#include "dialogs/alerts.h"
#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/dialog_turn.h"
#include "dialogs/help_screens.h"
#include "files/data_file_io.h"
#include "files/file_alerts.h"
#include "files/file_commands.h"
#include "files/file_names.h"
#include "files/unsaved_data.h"
#include "platform/files.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr HelpTopic kHelpTopic = HelpTopic::kSaveFile;

constexpr int kNameField = 1;

constexpr int kFirstNameLength = 8;
constexpr int kNextNameLength = 12;  // after a name was refused

constexpr int kRules[] = {4};
constexpr DialogText kTexts[] = {{0, 7, "SAVE DATA UNDER FILE NAME"}};
// number, edit field row, column and length, input mode, point; label row, column, text
constexpr DialogField kFields[] = {
    {kNameField, 2, 27, kFirstNameLength, ui::kModeUpperText, 0, 2, 3, "Enter the file name  :"},
};
constexpr DialogButton kButtons[] = {
    {kOk, "OK", 5, 5},
    {kCancel, "Cancel", 5, 15},
    {kHelp, "Help", 5, 29},
};
constexpr DialogTable kSaveDialog = {{8, 10, 12, 50}, kRules, kTexts, kFields, kButtons};

void WriteUnderFileName() {
  // The file's line holds the blank that stands for an empty code; so does memory.
  if (programmingData.common.aniCode.empty()) programmingData.common.aniCode = " ";
  ShowWaitWindow("....Saving....", "Please Wait", "< ESC : Abort >");
  const DataFileSave save = SaveDataFileTo(working.fileName, programmingData, EscPressed);
  CloseWaitWindow();
  if (save.status == kSaved) NoteDataKept(programmingData);
  if (save.status == kSaveFailed) {
    ShowAlert(SaveErrorAlert(save.file.kind));
  }
}

// "OK": the name is checked; a name refused gives a fresh, longer field to type in.
bool ChooseOk(DialogFocus& focus) {
  working.fileName = TrimBlanks(ui::EditFieldText(kNameField));
  if (CheckSaveFileName() == kGoAhead) {
    WriteUnderFileName();
    return true;
  }
  ui::RemoveEditField(kNameField);
  AddField(kSaveDialog, kNameField, " ", kNextNameLength);
  focus = DialogFocus{};
  return false;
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
  working.fileName = " ";
  const int handle = OpenDialog(kSaveDialog);
  if (handle == 0) return;
  AddField(kSaveDialog, kNameField, working.fileName);

  DialogFocus focus;
  RunOkCancelDialog(kSaveDialog, focus,
                    {.ok = [&focus] { return ChooseOk(focus); }, .helpTopic = kHelpTopic});
  ui::CloseDialogWindow(handle);
}

}  // namespace veldaru
