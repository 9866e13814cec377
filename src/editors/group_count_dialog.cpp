// Number Of Groups: the number of groups in use, 1 to 9. The groups given up lose their
// channels; a group taken into use gets the channels it had, or 12 when it had none. A
// number that leaves no group, or more than 200 channels in use, is refused and the
// dialog stays for another.
#include <string>

#include "dialogs/alerts.h"
#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_turn.h"
#include "editors/editors.h"
#include "editors/number_entry.h"
#include "programming/channel_table.h"
#include "programming/decimal_text.h"
#include "programming/messages.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr int kGroupsField = 1;

constexpr int kRules[] = {4};
constexpr DialogText kTexts[] = {{2, 4, "Number of groups [1..9]"}};
constexpr DialogField kFields[] = {{kGroupsField, 2, 31, 1, ui::kModeDigits}};
constexpr DialogButton kButtons[] = {{kOk, "OK", 5, 10}, {kCancel, "Cancel", 5, 21}};
constexpr Rect kFrames[] = {{1, 30, 3, 32}};
constexpr DialogTable kGroupCountDialog = {{8, 22, 12, 58}, kRules, kTexts, kFields, kButtons};

// true when the dialog is done: a number taken, or none typed.
bool Apply() {
  const std::string text = TrimBlanks(ui::EditFieldText(kGroupsField));
  if (text.empty()) return true;
  const int groups = static_cast<int>(ReadLeadingInteger(text).value_or(0));
  switch (ChangeGroupCount(programmingData, groups)) {
    case kNoGroups:
      ShowInvalidNumber("Invalid Group|");
      return false;
    case kTooManyChannels:
      ShowMessage(kTooManyChannelsMessage);
      return false;
    default:
      return true;
  }
}

}  // namespace

void EditGroupCount() {
  const int handle = OpenDialog(kGroupCountDialog);
  if (handle == 0) return;
  DrawFrames(kFrames);
  AddField(kGroupCountDialog, kGroupsField, std::to_string(programmingData.layout.groupCount));

  DialogFocus focus;
  RunNumberDialog(kGroupCountDialog, focus, Apply);
  ui::CloseDialogWindow(handle);
}

}  // namespace veldaru
