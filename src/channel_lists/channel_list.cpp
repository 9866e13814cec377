/*
 * Turns a channel list in CSV text into programming data and writes programming data out as such a
 * list. Import runs in stages over one shared set of rows: the text is read into rows, the band is
 * taken, each row gets a group and channel, and then the channels are stored. A stage that fails
 * for the whole list ends the run, while a fault in one row marks that row and lets the others go
 * on, so one run can report many faults. Messages are gathered with their row numbers and sorted
 * at the end. Export walks the groups in order and stops with a refusal at the first frequency a
 * list cannot hold.
 */
#include "channel_lists/channel_list.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "channel_lists/channel_row.h"
#include "channel_lists/csv_table.h"
#include "channel_lists/list_text.h"
#include "platform/files.h"
#include "programming/channel_rules.h"
#include "programming/channel_table.h"
#include "programming/radio_models.h"
#include "radio_image/data_check.h"

namespace veldaru {

namespace {

// CsvLine is given a vector here, so the fixed array of columns is copied into one.
std::vector<std::string> Fields(const ListRow& row) {
  return {row.begin(), row.end()};
}

// A row of the list on its way into the data.
struct Entry {
  // The number the CSV reader gave the row. It stays with the entry when entries are sorted by
  // Location, so messages still name the row as the list has it.
  int row = 0;
  ListRow fields;
  long location = 0;  // the record it goes into
  CommentRead comment;
  int group = 0;
  int channel = 0;
  // Set once the row has any refusal. Later stages skip such a row, so its group and channel may
  // be unset or out of range.
  bool refused = false;
};

// "row 6", "rows 6, 9", "rows 2 to 5, 9": rows in increasing order.
std::string RowsText(const std::vector<int>& rows) {
  // Joins runs of three or more only: 2, 3, 4, 5, 9 gives "rows 2 to 5, 9", but 2, 3 gives "rows
  // 2, 3". Unsorted input would split the runs, so callers sort first.
  std::string text = rows.size() == 1 ? "row " : "rows ";
  for (std::size_t i = 0; i < rows.size();) {
    std::size_t last = i;
    while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1) ++last;
    if (i > 0) text += ", ";
    text += std::to_string(rows[i]);
    // A run of two falls to the else branch, which writes one row and lets the next pass write the
    // other.
    if (last > i + 1) {
      text += " to " + std::to_string(rows[last]);
      i = last + 1;
    } else {
      ++i;
    }
  }
  return text;
}

// The settings a Comment carries, as the lines that say they are left at their defaults
// name them.
constexpr char kDefaultSettings[] = "lockout, priority, timers and ANI are the defaults";

// Holds the state of one import. The stages fill entries_ and result_ in a fixed order: the
// columns must be found before any Has, and the layout set before any record is worked out. Stages
// keep pointers into entries_ to name an earlier row, so it must not grow or be sorted while they
// run.
class Importer {
 public:
  Importer(const ProgrammingData& base, const ListImportOptions& options)
      : base_(base), options_(options) {
    // Starting from a copy of base is what leaves everything but the band, layout and channels as
    // it was.
    result_.data = base;
  }

  // Good for one call, since the result is moved out at the end. The notes on lost settings are
  // left out of a refused list, whose data is not to be used. The stable sort puts lines of row 0,
  // the whole list's, first and keeps lines of one row in the order they were said.
  ListImport Run(std::string_view csvText) {
    if (ReadRows(csvText) && TakeBand() && PlaceRows()) StoreRows();
    if (!result_.refused) SayWhatIsNotKept();
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [row, line] : lines_) result_.lines.push_back(std::move(line));
    return std::move(result_);
  }

