#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dialogs/help_screens.h"
#include "file_screen_fixture.h"
#include "files/data_file.h"
#include "files/file_alerts.h"
#include "files/file_commands.h"
#include "files/file_names.h"
#include "platform/files.h"
#include "support/screen_case.h"

namespace veldaru {
namespace {

using namespace ui::headless;
using veldaru::testing::ExpectAlertShown;

// The dialog's interior is rows 8 to 12 and columns 10 to 50 of the screen: the name
// field stands on row 10 from column 36, the buttons on row 12.
constexpr int kButtonRow = 12;
constexpr int kHelpCol = 39;
constexpr int kNameRow = 9;
constexpr int kNameCol = 36;

class SaveDialogTest : public FileScreenTest {
 protected:
  static std::string ButtonStates() {
    std::string s;
    for (int b = 1; b <= 3; ++b) s += std::to_string(ui::ButtonState(b));
    return s;
  }
  // The alert the name check gives for a name, the file found being as given.
  static Alert NameAlert(const std::string& name, const NameLookup& found = {kFileNotFound, ""}) {
    return CheckSaveFileName(name, [&found](const std::string&) { return found; }).alert;
  }
  // The Save dialog's help screen.
  static Alert HelpAlert() {
    Alert help;
    help.style = ui::kAlertLeft;
    help.text = HelpText(HelpTopic::kSaveFile);
    help.box = HelpBox(HelpTopic::kSaveFile);
    return help;
  }
  static std::string HelpFirstLine() {
    return ui::AlertLines(HelpText(HelpTopic::kSaveFile)).front();
  }
};

TEST_F(SaveDialogTest, Layout) {
  ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
  EXPECT_EQ(ScreenText(7, 16, 40), "SAVE DATA UNDER FILE NAME");
  EXPECT_EQ(ScreenText(kNameRow, 12, 33), "Enter the file name  :");
  EXPECT_EQ(ScreenText(11, 9, 9), "├");
  EXPECT_EQ(ScreenText(kButtonRow, 14, 17), " OK ");
  EXPECT_EQ(ScreenText(kButtonRow, 24, 31), " Cancel ");
  EXPECT_EQ(ScreenText(kButtonRow, 38, 43), " Help ");
  EXPECT_EQ(ButtonStates(), "211");
  EXPECT_EQ(working.fileName, " ");
}

// Tab goes round the name field and the three buttons; the button with the focus is the
// highlighted default. The "Q" typed last shows where the focus is: only the name field
// takes it.
TEST_F(SaveDialogTest, TabAndShiftTabMoveTheFocus) {
  struct Case {
    std::vector<std::string> keys;
    const char* states;
    bool onField;
  };
  const Case cases[] = {
      {{}, "211", true},
      {{"Shift-Tab"}, "211", true},
      {{"Tab"}, "211", false},
      {{"Tab", "Tab"}, "121", false},
      {{"Tab", "Tab", "Tab"}, "112", false},
      {{"Tab", "Tab", "Tab", "Tab"}, "211", true},
      {{"Tab", "Tab", "Tab", "Shift-Tab"}, "121", false},
      {{"Tab", "Tab", "Shift-Tab", "Shift-Tab"}, "211", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    StartHeadless();
    QueueKeyList(c.keys);
    Keys("Q");
    ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
    EXPECT_EQ(ButtonStates(), c.states);
    EXPECT_EQ(ui::EditFieldText(1), c.onField ? "Q" : " ");
  }
}

// Enter does what the highlighted default does.
TEST_F(SaveDialogTest, EnterOnEachDefault) {
  struct Case {
    std::vector<std::string> keys;
    bool waits;   // the program waits for input after the keys
    Alert shown;  // the box on the screen then
    std::set<std::string> files;
  };
  const Case cases[] = {
      {{"TEST", "Enter"}, false, {}, {"TEST.DAT"}},
      {{"Tab", "Enter"}, true, NameAlert(""), {}},  // "OK" with no name typed
      {{"Tab", "Tab", "Enter"}, false, {}, {}},
      {{"Tab", "Tab", "Tab", "Enter"}, true, HelpAlert(), {}},
      {{"TEST", "Esc"}, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    StartHeadless();
    for (const std::string& name : dir.Entries()) std::filesystem::remove(dir.Path(name));
    QueueKeyList(c.keys);
    EXPECT_EQ(RunUntilInputWait(SaveDataFile), c.waits);
    if (c.waits) {
      ExpectAlertShown(c.shown);
    } else {
      EXPECT_EQ(ui::CurrentWindow(), 0);  // the dialog closed behind it
    }
    EXPECT_EQ(dir.Entries(), c.files);
  }
}

TEST_F(SaveDialogTest, SavesTheBytesOfTheDataUnderTheNameTyped) {
  programmingData.layout.groupCount = 2;
  programmingData.channel[1].rxFrequency = 450.0125;
  programmingData.channel[24].alphabet = "LAST";
  programmingData.common.aniCode = "";
  const ProgrammingData before = programmingData;
  Keys("test", "Enter");  // typed letters become capitals
  EXPECT_FALSE(RunUntilInputWait(SaveDataFile));
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"TEST.DAT"});
  EXPECT_EQ(dir.Get("TEST.DAT"), WriteDataFile(before));
  EXPECT_EQ(programmingData.common.aniCode, " ");  // the blank the file holds for it
  EXPECT_EQ(ui::CurrentWindow(), 0);               // no alert
  EXPECT_FALSE(Shows("SAVE DATA"));
}

// Help shows topic 7 and the dialog goes on with "Help" the default, whether it was
// reached by Enter or by a click.
TEST_F(SaveDialogTest, HelpAndTheDialogGoesOn) {
  const std::string help = HelpFirstLine();
  Keys("Tab", "Tab", "Tab", "Enter");
  ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
  ExpectAlertShown(HelpAlert());

  StartHeadless();
  Keys("Tab", "Tab", "Tab", "Enter", "Enter");
  ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
  EXPECT_FALSE(Shows(help));
  EXPECT_EQ(ButtonStates(), "112");
  EXPECT_EQ(ScreenText(7, 16, 40), "SAVE DATA UNDER FILE NAME");

  StartHeadless();
  Keys("Tab", "Tab", "Tab", "Enter", "Enter", "Shift-Tab", "Shift-Tab", "Shift-Tab", "ABC",
       "Enter");
  EXPECT_FALSE(RunUntilInputWait(SaveDataFile));
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"ABC.DAT"});

