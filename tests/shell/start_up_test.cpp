/*
 * Runs the whole program through Main on a headless screen with a scripted list of keys, then
 * checks the screen, the global data and the files it left. The fixture gives each test its own
 * current directory, where DISPLAY.CFG is looked for, and names serial devices that do not exist.
 * Start begins from the opening box each time, so a test reaches a later state by playing a longer
 * script from the beginning, not by adding keys to a run. What a run leaves in working and
 * programmingData is read after Start returns.
 */
#include "shell/start_up.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dialogs/help_screens.h"
#include "programming/programming_data.h"
#include "shell/in_temp_directory.h"
#include "shell/menu_bar.h"
#include "support/screen_case.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {
namespace {

using namespace ui::headless;
using veldaru::testing::ExpectAlertShown;

constexpr int kOpeningButtonRow = 15;  // the opening box's last row
constexpr int kDesktopRow = 20;        // a row that no box of these tests covers

// The menu bar of row 1: the titles from column 2, a blank between them.
const std::string kMenuBarRow = [] {
  std::string row = " File    Freq.Band  Grp/Ch  Data  Transfer  Port      Alt= Menu";
  // Padded to the 80 columns of a screen row, since the tests compare the row as a whole and stray
  // characters after the titles must show.
  row.resize(80, ' ');
  return row;
}();

class StartUpTest : public ::testing::Test {
 protected:
  // The ports are named for devices that are not there, so that the machine's own serial
  // ports play no part.
  void SetUp() override {
    // The paths lie in the test's own directory and nothing is created there. A test that needs a
    // port puts another name in before it calls Start.
    named.com1Named = here.dir().Path("no-com1");
    named.com2Named = here.dir().Path("no-com2");
  }
  // Starts the program afresh on the keys; true when it waits for more input, false when
  // Main returned (its result in status).
  bool Start(const std::vector<std::string>& keys, const StopRequest& stop = {}) {
    StartHeadless();
    QueueKeyList(keys);
    // Main's result is stored only when Main returns, so -1 remains while the program waits and no
    // result of an earlier run can be mistaken for this one's.
    status = -1;
    return RunUntilInputWait([&] { status = Main(Headless(), stop, named); });
  }

  // The opening box's buttons from left to right.
  static std::vector<std::string> OpeningButtons() {
    std::vector<std::string> labels;
    const std::string row = ScreenText(kOpeningButtonRow, 10, 70);
    size_t at = row.find_first_not_of(' ');
    while (at != std::string::npos) {
      const size_t end = row.find("  ", at);
      labels.push_back(row.substr(at, end - at));
      at = end == std::string::npos ? end : row.find_first_not_of(' ', end);
    }
    return labels;
  }

