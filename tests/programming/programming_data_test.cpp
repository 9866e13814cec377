/*
 * Checks the start-up state of the programming data, the fixed-length texts, and the arithmetic
 * that turns a group and channel into a record number and back. A record number is the sum of the
 * counts of the groups before it plus the channel, all counted from 1.
 */
#include "programming/programming_data.h"

#include <gtest/gtest.h>

namespace veldaru {
namespace {

TEST(ProgrammingData, StartsWithOneGroupOfTwelveEmptyChannels) {
  ProgrammingData data;
  WorkingValues work;
  // The values are first changed away from their defaults, one of them in a record far beyond the
  // first group, so that a reset which skips a field is noticed.
  data.channel[150].rxFrequency = 450;
  data.layout.groupCount = 4;
  data.emergencyChannel = 150;
  work.colourDisplay = -1;
  work.currentChannel = 17;
  ResetProgrammingData(data, work);

  EXPECT_EQ(data.layout.groupCount, 1);
  for (int g = 1; g <= 9; ++g) EXPECT_EQ(data.layout.channelsInGroup[g], 12);
  EXPECT_EQ(data.emergencyGroup, 0);
  EXPECT_EQ(data.emergencyChannel, 0);
  EXPECT_EQ(work.colourDisplay, 0);
  EXPECT_EQ(work.currentChannel, 1);
  EXPECT_EQ(data.common.aniCode, " ");
  EXPECT_EQ(data.common.scanResumeTime, 2.4);
  for (int r = 1; r <= 200; ++r) {
    EXPECT_EQ(data.channel[r], ChannelRecord{}) << r;
  }
  EXPECT_EQ(data.channel[1].emergencyCode.str(), std::string(33, ' '));
  EXPECT_EQ(data.channel[1].alphabet.str(), "    ");
}

// Building a set and resetting one must agree, so a default changed in one place has to be changed
// in the other.
TEST(ProgrammingData, AFreshSetHoldsTheStartUpDefaults) {
  ProgrammingData reset;
  WorkingValues work;
  ResetProgrammingData(reset, work);
  EXPECT_EQ(ProgrammingData{}, reset);
}

TEST(ProgrammingData, APositionIsAGroupsChannelAndItsRecord) {
  GroupLayout layout;
  layout.groupCount = 3;
  layout.channelsInGroup[1] = 15;
  layout.channelsInGroup[2] = 20;
  WorkingValues work;
  // Groups 1 and 2 take 15 + 20 = 35 records, so channel 4 of group 3 is record 39.
  work.SetPosition(layout, 3, 4);
  EXPECT_EQ(work.currentGroup, 3);
  EXPECT_EQ(work.currentGroupChannel, 4);
  EXPECT_EQ(work.currentChannel, 39);
}

// The text always has its full length: longer input is cut, shorter input is filled with blanks.
TEST(ProgrammingData, FixedTextsPadAndCut) {
  AlphabetText a("ABCDE");
  EXPECT_EQ(a.str(), "ABCD");
  a = "AB";
  EXPECT_EQ(a.str(), "AB  ");
  a = "";
  EXPECT_EQ(a.str(), "    ");
  EmergencyCodeText code("12*#");
  EXPECT_EQ(code.str().size(), 33u);
}

TEST(ProgrammingData, MapsRecordsToGroupsAndBack) {
  GroupLayout layout;
  layout.groupCount = 3;
  // Entry 0 is unused, and the counts of groups 4 to 9 must not add to the total because only
  // three groups are in use.
  layout.channelsInGroup = {0, 12, 20, 15, 12, 12, 12, 12, 12, 12};
  EXPECT_EQ(ChannelsInGroups(layout, 1, 0), 0);
  // A range whose first group lies after its last is empty, which lets RecordOf-style sums start
  // at group 1 without a special case.
  EXPECT_EQ(ChannelsInGroups(layout, 3, 2), 0);
  EXPECT_EQ(ChannelsInGroups(layout, 1, 3), 47);
  EXPECT_EQ(ChannelsInUse(layout), 47);
  EXPECT_EQ(RecordOf(layout, 1, 1), 1);
  EXPECT_EQ(RecordOf(layout, 3, 3), 35);

  const struct {
    // Record 35 is 12 + 20 + 3, channel 3 of group 3. Record 48 lies past the 47 in use and gives
    // 0 for both.
    int record, group, channel;
  } cases[] = {{1, 1, 1}, {12, 1, 12}, {13, 2, 1}, {35, 3, 3}, {47, 3, 15}, {48, 0, 0}};
  for (const auto& c : cases) {
    const GroupPosition p = PositionOfRecord(layout, c.record);
    EXPECT_EQ(p.group, c.group) << c.record;
    EXPECT_EQ(p.channel, c.channel) << c.record;
  }
}

}  // namespace
}  // namespace veldaru
