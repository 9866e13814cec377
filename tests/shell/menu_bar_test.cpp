/*
 * Plays queued keys into the shell's main loop on a headless screen and checks the menu bar by
 * what they leave behind: the item last chosen, the item states, the screen text and the
 * programming data. The fixture resets the program's global state before each test, and the loops
 * that run keys reset it again for every case. Run tells by its result whether a box or menu is
 * still open or the main loop has control again. The tests of the port items and of ShowMessage
 * call the shell's functions directly instead.
 */
#include "shell/menu_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/alerts.h"
#include "files/data_file.h"
#include "platform/files.h"
#include "programming/programming_data.h"
#include "shell/in_temp_directory.h"
#include "shell/start_up.h"
#include "support/screen_case.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {
namespace {

using namespace ui::headless;
using veldaru::testing::ExpectAlertShown;

// Ports as start-up would have found them in state (0 none, 1 COM1, 2 COM2, 3 both).
SerialPorts PortsFound(int state) {
  SerialPorts ports;
  if (state & 1) ports.com1Device = "/dev/veldaru-test-com1";
  if (state & 2) ports.com2Device = "/dev/veldaru-test-com2";
  return ports;
}

// The shell after start-up in colour mode, with no port found; the main loop runs the
// keys and stops when they are used up.
class ShellMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }

  // Static and apart from SetUp so that a test can begin each of its cases anew. Files already
  // written to the test's directory stay. Channel data or ports that a case needs have to be set
  // after this call.
  static void Restart() {
    StartHeadless();
    ResetProgrammingData(programmingData, working);
    SetStartUpPorts({});
    working.SelectedPort = kNoPort;
    ui::MenuInitialise();
    ApplyColourMode();
  }

  // True when the keys leave a box or menu waiting for more.
  static bool Run(const std::vector<std::string>& keys) {
    // Keys that end inside a box or menu leave it waiting, which stops the run and gives true.
    // Keys that end with the main loop in control let its stop test find nothing pending, so
    // MainLoop returns and the result is false. The state lasts from one Run to the next.
    QueueKeyList(keys);
    return RunUntilInputWait([] { MainLoop([] { return Headless().Pending() == 0; }); });
  }

  static std::pair<int, int> LastChoice() { return {ui::MenuQuery(0), ui::MenuQuery(1)}; }

  InTempDirectory here;
};

TEST_F(ShellMenuTest, ShortcutsAndAccessLettersChooseTheirItems) {
  struct Case {
    std::vector<std::string> keys;
    int menu;
    int item;
  };
  // Item numbers count the separator too: in the File menu Print is 4, the separator 5 and Help 6,
  // which is why F1 gives {1, 6}.
  const std::vector<Case> cases = {
      {{"F1"}, 1, 6},         {{"F2"}, 1, 2},         {{"F3"}, 5, 2},
      {{"F4"}, 1, 1},         {{"F5"}, 1, 4},         {{"F6"}, 6, 1},
      {{"F7"}, 6, 2},         {{"F8"}, 5, 3},         {{"F9"}, 5, 4},
      {{"F10"}, 5, 1},        {{"Ctrl-X"}, 1, 7},     {{"Alt-F", "D"}, 1, 3},
      {{"Alt-F", "X"}, 1, 7}, {{"Alt-G", "G"}, 4, 1}, {{"Alt-G", "C"}, 4, 2},
      {{"Alt-D", "O"}, 5, 1}, {{"Alt-D", "H"}, 5, 3}, {{"Alt-D", "M"}, 5, 4},
      {{"Alt-T", "P"}, 6, 1}, {{"Alt-T", "R"}, 6, 2}, {{"Alt-P", "2"}, 7, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys[0] + (c.keys.size() > 1 ? " " + c.keys[1] : ""));
    Restart();
    Run(c.keys);
    EXPECT_EQ(LastChoice(), std::make_pair(c.menu, c.item));
  }
}