 private:
  // A line of the whole list (row 0) or of a row.
  void Say(int row, std::string line) { lines_.emplace_back(row, std::move(line)); }
  // Refuses the list as a whole; refusedRows stays as it is, because no single row is at fault.
  void Refuse(std::string line) {
    result_.refused = true;
    Say(0, std::move(line));
  }
  // A row can be refused for more than one reason. Each reason gets its line, but refusedRows
  // counts the row once. One refused row refuses the whole list.
  void Refuse(Entry& entry, const std::string& problem) {
    if (!entry.refused) ++result_.refusedRows;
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
  bool Has(ListColumn column) const { return at_[column] >= 0; }

  // Gives false only for a fault of the whole list. Rows with a bad Location are marked and the
  // result is still true, so that the later stages can check the other rows.
  bool ReadRows(std::string_view csvText) {
    const CsvTable table = ReadCsvTable(csvText);
    if (!table.note.empty()) Say(0, table.note);
    if (!table.problem.empty()) {
      Refuse(table.problem);
      return false;
    }
    // -1 stands for a column the list lacks. Names are matched without regard to case or outer
    // blanks, and where two header fields have the same name the first one counts.
    at_.fill(-1);
    const std::vector<std::string>& header = table.rows.front().fields;
    for (int i = 0; i < static_cast<int>(header.size()); ++i) {
      for (int c = 0; c < kListColumnCount; ++c) {
        if (at_[c] < 0 && SameNameIgnoringCase(TrimBlanks(header[i]), kListColumnNames[c]))
          at_[c] = i;
      }
    }
    if (!Has(kFrequencyColumn)) {
      // With semicolons as separators and no commas, the whole header arrives as a single field,
      // so looking into the first field is enough to give the hint.
      const bool semicolons = !header.empty() && header.front().find(';') != std::string::npos;
      Refuse(std::string("has no Frequency column in its header line") +
             (semicolons ? " (its fields are separated by semicolons, not commas)" : ""));
      return false;
    }
    // The first table row is the header, so it is not counted.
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
      entry.location = static_cast<long>(r);  // without a Location column, the list's order
      // A row shorter than the header leaves its missing fields empty, just as a missing column
      // does.
      for (int c = 0; c < kListColumnCount; ++c) {
        if (Has(static_cast<ListColumn>(c)) &&
            at_[c] < static_cast<int>(table.rows[r].fields.size()))
          entry.fields[c] = table.rows[r].fields[at_[c]];
      }
      entries_.push_back(std::move(entry));
    }
    if (Has(kLocationColumn)) ReadLocations();
    // Comes after ReadLocations, because the new numbers follow the order that its sort makes.
    if (options_.renumber) Renumber();
    return true;
  }

