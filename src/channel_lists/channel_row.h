// One channel as one row of a channel list in the common CSV layout of radio
// programming tools, in both directions, and the Comment form that carries the
// settings the layout has no column for.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programming/channel_rules.h"
#include "programming/programming_data.h"

namespace veldaru {

// The channel counts a group may have.
constexpr int kFewestInGroup = 12;
constexpr int kMostInGroup = 99;

// The columns, in the order export writes them.
enum ListColumn {
  kLocationColumn,
  kNameColumn,
  kFrequencyColumn,
  kDuplexColumn,
  kOffsetColumn,
  kToneColumn,
  kRToneFreqColumn,
  kCToneFreqColumn,
  kDtcsCodeColumn,
  kDtcsPolarityColumn,
  kRxDtcsCodeColumn,
  kCrossModeColumn,
  kModeColumn,
  kTStepColumn,
  kSkipColumn,
  kPowerColumn,
  kCommentColumn,
  kUrcallColumn,
  kRpt1callColumn,
  kRpt2callColumn,
  kDvcodeColumn,
  kListColumnCount
};

extern const std::array<std::string_view, kListColumnCount> kListColumnNames;

// A row by column; a column the file does not have reads as "".
using ListRow = std::array<std::string, kListColumnCount>;

// The settings of a channel that the Comment carries, and its place in the groups.
// Written as blank-separated words in this order, each only when it is not the default:
//   G2 C5 Groups=12/12/24 LockOut=Busy|ToneBusy Priority=1|2 TXTimer TXInhibit ANI
//   EmergencyChannel Emergency=CODE
// G and C (group, channel in the group) always; Groups (the channel count of each
// group in use) on the first row of an export only; Emergency=CODE is the emergency
// channel with ANI/emergency EMERGENCY, and its code runs to the end of the Comment (it
// may hold blanks). EmergencyChannel is the emergency channel without it.
struct CommentForm {
  int group = 0;  // 0: the Comment is free text, not this form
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
  CommentForm form;     // group 0 when the Comment does not begin with G and C
  std::string problem;  // a Comment of the form with a word it does not know
};

CommentRead ReadComment(std::string_view comment);

// The row of a record of the data, which is channel of group: TStep is the reference
// step (0: none found, the column empty); the Comment gives Groups= when withGroups.
ListRow RowOfChannel(const ProgrammingData& data, int group, int channel, double referenceStep,
                     bool withGroups);

// A frequency text in MHz ("451.125", "451.125000") as a whole number of Hz; nothing
// when it is no such number or finer than 1 Hz.
std::optional<long long> FrequencyHz(std::string_view text);

// The band whose limits hold the frequency: kUhf, kVhf, or 0 for neither.
int BandOfFrequency(long long hz);

struct RowChannel {
  WorkingChannel channel;          // when problem is empty
  std::string problem;             // "Frequency: ..." the column and the reason
  std::vector<std::string> notes;  // what was changed to fit ("name REPEATER kept as REP")
};

// The working copy a row stands for, checked by the editor's rules against the data's
// band, model and common data; form is the row's Comment as read (group 0 for free
// text). The emergency channel setting comes from the form alone.
RowChannel ChannelOfRow(const ListRow& row, const CommentForm& form, const ProgrammingData& data);

}  // namespace veldaru