  InTempDirectory here;
  int status = -1;
  SerialPorts named;  // the devices named for COM1 and COM2
};

TEST_F(StartUpTest, OpeningBox) {
  ASSERT_TRUE(Start({}));
  // Columns 10 to 70 are 61 characters, both ends included: 26 blanks, 9 for the title and 26
  // blanks.
  EXPECT_EQ(ScreenText(8, 10, 70), std::string(26, ' ') + "VELDARU/V" + std::string(26, ' '));
  EXPECT_EQ(ScreenText(9, 10, 70).find("Version 1.9 "), 24u);
  EXPECT_EQ(ScreenText(10, 10, 70), std::string(61, ' '));
  EXPECT_NE(ScreenText(11, 10, 70).find("Running this software on"), std::string::npos);
  EXPECT_EQ(ScreenRow(1), kMenuBarRow);
}

// The mode kept in DISPLAY.CFG, the opening box's offer, and what the choice writes.
TEST_F(StartUpTest, DisplayModeKeptInDisplayCfg) {
  struct Case {
    const char* name;
    // No value means that the case starts without a file, which differs from the case of an empty
    // one.
    std::optional<std::string> fileName;  // of an earlier configuration file
    std::string bytes;
    std::vector<std::string> keys;  // after the box has been looked at
    std::string first;              // button offered first
    // The exact bytes expected afterwards; no value means that no file may have been created.
    std::optional<std::string> after;
    int desktopBg;
    int accessLetterFg;  // of the menu bar's "F"
  };
  // The file is written only when the choice differs from the mode offered first. Accepting the
  // offer leaves no file on a first start and keeps odd contents byte for byte: "1" with a line
  // feed counts as Color and is not rewritten as -1. Text without a number and an empty file both
  // offer Monochrome.
  const std::vector<Case> cases = {
      {"first start, Enter", std::nullopt, "", {"Enter"}, "Monochrome", std::nullopt, 0, 15},
      {"first start, Esc", std::nullopt, "", {"Esc"}, "Monochrome", std::nullopt, 0, 15},
      {"first start, Color", std::nullopt, "", {"Tab", "Enter"}, "Monochrome", "-1 \r\n", 1, 4},
      {"colour kept", "DISPLAY.CFG", "-1 \r\n", {"Enter"}, "Color", "-1 \r\n", 1, 4},
      {"colour to monochrome",
       "DISPLAY.CFG",
       "-1 \r\n",
       {"Tab", "Enter"},
       "Color",
       " 0 \r\n",
       0,
       15},
      {"Right arrow", "DISPLAY.CFG", " 0 \r\n", {"Right", "Enter"}, "Monochrome", "-1 \r\n", 1, 4},
      {"no number", "DISPLAY.CFG", "colour\r\n", {"Enter"}, "Monochrome", "colour\r\n", 0, 15},
      {"empty", "DISPLAY.CFG", "", {"Enter"}, "Monochrome", "", 0, 15},
      {"another number", "DISPLAY.CFG", "1\n", {"Enter"}, "Color", "1\n", 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InTempDirectory fresh;
    if (c.fileName) fresh.dir().Put(*c.fileName, c.bytes);

    // This run has no keys and stops at the opening box, where the offer can be seen; the second
    // run starts over and makes the choice.
    ASSERT_TRUE(Start({}));
    ASSERT_EQ(OpeningButtons().size(), 2u);
    EXPECT_EQ(OpeningButtons()[0], c.first);
    // The desktop already shows the offered mode while the box is still waiting for an answer.
    EXPECT_EQ(Background(kDesktopRow, 1), c.first == "Color" ? 1 : 0);

    ASSERT_TRUE(Start(c.keys));
    EXPECT_EQ(Background(kDesktopRow, 1), c.desktopBg);
    EXPECT_EQ(Foreground(kDesktopRow, 1), 15);
    EXPECT_EQ(Headless().Monochrome(), c.desktopBg == 0);
    EXPECT_EQ(ScreenRow(1), kMenuBarRow);
    EXPECT_EQ(Foreground(1, 2), c.accessLetterFg);
    EXPECT_EQ(Background(1, 2), 7);
    const std::set<std::string> entries = fresh.dir().Entries();
    EXPECT_EQ(entries.size(), c.after ? 1u : 0u);  // no temporary file left behind
    if (c.after) {
      EXPECT_EQ(fresh.dir().Get("DISPLAY.CFG"), *c.after);
    }
  }
}

// NO_COLOR leaves the opening box as it is: without DISPLAY.CFG it offers Monochrome
// first; a mode the user chose and kept there still counts. What NO_COLOR changes is what
// reaches the terminal (no colour escapes, tests/e2e/display_e2e_test.cpp).
TEST_F(StartUpTest, NoColourWithoutDisplayCfgOffersMonochrome) {
  const char* before = std::getenv("NO_COLOR");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv changes
  // the variable.
  const std::string saved = before != nullptr ? before : "";
  setenv("NO_COLOR", "1", 1);
  {
    InTempDirectory fresh;
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(OpeningButtons(), (std::vector<std::string>{"Monochrome", "Color"}));
    EXPECT_TRUE(Headless().Monochrome());
    ASSERT_TRUE(Start({"Enter"}));
    // Enter accepts the Monochrome offered first, which writes no file.
    EXPECT_TRUE(fresh.dir().Entries().empty());
  }
  {
    InTempDirectory fresh;
    fresh.dir().Put("DISPLAY.CFG", "-1 \r\n");
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(OpeningButtons(), (std::vector<std::string>{"Color", "Monochrome"}));
  }
  // The environment belongs to the whole process, so the variable goes back to what later tests
  // expect: its old value, even an empty one, or not set at all.
  if (before != nullptr) {
    setenv("NO_COLOR", saved.c_str(), 1);
  } else {
    unsetenv("NO_COLOR");
  }
}

TEST_F(StartUpTest, DisplayCfgInAnyLetterCase) {
  here.dir().Put("display.cfg", "-1 \r\n");
  ASSERT_TRUE(Start({"Enter"}));
  EXPECT_EQ(working.colourDisplay, -1);
  EXPECT_EQ(Background(kDesktopRow, 1), 1);
}

TEST_F(StartUpTest, DisplayCfgThatCannotBeWrittenKeepsTheChosenModeForThisRun) {
  // A directory of that name stands in the way of the file, so the write fails whatever the user's
  // permissions are.
  std::filesystem::create_directory(here.dir().Path("DISPLAY.CFG"));
  ASSERT_TRUE(Start({"Tab", "Enter"}));
  ExpectAlertShown(MakeAlert("The file was not written.|Any earlier file of that name is kept.|",
                             {6, 19, 10, 61}, "Cancel"));

  // The script is played again from the start with the directory still in place; the added Esc
  // closes the alert, and Color stays in force although it could not be kept.
  ASSERT_TRUE(Start({"Tab", "Enter", "Esc"}));
  EXPECT_EQ(working.colourDisplay, -1);
  EXPECT_EQ(Background(kDesktopRow, 1), 1);
  EXPECT_EQ(ScreenRow(1), kMenuBarRow);
  EXPECT_EQ(here.dir().Entries(), std::set<std::string>{"DISPLAY.CFG"});
}

TEST_F(StartUpTest, NoPortFound) {
  ASSERT_TRUE(Start({"Enter"}));
  EXPECT_EQ(StartUpPorts().State(), 0);
  EXPECT_EQ(working.SelectedPort, kNoPort);
  EXPECT_EQ(ui::MenuItemState(7, 1), ui::kItemDisabled);
  // The menu looks the same here as when COM2 alone is found; only the state and the selected port
  // tell the two apart.
  EXPECT_EQ(ui::MenuItemState(7, 2), ui::kItemChecked);
}

TEST_F(StartUpTest, ANamedDeviceIsTheOnlyPortFound) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  named.com2Named = ptsname(master);
  // The slave device exists only as long as the master is open, which is why the master is closed
  // after the last check.
  ASSERT_TRUE(Start({"Enter"}));
  EXPECT_EQ(StartUpPorts().State(), 2);
  EXPECT_EQ(working.SelectedPort, kCom2);
  EXPECT_EQ(StartUpPorts().com2Device, named.com2Named);
  EXPECT_EQ(ui::MenuItemState(7, 1), ui::kItemDisabled);
  EXPECT_EQ(ui::MenuItemState(7, 2), ui::kItemChecked);
  close(master);
}

TEST(SelectedPortOf, ThePortFoundFirst) {
  // Indexed by the port state. State 3 selects kCom1 just as state 1 does, and state 4 selects no
  // port, like state 0.
  const int expected[] = {kNoPort, kCom1, kCom2, kCom1, kNoPort};
  for (int state = 0; state <= 4; ++state) {
    EXPECT_EQ(SelectedPortOf(static_cast<PortState>(state)), expected[state]) << state;
  }
}

TEST_F(StartUpTest, F1ShowsTheMainHelp) {
  ASSERT_TRUE(Start({"Enter", "F1"}));
  testing::ExpectHelpShown(HelpTopic::kMainMenu);
  const Rect box = HelpBox(HelpTopic::kMainMenu);
  const std::string first = ui::AlertLines(HelpText(HelpTopic::kMainMenu))[0];
  // Only the length of the first line is compared; the 1 is taken off because the right column is
  // included.
  EXPECT_EQ(ScreenText(box.top, box.left, box.left + static_cast<int>(first.size()) - 1), first);

  ASSERT_TRUE(Start({"Enter", "F1", "Enter"}));
  EXPECT_EQ(ScreenText(box.top, box.left, box.right), std::string(box.right - box.left + 1, ' '));
  EXPECT_EQ(ScreenRow(1), kMenuBarRow);
}

TEST_F(StartUpTest, ExitQuestion) {
  ASSERT_TRUE(Start({"Enter", "Ctrl-X"}));
  std::string question = "   Do you really want to go back to DOS ?";
  question.resize(45, ' ');
  EXPECT_EQ(ScreenText(8, 18, 62), question);
  const std::string buttons = ScreenText(11, 18, 62);
  EXPECT_LT(buttons.find(" OK "), buttons.find(" Cancel "));
}

TEST_F(StartUpTest, ExitCancelledGoesBackToTheMenuBarWithTheDataKept) {
  // Two ways to cancel: Esc, or Tab to move from OK to Cancel and Enter to press it.
  const std::vector<std::vector<std::string>> cancels = {{"Esc"}, {"Tab", "Enter"}};
  for (const auto& cancel : cancels) {
    SCOPED_TRACE(cancel.size());
    std::vector<std::string> keys = {"Enter", "Alt-R", "V", "Ctrl-X"};
    keys.insert(keys.end(), cancel.begin(), cancel.end());
    ASSERT_TRUE(Start(keys));
    // A copy, since the next Start runs the program afresh and changes the global data.
    const ProgrammingData kept = programmingData;
    EXPECT_EQ(programmingData.freqBand, kVhf);
    EXPECT_EQ(ScreenRow(1), kMenuBarRow);
    EXPECT_EQ(ScreenText(8, 18, 62), std::string(45, ' '));

    // The main loop runs on: the next choice is taken.
    keys.insert(keys.end(), {"Alt-R", "U"});
    ASSERT_TRUE(Start(keys));
    EXPECT_EQ(programmingData.freqBand, kUhf);
    EXPECT_EQ(ui::MenuItemState(3, 1), ui::kItemChecked);
    // With the band put back by hand, the comparison below shows that the second choice changed
    // nothing else.
    programmingData.freqBand = kVhf;
    EXPECT_EQ(programmingData, kept);
  }
}

TEST_F(StartUpTest, ExitConfirmedEndsMain) {
  ASSERT_FALSE(Start({"Enter", "Ctrl-X", "Enter"}));
  EXPECT_EQ(status, kExitConfirmed);
  // The first, a middle and the last row stand for the whole screen, which Main must leave blank.
  for (int row : {1, 8, 25}) {
    EXPECT_EQ(ScreenRow(row), std::string(80, ' '));
    EXPECT_EQ(Foreground(row, 40), 15);
    EXPECT_EQ(Background(row, 40), 0);
  }
}

TEST_F(StartUpTest, StopRequestEndsMainWithoutTheQuestion) {
  int asked = 0;
  // Asks to stop once every scripted key has been taken, so the band choice is complete before the
  // program ends.
  const StopRequest stopAfterTheScript = [&] {
    ++asked;
    return Headless().Pending() == 0;
  };
  ASSERT_FALSE(Start({"Enter", "Alt-R", "V"}, stopAfterTheScript));
  EXPECT_EQ(status, kExitStopped);
  EXPECT_EQ(programmingData.freqBand, kVhf);  // the choice before the stop was taken
  // The first call finds keys still waiting and lets the program go on; the second finds none and
  // ends it.
  EXPECT_EQ(asked, 2);
  // Row 8 is where the exit question would stand.
  EXPECT_EQ(ScreenRow(8), std::string(80, ' '));
  EXPECT_EQ(Background(8, 40), 0);
}

}  // namespace
}  // namespace veldaru
