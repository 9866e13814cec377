#include "channel_lists/channel_list.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <utility>

#include "channel_lists/channel_row.h"
#include "channel_lists/csv_table.h"
#include "platform/files.h"
#include "programming/channel_rules.h"
#include "programming/channel_table.h"
#include "programming/radio_models.h"
#include "radio_image/data_check.h"

namespace veldaru {

namespace {

std::vector<std::string> Fields(const ListRow& row) {
  return {row.begin(), row.end()};
}

// A row of the list on its way into the data.
struct Entry {
  int row = 0;
  ListRow fields;
  long location = 0;
  CommentRead comment;
  int group = 0;
  int channel = 0;
  bool refused = false;
};

class Importer {
 public:
  Importer(const ProgrammingData& base, bool bandFromList, int channelsPerGroup)
      : bandFromList_(bandFromList), channelsPerGroup_(channelsPerGroup) {
    result_.data = base;
  }

  ListImport Run(std::string_view csvText) {
    if (ReadRows(csvText) && TakeBand() && PlaceRows()) StoreRows();
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [row, line] : lines_) result_.lines.push_back(std::move(line));
    return std::move(result_);
  }

 private:
  // A line of the whole list (row 0) or of a row.
  void Say(int row, std::string line) { lines_.emplace_back(row, std::move(line)); }
  void Refuse(std::string line) {
    result_.refused = true;
    Say(0, std::move(line));
  }
  void Refuse(Entry& entry, const std::string& problem) {
    entry.refused = true;
    result_.refused = true;
    Say(entry.row, RowText(entry) + problem);
  }
  void Refuse(Entry& entry, ListColumn column, const std::string& reason) {
    Refuse(entry, std::string(kListColumnNames[column]) + ": " + reason);
  }
  static std::string RowText(const Entry& entry) {
    return "row " + std::to_string(entry.row) + ": ";
  }

  bool ReadRows(std::string_view csvText) {
    const CsvTable table = ReadCsvTable(csvText);
    if (!table.problem.empty()) {
      Refuse(table.problem);
      return false;
    }
    std::array<int, kListColumnCount> at;
    at.fill(-1);
    const std::vector<std::string>& header = table.rows.front().fields;
    for (int i = 0; i < static_cast<int>(header.size()); ++i) {
      for (int c = 0; c < kListColumnCount; ++c) {
        if (at[c] < 0 && SameNameIgnoringCase(TrimBlanks(header[i]), kListColumnNames[c]))
          at[c] = i;
      }
    }
    if (at[kFrequencyColumn] < 0) {
      const bool semicolons = !header.empty() && header.front().find(';') != std::string::npos;
      Refuse(std::string("has no Frequency column in its header line") +
             (semicolons ? " (its fields are separated by semicolons, not commas)" : ""));
      return false;
    }
    const std::size_t rows = table.rows.size() - 1;
    if (rows == 0) {
      Refuse("holds no channel row");
      return false;
    }
    if (rows > kChannelRecords) {
      Refuse("holds " + std::to_string(rows) + " channel rows; a data file holds at most " +
             std::to_string(kChannelRecords) + " channels");
      return false;
    }
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
      Entry entry;
      entry.row = table.rows[r].row;
      for (int c = 0; c < kListColumnCount; ++c) {
        if (at[c] >= 0 && at[c] < static_cast<int>(table.rows[r].fields.size()))
          entry.fields[c] = table.rows[r].fields[at[c]];
      }
      entries_.push_back(std::move(entry));
    }
    if (at[kLocationColumn] >= 0) OrderByLocation();
    return true;
  }

