// The bulk changes of the channel table: erasing records, copying channels and groups,
// and the group layout changes with the record moves they call for. Every one keeps the
// emergency channel reference true: it follows its record when the record moves, and is
// let go when its record is dropped, cleared or overwritten.
#pragma once

#include <array>

#include "programming/channel_rules.h"
#include "programming/programming_data.h"

namespace veldaru {

// Records first..last (held to 1..200) back to their cleared state.
void ClearRecords(ProgrammingData& data, int first, int last);

// Record to receives every field of record from; an EMERGENCY source gives OFF and a
// blank code, as only the emergency channel itself may hold them.
void CopyRecord(ProgrammingData& data, int from, int to);

// The first channels of group to receive those of group from, as many as the smaller
// group has.
void CopyGroup(ProgrammingData& data, int from, int to);

// Record receives a working copy as it stands (texts parsed, EMERGENCY as OFF with a
// blank code, no effect on the priorities of other channels).
void CopyWorkingChannel(ProgrammingData& data, const WorkingChannel& w, int record);

constexpr int kLayoutChanged = 0;
constexpr int kNoGroups = 1;         // 0 groups asked for
constexpr int kTooManyChannels = 2;  // more than 200 channels would be in use

// The number of groups becomes groups: the groups above it get 0 channels and their
// records are cleared; a group newly taken into use whose stored count is outside 12 to
// 99 gets 12. Refused (nothing changed) for 0 groups and for more than 200 channels.
int ChangeGroupCount(ProgrammingData& data, int groups);

// The channel counts of groups 1..groupCount become counts[1..groupCount]; the records
// move so that the groups stay contiguous: a group that shrinks loses its last channels,
// one that grows gets cleared channels at its end. Refused (false, nothing changed)
// when more than 200 channels would be in use.
bool ChangeChannelCounts(ProgrammingData& data, const std::array<int, kGroupMax + 1>& counts);

}  // namespace veldaru
