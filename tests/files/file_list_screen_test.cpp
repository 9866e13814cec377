/*
 * Drives the counting, choosing and deleting of data files with queued keys, in the temporary
 * directory the fixture has made current. RunUntilInputWait is true when the command stops for
 * input it was not given, which leaves a box on the screen to look at, and false when the command
 * ends. A further run in the same test begins with StartHeadless, ahead of its keys.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "file_screen_fixture.h"
#include "files/file_commands.h"
#include "support/screen_case.h"

namespace veldaru {
namespace {

using namespace ui::headless;
using veldaru::testing::ExpectAlertShown;

using FileListTest = FileScreenTest;

TEST_F(FileListTest, CountsTheDataFilesUpTo120) {
  for (const char* name : {"A.DAT", "b.dat", "c.Dat", "notes.txt", "DAT"}) dir.Put(name, "x");
  working.fileName = "SOMETHING";
  // Three of the five count: letter case is ignored, and "DAT" without a dot is no data file.
  // Counting also clears working.fileName.
  EXPECT_EQ(CountDataFiles(), 3);
  EXPECT_EQ(working.fileName, "");
  for (int i = 1; i <= 130; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.DAT", i);
    dir.Put(name, "x");
  }
  // 133 files match by now, the 130 made here and the three from before, but the count stops at
  // 120.
  EXPECT_EQ(CountDataFiles(), 120);
}

TEST_F(FileListTest, ChoosingSetsTheFileName) {
  for (const char* name : {"A.DAT", "b.dat"}) dir.Put(name, "x");
  const struct {
    std::vector<std::string> keys;
    const char* fileName;
  } cases[] = {{{"Enter"}, "A.DAT"}, {{"Down", "Enter"}, "b.dat"}, {{"Esc"}, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    StartHeadless();
    QueueKeyList(c.keys);
    EXPECT_EQ(ChooseDataFile(), c.fileName);
  }
  for (const std::string& name : dir.Entries()) std::remove(dir.Path(name).c_str());
  StartHeadless();
  ASSERT_TRUE(RunUntilInputWait(ChooseDataFile));
  ExpectAlertShown(MakeAlert("No data file exist", {6, 18, 9, 62}, "Cancel"));
  StartHeadless();
  Keys("Enter");
  EXPECT_EQ(ChooseDataFile(), "");
}

// Long names are cut in the list so that they can be told apart; the name chosen is whole.
TEST_F(FileListTest, LongNamesAreCutInTheListOnly) {
  for (const char* name : {"REPEATER-NORTH-1.DAT", "REPEATER-NORTH-2.DAT"}) dir.Put(name, "x");
  ASSERT_TRUE(RunUntilInputWait(ChooseDataFile));
  // The 20 characters are cut to 13: the first six, "~", the last two before the extension, and
  // ".DAT".
  const int first = RowOf("│ REPEAT~-1.DAT│");
  ASSERT_GT(first, 0);
  EXPECT_EQ(RowOf("│ REPEAT~-2.DAT│"), first + 1);
  StartHeadless();
  Keys("Down", "Enter");
  EXPECT_EQ(ChooseDataFile(), "REPEATER-NORTH-2.DAT");
}

TEST_F(FileListTest, DeleteWithNoDataFile) {
  ASSERT_TRUE(RunUntilInputWait(DeleteDataFile));
  ExpectAlertShown(MakeAlert("No data file exist", {6, 18, 9, 62}, "Cancel"));
  EXPECT_FALSE(Shows("....Loading file names...."));
}

// The file chosen is deleted after the question, on "OK" only.
TEST_F(FileListTest, DeleteAsksFirst) {
  dir.Put("A.DAT", "a");
  dir.Put("B.DAT", "b");
  Keys("Down", "Enter");
  ASSERT_TRUE(RunUntilInputWait(DeleteDataFile));
  ExpectAlertShown(
      MakeAlert("Do you really want to delete B.DAT ?|", {6, 15, 9, 65}, "OK", "Cancel"));
  EXPECT_FALSE(Shows("....Loading file names...."));

  // The files are put once for the whole table, so the case that deletes B.DAT has to come last.
  const struct {
    std::vector<std::string> keys;
    std::set<std::string> left;
  } cases[] = {
      {{"Down", "Enter", "Tab", "Enter"}, {"A.DAT", "B.DAT"}},  // "Cancel"
      {{"Down", "Enter", "Esc"}, {"A.DAT", "B.DAT"}},
      {{"Esc"}, {"A.DAT", "B.DAT"}},  // the list cancelled
      {{"Down", "Enter", "Enter"}, {"A.DAT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    StartHeadless();
    QueueKeyList(c.keys);
    EXPECT_FALSE(RunUntilInputWait(DeleteDataFile));
    EXPECT_EQ(ui::CurrentWindow(), 0);
    EXPECT_EQ(dir.Entries(), c.left);
  }
}

}  // namespace
}  // namespace veldaru
