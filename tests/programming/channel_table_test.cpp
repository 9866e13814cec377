/*
 * Checks how changes to the channel layout move, clear and keep records, and what becomes of the
 * emergency channel meanwhile. Most tests number the records with WithGroups, make a change, then
 * read with Marks which old record stands in each place. The groups share one run of records in
 * group order, so a new count for one group shifts the records of the groups behind it. The
 * emergency channel is held both as a group and record pair in the data and as settings in the
 * record itself, and a change has to deal with both.
 */
#include "programming/channel_table.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace veldaru {
namespace {

// Data with groups of these counts, each record r in use marked by its RX frequency
// 400 + r, so that a move shows where a record went.
ProgrammingData WithGroups(std::vector<int> counts) {
  ProgrammingData d;
  int g = 0;
  // Groups are numbered from 1, so entry 0 is left alone, and groups beyond the given ones keep
  // their default count.
  for (int c : counts) d.layout.channelsInGroup[++g] = static_cast<Int16>(c);
  d.layout.groupCount = static_cast<Int16>(g);
  // The records past the last group are marked too, so that a test can see a layout change clear
  // them, as with record 200.
  for (int r = 1; r <= kChannelRecords; ++r) d.channel[r].rxFrequency = 400 + r;
  return d;
}

// The record numbers the records now hold (0 for a cleared record).
std::vector<int> Marks(const ProgrammingData& d, int first, int last) {
  std::vector<int> marks;
  for (int r = first; r <= last; ++r) {
    const double f = d.channel[r].rxFrequency;
    marks.push_back(f == 0 ? 0 : static_cast<int>(f - 400));
  }
  return marks;
}

// The counts in the form ChangeChannelCounts takes: group g at index g, and 0 for groups not
// given.
std::array<int, kGroupMax + 1> Counts(std::vector<int> counts) {
  std::array<int, kGroupMax + 1> a{};
  int g = 0;
  for (int c : counts) a[++g] = c;
  return a;
}

// The record is a number in the whole run, not a channel within the group, and the caller must
// name the group that holds it: with groups of 12 and 12, record 15 belongs to group 2.
void MakeEmergency(ProgrammingData& d, int group, int record) {
  d.emergencyGroup = static_cast<Int16>(group);
  d.emergencyChannel = static_cast<Int16>(record);
  d.channel[record].aniEmergency = kEmergency;
  d.channel[record].emergencyCode = "12";
}

TEST(ChannelCounts, GrowingAGroupMovesTheNextAndShrinkingItBack) {
  ProgrammingData d = WithGroups({12, 12});
  // Group 2 moves from records 13-24 to 15-26. Records 13 and 14 are cleared for the new channels,
  // and 27 and 28 lose their marks because no group reaches them.
  ASSERT_TRUE(ChangeChannelCounts(d, Counts({14, 12})));
  EXPECT_EQ(d.layout.channelsInGroup[1], 14);
  EXPECT_EQ(Marks(d, 11, 28),
            (std::vector<int>{11, 12, 0, 0, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 0}));
  // It would read as mark 100, so its absence below shows that shrinking drops the record instead
  // of moving it.
  d.channel[13].rxFrequency = 500;  // a new channel 13 of group 1, dropped again below
  ASSERT_TRUE(ChangeChannelCounts(d, Counts({12, 12})));
  EXPECT_EQ(Marks(d, 11, 26),
            (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 0, 0}));
  EXPECT_EQ(Marks(d, 200, 200), std::vector<int>{0});
}

TEST(ChannelCounts, MoreThan200InAllIsRefused) {
  // The groups fill all 200 records exactly. Ten more channels in group 3 make 212, while taking
  // ten from group 2 at the same time keeps the sum at 200.
  ProgrammingData d = WithGroups({99, 99, 2});
  const ProgrammingData before = d;
  EXPECT_FALSE(ChangeChannelCounts(d, Counts({99, 99, 12})));
  EXPECT_EQ(d, before);
  EXPECT_TRUE(ChangeChannelCounts(d, Counts({99, 89, 12})));
}

// The emergency channel follows its record, and is none once its record is dropped.
TEST(ChannelCounts, TheEmergencyChannelMovesWithItsRecord) {
  struct Case {
    std::vector<int> counts;
    int emergencyAfter;  // its record number afterwards, 0 for none
  };
  const Case cases[] = {
      {{14, 12}, 17},  // group 2's channel 3, record 15, moves two on
      {{12, 20}, 15},
      {{12, 12}, 15},
      {{12, 12, 0}, 15},
  };
  for (const Case& c : cases) {
    ProgrammingData d = WithGroups({12, 12});
    MakeEmergency(d, 2, 15);
    ASSERT_TRUE(ChangeChannelCounts(d, Counts(c.counts)));
    EXPECT_EQ(d.emergencyChannel, c.emergencyAfter) << c.counts[0];
    EXPECT_EQ(d.emergencyGroup, 2);
    EXPECT_EQ(d.channel[c.emergencyAfter].aniEmergency, kEmergency);
  }
  // Here the emergency record is the last of group 1 and falls away when the group shrinks to 12.
  // Old records 15 and 16 of group 2 move to 13 and 14, so record 14 must not keep the old
  // setting.
  ProgrammingData d = WithGroups({14, 12});
  MakeEmergency(d, 1, 14);
  ASSERT_TRUE(ChangeChannelCounts(d, Counts({12, 12})));
  EXPECT_EQ(d.emergencyGroup, 0);
  EXPECT_EQ(d.emergencyChannel, 0);
  EXPECT_EQ(d.channel[14].aniEmergency, kOff);  // record 14 is group 2's first now
}

