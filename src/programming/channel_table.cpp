/*
 * Changes the channel table as a whole: clears and copies records and lays the groups out anew.
 * Records are numbered from 1 through all groups in turn, so a new channel count in one group
 * shifts the records of the groups after it. The functions also keep the emergency channel in
 * step, so that it follows its record or is released when that record is overwritten or dropped.
 */
#include "programming/channel_table.h"

#include <algorithm>
#include <vector>

namespace veldaru {

namespace {

void LetGoOfEmergencyChannel(ProgrammingData& data) {
  data.emergencyGroup = 0;
  data.emergencyChannel = 0;
}

bool IsRecord(int r) {
  return r >= 1 && r <= kChannelRecords;
}

// A copy cannot stay EMERGENCY, as only one channel holds that role; ANI and OFF are kept.
void DropEmergencySetting(ChannelRecord& r) {
  if (r.aniEmergency == kEmergency) {
    r.aniEmergency = kOff;
    r.emergencyCode = "";
  }
}

}  // namespace

// The range is cut to valid records, and one with first above last clears nothing.
void ClearRecords(ProgrammingData& data, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, kChannelRecords);
  for (int r = first; r <= last; ++r) data.channel[r] = ChannelRecord{};
  if (data.emergencyChannel >= first && data.emergencyChannel <= last)
    LetGoOfEmergencyChannel(data);
}

void CopyRecord(ProgrammingData& data, int from, int to) {
  if (!IsRecord(from) || !IsRecord(to)) return;
  data.channel[to] = data.channel[from];
  DropEmergencySetting(data.channel[to]);
  if (data.emergencyChannel == to) LetGoOfEmergencyChannel(data);
}

void CopyGroup(ProgrammingData& data, int from, int to) {
  const GroupLayout& layout = data.layout;
  // The shorter group sets the number: copying 12 channels onto 20 leaves the last 8 of the target
  // as they were.
  const int k = std::min(layout.channelsInGroup[from], layout.channelsInGroup[to]);
  const int source = RecordOf(layout, from, 1);
  const int destination = RecordOf(layout, to, 1);
  for (int i = 0; i < k; ++i) CopyRecord(data, source + i, destination + i);
}

void CopyWorkingChannel(ProgrammingData& data, const WorkingChannel& w, int record) {
  if (!IsRecord(record)) return;
  if (data.emergencyChannel == record) LetGoOfEmergencyChannel(data);
  ChannelRecord& r = data.channel[record];
  WriteWorkingChannel(w, r);
  DropEmergencySetting(r);
}

int ChangeGroupCount(ProgrammingData& data, int groups) {
  if (groups < 1) return kNoGroups;
  groups = std::min(groups, kGroupMax);
  // Works on a copy of the layout, so a refused change leaves the data untouched.
  GroupLayout layout = data.layout;
  const int before = std::clamp<int>(layout.groupCount, 0, kGroupMax);
  for (int g = before + 1; g <= groups; ++g) {
    Int16& count = layout.channelsInGroup[g];
    // An added group keeps a count already there if it is 12 to 99, otherwise it starts with 12.
    if (count < 12 || count > 99) count = 12;
  }
  for (int g = groups + 1; g <= kGroupMax; ++g) layout.channelsInGroup[g] = 0;
  layout.groupCount = static_cast<Int16>(groups);
  const int inUse = ChannelsInGroups(layout, 1, groups);
  if (inUse > kChannelRecords) return kTooManyChannels;
  data.layout = layout;
  ClearRecords(data, inUse + 1, kChannelRecords);
  return kLayoutChanged;
}

bool ChangeChannelCounts(ProgrammingData& data, const std::array<int, kGroupMax + 1>& counts) {
  const int groups = std::clamp<int>(data.layout.groupCount, 0, kGroupMax);
  int total = 0;
  for (int g = 1; g <= groups; ++g) total += counts[g];
  if (total > kChannelRecords) return false;

  // Records are read from this snapshot because a growing group writes ahead of the reading
  // position. When the first group grows from 12 to 14, old record 13 moves to 15, and 13 and 14
  // become empty.
  const std::vector<ChannelRecord> old(data.channel.begin(), data.channel.end());
  const int emergency = data.emergencyChannel;
  int emergencyNow = 0;
  int w = 1;
  int r = 1;
  for (int g = 1; g <= groups; ++g) {
    const int was = data.layout.channelsInGroup[g];
    const int now = counts[g];
    for (int i = 0; i < std::min(was, now); ++i, ++w, ++r) {
      if (IsRecord(r) && IsRecord(w)) data.channel[w] = old[r];
      if (r == emergency) emergencyNow = w;
    }
    if (now < was) r += was - now;  // the group's last channels are dropped
    for (int i = was; i < now; ++i, ++w) {
      if (IsRecord(w)) data.channel[w] = ChannelRecord{};
    }
    data.layout.channelsInGroup[g] = static_cast<Int16>(now);
  }
  for (int i = w; i <= kChannelRecords; ++i) data.channel[i] = ChannelRecord{};
  if (emergency != 0) {
    // It moved with its record, or its record was dropped.
    if (emergencyNow == 0) {
      LetGoOfEmergencyChannel(data);
    } else {
      // Only the record number changes; a channel stays in its group.
      data.emergencyChannel = static_cast<Int16>(emergencyNow);
    }
  }
  return true;
}

}  // namespace veldaru
