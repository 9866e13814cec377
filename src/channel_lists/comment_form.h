// The Comment form of a channel list's row: the settings of a channel that the list's
// layout has no column for, and the channel's place in the groups, as words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "programming/programming_data.h"

namespace veldaru {

// The channel counts a group may have.
constexpr int kFewestInGroup = 12;
constexpr int kMostInGroup = 99;

// The settings of a channel that the Comment carries. Written as blank-separated words
// in this order, each only when it is not the default (an empty Comment is the form of
// a channel with every setting at its default):
//   Groups=12/12/24 LockOut=Busy|ToneBusy Priority=1|2 TXTimer TXInhibit ANI
//   EmergencyChannel Emergency=CODE
// Groups (the channel count of each group in use) on the first row of an export only;
// Emergency=CODE is the emergency channel with ANI/emergency EMERGENCY, and its code runs
// to the end of the Comment (it may hold blanks). EmergencyChannel is the emergency
// channel without it. Lists written by version 1.9 begin every Comment with the group
// and the channel in the group, "G2 C5"; they are read, and written when group is not 0.
struct CommentForm {
  int group = 0;  // 0: not given
  int channel = 0;
  std::vector<int> groupSizes;  // from Groups=, empty when not given
  Int16 lockOut = kOff;
  Int16 priority = kOff;
  Int16 txTimer = kOff;
  Int16 txInhibitTimer = kOff;
  Int16 aniEmergency = kOff;
  bool emergencyChannel = false;
  std::string emergencyCode;  // with ANI/emergency EMERGENCY
  bool operator==(const CommentForm&) const = default;
};

std::string CommentText(const CommentForm& form);
// Group sizes as the Comment form writes them: "12/12/24".
std::string GroupSizesText(const std::vector<int>& sizes);

struct CommentRead {
  CommentForm form;       // every setting at its default when the Comment is free text
  bool freeText = false;  // the Comment is not the form: its first word is none of it
  std::string problem;    // a Comment of the form with a word it does not know
};

CommentRead ReadComment(std::string_view comment);

}  // namespace veldaru
