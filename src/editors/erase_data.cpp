// Erase: all groups, one group picked from the group list, or the channel on the
// channel editor's screen, each after a question. The erased records are back in their
// cleared state, and an emergency channel among them is none afterwards.
#include <string>

#include "dialogs/alerts.h"
#include "dialogs/dialog_helpers.h"
#include "editors/editors.h"
#include "programming/alert.h"
#include "programming/channel_table.h"
#include "programming/programming_data.h"

namespace veldaru {

namespace {

constexpr Rect kQuestionBox = {8, 15, 11, 65};
constexpr char kQuestion[] = "Do you really want to erase data of ";

bool Confirmed(const std::string& what) {
  return ShowAlert(MakeAlert(kQuestion + what + " ?|", kQuestionBox, "OK", "Cancel")) == 1;
}

void ShowErasingWindow() {
  ShowWaitWindow("....Erasing data....", "Please Wait", "");
}

}  // namespace

int EraseData(int mode) {
  switch (mode) {
    case kEraseAllGroups:
      if (!Confirmed("all groups")) return 0;
      ShowErasingWindow();
      ResetAllChannels(programmingData);
      working.SetPosition(programmingData.layout, 1, 1);
      CloseWaitWindow();
      return 1;
    case kEraseOneGroup: {
      if (PickGroup() == 0) return 0;
      const int group = working.currentGroup;
      if (!Confirmed("GROUP " + std::to_string(group))) return 0;
      ShowErasingWindow();
      const int first = RecordOf(programmingData.layout, group, 1);
      ClearRecords(programmingData, first,
                   first + programmingData.layout.channelsInGroup[group] - 1);
      if (programmingData.emergencyGroup == group) {
        programmingData.emergencyGroup = 0;
        programmingData.emergencyChannel = 0;
      }
      working.SetPosition(programmingData.layout, 1, 1);
      CloseWaitWindow();
      return 1;
    }
    case kEraseCurrentChannel: {
      if (!Confirmed("CHANNEL " + std::to_string(working.currentGroupChannel))) return 0;
      ClearRecords(programmingData, working.currentChannel, working.currentChannel);
      return 1;
    }
    default:
      return 0;
  }
}

}  // namespace veldaru
