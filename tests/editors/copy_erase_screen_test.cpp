// Erase and copy run headless: the questions, the records erased or copied, the
// refusals of the copy dialog, and the emergency channel through them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "editors/editors.h"
#include "support/screen_case.h"

namespace veldaru {
namespace {

using namespace ui::headless;
using testing::kReturns;
using testing::kWaits;
using testing::ScreenCase;

// The expected numbers in these tests rest on one layout. Groups of 12, 20 and 15 channels lie one
// after another, so group 1 has records 1 to 12, group 2 has 13 to 32 and group 3 has 33 to 47. A
// change to the sizes in ThreeGroups changes the ranges in the erase and group copy cases too.
class CopyEraseTest : public EditorTest {
 protected:
  // Records first..last still hold their own marks (keep) or are cleared.
  static void ExpectRecords(int first, int last, bool kept) {
    // A marked record holds its own number, so a mark equal to r shows that the record was neither
    // erased nor overwritten by another. An erased one reads 0. Both ends are included, and the
    // record number is printed because one failed line stands for up to 200 records.
    for (int r = first; r <= last; ++r) EXPECT_EQ(Mark(r), kept ? r : 0) << "record " << r;
  }
  // Groups of 12, 20 and 15 channels, every record marked, the emergency channel on
  // group 2's channel 5 (record 17).
  static void ThreeGroups() {
    Groups({12, 20, 15});
    // Records 48 to 200 belong to no group but are marked as well, so a check up to
    // kChannelRecords also notices a change beyond the layout.
    NumberRecords(kChannelRecords);
    // The emergency channel is kept in two places that must agree: this pair, and the flag and
    // code in the record itself. The pair holds a record number, not a channel within the group:
    // 12 + 5 = 17.
    programmingData.emergencyGroup = 2;
    programmingData.emergencyChannel = 17;
    programmingData.channel[17].aniEmergency = kEmergency;
    programmingData.channel[17].emergencyCode = "12";
  }
  // Zero in both fields stands for no emergency channel. The flag in the record is not looked at
  // here, so cases that care about it check it themselves.
  static void ExpectNoEmergencyChannel() {
    EXPECT_EQ(programmingData.emergencyGroup, 0);
    EXPECT_EQ(programmingData.emergencyChannel, 0);
  }
  // The three values describe one place and must move together: group 2, channel 1 goes with
  // record 13.
  static void ExpectPosition(int group, int channel, int record) {
    EXPECT_EQ(working.currentGroup, group);
    EXPECT_EQ(working.currentGroupChannel, channel);
    EXPECT_EQ(working.currentChannel, record);
  }
};

void ExpectQuestion(const std::string& what) {
  testing::ExpectAlertShown(MakeAlert("Do you really want to erase data of " + what + " ?|",
                                      {8, 15, 11, 65}, "OK", "Cancel"));
}

// The question opens with OK focused, so Enter alone erases and Tab is needed to reach Cancel.
TEST_F(CopyEraseTest, EraseAllGroups) {
  const std::vector<ScreenCase> cases = {
      {"the question", {}, {}, kWaits, [] { ExpectQuestion("all groups"); }},
      {"OK erases all 200 records",
       {"Enter"},
       {},
       kReturns,
       [] {
         ExpectRecords(1, kChannelRecords, false);
         ExpectNoEmergencyChannel();
         ExpectPosition(1, 1, 1);
       }},
      {"Cancel erases nothing",
       {"Tab", "Enter"},
       {},
       kReturns,
       [] { ExpectRecords(1, kChannelRecords, true); }},
  };
  Run(
      cases, [] { EraseData(kEraseAllGroups); },
      [] {
        ThreeGroups();
        // Group 3's channel 2 is record 34. Starting away from the first channel makes the return
        // to 1, 1, 1 after the erase a visible change.
        At(3, 2);
      });
}

// Down moves the list from group 1 to group 2, the first Enter picks it, and the second answers
// the question.
TEST_F(CopyEraseTest, EraseOneGroup) {
  const std::vector<ScreenCase> cases = {
      {"group 2: its records, from its first to its last",
       {"Down", "Enter", "Enter"},
       {},
       kReturns,
       [] {
         ExpectRecords(1, 12, true);
         // The limits come from the layout: 12 + 1 = 13 and 12 + 20 = 32. The checks on either
         // side catch an erase that is one record off.
         ExpectRecords(13, 32, false);
         ExpectRecords(33, kChannelRecords, true);
         // Record 17 lies within 13 to 32, so the reference to it has to go with the group.
         ExpectNoEmergencyChannel();
         ExpectPosition(1, 1, 1);
       }},
      {"Cancel in the question leaves group 2 current",
       {"Down", "Enter", "Tab", "Enter"},
       {},
       kReturns,
       [] {
         ExpectRecords(1, kChannelRecords, true);
         // Picking the group already moved the current position to its first record, 13, and
         // Cancel does not move it back.
         ExpectPosition(2, 1, 13);
         EXPECT_EQ(programmingData.emergencyChannel, 17);
       }},
      {"the question for group 3",
       {"Down", "Down", "Enter"},
       {},
       kWaits,
       [] { ExpectQuestion("GROUP 3"); }},
      {"Esc in the group list asks nothing",
       {"Esc"},
       {},
       kReturns,
       [] { ExpectRecords(1, kChannelRecords, true); }},
  };
  Run(
      cases, [] { EraseData(kEraseOneGroup); }, ThreeGroups);
}

// The channel editor's Clear on the emergency channel.
TEST_F(CopyEraseTest, ClearInTheEditorErasesTheChannelOnScreen) {
  const std::vector<ScreenCase> cases = {
      {"the question",
       {"Tab", "Tab", "Tab", "Tab", "Enter"},
       {},
       kWaits,
       [] { ExpectQuestion("CHANNEL 5"); }},
      {"OK",
       {"Tab", "Tab", "Tab", "Tab", "Enter", "Enter"},
       {{EditorRow(3), EditorCol(34), "000.0000"}},
       kWaits,
       [] {
         // The whole record is compared with a default one, so the emergency flag and code must be
         // gone along with the frequencies.
         EXPECT_EQ(programmingData.channel[17], ChannelRecord{});
         ExpectRecords(16, 16, true);
         ExpectRecords(18, 18, true);
         ExpectNoEmergencyChannel();
         // Unlike the erase of a group, Clear leaves the position where it was.
         ExpectPosition(2, 5, 17);
       }},
      {"Cancel",
       {"Tab", "Tab", "Tab", "Tab", "Enter", "Tab", "Enter"},
       {{EditorRow(3), EditorCol(34), "417.0000"}},
       kWaits,
       [] { EXPECT_EQ(programmingData.emergencyChannel, 17); }},
  };
  Run(cases, EditChannels, [] {
    ThreeGroups();
    At(2, 5);
  });
}

// The copy dialog: interior rows 8 to 15, columns 18 to 58.
constexpr int kFromRow = 9;
constexpr int kToRow = 12;
constexpr int kRefusalRow = 9;

// A copy runs only as far as the shorter of the two groups. A wrong or empty field is refused on
// leaving it with Down, and Enter checks the second field even if it was never entered.
TEST_F(CopyEraseTest, CopyGroups) {
  const std::vector<ScreenCase> cases = {
      {"the dialog",
       {},
       {{kFromRow, 21, "Copy from GROUP  [1..9]"},
        {kToRow, 21, "     to   GROUP  [1..9]"},
        {kFromRow, 51, "│ │"},
        {14, 17, "├"},
        {15, 27, " OK "},
        {15, 38, " Cancel "}},
       kWaits},
      {"group 1 to group 2: its first 12 channels",
       {"1", "Down", "2", "Enter"},
       {},
       kReturns,
       [] {
         // Channel i + 1 goes to the same channel of group 2, so record 24 gets mark 12. At i = 4
         // record 5 lands on record 17, the emergency channel.
         for (int i = 0; i < 12; ++i) EXPECT_EQ(Mark(13 + i), 1 + i);
         // Group 2's channels 13 to 20 have no counterpart in group 1 and keep their contents.
         ExpectRecords(25, 32, true);
         ExpectNoEmergencyChannel();  // channel 5 of group 2 was overwritten
       }},
      {"group 2 to group 1: only 12",
       {"2", "Down", "1", "Enter"},
       {},
       kReturns,
       [] {
         for (int i = 0; i < 12; ++i) EXPECT_EQ(Mark(1 + i), 13 + i);
         // This covers the source, which must stay unchanged, and also shows that the copy stopped
         // at record 12 instead of running on into group 2.
         ExpectRecords(13, 47, true);
         // The flag is not copied along, so record 17 remains the one emergency channel.
         EXPECT_EQ(programmingData.channel[5].aniEmergency, kOff);  // the copy of record 17
         EXPECT_EQ(programmingData.emergencyChannel, 17);
       }},
      {"a group onto itself loses its EMERGENCY",
       {"2", "Down", "2", "Enter"},
       {},
       kReturns,
       [] {
         // The marks alone cannot show that anything was written here; the lost flag does.
         ExpectRecords(13, 32, true);
         EXPECT_EQ(programmingData.channel[17].aniEmergency, kOff);
         ExpectNoEmergencyChannel();
       }},
      {"a group not in use", {"5", "Down"}, {}, kWaits, [] { ExpectRefusal("Invalid Group|"); }},
      {"an empty field", {"Down"}, {}, kWaits, [] { ExpectRefusal("Invalid Input|"); }},
      {"OK reads both fields", {"1", "Enter"}, {}, kWaits, [] { ExpectRefusal("Invalid Input|"); }},
      {"Esc",
       {"1", "Down", "2", "Esc"},
       {},
       kReturns,
       [] { ExpectRecords(1, kChannelRecords, true); }},
  };
  Run(
      cases, [] { CopyData(kCopyGroups); }, ThreeGroups);
}

TEST_F(CopyEraseTest, CopyChannelsFromTheEditor) {
  // With a single group, channel numbers and record numbers are the same. Its 12 channels give the
  // range in the labels and make 13 the first number refused.
  const std::vector<ScreenCase> cases = {
      {"the dialog",
       {"End"},
       {{kFromRow, 21, "Copy from CHANNEL  [1..12]"},
        {kToRow, 21, "     to   CHANNEL  [1..12]"},
        {kFromRow, 51, "│   │"}},
       kWaits},
      {"4 to 7 while 7 is shown reloads it",
       {"End", "4", "Down", "7", "Enter"},
       {{EditorRow(3), EditorCol(34), "404.0000"}},
       kWaits,
       [] { EXPECT_EQ(Mark(7), 4); }},
      {"a channel above the count",
       {"End", "13", "Down"},
       {},
       kWaits,
       [] { ExpectRefusal("Invalid Channel|"); }},
      {"the channel on screen is copied as it stands",
       {"End", "7", "Down", "2", "Enter", "Esc"},
       {},
       kReturns,
       [] {
         EXPECT_EQ(programmingData.channel[2].rxFrequency, 407.0);
         EXPECT_EQ(programmingData.channel[2].txTimer, kOn);
       }},
  };
  Run(cases, EditChannels, [] {
    Groups({12});
    NumberRecords(12);
    // The time-out timer is switched on here but not in the set-up of the failing cases below,
    // where a channel with its TX timer on is refused.
    programmingData.common.timeOutTimer = kOn;
    programmingData.channel[7].txFrequency = 407;
    programmingData.channel[7].txTimer = kOn;
    At(1, 7);
  });

  // Here the channel to be copied does not pass the editor's check. The first Enter brings the
  // message, the second closes it and puts the focus on the field at fault, and the target keeps
  // its old contents. In the Esc case the half-typed 46 must survive, since a reload would replace
  // it with the stored frequency.
  const std::vector<ScreenCase> failing = {
      {"its message",
       {"End", "1", "Down", "2", "Enter"},
       {{12, 22, "   You cannot select TX timer for this channel"}},
       kWaits},
      {"the focus on the failing field",
       {"End", "1", "Down", "2", "Enter", "Enter"},
       {{EditorRow(7), EditorCol(3), "TX Timer", kMarkedFg, kMarkedBg}},
       kWaits,
       [] { EXPECT_EQ(Mark(2), 2); }},
      {"Esc in the dialog: nothing reloaded",
       {"46", "End", "Esc"},
       {{EditorRow(3), EditorCol(34), "46_.____"}},
       kWaits},
      {"onto the emergency channel",
       {"End", "1", "Down", "5", "Enter"},
       {{12, 22, "   You cannot select TX timer for this channel"}},
       kWaits,
       [] { EXPECT_EQ(programmingData.emergencyChannel, 5); }},
  };
  Run(failing, EditChannels, [] {
    Groups({12});
    NumberRecords(12);
    programmingData.channel[1].rxFrequency = 451;
    programmingData.channel[1].txFrequency = 451;
    programmingData.channel[1].txTimer = kOn;
    programmingData.emergencyGroup = 1;
    programmingData.emergencyChannel = 5;
  });

  // The source has no TX timer this time, so the copy goes through and takes the emergency
  // channel's place.
  const std::vector<ScreenCase> overEmergency = {
      {"the working copy over the emergency channel",
       {"End", "1", "Down", "5", "Enter", "Esc"},
       {},
       kReturns,
       [] {
         // The mark is the receive frequency less 400, so 451 reads as 51. An untouched record 5
         // would read 5.
         EXPECT_EQ(Mark(5), 51);
         ExpectNoEmergencyChannel();
       }},
  };
  Run(overEmergency, EditChannels, [] {
    Groups({12});
    NumberRecords(12);
    programmingData.emergencyGroup = 1;
    programmingData.emergencyChannel = 5;
    programmingData.channel[5].aniEmergency = kEmergency;
    programmingData.channel[1].rxFrequency = 451;
  });
}

}  // namespace
}  // namespace veldaru
