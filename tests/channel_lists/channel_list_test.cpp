/*
 * Follows a channel list both ways: ChannelListText turns a data set into CSV text, and
 * ImportChannelList turns text, a base data set and options into new data, a refused flag and the
 * lines said about it. Round trips over random data sets show that the two agree, also for lists
 * in the 1.9 form. Tables of small lists then pin how rows are placed into records, how groups are
 * chosen and how notes and refusals are worded.
 */
#include "channel_lists/channel_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "channel_lists/csv_table.h"
#include "channel_lists/random_data.h"
#include "support/fixtures.h"

namespace veldaru {
namespace {

using testing::Describe;
using testing::RandomData;

// Serves as the first line expected of an export and, on its own, as a list with columns but no
// channel row.
constexpr char kHeader[] =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// The model goes in after the reset, so that nothing the reset writes can replace it. A list has
// no column for the model: an import takes it from the base data set.
ProgrammingData NewData(int radioModel = kZq118) {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.radioModel = static_cast<Int16>(radioModel);
  return data;
}

std::string Lines(const ListImport& imported) {
  std::string text;
  for (const std::string& line : imported.lines) text += line + "\n";
  return text;
}

// n rows of simplex channels 25 kHz apart from 451 MHz, without a Comment.
std::string PlainList(int n, long long firstKhz = 451000) {
  std::string text = "Location,Frequency\r\n";
  for (int i = 0; i < n; ++i) {
    const long long khz = firstKhz + 25 * i;
    // Adding 1000 and cutting the first digit keeps the leading zeros of the kHz part: for i = 1,
    // 451025 gives 1025, cut to 025, and the row 2,451.025.
    text += std::to_string(i + 1) + "," + std::to_string(khz / 1000) + "." +
            std::to_string(1000 + khz % 1000).substr(1) + "\r\n";
  }
  return text;
}

// The list as version 1.9 wrote it: every Comment begins with the row's group and
// channel in the group ("G2 C5").
std::string In19Form(const std::string& list, const GroupLayout& layout) {
  const CsvTable table = ReadCsvTable(list);
  std::string text = CsvLine(table.rows.front().fields);
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    std::vector<std::string> fields = table.rows[r].fields;
    int channel = std::stoi(fields[kLocationColumn]);
    // Takes whole groups off the Location until the rest lies inside one: with groups 12/14,
    // Location 20 leaves 8 and becomes G2 C8. The loop has no bound of its own, so each Location
    // must lie within the layout passed in.
    int group = 1;
    while (channel > layout.channelsInGroup[group]) channel -= layout.channelsInGroup[group++];
    std::string& comment = fields[kCommentColumn];
    comment = "G" + std::to_string(group) + " C" + std::to_string(channel) +
              (comment.empty() ? "" : " ") + comment;
    text += CsvLine(fields);
  }
  return text;
}

TEST(ChannelListRoundTrip, IntoTheSameDataFileTheExportGivesTheSameData) {
  RandomData random(19);
  std::set<std::pair<int, int>> toneTypes;
  std::set<std::pair<int, int>> modelsAndBands;
  for (int i = 0; i < 100; ++i) {
    const ProgrammingData data = random.Make(false);
    modelsAndBands.emplace(data.radioModel, data.freqBand);
    for (int r = 1; r <= RecordsInUse(data.layout); ++r) {
      if (data.channel[r].rxFrequency > 0)
        toneTypes.emplace(data.channel[r].txToneType, data.channel[r].rxToneType);
    }
    const std::string list = *ChannelListText(data);
    // The base is the data set itself, so what a list has no column for, such as the common data,
    // can come back unchanged.
    const ListImport back = ImportChannelList(list, data, {});
    ASSERT_FALSE(back.refused) << Lines(back) << list;
    EXPECT_TRUE(back.lines.empty()) << Lines(back);
    ASSERT_EQ(Describe(back.data), Describe(data)) << list;
    EXPECT_TRUE(back.data == data);
    // The 1.9 form gives the place of a row twice, by Location and by G and C. Both agree here, so
    // the import must take the list without a note.
    const std::string list19 = In19Form(list, data.layout);
    const ListImport back19 = ImportChannelList(list19, data, {});
    ASSERT_FALSE(back19.refused) << Lines(back19) << list19;
    EXPECT_TRUE(back19.lines.empty()) << Lines(back19);
    EXPECT_TRUE(back19.data == data) << list19;
  }
  // Four tone types to transmit times four to receive: no tone, CTCSS and the two DCS polarities.
  // This and the next check keep the test from passing on random data that missed a combination.
  EXPECT_EQ(toneTypes.size(), 16u);
  EXPECT_EQ(modelsAndBands.size(), 4u);
}

TEST(ChannelListRoundTrip, IntoANewDataFileTheSameLayoutChannelsAndEmergencyChannel) {
  RandomData random(1919);
  for (int i = 0; i < 100; ++i) {
    const ProgrammingData data = random.Make(true);
    const std::string list = *ChannelListText(data);
    // The model is passed in and the band is taken from the list, since the base is freshly reset
    // and its band need not be the list's.
    const ListImport back =
        ImportChannelList(list, NewData(data.radioModel), {.bandFromList = true});
    ASSERT_FALSE(back.refused) << Lines(back) << list;
    EXPECT_EQ(back.data.freqBand, data.freqBand);
    EXPECT_EQ(back.data.layout.groupCount, data.layout.groupCount);
    for (int g = 1; g <= data.layout.groupCount; ++g)
      EXPECT_EQ(back.data.layout.channelsInGroup[g], data.layout.channelsInGroup[g]) << g;
    // The whole array is compared, records outside the groups included, so the data made with true
    // must hold nothing there that a list cannot carry.
    EXPECT_TRUE(back.data.channel == data.channel) << list;
    EXPECT_EQ(back.data.emergencyGroup, data.emergencyGroup);
    EXPECT_EQ(back.data.emergencyChannel, data.emergencyChannel);
    // A list has no column for the common data, so an import into a new data set leaves the
    // defaults.
    EXPECT_EQ(back.data.common, NewData().common);
  }
}

TEST(ChannelListExport, WritesTheProgrammedChannelsInUseInGroupOrder) {
  ProgrammingData data = NewData();
  testing::SetLayout(data, {12, 14});
  data.channel[3].rxFrequency = 451.125;
  data.channel[3].txFrequency = 451.125;
  data.channel[20].rxFrequency = 452.0;
  data.channel[20].txFrequency = 457.0;
  data.channel[30].rxFrequency = 453.0;  // beyond the channels in use
  // The first row written carries Groups= for the whole list, though it is channel 3 and not
  // channel 1. The Offset of record 20 is the distance between its two frequencies, 457 - 452 = 5
  // MHz.
  EXPECT_EQ(*ChannelListText(data),
            std::string(kHeader) +
                "3,,451.125000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,High,"
                "Groups=12/14,,,,\r\n"
                "20,,452.000000,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,High,"
                ",,,,\r\n");
  data.channel[20].rxFrequency = 452.0025;  // no common step: TStep is left empty
  // The row looked at is that of record 3, whose own frequency did not change: the step is found
  // for all channels together, so record 20 empties TStep here as well.
  EXPECT_NE(ChannelListText(data)->find(",Tone->Tone,FM,,,High,Groups"), std::string::npos);
}

TEST(ChannelListImport, RowsWithoutTheCommentFormFillGroups) {
  // channelsPerGroup 0 leaves the size to the importer; size is the channel count expected of each
  // group.
  struct Case {
    int rows;
    int channelsPerGroup;
    int groups;
    int size;
  };
  // Left to itself the importer makes equal groups of 12 to 99 channels. 198 rows still fit into 2
  // x 99; 199 do not, and three groups would need 67 each, 201 channels where a data file holds
  // 200, so there are four of 50. With a given size the number of groups is rounded up: 30 rows at
  // 12 give 3.
  const Case cases[] = {
      {5, 0, 1, 12},   {99, 0, 1, 99},  {100, 0, 2, 50}, {150, 0, 2, 75},  {198, 0, 2, 99},
      {199, 0, 4, 50}, {200, 0, 4, 50}, {30, 12, 3, 12}, {200, 25, 8, 25}, {13, 99, 1, 99},
  };
  for (const Case& c : cases) {
    const ListImport imported =
        ImportChannelList(PlainList(c.rows), NewData(),
                          {.bandFromList = true, .channelsPerGroup = c.channelsPerGroup});
    ASSERT_FALSE(imported.refused) << c.rows << ": " << Lines(imported);
    const GroupLayout& layout = imported.data.layout;
    EXPECT_EQ(layout.groupCount, c.groups) << c.rows;
    for (int g = 1; g <= c.groups; ++g) EXPECT_EQ(layout.channelsInGroup[g], c.size) << c.rows;
    // A skipped or shifted row would show in the last one: PlainList goes up 25 kHz a row, so row
    // 5 is 451.000 + 4 x 0.025 = 451.100 MHz.
    EXPECT_EQ(imported.data.channel[c.rows].rxFrequency, 451.0 + 0.025 * (c.rows - 1)) << c.rows;
    // With 200 rows every record is taken and there is no next one to look at.
    if (c.rows < kChannelRecords) {
      EXPECT_EQ(imported.data.channel[c.rows + 1].rxFrequency, 0.0) << c.rows;
    }
  }
  // With --renumber the rows take records 1, 2, 3 in Location order, whatever G and C say.
  const std::string list =
      "Frequency,Location,Comment\n451.000,7,G1 C5\n451.025,2,G1 C1\n451.050,5,G1 C2\n";
  // Locations 2, 5 and 7 become records 1, 2 and 3, so the first row of the text ends up last.
  // Without renumbering, its G1 C5 would clash with Location 7.
  const ListImport renumbered = ImportChannelList(
      list, NewData(), {.bandFromList = true, .channelsPerGroup = 12, .renumber = true});
  ASSERT_FALSE(renumbered.refused) << Lines(renumbered);
  EXPECT_EQ(renumbered.data.channel[1].rxFrequency, 451.025);
  EXPECT_EQ(renumbered.data.channel[2].rxFrequency, 451.05);
  EXPECT_EQ(renumbered.data.channel[3].rxFrequency, 451.0);
  EXPECT_EQ(Lines(renumbered),
            "the rows take records 1 to 3 in Location order (--renumber)\n"
            "has no Groups= in its Comments: the groups are 12\n");
}

// The records of a data set that hold a frequency, "1=451.000 5=451.050", and its groups.
std::string Placed(const ProgrammingData& data) {
  std::string text = "groups";
  for (int g = 1; g <= data.layout.groupCount; ++g)
    text += (g == 1 ? " " : "/") + std::to_string(data.layout.channelsInGroup[g]);
  // Goes through all records and not just those in the groups, so that a channel stored outside
  // them shows up in the comparison.
  for (int r = 1; r <= kChannelRecords; ++r) {
    if (data.channel[r].rxFrequency == 0) continue;
    char mhz[32];
    std::snprintf(mhz, sizeof mhz, " %d=%.3f", r, data.channel[r].rxFrequency);
    text += mhz;
  }
  return text;
}

TEST(ChannelListImport, EachRowGoesIntoTheRecordOfItsLocationAndWhatIsNotKeptIsSaid) {
  // A base with a priority and an emergency channel, which a list without a Comment column takes
  // away; the note about that loss is expected for this base alone.
  ProgrammingData kept = NewData();
  kept.channel[1].rxFrequency = kept.channel[1].txFrequency = 451.0;
  kept.channel[1].priority = kPriority1;
  kept.channel[2].rxFrequency = kept.channel[2].txFrequency = 451.025;
  kept.emergencyGroup = 1;
  kept.emergencyChannel = 2;
  const std::string settings = "lockout, priority, timers and ANI are the defaults";
  const std::string noComment = "has no Comment column: " + settings + "\n";
  struct Case {
    std::string what;
    std::string list;
    ListImportOptions options;
    std::string placed;  // "" when refused
    std::string lines;
    // Null stands for a new data set. The table keeps only the pointer, so the data set it names
    // must outlive the loop.
    const ProgrammingData* base = nullptr;
  };
  // Without Groups= the highest Location sets the size, not the number of rows: four rows up to
  // Location 40 give one group of 40. This is why the 1.9 list without its first row is refused:
  // Location 14 gives one group of 14, in which Location 13 is G1 C13 and not G2 C1. Row numbers
  // count from the header as row 1, blank lines included. Rows with the same note share one line,
  // and TStep is compared as a number, so 6.250 passes for 6.25.
  const Case cases[] = {
      {"gaps keep their records",
       "Location,Frequency\n1,451.000\n2,451.025\n5,451.050\n40,451.075\n",
       {.bandFromList = true},
       "groups 40 1=451.000 2=451.025 5=451.050 40=451.075",
       noComment},
      {"swapped Locations swap the channels",
       "Location,Frequency,Comment\n2,451.000,Groups=12\n1,451.025,\n",
       {.bandFromList = true},
       "groups 12 1=451.025 2=451.000",
       ""},
      {"a free-text Comment leaves that row's settings at their defaults",
       "Location,Frequency,Comment\n1,451.000,Groups=12/12 Priority=1\n2,451.025,Fire "
       "dispatch\n14,451.050,LockOut=Busy\n20,451.075,G2\n",
       {.bandFromList = true},
       "groups 12/12 1=451.000 2=451.025 14=451.050 20=451.075",
       "rows 3, 5: the Comment is no settings form: " + settings + "\n"},
      {"no Comment column: what the data file loses",
       "Location,Frequency\n1,451.000\n3,451.050\n",
       {},
       "groups 12 1=451.000 3=451.050",
       "has no Comment column: " + settings +
           "; the data file's emergency channel and priorities are dropped\n",
       &kept},
      {"blank lines are rows",
       "Location,Frequency\n\n1,451.000\r\n\r\n2,600.000\n",
       {.bandFromList = true},
       "",
       "row 5: Frequency: RX frequency is out of range [402-512] MHz\n"},
      {"the settings form without Groups=: the groups chosen are said",
       "Location,Frequency,Comment\n1,451.000,Priority=1\n30,451.025,\n",
       {.bandFromList = true},
       "groups 30 1=451.000 30=451.025",
       "has no Groups= in its Comments: the groups are 30\n"},
      {"an export without the first row, which alone gave Groups=",
       "Location,Frequency,Comment\n13,451.000,\n14,451.025,\n",
       {.bandFromList = true},
       "groups 14 13=451.000 14=451.025",
       "has no Groups= in its Comments: the groups are 14\n"},
      {"groups of --channels-per-group",
       "Location,Frequency,Comment\n1,451.000,Priority=2\n30,451.025,\n",
       {.bandFromList = true, .channelsPerGroup = 20},
       "groups 20/20 1=451.000 30=451.025",
       "has no Groups= in its Comments: the groups are 20/20\n"},
      {"a 1.9 list whose G and C agree",
       "Location,Frequency,Comment\n1,451.000,G1 C1 Groups=12/12\n14,451.025,G2 C2 Priority=2\n",
       {.bandFromList = true},
       "groups 12/12 1=451.000 14=451.025",
       ""},
      {"a 1.9 list whose G and C disagree",
       "Location,Frequency,Comment\n1,451.000,G1 C1 Groups=12\n9,451.025,G1 C5\n",
       {.bandFromList = true},
       "",
       "row 3: Location 9 is group 1 channel 9, the Comment says G1 C5\n"},
      {"a 1.9 list without its first row",
       "Location,Frequency,Comment\n13,451.000,G2 C1\n14,451.025,G2 C2\n",
       {.bandFromList = true},
       "",
       "row 2: Location 13 is group 1 channel 13, the Comment says G2 C1\n"
       "row 3: Location 14 is group 1 channel 14, the Comment says G2 C2\n"},
      {"no memory, twice, beyond the groups",
       "Location,Frequency,Comment\n0,451.000,\n201,451.025,\n3,451.050,Groups=12\n3,451.075,\n13,"
       "451.100,\n",
       {.bandFromList = true},
       "",
       "row 2: Location: 0 is no memory of the radio (1 to 200; --renumber takes the rows in "
       "Location order)\n"
       "row 3: Location: 201 is no memory of the radio (1 to 200; --renumber takes the rows in "
       "Location order)\n"
       "row 5: Location: 3 is row 4's too\n"
       "row 6: Location: 13 lies beyond the groups 12 (12 channels)\n"},
      {"--renumber",
       "Location,Frequency\n500,451.000\n250,451.025\n",
       {.bandFromList = true, .renumber = true},
       "groups 12 1=451.025 2=451.000",
       "the rows take records 1 to 2 in Location order (--renumber)\n" + noComment},
      {"Windows-1252",
       "Location,Frequency,Comment\n1,451.000,Caf\xE9\n",
       {.bandFromList = true},
       "groups 12 1=451.000",
       "is not UTF-8: read as Windows-1252\nhas no Groups= in its Comments: the groups are "
       "12\nrow 2: the Comment is no settings form: " +
           settings + "\n"},
      {"a name's characters as they are",
       "Location,Name,Frequency\n1,\xC9t\xE9,451.000\n",
       {.bandFromList = true},
       "",
       "is not UTF-8: read as Windows-1252\n"
       "row 2: Name: \"\xC3\x89t\xC3\xA9\" holds \"\xC3\x89\", which the alphabet refuses (0-9, "
       "A-Z, *, #)\n"},
      {"what the radio has no place for, once each",
       "Location,Frequency,Mode,TStep,Skip,Name\n1,451.000,NFM,5.00,S,  "
       "repeater\n2,451.025,FM,6.250,"
       "\n3,451.050,nfm,,P\n",
       {.bandFromList = true},
       "groups 12 1=451.000 2=451.025 3=451.050",
       noComment +
           "rows 2, 4: Skip is not kept: the radio has no place for it\n"
           "rows 2, 4: Mode NFM is not kept: the radio has no place for it (the channels are "
           "FM)\n"
           "row 2: TStep is not kept: the radio has no place for it (it finds one reference step "
           "for all channels, 6.25 kHz)\n"
           "row 2: name repeater kept as REP\n"},
  };
  for (const Case& c : cases) {
    const ListImport imported =
        ImportChannelList(c.list, c.base != nullptr ? *c.base : NewData(), c.options);
    // An empty placed doubles as the mark of a refusal, and the data of a refused import is not
    // looked at.
    EXPECT_EQ(imported.refused, c.placed.empty()) << c.what;
    if (!imported.refused) {
      EXPECT_EQ(Placed(imported.data), c.placed) << c.what;
    }
    EXPECT_EQ(Lines(imported), c.lines) << c.what;
  }
}

TEST(ChannelListImport, AFreeTextCommentChangesOnlyTheSettingsOfItsRow) {
  ProgrammingData data = NewData();
  // 12 + 30 + 99 = 141 channels: records 1, 13 and 50 lie in groups 1, 2 and 3, and 141 is the
  // last one in use.
  testing::SetLayout(data, {12, 30, 99});
  for (const int r : {1, 13, 50, 141}) {
    data.channel[r].rxFrequency = data.channel[r].txFrequency = 451.0 + r * 0.025;
    data.channel[r].lockOut = kBusyLockOut;
  }
  data.channel[50].priority = kPriority1;
  data.emergencyGroup = 3;
  // The channel is given by its record number, 141, and not by its place in group 3, which would
  // be 99.
  data.emergencyChannel = 141;
  data.channel[141].aniEmergency = kEmergency;
  data.channel[141].emergencyCode = "12#";
  std::string list = *ChannelListText(data);
  // The commas on both sides make this the whole Comment field, and only record 50 has a priority,
  // so just its row is replaced. Groups= stands in the row of record 1 and stays.
  const std::string was = ",LockOut=Busy Priority=1,";
  ASSERT_NE(list.find(was), std::string::npos) << list;
  list.replace(list.find(was), was.size(), ",Fire dispatch,");
  const ListImport imported = ImportChannelList(list, data, {});
  ASSERT_FALSE(imported.refused) << Lines(imported);
  EXPECT_EQ(Lines(imported),
            "row 4: the Comment is no settings form: lockout, priority, timers "
            "and ANI are the defaults\n");
  // The frequencies of record 50 stay, as they come from other columns; only what its Comment held
  // falls back to the defaults.
  ProgrammingData expected = data;
  expected.channel[50].priority = kOff;
  expected.channel[50].lockOut = kOff;
  EXPECT_EQ(Describe(imported.data), Describe(expected));
}

TEST(ChannelListImport, TheCommentFormPlacesRowsAndWithoutGroupsSizesTheGroupsByTheirRows) {
  const std::string list =
      "Frequency,Comment\n"
      "451.000,G3 C20\n"
      "451.025,G1 C2 Priority=1\n"
      "451.050,G1 C3 Emergency=12#\n";
  const ListImport imported = ImportChannelList(list, NewData(), {.bandFromList = true});
  ASSERT_FALSE(imported.refused) << Lines(imported);
  const GroupLayout& layout = imported.data.layout;
  // Without Groups= each group is as large as its highest channel asks, but at least 12: group 3
  // gets 20, and group 2, which no row names, gets 12. G3 C20 is therefore record 12 + 12 + 20 =
  // 44.
  EXPECT_EQ(layout.groupCount, 3);
  EXPECT_EQ(layout.channelsInGroup[1], 12);
  EXPECT_EQ(layout.channelsInGroup[2], 12);
  EXPECT_EQ(layout.channelsInGroup[3], 20);
  EXPECT_EQ(imported.data.channel[44].rxFrequency, 451.0);
  EXPECT_EQ(imported.data.channel[2].priority, kPriority1);
  EXPECT_EQ(imported.data.emergencyGroup, 1);
  EXPECT_EQ(imported.data.emergencyChannel, 3);
  // The code is kept padded with blanks; the fourth character shows that it ends after 12#.
  EXPECT_EQ(imported.data.channel[3].emergencyCode.str().substr(0, 4), "12# ");
}

TEST(ChannelListImport, AnExistingDataSetKeepsItsModelBandAndCommonData) {
  ProgrammingData base = NewData(kWm5270);
  base.freqBand = kVhf;
  // The row's TXTimer needs the Time Out Timer of the common data to be on; with it off the import
  // refuses the word.
  base.common.timeOutTimer = kOn;
  base.common.txTimeOutTime = 3.5;
  base.channel[1].rxFrequency = 150.0;
  base.emergencyGroup = 1;
  base.emergencyChannel = 1;
  const ListImport imported =
      ImportChannelList("Frequency,Comment\n151.000,G1 C5 TXTimer\n", base, {});
  ASSERT_FALSE(imported.refused) << Lines(imported);
  EXPECT_EQ(imported.data.radioModel, kWm5270);
  EXPECT_EQ(imported.data.freqBand, kVhf);
  EXPECT_EQ(imported.data.common, base.common);
  // An import replaces the channels as a whole instead of adding to them: record 1, which the list
  // does not have, is back to its defaults, and the emergency channel it held is gone with it.
  EXPECT_EQ(imported.data.channel[1], ChannelRecord{});
  EXPECT_EQ(imported.data.channel[5].txTimer, kOn);
  EXPECT_EQ(imported.data.emergencyChannel, 0);
  // The band of the data set stays: a list of the other band is out of its range.
  const ListImport uhf = ImportChannelList("Frequency\n451.000\n", base, {});
  EXPECT_TRUE(uhf.refused);
  EXPECT_EQ(Lines(uhf), "row 2: Frequency: RX frequency is out of range [138-175] MHz\n");
}

TEST(ChannelListImport, RefusesAWholeListOnOneLineAndGivesNoData) {
  std::string tooMany = PlainList(201);
  std::string binary = std::string(kHeader) + "1,A,451.0\0\x01\x02,\r\n";
  binary[binary.size() - 6] = '\0';
  struct Case {
    std::string list;
    std::string line;
  };
  // Each case must give exactly one line: a refusal leaves out the note on a missing Comment
  // column that an accepted list would get. Where two rows claim the same place or priority, the
  // later one is reported and names the earlier. The byte string is built with its length because
  // it holds zeros, at which a plain C string would end.
  const Case cases[] = {
      {"", "is empty"},
      {"\r\n\r\n", "is empty"},
      {",\n,,\n", "is empty"},
      {std::string("\x7f\x45LF\x02\x01\x01\0\0\0", 11),
       "is not a text file (UTF-8 or Windows-1252)"},
      {"Location,Name\n1,A\n", "has no Frequency column in its header line"},
      {"Location;Frequency\n1;451.000\n",
       "has no Frequency column in its header line (its fields are separated by semicolons, "
       "not commas)"},
      {kHeader, "holds no channel row"},
      {tooMany, "holds 201 channel rows; a data file holds at most 200 channels"},
      {"Frequency\n451.000\n151.000\n452.000\n",
       "row 2 (451.000 MHz) is UHF and row 3 (151.000 MHz) is VHF: a data file holds one band"},
      {"Frequency,Name\n451.000,\"AB\n",
       "row 2: a quote out of place (a quoted field is not "
       "closed, or text follows it)"},
      {"Frequency\n451.000\n600.000\n",
       "row 3: Frequency: RX frequency is out of range [402-512] MHz"},
      {"Frequency,Tone,rToneFreq\n451.000,Tone,69.5\n",
       "row 2: rToneFreq: \"69.5\" is no CTCSS tone of the radio"},
      {"Frequency,Comment\n451.000,G1 C1 Priority=1\n451.025,G1 C2 Priority=1\n",
       "row 3: Comment: Priority=1 is row 2's in group 1"},
      {"Frequency,Comment\n451.000,G1 C1 EmergencyChannel\n451.025,G2 C2 Emergency=1\n",
       "row 3: Comment: row 2 is the emergency channel already"},
      {"Frequency,Comment\n451.000,G1 C1\n451.025,G1 C1\n", "row 3: Comment: G1 C1 is row 2's too"},
      {"Frequency,Comment\n451.000,G1 C1 Groups=12\n451.025,G2 C1\n",
       "row 3: Comment: G2 C1 lies beyond the groups 12"},
      {"Location,Frequency\n4,451.000\n4,451.025\n", "row 3: Location: 4 is row 2's too"},
      {"Frequency,Comment\n451.000,G1 C1 Groups=99/99/12\n",
       "the groups 99/99/12 hold 210 channels; a data file holds at most 200"},
      {"Frequency,Comment\n451.000,G1 C1 Groups=12/5\n",
       "row 2: Comment: Groups=12/5 is not the channel counts of 1 to 9 groups of 12 to 99 "
       "channels (12/12/24)"},
  };
  for (const Case& c : cases) {
    const ListImport imported = ImportChannelList(c.list, NewData(), {.bandFromList = true});
    EXPECT_TRUE(imported.refused) << c.line;
    EXPECT_EQ(Lines(imported), c.line + "\n");
  }
  // Nine groups of 12 end at record 108, so 120 rows cannot be placed. The fault lies in the size
  // asked for, so the line names no row.
  const ListImport crowded =
      ImportChannelList(PlainList(120), NewData(), {.bandFromList = true, .channelsPerGroup = 12});
  EXPECT_EQ(
      Lines(crowded),
      "record 120 does not fit into groups of 12 channels: at most 9 groups and 200 channels\n");
}

TEST(ChannelListImport, EveryRefusedRowIsSaidOnceAndTheNotesOfTheOthersToo) {
  // Row 2 is accepted with its name cut; each row after it fails a different check, so the import
  // has to go on after a refusal to report them all.
  const std::string list =
      "Location,Name,Frequency,Duplex,Offset\n"
      "1,REPEATER,451.000,,\n"
      "2,A-B,451.025,,\n"
      "3,,451.050,duplex,\n"
      "4,,451.0123,,\n"
      "5,,451.100,+,0.0011\n"
      "x,,451.125,,\n";
  const ListImport imported = ImportChannelList(list, NewData(), {.bandFromList = true});
  EXPECT_TRUE(imported.refused);
  // The lines come in row order, notes and refusals mixed. Row 5 quotes the frequency as written,
  // while row 6 shows a computed one with six decimals: 451.100 + 0.0011 = 451.101100 MHz.
  EXPECT_EQ(Lines(imported),
            "row 2: name REPEATER kept as REP\n"
            "row 3: Name: \"A-B\" holds \"-\", which the alphabet refuses (0-9, A-Z, *, #)\n"
            "row 4: Duplex: \"duplex\" is none of \"\", +, -, split, off\n"
            "row 5: Frequency: 451.0123 lies on no channel step (2.5, 5, 6.25, 12.5 or 25 kHz)\n"
            "row 6: Offset: the TX frequency 451.101100 lies on no channel step (2.5, 5, 6.25, "
            "12.5 or 25 kHz)\n"
            "row 7: Location: \"x\" is no memory number\n");
}

}  // namespace
}  // namespace veldaru
