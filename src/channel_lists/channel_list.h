// A whole channel list: the programming data's channels as CSV text, and CSV text
// turned into the group layout and channels of a data set, all or nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "channel_lists/channel_row.h"
#include "programming/programming_data.h"

namespace veldaru {

// The header line, then one row for each programmed channel in use, in group order.
std::string ChannelListText(const ProgrammingData& data);

struct ListImport {
  bool refused = false;
  ProgrammingData data;            // the data set made, when not refused
  std::vector<std::string> lines;  // refusals and notes: the whole list's, then by row
};

// The group layout and channels of base come from the list: the groups from the
// Comment form when every row has it and channelsPerGroup is 0; otherwise the rows, in
// Location order, fill groups of channelsPerGroup channels (0: the fewest groups that
// hold them). With bandFromList the band is the one that holds the list's frequencies;
// otherwise base's band stays. Everything else of base stays as it is.
ListImport ImportChannelList(std::string_view csvText, const ProgrammingData& base,
                             bool bandFromList, int channelsPerGroup);

}  // namespace veldaru