TEST(GroupCount, LoweringClearsAndRaisingGivesGroupsTwelveWhenTheyHadNone) {
  ProgrammingData d = WithGroups({12, 12, 12});
  // Group 3 holds records 25-36, so record 30 goes when the group does.
  MakeEmergency(d, 3, 30);
  ASSERT_EQ(ChangeGroupCount(d, 2), kLayoutChanged);
  EXPECT_EQ(d.layout.groupCount, 2);
  EXPECT_EQ(d.layout.channelsInGroup[3], 0);
  EXPECT_EQ(Marks(d, 24, 26), (std::vector<int>{24, 0, 0}));
  EXPECT_EQ(Marks(d, 200, 200), std::vector<int>{0});
  EXPECT_EQ(d.emergencyGroup, 0);  // its record was dropped
  EXPECT_EQ(d.emergencyChannel, 0);

  ASSERT_EQ(ChangeGroupCount(d, 3), kLayoutChanged);
  EXPECT_EQ(d.layout.channelsInGroup[3], 12);  // not the 0 it was left with
  EXPECT_EQ(ChannelsInGroups(d.layout, 1, 3), 36);

  ProgrammingData one = WithGroups({12});
  one.layout.channelsInGroup[2] = 20;  // a count kept from earlier is taken as it is
  one.layout.channelsInGroup[3] = 150;
  ASSERT_EQ(ChangeGroupCount(one, 3), kLayoutChanged);
  EXPECT_EQ(one.layout.channelsInGroup[2], 20);
  EXPECT_EQ(one.layout.channelsInGroup[3], 12);
}

TEST(GroupCount, NoGroupsAndMoreThan200ChannelsAreRefused) {
  ProgrammingData d = WithGroups({99, 99});
  // Raising the count to 3 would take in this kept count and make 99 + 99 + 12 = 210 channels.
  d.layout.channelsInGroup[3] = 12;
  const ProgrammingData before = d;
  EXPECT_EQ(ChangeGroupCount(d, 0), kNoGroups);
  EXPECT_EQ(ChangeGroupCount(d, 3), kTooManyChannels);
  EXPECT_EQ(d, before);
  // Setting the count it already has still succeeds, and it zeroes the count kept for the unused
  // group 3.
  EXPECT_EQ(ChangeGroupCount(d, 2), kLayoutChanged);
  EXPECT_EQ(d.layout.channelsInGroup[3], 0);
}

TEST(Copy, GroupsCopyTheSmallerCountAndNeverTheEmergencySetting) {
  // The groups hold records 1-12, 13-32 and 33-47. Copying group 1 to 2 fills only 13-24 and
  // leaves 25-32 as they were; the other way round only the first 12 of 20 are copied.
  ProgrammingData d = WithGroups({12, 20, 15});
  CopyGroup(d, 1, 2);
  EXPECT_EQ(Marks(d, 13, 33), (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                12, 25, 26, 27, 28, 29, 30, 31, 32, 33}));
  ProgrammingData back = WithGroups({12, 20, 15});
  CopyGroup(back, 2, 1);
  EXPECT_EQ(Marks(back, 1, 13),
            (std::vector<int>{13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 13}));

  ProgrammingData self = WithGroups({12, 20});
  MakeEmergency(self, 2, 17);
  // Even a copy onto itself counts as overwriting, so the emergency setting is lost.
  CopyGroup(self, 2, 2);
  EXPECT_EQ(self.channel[17].aniEmergency, kOff);
  EXPECT_EQ(self.channel[17].emergencyCode.str(), std::string(33, ' '));
  EXPECT_EQ(self.emergencyChannel, 0);  // its record was overwritten
  EXPECT_EQ(self.emergencyGroup, 0);
}

TEST(Copy, ARecordOverTheEmergencyChannelLetsGoOfIt) {
  ProgrammingData d = WithGroups({12});
  MakeEmergency(d, 1, 5);
  // Neither record is the emergency channel, so record 5 keeps that role; the next copy writes
  // over it.
  CopyRecord(d, 4, 7);
  EXPECT_EQ(d.emergencyChannel, 5);
  CopyRecord(d, 4, 5);
  EXPECT_EQ(Marks(d, 5, 5), std::vector<int>{4});
  EXPECT_EQ(d.emergencyChannel, 0);
  EXPECT_EQ(d.emergencyGroup, 0);

  ProgrammingData w = WithGroups({12});
  MakeEmergency(w, 1, 5);
  WorkingChannel copy;
  copy.rxFrequency = "451.1250";
  // The emergency setting of the working copy must not reach the record, while its frequency text
  // is turned into a number and its alphabet text is padded to four characters.
  copy.aniEmergency = kEmergency;
  copy.emergencyCode = "99";
  copy.alphabet = "AB";
  CopyWorkingChannel(w, copy, 5);
  EXPECT_EQ(w.channel[5].rxFrequency, 451.125);
  EXPECT_EQ(w.channel[5].aniEmergency, kOff);
  EXPECT_EQ(w.channel[5].emergencyCode.str(), std::string(33, ' '));
  EXPECT_EQ(w.channel[5].alphabet.str(), "AB  ");
  EXPECT_EQ(w.emergencyChannel, 0);
}

TEST(Erase, ClearingRecordsLetsGoOfTheEmergencyChannelAmongThem) {
  ProgrammingData d = WithGroups({12, 20, 15});
  MakeEmergency(d, 2, 17);
  ClearRecords(d, 1, 12);
  EXPECT_EQ(d.emergencyChannel, 17);
  // Both ends are included: record 32 is cleared and 33, the first of group 3, is kept.
  ClearRecords(d, 13, 32);
  EXPECT_EQ(Marks(d, 12, 33),
            (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 33}));
  EXPECT_EQ(d.emergencyChannel, 0);
  EXPECT_EQ(d.emergencyGroup, 0);
}

}  // namespace
}  // namespace veldaru
