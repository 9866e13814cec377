// The Number Of Groups and Number Of Channels dialogs run headless: their layouts, the
// refusals, and the records moved by a new layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "editors/editors.h"
#include "programming/messages.h"
#include "support/screen_case.h"

namespace veldaru {
namespace {

using namespace ui::headless;
using testing::kReturns;
using testing::kWaits;
using testing::ScreenCase;

using CountDialogsTest = EditorTest;

// The expected text comes from the program's own messages, so a case checks which message appears
// and not its wording. The number must be one that has a message, since the result is dereferenced
// at once.
void ExpectMessage(int n) {
  testing::ExpectAlertShown(*NumberedMessage(n));
}

// The groups dialog: interior rows 8 to 12, columns 22 to 58.
constexpr int kGroupsRow = 9;

// Each run starts from a different layout. The first digit typed replaces the number shown, but
// after a refusal the rejected digit is still in the field, which is why the case after 0 closes
// the box with Enter and then needs Backspace.
TEST_F(CountDialogsTest, NumberOfGroups) {
  const std::vector<ScreenCase> cases = {
      {"the dialog",
       {},
       {{kGroupsRow, 25, "Number of groups [1..9]"},
        {kGroupsRow, 51, "│3│"},
        {12, 31, " OK "},
        {12, 42, " Cancel "}},
       kWaits},
      {"3 to 2 clears group 3",
       {"2", "Enter"},
       {},
       kReturns,
       [] {
         EXPECT_EQ(programmingData.layout.groupCount, 2);
         // A group given up has its count set to 0 as well as its records cleared.
         EXPECT_EQ(programmingData.layout.channelsInGroup[3], 0);
         // With twelve channels each, record 24 is the last of group 2 and 25 the first of group
         // 3, so this pair marks the exact edge of what is cleared.
         EXPECT_EQ(Mark(24), 24);
         EXPECT_EQ(Mark(25), 0);
         EXPECT_EQ(programmingData.emergencyChannel, 0);  // it was channel 2 of group 3
         EXPECT_EQ(programmingData.emergencyGroup, 0);
       }},
      {"0 is no number of groups",
       {"0", "Enter"},
       {},
       kWaits,
       [] {
         ExpectRefusal("Invalid Group|");
         // The refusal comes before anything is stored, so the old count still stands while the
         // box is open.
         EXPECT_EQ(programmingData.layout.groupCount, 3);
       }},
      {"after 0, another",
       {"0", "Enter", "Enter", "Backspace", "1", "Enter"},
       {},
       kReturns,
       [] { EXPECT_EQ(programmingData.layout.groupCount, 1); }},
      {"an empty field changes nothing",
       {"Backspace", "Enter"},
       {},
       kReturns,
       [] { EXPECT_EQ(programmingData.layout.groupCount, 3); }},
      {"Esc", {"1", "Esc"}, {}, kReturns, [] { EXPECT_EQ(programmingData.layout.groupCount, 3); }},
      {"Enter on Cancel",
       {"1", "Tab", "Tab", "Enter"},
       {},
       kReturns,
       [] { EXPECT_EQ(programmingData.layout.groupCount, 3); }},
  };
  Run(cases, EditGroupCount, [] {
    Groups({12, 12, 12});
    NumberRecords(36);
    programmingData.emergencyGroup = 3;
    // Groups 1 and 2 take 24 records, so group 3's channel 2 is record 24 + 2 = 26.
    programmingData.emergencyChannel = 26;
  });

  const std::vector<ScreenCase> raising = {
      {"one group to three: twelve channels each",
       {"3", "Enter"},
       {},
       kReturns,
       [] {
         EXPECT_EQ(programmingData.layout.channelsInGroup[2], 12);
         EXPECT_EQ(programmingData.layout.channelsInGroup[3], 12);
       }},
  };
  // The set-up is empty because the start-up data already has the one group this case begins with.
  Run(raising, EditGroupCount, [] {});

  const std::vector<ScreenCase> again = {
      {"a group given up comes back with 12",
       {"3", "Enter"},
       {},
       kReturns,
       [] { EXPECT_EQ(programmingData.layout.channelsInGroup[3], 12); }},
  };
  Run(again, EditGroupCount, [] { Groups({12, 12}); });

  // The total is checked before the new group count is stored: 99 + 99 + 12 = 210 is over 200, so
  // the count stays at 2.
  const std::vector<ScreenCase> tooMany = {
      {"more than 200 channels",
       {"3", "Enter"},
       {},
       kWaits,
       [] {
         ExpectMessage(kTooManyChannelsMessage);
         EXPECT_EQ(programmingData.layout.groupCount, 2);
       }},
  };
  Run(tooMany, EditGroupCount, [] {
    Groups({99, 99});
    // Group 3 has its count while only two groups are in use. The 198 channels of groups 1 and 2
    // fit by themselves, and it is the raise to three that goes over.
    programmingData.layout.channelsInGroup[3] = 12;
  });
}

// The channels dialog: interior from row 6, columns 22 to 58; group g on row 8 + g.
constexpr int GroupRow(int g) {
  // Group 3 is on row 11 and group 9 on row 17. The border and buttons follow the last group, so
  // the rows 12 to 14 expected below hold for three groups only.
  return 8 + g;
}
// The label starts with a blank, so the G stands in column 32 and the swapped colours cover the
// blank too.
constexpr int kGroupLabelCol = 31;
constexpr int kCountCol = 44;

// A count is checked when its field is left, by Down as well as by Tab. An empty field and 11 are
// held back with the same message, while 12 and 99 are let through.
TEST_F(CountDialogsTest, NumberOfChannelsLayoutAndTheMarkedGroup) {
  const std::vector<ScreenCase> cases = {
      {"three groups",
       {},
       {{6, 24, " Number of channels in groups"},
        {7, 24, "[Default is 12 channels/group]"},
        {GroupRow(1), kGroupLabelCol, " Group 1", kMarkedFg, kMarkedBg},
        {GroupRow(2), kGroupLabelCol, " Group 2", kPlainFg, kPlainBg},
        {GroupRow(3), kCountCol, "15"},
        {12, 21, "├"},
        {13, 31, " OK "},
        {13, 41, " Cancel "},
        {14, 21, "└"}},
       kWaits,
       [] {
         // The picture starts at the corner of the frame, one row and one column outside the
         // interior. Its fifth line is therefore row 9, where group 1 stands.
         testing::ExpectWindowRows(5, 21,
                                   {
                                       "┌─────────────────────────────────────┐",
                                       "│   Number of channels in groups      │",
                                       "│  [Default is 12 channels/group]     │",
                                       "│                                     │",
                                       "│          Group 1     12             │",
                                       "│          Group 2     20             │",
                                       "│          Group 3     15             │",
                                       "├─────────────────────────────────────┤",
                                       "│          OK        Cancel           │",
                                       "└─────────────────────────────────────┘",
                                   });
       }},
      {"Down marks the next",
       {"Down"},
       {{GroupRow(1), kGroupLabelCol, " Group 1", kPlainFg, kPlainBg},
        {GroupRow(2), kGroupLabelCol, " Group 2", kMarkedFg, kMarkedBg}}},
      {"Up on group 1 wraps to the last",
       {"Up"},
       {{GroupRow(3), kGroupLabelCol, " Group 3", kMarkedFg, kMarkedBg}}},
      {"11 cannot leave its field",
       {"11", "Down"},
       {},
       kWaits,
       [] { ExpectMessage(kChannelCountMessage); }},
      {"nor an empty one",
       {"Backspace", "Tab"},
       {},
       kWaits,
       [] { ExpectMessage(kChannelCountMessage); }},
      {"12 and 99 can",
       {"12", "Down", "99", "Down"},
       {{GroupRow(3), kGroupLabelCol, " Group 3", kMarkedFg, kMarkedBg}}},
  };
  Run(cases, EditChannelCounts, [] { Groups({12, 20, 15}); });

  // Nine groups make the longest list. Up from group 1 has to wrap to the last group in use, which
  // is now on row 17 instead of row 11.
  const std::vector<ScreenCase> nine = {
      {"group 9", {"Up"}, {{GroupRow(9), kGroupLabelCol, " Group 9", kMarkedFg, kMarkedBg}}},
  };
  Run(nine, EditChannelCounts, [] { Groups({12, 12, 12, 12, 12, 12, 12, 12, 12}); });
}

// Groups lie without gaps in the records, so a new count for one group shifts the groups after it.
// The marks show where each record went.
TEST_F(CountDialogsTest, NumberOfChannelsMovesTheRecords) {
  const std::vector<ScreenCase> cases = {
      {"group 1 to 14 moves group 2 on",
       {"14", "Enter"},
       {},
       kReturns,
       [] {
         EXPECT_EQ(programmingData.layout.channelsInGroup[1], 14);
         EXPECT_EQ(Mark(12), 12);
         // Group 1's two new channels, records 13 and 14, start empty. Group 2 moves on by two,
         // from 13 to 24 to 15 to 26, and must not leave its old contents behind here.
         EXPECT_EQ(Mark(13), 0);
         EXPECT_EQ(Mark(14), 0);
         EXPECT_EQ(Mark(15), 13);
         EXPECT_EQ(Mark(26), 24);
         // The stored record number has to follow the move, 15 + 2 = 17, or it would point at
         // group 2's channel 1.
         EXPECT_EQ(programmingData.emergencyChannel, 17);  // group 2's channel 3 went along
         EXPECT_EQ(programmingData.emergencyGroup, 2);
       }},
      {"Esc moves nothing", {"14", "Esc"}, {}, kReturns, [] { EXPECT_EQ(Mark(15), 15); }},
  };
  Run(cases, EditChannelCounts, [] {
    Groups({12, 12});
    NumberRecords(24);
    programmingData.emergencyGroup = 2;
    programmingData.emergencyChannel = 15;
  });

  const std::vector<ScreenCase> back = {
      {"back to 12 drops channels 13 and 14",
       {"12", "Tab", "Enter"},
       {},
       kReturns,
       [] {
         EXPECT_EQ(Mark(12), 12);
         // Group 2 moves down by two, so its first record, 15, lands on 13 and its last, 26, on
         // 24. The old records 13 and 14 are gone.
         EXPECT_EQ(Mark(13), 15);
         EXPECT_EQ(Mark(24), 26);
         // Records 25 and 26 are no longer in a group and are cleared, otherwise they would still
         // hold copies of group 2's last two channels.
         EXPECT_EQ(Mark(25), 0);
         EXPECT_EQ(Mark(26), 0);
       }},
  };
  Run(back, EditChannelCounts, [] {
    Groups({14, 12});
    NumberRecords(26);
  });

  // 99 + 99 + 12 = 210 is refused and nothing is stored. In the second case the next Enter closes
  // the message, Up goes back from group 3 to group 2, and 89 makes the sum 99 + 89 + 12 = 200,
  // which is just allowed.
  const std::vector<ScreenCase> tooMany = {
      {"99, 99 and 12",
       {"Down", "Down", "12", "Enter"},
       {},
       kWaits,
       [] {
         ExpectMessage(kTooManyChannelsMessage);
         EXPECT_EQ(programmingData.layout.channelsInGroup[3], 2);
       }},
      {"the counts stay for correction",
       {"Down", "Down", "12", "Enter", "Enter", "Up", "89", "Enter"},
       {},
       kReturns,
       [] { EXPECT_EQ(programmingData.layout.channelsInGroup[2], 89); }},
  };
  // The starting counts add up to exactly 200, so any increase goes over the limit.
  Run(tooMany, EditChannelCounts, [] { Groups({99, 99, 2}); });
}

}  // namespace
}  // namespace veldaru
