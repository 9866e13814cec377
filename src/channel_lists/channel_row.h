// One channel as one row of a channel list in the common CSV layout of radio
// programming tools, in both directions: the row writer (row_writer.cpp) and the row
// reader (row_reader.cpp). The settings the layout has no column for stand in the
// Comment (comment_form.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "channel_lists/comment_form.h"
#include "programming/channel_rules.h"
#include "programming/programming_data.h"

namespace veldaru {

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

// The row of a record of the data, which is channel of group: TStep is the reference
// step (0: none found, the column empty); the Comment gives Groups= when withGroups.
ListRow RowOfChannel(const ProgrammingData& data, int group, int channel, double referenceStep,
                     bool withGroups);

// The reference step in kHz as TStep gives it ("6.25"), "" for none (0).
std::string StepText(double referenceStep);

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