TEST_F(ShellMenuTest, DropDownTexts) {
  struct Case {
    const char* key;
    int textCol;  // the menu's title column and one more for the mark
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {"Alt-F",
       3,
       {"Load      F4", "Save      F2", "Delete      ", "Print     F5", "", "Help      F1",
        "Exit      Ctrl-X"}},
      {"Alt-R", 10, {" UHF   ", " VHF   "}},
      {"Alt-G", 21, {"Number Of Groups", "Number Of Channels"}},
      {"Alt-D",
       29,
       {"Copy           F10", "Clear          F3", "Channel Data   F8", "Common Data    F9"}},
      {"Alt-T", 35, {"Program      F6", "Read         F7"}},
      {"Alt-P", 45, {" COM1   ", " COM2   "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Restart();
    ASSERT_TRUE(Run({c.key}));
    for (size_t i = 0; i < c.items.size(); ++i) {
      if (c.items[i].empty()) continue;  // the separator
      // The first item is on row 3 and the separator keeps a row of its own, so Exit, at index 6,
      // is on row 9. The end column is inclusive: the 12 characters of the Load item are read from
      // column 3 to 14.
      const int row = 3 + static_cast<int>(i);
      EXPECT_EQ(ScreenText(row, c.textCol, c.textCol + static_cast<int>(c.items[i].size()) - 1),
                c.items[i]);
    }
  }
}

TEST_F(ShellMenuTest, BandCheckMarks) {
  struct Case {
    std::vector<std::string> keys;
    Int16 band;
  };
  const std::vector<Case> cases = {
      {{}, kUhf},
      {{"Alt-R", "V"}, kVhf},
      {{"Alt-R", "V", "Alt-R", "U"}, kUhf},
      {{"Alt-R", "Down", "Enter"}, kVhf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    Restart();
    std::vector<std::string> keys = c.keys;
    keys.push_back("Alt-R");  // the menu left open to be looked at
    ASSERT_TRUE(Run(keys));
    EXPECT_EQ(programmingData.freqBand, c.band);
    const bool uhf = c.band == kUhf;
    EXPECT_EQ(ui::MenuItemState(3, 1), uhf ? ui::kItemChecked : ui::kItemEnabled);
    EXPECT_EQ(ui::MenuItemState(3, 2), uhf ? ui::kItemEnabled : ui::kItemChecked);
    // The mark is in column 9; the blank in column 10 is the first character of the item's own
    // text.
    EXPECT_EQ(ScreenText(3, 9, 10), uhf ? "√ " : "  ");
    EXPECT_EQ(ScreenText(4, 9, 10), uhf ? "  " : "√ ");
  }
}

// VHF is chosen first so that the load has a band to change; otherwise the marks would be right
// even if Load left them alone. Enter takes UHF.DAT, the only file in the directory.
TEST_F(ShellMenuTest, LoadBringsTheMarksInLineWithTheBandLoaded) {
  ProgrammingData uhf;
  uhf.channel[1].rxFrequency = 450.0;
  ASSERT_TRUE(ReplaceFile("UHF.DAT", WriteDataFile(uhf)).ok());
  ASSERT_FALSE(Run({"Alt-R", "V"}));
  ASSERT_FALSE(Run({"F4", "Enter"}));
  EXPECT_EQ(programmingData.freqBand, kUhf);
  EXPECT_EQ(programmingData.channel[1].rxFrequency, 450.0);
  EXPECT_EQ(ui::MenuItemState(3, 1), ui::kItemChecked);
  EXPECT_EQ(ui::MenuItemState(3, 2), ui::kItemEnabled);
}

TEST_F(ShellMenuTest, ClearAsksThenErasesAllGroupsOrOneGroup) {
  const auto prepare = [] {
    // Records 1 to 36, 12 for each of three groups, get 401 to 436. Record 37 stays at zero and is
    // checked as the one just past them.
    programmingData.layout.groupCount = 3;
    for (int r = 1; r <= 36; ++r) programmingData.channel[r].rxFrequency = 400 + r;
  };
  prepare();
  ASSERT_TRUE(Run({"F3"}));
  EXPECT_NE(ScreenText(8, 9, 71).find("Clear data of all groups"), std::string::npos);
  EXPECT_NE(ScreenText(9, 9, 71).find("Or"), std::string::npos);
  EXPECT_NE(ScreenText(10, 9, 71).find("Clear data of only one group"), std::string::npos);
  const std::string buttons = ScreenText(13, 9, 71);
  const size_t all = buttons.find(" All Group ");
  const size_t one = buttons.find(" One Group ");
  const size_t cancel = buttons.find(" Cancel ");
  ASSERT_NE(all, std::string::npos);
  ASSERT_NE(one, std::string::npos);
  ASSERT_NE(cancel, std::string::npos);
  EXPECT_LT(all, one);
  EXPECT_LT(one, cancel);

  struct Case {
    std::vector<std::string> answer;
    int firstErased;  // records first..last erased, none when last is 0
    int lastErased;
  };
  const std::vector<Case> cases = {
      {{"Enter", "Enter"}, 1, 36},                           // All Group, OK
      {{"Tab", "Enter", "Down", "Enter", "Enter"}, 13, 24},  // One Group, GROUP 2, OK
      {{"Enter", "Tab", "Enter"}, 0, 0},                     // All Group, then Cancel
      {{"Tab", "Tab", "Enter"}, 0, 0},                       // Cancel
      {{"Esc"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.answer));
    Restart();
    // Must follow Restart, which resets the programming data.
    prepare();
    std::vector<std::string> keys = {"F3"};
    keys.insert(keys.end(), c.answer.begin(), c.answer.end());
    ASSERT_FALSE(Run(keys));
    for (int r = 1; r <= 37; ++r) {
      // For GROUP 2 the range is 13 to 24, so record 12 must still hold 412 and record 25 must
      // hold 425. A range of 0 to 0 matches no record, as r starts at 1.
      const bool erased = r >= c.firstErased && r <= c.lastErased;
      EXPECT_EQ(programmingData.channel[r].rxFrequency, erased || r == 37 ? 0.0 : 400 + r) << r;
    }
    EXPECT_EQ(ScreenText(8, 9, 71), std::string(63, ' '));
  }
}

// Each item of the Data and Grp/Ch menus opens its own dialog; the group list comes back
// after the channel editor until it is cancelled.
TEST_F(ShellMenuTest, DataAndGroupItemsOpenTheirDialogs) {
  struct Case {
    std::vector<std::string> keys;
    int row;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{"F8"}, 13, "GROUP 1"},
      {{"F8", "Enter"}, 3, "CHANNEL DATA"},
      {{"F8", "Enter", "Esc"}, 13, "GROUP 1"},
      {{"F10"}, 9, "Copy from GROUP  [1..9]"},
      {{"Alt-G", "G"}, 9, "Number of groups [1..9]"},
      {{"Alt-G", "C"}, 6, " Number of channels in groups"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Restart();
    ASSERT_TRUE(Run(c.keys));
    EXPECT_NE(ScreenRow(c.row).find(c.text), std::string::npos) << ScreenRow(c.row);
  }
  // The first Esc leaves the editor for the group list and the second leaves the list; only then
  // does the main loop have control again.
  Restart();
  EXPECT_FALSE(Run({"F8", "Enter", "Esc", "Esc"}));
  EXPECT_EQ(ui::CurrentWindow(), 0);
}

TEST_F(ShellMenuTest, ProgramWithNothingProgrammedOpensTheChannelEditorAtChannelOne) {
  SetStartUpPorts(PortsFound(1));
  working.SelectedPort = kCom1;
  // Both start at 5 so that the 1 expected below has to come from the command and not from the
  // values set here.
  working.currentChannel = 5;
  working.currentGroupChannel = 5;
  ASSERT_TRUE(Run({"F6", "Enter"}));  // the check's alert, then the editor
  EXPECT_NE(ScreenRow(3).find("CHANNEL DATA"), std::string::npos) << ScreenRow(3);
  EXPECT_EQ(working.currentChannel, 1);
  EXPECT_EQ(working.currentGroupChannel, 1);
}

TEST_F(ShellMenuTest, PortItemsByThePortsFoundAndThePortSelected) {
  using ui::kItemChecked;
  using ui::kItemDisabled;
  using ui::kItemEnabled;
  struct Case {
    Int16 portState;
    Int16 selected;
    int com1;
    int com2;
  };
  // The selected port is checked whatever was found, even COM2 when only COM1 is there. The other
  // item is enabled only in state 3, and kNoPort gives the same states as kCom2.
  const std::vector<Case> cases = {
      {0, kNoPort, kItemDisabled, kItemChecked}, {0, kCom1, kItemChecked, kItemDisabled},
      {0, kCom2, kItemDisabled, kItemChecked},   {1, kCom1, kItemChecked, kItemDisabled},
      {1, kCom2, kItemDisabled, kItemChecked},   {2, kCom1, kItemChecked, kItemDisabled},
      {2, kCom2, kItemDisabled, kItemChecked},   {3, kCom1, kItemChecked, kItemEnabled},
      {3, kCom2, kItemEnabled, kItemChecked},    {3, kNoPort, kItemEnabled, kItemChecked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "PortState " << c.portState << ", port " << c.selected);
    SetStartUpPorts(PortsFound(c.portState));
    working.SelectedPort = c.selected;
    ui::MenuInitialise();
    DefineMenuBar();
    EXPECT_EQ(ui::MenuItemState(7, 1), c.com1);
    EXPECT_EQ(ui::MenuItemState(7, 2), c.com2);
  }
}

// The refused choice rings the bell once and leaves the menu open, so Run returns true and the
// screen can be read.
TEST_F(ShellMenuTest, NoPortShowsCom1DisabledAndCom2Checked) {
  ASSERT_TRUE(Run({"Alt-P", "1"}));  // COM1 cannot be chosen
  EXPECT_EQ(Headless().Bells(), 1);
  EXPECT_EQ(Foreground(3, 46), 8);
  EXPECT_EQ(ScreenText(4, 44, 52), "√ COM2   ");
}

TEST_F(ShellMenuTest, ShowMessage) {
  const Alert cases[] = {
      MakeAlert("Clear data of all groups|Or|Clear data of only one group|", {8, 9, 13, 71},
                "All Group", "One Group"),
      MakeAlert("Total channels in all groups|must not be greater than 200 channels|",
                {18, 18, 21, 62}),
      MakeAlert("The number of channels in a group must be|greater than 11 and less than 100.|",
                {18, 14, 21, 66}),
      MakeAlert("Please enter the EMERGENCY code", {18, 14, 20, 66}),
      MakeAlert("Please enter the ANI code in the|Common Data menu before select ANI",
                {18, 14, 21, 70}),
  };
  for (int n = 3; n <= 7; ++n) {
    SCOPED_TRACE(n);
    Alert expected = cases[n - 3];
    if (n == 3) expected.label3 = "Cancel";
    Restart();
    // The message is shown twice: the first call stops at its wait for a key, so that the box can
    // be compared; the second finds Enter queued and returns 1, the number of the first button.
    ASSERT_TRUE(RunUntilInputWait([&] { ShowMessage(n); }));
    ExpectAlertShown(expected);
    Keys("Enter");
    EXPECT_EQ(ShowMessage(n), 1);
  }
  // Numbers outside 3 to 7 return 0 and open no window. Row 18 is the top row of messages 4 to 7,
  // so a box drawn there would change it.
  for (int n : {0, 2, 8}) {
    Restart();
    const std::string before = ScreenRow(18);
    EXPECT_EQ(ShowMessage(n), 0);
    EXPECT_EQ(ScreenRow(18), before);
    EXPECT_EQ(ui::CurrentWindow(), 0);
  }
}

}  // namespace
}  // namespace veldaru