  StartHeadless();
  Click(kButtonRow, kHelpCol);
  ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
  ExpectAlertShown(HelpAlert());

  StartHeadless();
  Click(kButtonRow, kHelpCol);
  Keys("Enter", "Tab", "XYZ", "Enter");  // Tab from "Help" goes back to the name
  EXPECT_FALSE(RunUntilInputWait(SaveDataFile));
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"ABC.DAT", "XYZ.DAT"}));
}

TEST_F(SaveDialogTest, NamesThatWillNotDo) {
  struct Case {
    std::vector<std::string> keys;
    std::string name;  // the name checked last
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{"A.TXT"}, "A.TXT", {".TXT extension is invalid.", "Use  .DAT  extension."}},
      {{"A."}, "A.", {". extension is invalid.", "Use  .DAT  extension."}},
      {{"A.B.DAT"}, "A.B.DAT", {".B.DAT extension is invalid."}},
      {{"A/B"}, "A/B", {"Invalid file name"}},
      {{"A\\B"}, "A\\B", {"Invalid file name"}},
      {{"Space"}, "", {"Invalid file name"}},
      // A name refused gives a field of 12 characters, long enough for the alert of a
      // name over 8 characters.
      {{"A.TXT", "Enter", "Enter", "ABCDEFGHI"},
       "ABCDEFGHI",
       {"File name cannot contain more than 8 characters"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    StartHeadless();
    QueueKeyList(c.keys);
    Keys("Enter");
    ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
    const Alert alert = NameAlert(c.name);
    ExpectAlertShown(alert);
    for (const std::string& line : c.lines) EXPECT_NE(alert.text.find(line), std::string::npos);
    EXPECT_TRUE(dir.Entries().empty());
  }
}

// An existing file of the name, in either letter case: "Abandon" (or Esc) goes back to a
// cleared name field of 12 characters and keeps the file; "Overwrite" replaces that file.
TEST_F(SaveDialogTest, OverwriteQuestion) {
  const std::string old = "old bytes\r\n";
  for (const std::string existing : {"TEST.DAT", "test.dat"}) {
    SCOPED_TRACE(existing);
    for (const std::string& name : dir.Entries()) std::filesystem::remove(dir.Path(name));
    dir.Put(existing, old);

    StartHeadless();
    Keys("TEST", "Enter");
    ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
    const Alert question = NameAlert("TEST", {kFileOk, existing});
    ExpectAlertShown(question);
    EXPECT_EQ(question.text, "File " + existing + " already exists.|Overwrite or Abandon ?|");
    EXPECT_EQ(question.label1 + "/" + question.label2, "Abandon/Overwrite");

    for (const char* abandon : {"Enter", "Esc"}) {
      StartHeadless();
      Keys("TEST", "Enter", abandon, "ABCDEFGH.DAT");
      ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
      EXPECT_EQ(ui::EditFieldText(1), "ABCDEFGH.DAT");
      EXPECT_EQ(ButtonStates(), "211");
      EXPECT_EQ(dir.Get(existing), old);

      StartHeadless();
      Keys("TEST", "Enter", abandon);
      ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
      EXPECT_EQ(ui::EditFieldText(1), " ");
      EXPECT_EQ(ScreenText(kNameRow, kNameCol, kNameCol + 11), std::string(12, ' '));
    }

    StartHeadless();
    Keys("TEST", "Enter", "Tab", "Enter");
    EXPECT_FALSE(RunUntilInputWait(SaveDataFile));
    EXPECT_EQ(dir.Entries(), std::set<std::string>{existing});
    EXPECT_EQ(dir.Get(existing), WriteDataFile(programmingData));
  }
}

// Esc, queued behind the "OK", is seen by the first check for it while "....Saving...."
// is shown: the earlier file stays as it was, or there is none, and nothing is left
// behind.
TEST_F(SaveDialogTest, EscWhileSavingKeepsTheEarlierFile) {
  const std::string old = "old bytes\r\n";
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed);
    StartHeadless();
    if (existed) {
      dir.Put("TEST.DAT", old);
      Keys("TEST", "Enter", "Tab", "Enter", "Esc");
    } else {
      Keys("TEST", "Enter", "Esc");
    }
    EXPECT_FALSE(RunUntilInputWait(SaveDataFile));
    EXPECT_EQ(Headless().Pending(), 0);
    EXPECT_EQ(ui::CurrentWindow(), 0);
    EXPECT_FALSE(Shows("not written"));
    if (existed) {
      EXPECT_EQ(dir.Entries(), std::set<std::string>{"TEST.DAT"});
      EXPECT_EQ(dir.Get("TEST.DAT"), old);
    } else {
      EXPECT_TRUE(dir.Entries().empty());
    }
  }
}

