// A whole channel list: the programming data's channels as CSV text, and CSV text
// turned into the group layout and channels of a data set, all or nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "channel_lists/channel_row.h"
#include "programming/outcome.h"
#include "programming/programming_data.h"

namespace veldaru {

// The frequencies a channel list holds are below this, in MHz: the reader takes five
// digits before the point.
constexpr int kListMhzBeyond = 100000;

// The header line, then one row for each programmed channel in use, in group order;
// refused, naming the channel, when a frequency lies outside what a list holds (0 to
// kListMhzBeyond MHz).
Outcome<std::string> ChannelListText(const ProgrammingData& data);

struct ListImport {
  bool refused = false;
  int refusedRows = 0;             // the rows refused, each said in lines
  ProgrammingData data;            // the data set made, when not refused
  std::vector<std::string> lines;  // refusals and notes: the whole list's, then by row
};

struct ListImportOptions {
  bool bandFromList = false;  // the band is the one that holds the list's frequencies
  int channelsPerGroup = 0;   // the groups' size when the list gives no Groups=; 0: chosen
  bool renumber = false;      // the rows take records 1, 2, 3 ... in Location order
};

// The group layout and channels of base come from the list. Each row goes into the
// record its Location names (1 to 200), or, with renumber, the next in Location order;
// a list without a Location column is placed by its Comments' G and C when every row
// has them, else in its order. The groups are the Comment's Groups= where the list
// gives it, else groups of channelsPerGroup channels, else the fewest equal groups of
// at most 99 channels that hold the highest record (for a list placed by G and C: each
// group as large as its highest channel). A row whose G and C disagree with its record
// is refused. Records that no row names are empty. Without bandFromList, base's band
// stays; everything else of base stays as it is.
ListImport ImportChannelList(std::string_view csvText, const ProgrammingData& base,
                             const ListImportOptions& options);

}  // namespace veldaru