  // Reads each Location, sorts the entries by it and refuses doubles. With renumber a Location
  // above 200 is allowed, since it serves only for the order, but 0 and doubles are refused all
  // the same.
  void ReadLocations() {
    for (Entry& entry : entries_) {
      const std::string location = TrimBlanks(entry.fields[kLocationColumn]);
      // At most six digits, so std::stol cannot overflow.
      const bool number = !location.empty() && location.size() <= 6 &&
                          location.find_first_not_of("0123456789") == std::string::npos;
      // LONG_MAX sorts rows without a usable number behind all the others.
      entry.location = number ? std::stol(location) : LONG_MAX;
      if (!number) {
        Refuse(entry, kLocationColumn, list_text::Quoted(location) + " is no memory number");
      } else if (entry.location == 0 || (entry.location > kChannelRecords && !options_.renumber)) {
        Refuse(entry, kLocationColumn,
               location + " is no memory of the radio (1 to " + std::to_string(kChannelRecords) +
                   "; --renumber takes the rows in Location order)");
      }
    }
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.location < b.location; });
    // After the sort equal Locations are neighbours, so one comparison per row finds them all. If
    // rows 3, 5 and 8 all say 7, row 5 is refused as row 3's and row 8 as row 5's.
    for (std::size_t i = 1; i < entries_.size(); ++i) {
      Entry& entry = entries_[i];
      if (!entry.refused && entry.location == entries_[i - 1].location)
        Refuse(entry, kLocationColumn,
               std::to_string(entry.location) + " is row " + std::to_string(entries_[i - 1].row) +
                   "'s too");
    }
  }

  // --renumber: the rows take records 1, 2, 3 ... in the order they stand in.
  void Renumber() {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      entries_[i].location = static_cast<long>(i) + 1;
    Say(0, "the rows take records 1 to " + std::to_string(entries_.size()) +
               (Has(kLocationColumn) ? " in Location order (--renumber)" : " (--renumber)"));
  }

  // The band of the first row in a band; a row of the other band refuses the list.
  bool TakeBand() {
    if (!options_.bandFromList) return true;
    const Entry* first = nullptr;
    int band = 0;
    for (const Entry& entry : entries_) {
      const auto hz = FrequencyHz(entry.fields[kFrequencyColumn]);
      const int its = hz ? BandOfFrequency(*hz) : 0;
      // A frequency that cannot be read or lies in neither band has no say here; StoreRows reads
      // the field again and judges the row itself.
      if (its == 0 || its == band) continue;
      if (first != nullptr) {
        Refuse(BandSaid(*first, band) + " and " + BandSaid(entry, its) +
               ": a data file holds one band");
        return false;
      }
      first = &entry;
      band = its;
    }
    // If no row lies in a band, base's band stays.
    if (band != 0) result_.data.freqBand = static_cast<Int16>(band);
    return true;
  }

  static std::string BandSaid(const Entry& entry, int band) {
    return "row " + std::to_string(entry.row) + " (" + TrimBlanks(entry.fields[kFrequencyColumn]) +
           " MHz) is " + BandName(band);
  }

  // Each row's record, group and channel. A list without a Location column whose every
  // Comment gives G and C (as hand-made lists for version 1.9 did) is placed by them;
  // otherwise the record is the Location, and G and C where given must agree with it.
  bool PlaceRows() {
    // With renumber the G and C of the Comments describe the old places, so they are not used to
    // place the rows.
    bool everyRowHasPlace = !Has(kLocationColumn) && !options_.renumber;
    for (Entry& entry : entries_) {
      entry.comment = ReadComment(entry.fields[kCommentColumn]);
      // A row already refused for its Location is not refused again for its Comment.
      if (!entry.comment.problem.empty() && !entry.refused)
        Refuse(entry, kCommentColumn, entry.comment.problem);
      if (entry.comment.form.group == 0) everyRowHasPlace = false;
    }
    std::vector<int> sizes = SizesGiven();
    // Empty means that no row gave Groups=. Below, a second empty result means that EqualSizes has
    // refused the list.
    if (sizes.empty()) {
      sizes = everyRowHasPlace && options_.channelsPerGroup == 0 ? SizesFromPlaces()
                                                                 : EqualSizes(everyRowHasPlace);
      if (sizes.empty()) return false;
      // An export whose first row was deleted: its groups may not be those it had.
      if (Has(kCommentColumn)) layoutChosen_ = GroupSizesText(sizes);
    } else if (options_.channelsPerGroup != 0) {
      Say(0, "--channels-per-group is not used: the list's Groups=" + GroupSizesText(sizes) +
                 " gives the groups");
    }
    // Sizes taken from Groups= or from G and C are not yet checked against the record count: three
    // groups of 99 would make 297 channels.
    int total = 0;
    for (const int size : sizes) total += size;
    if (total > kChannelRecords) {
      Refuse("the groups " + GroupSizesText(sizes) + " hold " + std::to_string(total) +
             " channels; a data file holds at most " + std::to_string(kChannelRecords));
      return false;
    }
    // The layout has to be in the data before StoreRows, which asks RecordOf for each record.
    // Groups count from 1 there and from 0 in sizes.
    GroupLayout& layout = result_.data.layout;
    layout.groupCount = static_cast<Int16>(sizes.size());
    for (std::size_t g = 0; g < sizes.size(); ++g)
      layout.channelsInGroup[g + 1] = static_cast<Int16>(sizes[g]);
    if (everyRowHasPlace) {
      PlaceByComments(sizes);
    } else {
      PlaceByLocations(sizes, total);
    }
    return true;
  }

  // Gives each row the place its Comment names. It runs only when every Comment has a G, and a G
  // or C out of range has already refused its row, so the index into sizes is at least 0.
  void PlaceByComments(const std::vector<int>& sizes) {
    std::map<std::pair<int, int>, const Entry*> taken;
    for (Entry& entry : entries_) {
      const CommentForm& form = entry.comment.form;
      if (entry.refused) continue;
      const std::string place =
          "G" + std::to_string(form.group) + " C" + std::to_string(form.channel);
      // The group is tested first, so that sizes is not read past its end. The emplace that
      // follows leaves an existing entry alone, and the refusal can name the row that took the
      // place first.
      if (form.group > static_cast<int>(sizes.size()) || form.channel > sizes[form.group - 1]) {
        Refuse(entry, kCommentColumn, place + " lies beyond the groups " + GroupSizesText(sizes));
      } else if (const auto [at, isNew] =
                     taken.emplace(std::pair(form.group, form.channel), &entry);
                 !isNew) {
        Refuse(entry, kCommentColumn,
               place + " is row " + std::to_string(at->second->row) + "'s too");
      }
      // Also reached by a row refused just above; StoreRows passes over it.
      entry.group = form.group;
      entry.channel = form.channel;
    }
  }

  void PlaceByLocations(const std::vector<int>& sizes, int total) {
    for (Entry& entry : entries_) {
      if (entry.refused) continue;
      // Keeps the search below within the groups: a record no higher than total is sure to fall
      // into one of them.
      if (entry.location > total) {
        Refuse(entry, kLocationColumn,
               std::to_string(entry.location) + " lies beyond the groups " + GroupSizesText(sizes) +
                   " (" + std::to_string(total) + " channels)");
        continue;
      }
      // Walks through the groups, taking off each size passed. With groups 12/12/24, record 30
      // becomes 18 in group 2 and then 6 in group 3, so it is group 3 channel 6.
      entry.group = 1;
      entry.channel = static_cast<int>(entry.location);
      while (entry.channel > sizes[entry.group - 1]) entry.channel -= sizes[entry.group++ - 1];
      // A Comment without G and C has group 0 and nothing to compare. After renumbering, old
      // places are expected to differ and are not compared.
      const CommentForm& form = entry.comment.form;
      if (form.group != 0 && !options_.renumber &&
          (form.group != entry.group || form.channel != entry.channel))
        Refuse(entry, "Location " + std::to_string(entry.location) + " is group " +
                          std::to_string(entry.group) + " channel " +
                          std::to_string(entry.channel) + ", the Comment says G" +
                          std::to_string(form.group) + " C" + std::to_string(form.channel));
    }
  }

  // The channel counts of Groups= (every row that gives them gives the same); none when
  // no row does.
  std::vector<int> SizesGiven() {
    // The first row with Groups=, in the entries' order, sets the sizes, and each later row that
    // differs is refused against it.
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
    return sizes;
  }

  // Each group as large as its highest channel of G and C, and at least as large as the
  // smallest group.
  std::vector<int> SizesFromPlaces() {
    // Rows at G1 C3 and G3 C15 give 12/12/15: group 1 is raised to the smallest size, group 2
    // exists though no row names it, and group 3 grows to 15.
    std::vector<int> sizes;
    for (const Entry& entry : entries_) {
      const CommentForm& form = entry.comment.form;
      if (entry.refused) continue;
      if (static_cast<int>(sizes.size()) < form.group) sizes.resize(form.group, kFewestInGroup);
      sizes[form.group - 1] = std::max(sizes[form.group - 1], form.channel);
    }
    // With all rows refused there is still one group, because the caller takes an empty result as
    // a failure.
    if (sizes.empty()) sizes.push_back(kFewestInGroup);
    return sizes;
  }

  // Groups of one size that hold the highest record (or, placed by G and C, the highest
  // group): channelsPerGroup, or the fewest groups of at most 99 channels, as few
  // channels as that allows.
  std::vector<int> EqualSizes(bool byPlaces) {
    // Starts at 1 so that there is at least one record and one group to make room for, even if all
    // rows are refused.
    long highest = 1;
    int highestGroup = 1;
    for (const Entry& entry : entries_) {
      if (entry.refused) continue;
      highest = std::max(highest, entry.location);
      highestGroup = std::max(highestGroup, entry.comment.form.group);
    }
    const int records = static_cast<int>(std::min<long>(highest, kChannelRecords));
    // A size set in the options skips the search below.
    int perGroup = options_.channelsPerGroup;
    for (int groups = 1; perGroup == 0 && groups <= kGroupMax; ++groups) {
      // Rounds up, so that the groups hold all the records. For 200 records one group would need
      // 200 and two 100, both over 99; three need 67 each, which makes 201 and is over 200; four
      // of 50 fit. Four groups fit any count up to 200, so the search always finds a size.
      const int size = std::max(kFewestInGroup, (records + groups - 1) / groups);
      if (size <= kMostInGroup && groups * size <= kChannelRecords) perGroup = size;
    }
    const int groups = byPlaces ? highestGroup : (records + perGroup - 1) / perGroup;
    // Whole groups are counted, not just the records used: 200 records in groups of 30 need 7
    // groups, or 210 channels, and are refused.
    if (groups > kGroupMax || groups * perGroup > kChannelRecords) {
      Refuse((byPlaces ? "G" + std::to_string(highestGroup) : "record " + std::to_string(records)) +
             " does not fit into groups of " + std::to_string(perGroup) + " channels: at most " +
             std::to_string(kGroupMax) + " groups and " + std::to_string(kChannelRecords) +
             " channels");
      return {};
    }
    return std::vector<int>(groups, perGroup);
  }

  // Empties the channels, then reads, checks and stores the rows one by one. After a refusal it
  // goes on, to report the remaining rows, though the data will not be used.
  void StoreRows() {
    ProgrammingData& data = result_.data;
    ResetAllChannels(data);
    std::map<std::pair<int, int>, const Entry*> priorityOf;  // group and priority
    const Entry* emergency = nullptr;
    for (Entry& entry : entries_) {
      if (entry.refused) continue;
      // The data passed in already has the band and layout of this list and the channels stored so
      // far.
      RowChannel channel = ChannelOfRow(entry.fields, entry.comment.form, data);
      for (const std::string& note : channel.notes) Say(entry.row, RowText(entry) + note);
      if (!channel.problem.empty()) {
        Refuse(entry, channel.problem);
        continue;
      }
      WorkingChannel& w = channel.channel;
      // Each of the two priorities may be held by one channel in a group, so the key is the pair
      // of group and priority. The stored value is one above the number in the Comment, hence the
      // - 1 in the message.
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
      // There is one emergency channel for the whole data set, not one for each group.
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

  // The lines of what the radio has no place for, and of the settings left at their
  // defaults, each said once for the rows it concerns.
  void SayWhatIsNotKept() {
    // Entries may stand in Location order, so each of these is sorted by row before RowsText joins
    // its runs.
    std::vector<int> freeText, skip, narrow, step;
    // Needs the finished channels, as the step is worked out from the data made.
    const std::string referenceStep = ReferenceStepOfResult();
    for (const Entry& entry : entries_) {
      if (entry.comment.freeText) freeText.push_back(entry.row);
      if (!TrimBlanks(entry.fields[kSkipColumn]).empty()) skip.push_back(entry.row);
      if (SameNameIgnoringCase(TrimBlanks(entry.fields[kModeColumn]), "NFM"))
        narrow.push_back(entry.row);
      const std::string tStep = TrimBlanks(entry.fields[kTStepColumn]);
      if (!tStep.empty() && !SameStep(tStep, referenceStep)) step.push_back(entry.row);
    }
    std::sort(freeText.begin(), freeText.end());
    // Said here rather than when the layout was chosen, so that a refused list does not carry the
    // note.
    if (!layoutChosen_.empty())
      Say(0, "has no Groups= in its Comments: the groups are " + layoutChosen_);
    if (!Has(kCommentColumn)) {
      Say(0, std::string("has no Comment column: ") + kDefaultSettings + DroppedFromBase());
    } else if (!freeText.empty()) {
      Say(0, RowsText(freeText) + ": the Comment is no settings form: " + kDefaultSettings);
    }
    const auto sayRows = [this](std::vector<int>& rows, const std::string& what) {
      std::sort(rows.begin(), rows.end());
      if (!rows.empty()) Say(0, RowsText(rows) + ": " + what);
    };
    sayRows(skip, "Skip is not kept: the radio has no place for it");
    sayRows(narrow, "Mode NFM is not kept: the radio has no place for it (the channels are FM)");
    sayRows(
        step,
        "TStep is not kept: the radio has no place for it (it finds one reference "
        "step for all channels, " +
            (referenceStep.empty() ? std::string("none for this list") : referenceStep + " kHz") +
            ")");
  }

  // The reference step in kHz that export writes for the data made ("6.25"), "" for none.
  std::string ReferenceStepOfResult() const {
    // The same check with the same arguments as in ChannelListText, so a list exported and read
    // back unchanged has a TStep that agrees with it.
    const DataCheck check = CheckProgrammingData(result_.data, 0.0);
    return check.result == kDataValid ? StepText(check.referenceStep) : "";
  }

  // Compares as numbers, so "12.5" equals "12.50". Text after the number makes it differ, and so
  // does an empty step, which means that without a reference step every TStep given is reported.
  static bool SameStep(const std::string& text, const std::string& step) {
    char* end = nullptr;
    const double given = std::strtod(text.c_str(), &end);
    return !step.empty() && end != text.c_str() && *end == '\0' &&
           std::abs(given - std::strtod(step.c_str(), nullptr)) < 1e-6;
  }

  // "; the data file's emergency channel, priorities and TX timers are dropped": the
  // settings of the channels in use in the data set the list goes into (an existing data
  // file's) that a list without Comments cannot keep.
  std::string DroppedFromBase() const {
    // Reads base_, because the channels in result_ have been replaced by now.
    std::vector<std::string> kept;
    if (base_.emergencyChannel != 0) kept.push_back("emergency channel");
    const std::pair<Int16 ChannelRecord::*, const char*> settings[] = {
        {&ChannelRecord::priority, "priorities"}, {&ChannelRecord::lockOut, "lockouts"},
        {&ChannelRecord::txTimer, "TX timers"},   {&ChannelRecord::txInhibitTimer, "TX inhibits"},
        {&ChannelRecord::aniEmergency, "ANI"},
    };
    for (const auto& [setting, name] : settings) {
      // The bound by kChannelRecords keeps the index inside the array when the layout claims more
      // channels than there are records.
      for (int r = 1; r <= std::min(RecordsInUse(base_.layout), kChannelRecords); ++r) {
        if (base_.channel[r].rxFrequency > 0 && base_.channel[r].*setting != kOff) {
          kept.push_back(name);
          // One channel with the setting is enough to name it, so each name comes up once.
          break;
        }
      }
    }
    if (kept.empty()) return "";
    std::string text = "; the data file's ";
    for (std::size_t i = 0; i < kept.size(); ++i)
      text += (i == 0 ? "" : i + 1 == kept.size() ? " and " : ", ") + kept[i];
    // The verb follows the name: "emergency channel" or "ANI" alone takes "is", while "priorities"
    // alone, or two names together, take "are".
    return text + (kept.size() == 1 && !kept[0].ends_with('s') ? " is" : " are") + " dropped";
  }

  // A reference, so base must outlive the importer.
  const ProgrammingData& base_;
  ListImportOptions options_;
  ListImport result_;
  // For each list column, its index in the header line, or -1. ReadRows fills it; before that it
  // holds no usable value.
  std::array<int, kListColumnCount> at_;
  std::vector<Entry> entries_;
  std::string layoutChosen_;  // the groups chosen for a list of Comments without Groups=
  // Row number and text, with row 0 for the whole list; in the order said until Run sorts them.
  std::vector<std::pair<int, std::string>> lines_;
};

}  // namespace