// Keys other than Esc typed while saving are dropped and the file is written.
TEST_F(SaveDialogTest, OtherKeysWhileSavingAreDropped) {
  Keys("TEST", "Enter", "X", "Space");
  EXPECT_FALSE(RunUntilInputWait(SaveDataFile));
  EXPECT_EQ(Headless().Pending(), 0);
  EXPECT_EQ(dir.Get("TEST.DAT"), WriteDataFile(programmingData));
}

// A write the disk's alerts do not name still says that nothing was written.
TEST_F(SaveDialogTest, AFailedWriteSaysSo) {
  std::filesystem::create_directory(dir.Path("TEST.DAT"));
  Keys("TEST", "Enter", "Tab", "Enter");
  ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
  ExpectAlertShown(MakeAlert("The file was not written.|Any earlier file of that name is kept.|",
                             {6, 19, 10, 61}, "Cancel"));
  EXPECT_FALSE(Shows("....Saving...."));

  StartHeadless();
  Keys("TEST", "Enter", "Tab", "Enter", "Enter");
  EXPECT_FALSE(RunUntilInputWait(SaveDataFile));
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"TEST.DAT"});
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path("TEST.DAT")));
}

// A device node or a fifo under the name, or a link to one, is not replaced by the
// file: the "not written" alert, and the node as it was.
TEST_F(SaveDialogTest, OverwriteOnWhatIsNotAFileWritesNothing) {
  ASSERT_TRUE(dir.MakeFifo("FIFO"));
  std::vector<std::string> names = {"TEST.DAT"};
  std::filesystem::create_symlink("FIFO", dir.Path("TEST.DAT"));
  if (dir.MakeDeviceNode("NODE.DAT")) names.push_back("NODE.DAT");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string before = dir.NodeOf(name);
    const std::string target = dir.NodeOf("FIFO");
    StartHeadless();
    Keys(name.substr(0, 4), "Enter", "Tab", "Enter");
    ASSERT_TRUE(RunUntilInputWait(SaveDataFile));
    ExpectAlertShown(MakeAlert("The file was not written.|Any earlier file of that name is kept.|",
                               {6, 19, 10, 61}, "Cancel"));
    EXPECT_EQ(dir.NodeOf(name), before);
    EXPECT_EQ(dir.NodeOf("FIFO"), target);
  }
}

}  // namespace
}  // namespace veldaru
