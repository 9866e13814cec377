// Channel editing: the CHANNEL DATA editor with its group list and Go to channel, the
// number of groups and number of channels dialogs, and the erase and copy of groups and
// channels. Each works on the one programmingData and the current position in working.
#pragma once

#include "programming/channel_rules.h"

namespace veldaru {

// The group list (GROUP 1 ... GROUP n): 0 when cancelled, else the group chosen, which
// becomes current at its channel 1.
int PickGroup();

// The CHANNEL DATA window for working.currentGroup, opened at currentGroupChannel /
// currentChannel; returns when it is closed.
void EditChannels();

// The "Go to channel" dialog of the current group: 1 after moving currentGroupChannel and
// currentChannel there, 0 when cancelled.
int GoToChannel();

// Number Of Groups and Number Of Channels of the Grp/Ch menu.
void EditGroupCount();
void EditChannelCounts();

constexpr int kEraseAllGroups = 1;
constexpr int kEraseOneGroup = 2;  // picked from the group list
constexpr int kEraseCurrentChannel = 3;

// Asks, then erases: 1 when records were erased, 0 when the user declined.
int EraseData(int mode);

constexpr int kCopyGroups = 1;
constexpr int kCopyChannels = 2;  // within the current group, from the channel editor

constexpr int kCopyNothingToDo = 0;
constexpr int kCopyOverwroteCurrent = 1;  // the current channel's record was overwritten
constexpr int kCopyCheckFailed = 2;       // the working copy failed a check

// The copy dialog. In the channel mode, a copy from the current channel takes the
// editor's working copy w after checking it; when a check fails, failingField is the
// editor's field of the failing setting.
int CopyData(int mode, const WorkingChannel& w, int& failingField);
int CopyData(int mode);

}  // namespace veldaru
