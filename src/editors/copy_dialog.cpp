// Copy: one group's channels onto another group (the Data menu), or one channel of the
// current group onto another (the channel editor's "Copy"). A copy from the channel on
// the editor's screen takes its unsaved working copy, after checking it. An emergency
// setting is never copied, and a destination that was the emergency channel is none
// afterwards.
#include <string>

#include "dialogs/alerts.h"
#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_turn.h"
#include "editors/editors.h"
#include "editors/number_entry.h"
#include "programming/channel_table.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr int kFromField = 1;
constexpr int kToField = 2;

constexpr DialogWindow kWindow = {8, 18, 15, 58};
constexpr int kRules[] = {7};
constexpr DialogButton kButtons[] = {{kOk, "OK", 8, 10}, {kCancel, "Cancel", 8, 21}};

constexpr DialogText kGroupTexts[] = {
    {2, 4, "Copy from GROUP  [1..9]"},
    {5, 4, "     to   GROUP  [1..9]"},
};
constexpr DialogField kGroupFields[] = {
    {kFromField, 2, 35, 1, ui::kModeDigits},
    {kToField, 5, 35, 1, ui::kModeDigits},
};
constexpr Rect kGroupFrames[] = {{1, 34, 3, 36}, {4, 34, 6, 36}};
constexpr DialogTable kGroupCopyDialog = {kWindow, kRules, kGroupTexts, kGroupFields, kButtons};

// The channel labels end in the current group's channel count, written after them.
constexpr DialogText kChannelTexts[] = {
    {2, 4, "Copy from CHANNEL  [1.."},
    {5, 4, "     to   CHANNEL  [1.."},
};
constexpr int kCountColumn = 27;
constexpr DialogField kChannelFields[] = {
    {kFromField, 2, 35, 3, ui::kModeDigits},
    {kToField, 5, 35, 3, ui::kModeDigits},
};
constexpr Rect kChannelFrames[] = {{1, 34, 3, 38}, {4, 34, 6, 38}};
constexpr DialogTable kChannelCopyDialog = {kWindow, kRules, kChannelTexts, kChannelFields,
                                            kButtons};

struct Copy {
  int mode = kCopyGroups;
  const WorkingChannel* w = nullptr;
  int* failingField = nullptr;
  int result = kCopyNothingToDo;
};

int ReadField(const Copy& c, int field) {
  if (c.mode == kCopyGroups)
    return ReadNumberEntry(field, programmingData.layout.groupCount, "Invalid Group|");
  return ReadNumberEntry(field, programmingData.layout.channelsInGroup[working.currentGroup],
                         "Invalid Channel|");
}

int CopyChannel(const Copy& c, int from, int to) {
  const int first = working.currentChannel - working.currentGroupChannel;
  const int destination = first + to;
  if (from != working.currentGroupChannel) {
    CopyRecord(programmingData, first + from, destination);
    return to == working.currentGroupChannel ? kCopyOverwroteCurrent : kCopyNothingToDo;
  }
  const ChannelCheck check = CheckCopiedChannel(*c.w, programmingData);
  if (check.setting != 0) {
    ShowAlert(check.alert);
    *c.failingField = check.setting;
    return kCopyCheckFailed;
  }
  CopyWorkingChannel(programmingData, *c.w, destination);
  return kCopyNothingToDo;
}

// OK: both numbers read, then the copy; true when the dialog is done.
bool RunCopy(Copy& c) {
  const int from = ReadField(c, kFromField);
  if (from == 0) return false;
  const int to = ReadField(c, kToField);
  if (to == 0) return false;
  if (c.mode == kCopyGroups) {
    CopyGroup(programmingData, from, to);
    c.result = kCopyNothingToDo;
  } else {
    c.result = CopyChannel(c, from, to);
  }
  return true;
}

}  // namespace

int CopyData(int mode, const WorkingChannel& w, int& failingField) {
  const bool channels = mode == kCopyChannels;
  const DialogTable& dialog = channels ? kChannelCopyDialog : kGroupCopyDialog;
  const int handle = OpenDialog(dialog);
  if (handle == 0) return kCopyNothingToDo;
  DrawFrames(channels ? std::span<const Rect>(kChannelFrames) : kGroupFrames);
  if (channels) {
    const std::string count =
        std::to_string(programmingData.layout.channelsInGroup[working.currentGroup]) + "]";
    for (const DialogText& t : kChannelTexts) {
      ui::PlaceText(t.row, kCountColumn);
      ui::PutText(ui::kPutCut, count);
    }
  }
  AddField(dialog, kFromField, " ");
  AddField(dialog, kToField, " ");

  Copy c{mode, &w, &failingField};
  DialogFocus focus;
  const bool copied = RunNumberDialog(
      dialog, focus, [&c] { return RunCopy(c); },
      [&](int event) {
        // Up and Down go to the other field once the number in this one reads.
        if ((event == ui::kEventUp || event == ui::kEventDown) && focus.button == 0 &&
            ReadField(c, focus.field) != 0) {
          focus.field = focus.field == kFromField ? kToField : kFromField;
        }
      });
  ui::CloseDialogWindow(handle);
  return copied ? c.result : kCopyNothingToDo;
}

int CopyData(int mode) {
  int failingField = 0;
  return CopyData(mode, WorkingChannel{}, failingField);
}

}  // namespace veldaru