  void OrderByLocation() {
    for (Entry& entry : entries_) {
      const std::string location = TrimBlanks(entry.fields[kLocationColumn]);
      const bool number = !location.empty() && location.size() <= 6 &&
                          location.find_first_not_of("0123456789") == std::string::npos;
      entry.location = number ? std::stol(location) : LONG_MAX;
      if (!number) Refuse(entry, kLocationColumn, "\"" + location + "\" is no memory number");
    }
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.location < b.location; });
    for (std::size_t i = 1; i < entries_.size(); ++i) {
      Entry& entry = entries_[i];
      if (!entry.refused && entry.location == entries_[i - 1].location)
        Refuse(entry, kLocationColumn,
               std::to_string(entry.location) + " is row " + std::to_string(entries_[i - 1].row) +
                   "'s too");
    }
  }

  // The band of the first row in a band; a row of the other band refuses the list.
  bool TakeBand() {
    if (!bandFromList_) return true;
    const Entry* first = nullptr;
    int band = 0;
    for (const Entry& entry : entries_) {
      const auto hz = FrequencyHz(entry.fields[kFrequencyColumn]);
      const int its = hz ? BandOfFrequency(*hz) : 0;
      if (its == 0 || its == band) continue;
      if (first != nullptr) {
        Refuse(BandSaid(*first, band) + " and " + BandSaid(entry, its) +
               ": a data file holds one band");
        return false;
      }
      first = &entry;
      band = its;
    }
    if (band != 0) result_.data.freqBand = static_cast<Int16>(band);
    return true;
  }

  static std::string BandSaid(const Entry& entry, int band) {
    return "row " + std::to_string(entry.row) + " (" + TrimBlanks(entry.fields[kFrequencyColumn]) +
           " MHz) is " + BandName(band);
  }

  bool PlaceRows() {
    bool everyRowHasForm = channelsPerGroup_ == 0;
    for (Entry& entry : entries_) {
      entry.comment = ReadComment(entry.fields[kCommentColumn]);
      if (!entry.comment.problem.empty() && !entry.refused)
        Refuse(entry, kCommentColumn, entry.comment.problem);
      if (entry.comment.form.group == 0) everyRowHasForm = false;
    }
    std::vector<int> sizes = everyRowHasForm ? SizesFromComments() : SizesToFill();
    if (sizes.empty()) return false;
    int total = 0;
    for (const int size : sizes) total += size;
    if (total > kChannelRecords) {
      Refuse("the groups " + GroupSizesText(sizes) + " hold " + std::to_string(total) +
             " channels; a data file holds at most " + std::to_string(kChannelRecords));
      return false;
    }
    if (everyRowHasForm) {
      std::map<std::pair<int, int>, const Entry*> taken;
      for (Entry& entry : entries_) {
        const CommentForm& form = entry.comment.form;
        if (entry.refused) continue;
        const std::string place =
            "G" + std::to_string(form.group) + " C" + std::to_string(form.channel);
        if (form.group > static_cast<int>(sizes.size()) || form.channel > sizes[form.group - 1]) {
          Refuse(entry, kCommentColumn, place + " lies beyond the groups " + GroupSizesText(sizes));
        } else if (const auto [at, isNew] =
                       taken.emplace(std::pair(form.group, form.channel), &entry);
                   !isNew) {
          Refuse(entry, kCommentColumn,
                 place + " is row " + std::to_string(at->second->row) + "'s too");
        }
        entry.group = form.group;
        entry.channel = form.channel;
      }
    } else {
      const int perGroup = sizes.front();
      for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].group = static_cast<int>(i) / perGroup + 1;
        entries_[i].channel = static_cast<int>(i) % perGroup + 1;
      }
    }
    GroupLayout& layout = result_.data.layout;
    layout.groupCount = static_cast<Int16>(sizes.size());
    for (std::size_t g = 0; g < sizes.size(); ++g)
      layout.channelsInGroup[g + 1] = static_cast<Int16>(sizes[g]);
    return true;
  }

  // The channel counts of Groups= (every row that gives them gives the same), else each
  // group as large as its highest channel, and at least as large as the smallest group.
  std::vector<int> SizesFromComments() {
    std::vector<int> sizes;
    const Entry* givenBy = nullptr;
    for (Entry& entry : entries_) {
      const std::vector<int>& given = entry.comment.form.groupSizes;
      if (entry.refused || given.empty()) continue;
      if (givenBy == nullptr) {
        sizes = given;
        givenBy = &entry;
      } else if (given != sizes) {
        Refuse(entry, kCommentColumn,
               "Groups=" + GroupSizesText(given) + " differs from row " +
                   std::to_string(givenBy->row) + "'s Groups=" + GroupSizesText(sizes));
      }
    }
    if (givenBy != nullptr) return sizes;
    for (const Entry& entry : entries_) {
      const CommentForm& form = entry.comment.form;
      if (entry.refused) continue;
      if (static_cast<int>(sizes.size()) < form.group) sizes.resize(form.group, kFewestInGroup);
      sizes[form.group - 1] = std::max(sizes[form.group - 1], form.channel);
    }
    if (sizes.empty()) sizes.push_back(kFewestInGroup);
    return sizes;
  }

  // Groups of one size that hold every row: channelsPerGroup, or the fewest groups of at
  // most 99 channels, as few channels as that allows.
  std::vector<int> SizesToFill() {
    const int rows = static_cast<int>(entries_.size());
    int perGroup = channelsPerGroup_;
    for (int groups = 1; perGroup == 0 && groups <= kGroupMax; ++groups) {
      const int size = std::max(kFewestInGroup, (rows + groups - 1) / groups);
      if (size <= kMostInGroup && groups * size <= kChannelRecords) perGroup = size;
    }
    const int groups = perGroup == 0 ? 0 : (rows + perGroup - 1) / perGroup;
    if (perGroup == 0 || groups > kGroupMax || groups * perGroup > kChannelRecords) {
      Refuse(std::to_string(rows) + " rows do not fit into groups of " + std::to_string(perGroup) +
             " channels: at most " + std::to_string(kGroupMax) + " groups and " +
             std::to_string(kChannelRecords) + " channels");
      return {};
    }
    return std::vector<int>(groups, perGroup);
  }

  void StoreRows() {
    ProgrammingData& data = result_.data;
    ResetAllChannels(data);
    std::map<std::pair<int, int>, const Entry*> priorityOf;  // group and priority
    const Entry* emergency = nullptr;
    for (Entry& entry : entries_) {
      if (entry.refused) continue;
      RowChannel channel = ChannelOfRow(entry.fields, entry.comment.form, data);
      for (const std::string& note : channel.notes) Say(entry.row, RowText(entry) + note);
      if (!channel.problem.empty()) {
        Refuse(entry, channel.problem);
        continue;
      }
      WorkingChannel& w = channel.channel;
      if (w.priority == kPriority1 || w.priority == kPriority2) {
        const auto [at, isNew] =
            priorityOf.emplace(std::pair(entry.group, int{w.priority}), &entry);
        if (!isNew) {
          Refuse(entry, kCommentColumn,
                 "Priority=" + std::to_string(w.priority - 1) + " is row " +
                     std::to_string(at->second->row) + "'s in group " +
                     std::to_string(entry.group));
          continue;
        }
      }
      if (w.emergencyChannel == kYes) {
        if (emergency != nullptr) {
          Refuse(entry, kCommentColumn,
                 "row " + std::to_string(emergency->row) + " is the emergency channel already");
          continue;
        }
        emergency = &entry;
      }
      StoreChannel(w, data, entry.group, RecordOf(data.layout, entry.group, entry.channel));
    }
  }

  ListImport result_;
  bool bandFromList_;
  int channelsPerGroup_;
  std::vector<Entry> entries_;
  std::vector<std::pair<int, std::string>> lines_;
};

}  // namespace

std::string ChannelListText(const ProgrammingData& data) {
  const DataCheck check = CheckProgrammingData(data, 0.0);
  const double step = check.result == kDataValid ? check.referenceStep : 0.0;
  std::string text = CsvLine({kListColumnNames.begin(), kListColumnNames.end()});
  bool first = true;
  const int groups = std::clamp<int>(data.layout.groupCount, 0, kGroupMax);
  for (int g = 1; g <= groups; ++g) {
    for (int c = 1; c <= data.layout.channelsInGroup[g]; ++c) {
      const int record = RecordOf(data.layout, g, c);
      if (record > kChannelRecords) return text;
      if (!(data.channel[record].rxFrequency > 0)) continue;
      text += CsvLine(Fields(RowOfChannel(data, g, c, step, first)));
      first = false;
    }
  }
  return text;
}

ListImport ImportChannelList(std::string_view csvText, const ProgrammingData& base,
                             bool bandFromList, int channelsPerGroup) {
  return Importer(base, bandFromList, channelsPerGroup).Run(csvText);
}

}  // namespace veldaru