Outcome<std::string> ChannelListText(const ProgrammingData& data) {
  const DataCheck check = CheckProgrammingData(data, 0.0);
  // A step of 0 leaves the TStep column empty.
  const double step = check.result == kDataValid ? check.referenceStep : 0.0;
  std::string text = CsvLine({kListColumnNames.begin(), kListColumnNames.end()});
  bool first = true;
  // A group count outside 0 to 9 is brought into range, so that the layout is not read past its
  // groups.
  const int groups = std::clamp<int>(data.layout.groupCount, 0, kGroupMax);
  for (int g = 1; g <= groups; ++g) {
    for (int c = 1; c <= data.layout.channelsInGroup[g]; ++c) {
      const int record = RecordOf(data.layout, g, c);
      // A layout can claim more channels than there are records; the list ends at the last record
      // there is.
      if (record > kChannelRecords) return text;
      const ChannelRecord& r = data.channel[record];
      // Written as a negation so that a value that is not a number is skipped too, along with
      // empty records.
      if (!(r.rxFrequency > 0)) continue;
      for (const auto& [side, mhz] :
           {std::pair("RX", r.rxFrequency), std::pair("TX", r.txFrequency)}) {
        // The same form refuses a transmit frequency that is not a number. The refusal replaces
        // the text built so far, so no part of a list is returned.
        if (!(mhz >= 0 && mhz < kListMhzBeyond)) {
          char said[64];
          // Ten significant digits keep even a huge value short enough for the buffer, as %g turns
          // to an exponent.
          std::snprintf(said, sizeof said, "%.10g", mhz);
          return Outcome<std::string>::Refused(
              "group " + std::to_string(g) + " channel " + std::to_string(c) + " (record " +
              std::to_string(record) + "): the " + side + " frequency " + said +
              " MHz is beyond what a channel list holds (below " + std::to_string(kListMhzBeyond) +
              " MHz); nothing written");
        }
      }
      // Only the first row written carries Groups=. If that row is deleted from the list, import
      // has to choose the groups itself and says so.
      text += CsvLine(Fields(RowOfChannel(data, g, c, step, first)));
      first = false;
    }
  }
  return text;
}

ListImport ImportChannelList(std::string_view csvText, const ProgrammingData& base,
                             const ListImportOptions& options) {
  return Importer(base, options).Run(csvText);
}

}  // namespace veldaru
