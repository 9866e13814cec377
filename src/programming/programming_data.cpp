/*
 * Holds the shared programming data and working values, and converts between a channel's place in
 * its group and its record number. Groups lie end to end in the table, so a record number is the
 * sum of the earlier groups' counts plus the channel number. The text helpers at the end trim
 * blanks.
 */
#include "programming/programming_data.h"

#include <algorithm>

#include "programming/radio_models.h"

namespace veldaru {

ProgrammingData programmingData;
WorkingValues working;

void WorkingValues::SetPosition(const GroupLayout& layout, int group, int channel) {
  currentGroup = static_cast<Int16>(group);
  currentGroupChannel = static_cast<Int16>(channel);
  currentChannel = static_cast<Int16>(RecordOf(layout, group, channel));
}

void ResetProgrammingData(ProgrammingData& data, WorkingValues& work) {
  // The data goes first: SetPosition must work from the fresh layout.
  data = ProgrammingData{};
  work.colourDisplay = 0;
  work.SetPosition(data.layout, 1, 1);
}

void ResetAllChannels(ProgrammingData& data) {
  for (auto& record : data.channel) record = ChannelRecord{};
  // The reference would otherwise still name a cleared record.
  data.emergencyGroup = 0;
  data.emergencyChannel = 0;
}

int ChannelsInGroups(const GroupLayout& layout, int first, int last) {
  // RecordOf relies on this for group 1, where it asks for groups 1 to 0.
  if (last < 1 || last < first) return 0;
  int sum = 0;
  for (int g = std::max(first, 1); g <= std::min(last, kGroupMax); ++g) {
    sum += layout.channelsInGroup[g];
  }
  return sum;
}

int ChannelsInUse(const GroupLayout& layout) {
  return ChannelsInGroups(layout, 1, std::clamp<int>(layout.groupCount, 0, kGroupMax));
}

int RecordsInUse(const GroupLayout& layout) {
  return std::clamp(ChannelsInUse(layout), 0, kChannelRecords);
}

int RecordOf(const GroupLayout& layout, int group, int channel) {
  return ChannelsInGroups(layout, 1, group - 1) + channel;
}

int ChannelsInTable(const GroupLayout& layout, int group) {
  const int g = std::clamp(group, 1, kGroupMax);
  // Records left from the group's start: a group starting at record 195 of 200 has room for 6.
  const int room = kChannelRecords - RecordOf(layout, g, 1) + 1;
  return std::max(0, std::min<int>(layout.channelsInGroup[g], room));
}

GroupPosition PositionOfRecord(const GroupLayout& layout, int record) {
  const int groups = std::clamp<int>(layout.groupCount, 0, kGroupMax);
  int before = 0;
  for (int g = 1; g <= groups; ++g) {
    const int total = before + layout.channelsInGroup[g];
    // With 12 channels in each group, record 15 gives group 2, channel 3.
    if (total >= record) return {g, record - before};
    before = total;
  }
  return {};
}

const char* ModelName(int radioModel) {
  return ModelRow(radioModel).name;
}

// The result points into text, so it is valid only while that text lives.
std::string_view TrimmedOf(std::string_view text, std::string_view these) {
  const auto first = text.find_first_not_of(these);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(these);
  return text.substr(first, last - first + 1);
}

std::string TrimBlanks(std::string_view text) {
  return std::string(TrimmedOf(text, " "));
}

std::string TrailingBlanksRemoved(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}

}  // namespace veldaru
