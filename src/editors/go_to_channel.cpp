// Go to channel, from the CHANNEL DATA window: the channel of the current group to go
// to, 1 to the group's channel count.
#include <algorithm>
#include <string>

#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_turn.h"
#include "editors/editors.h"
#include "editors/number_entry.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr int kGoToField = 1;
constexpr int kGoToRules[] = {4};
constexpr DialogText kGoToTexts[] = {{2, 4, "Go to channel [1.."}};
// The label starts at column 4 and is 18 characters long, so it ends at column 21 and the count
// follows directly: with 16 channels the row reads "Go to channel [1..16]".
constexpr int kGoToCountColumn = 22;
constexpr DialogField kGoToFields[] = {{kGoToField, 2, 31, 3, ui::kModeDigits}};
constexpr DialogButton kGoToButtons[] = {{kOk, "OK", 5, 10}, {kCancel, "Cancel", 5, 21}};
// One cell outside the entry field on each side: the field takes row 2, columns 31 to 33.
constexpr Rect kGoToFrames[] = {{1, 30, 3, 34}};
constexpr DialogTable kGoToDialog = {
    {8, 22, 12, 58}, kGoToRules, kGoToTexts, kGoToFields, kGoToButtons};

}  // namespace

int GoToChannel() {
  // The group is used to look up the layout, so it is held within 1..kGroupMax first.
  const int group = std::clamp<int>(working.currentGroup, 1, kGroupMax);
  const int count = ChannelsInTable(programmingData.layout, group);
  const int handle = OpenDialog(kGoToDialog);
  if (handle == 0) return 0;
  DrawFrames(kGoToFrames);
  ui::PlaceText(2, kGoToCountColumn);
  ui::PutText(ui::kPutCut, std::to_string(count) + "]");
  AddField(kGoToDialog, kGoToField, "   ");

  DialogFocus focus;
  const bool moved = RunNumberDialog(kGoToDialog, focus, [group, count] {
    const int n = ReadNumberEntry(kGoToField, count, "Invalid Channel|");
    // ReadNumberEntry has already shown the alert; false keeps the dialog open for another number.
    if (n == 0) return false;
    working.SetPosition(programmingData.layout, group, n);
    return true;
  });
  ui::CloseDialogWindow(handle);
  return moved ? 1 : 0;
}

}  // namespace veldaru
