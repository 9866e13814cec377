#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "file_screen_fixture.h"
#include "files/data_file.h"
#include "files/file_commands.h"
#include "files/unsaved_data.h"
#include "support/screen_case.h"

namespace veldaru {
namespace {

using namespace ui::headless;
using veldaru::testing::ExpectAlertShown;

constexpr uid_t kNobody = 65534;

class LoadCommandTest : public FileScreenTest {
 protected:
  // Data other than the start-up data, and a current position away from the start.
  void SetUp() override {
    FileScreenTest::SetUp();
    MoveAway();
  }
  void MoveAway() {
    programmingData.layout.groupCount = 3;
    programmingData.channel[7].rxFrequency = 460.5;
    programmingData.common.aniCode = "77";
    working.currentGroup = 3;
    working.currentGroupChannel = 5;
    working.currentChannel = 29;
    earlier = programmingData;
  }
  void ExpectNothingChanged() {
    EXPECT_EQ(programmingData, earlier);
    EXPECT_EQ(working.currentGroup, 3);
    EXPECT_EQ(working.currentChannel, 29);
  }
  ProgrammingData earlier;
};

ProgrammingData StartUpData() {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  return data;
}

TEST_F(LoadCommandTest, NoDataFile) {
  dir.Put("notes.txt", "x");
  std::filesystem::create_directory(dir.Path("FOLDER.DAT"));
  ASSERT_TRUE(RunUntilInputWait(LoadDataFile));
  ExpectAlertShown(MakeAlert("No data file exist", {6, 18, 9, 62}, "Cancel"));
  EXPECT_FALSE(Shows("....Loading...."));

  StartHeadless();
  Keys("Esc");
  EXPECT_FALSE(RunUntilInputWait(LoadDataFile));
  EXPECT_EQ(ui::CurrentWindow(), 0);
  ExpectNothingChanged();
}

// The names are listed sorted, letter case aside, once the wait window has gone.
TEST_F(LoadCommandTest, ListsTheDataFilesByName) {
  for (const char* name : {"b.dat", "C.Dat", "A.DAT", "notes.txt"}) dir.Put(name, "x");
  ASSERT_TRUE(RunUntilInputWait(LoadDataFile));
  const int a = RowOf(" A.DAT ");
  EXPECT_GT(a, 0);
  EXPECT_EQ(RowOf(" b.dat "), a + 1);
  EXPECT_EQ(RowOf(" C.Dat "), a + 2);
  EXPECT_FALSE(Shows("notes.txt"));
  EXPECT_FALSE(Shows("....Loading...."));

  StartHeadless();
  Keys("Esc");  // the list cancelled
  EXPECT_FALSE(RunUntilInputWait(LoadDataFile));
  EXPECT_EQ(ui::CurrentWindow(), 0);
  ExpectNothingChanged();
}

// The file chosen replaces the whole data and the position goes back to group 1,
// channel 1; a file marked WM5270 loads as that model.
TEST_F(LoadCommandTest, LoadsTheFileChosen) {
  ProgrammingData uhf = StartUpData();
  uhf.channel[1].rxFrequency = 450.0125;
  uhf.channel[1].txFrequency = 455.0125;
  uhf.emergencyGroup = 1;
  uhf.emergencyChannel = 2;
  uhf.common.aniCode = "123";
  ProgrammingData vhf = StartUpData();
  vhf.freqBand = kVhf;
  vhf.layout.groupCount = 2;
  vhf.channel[13].rxFrequency = 150.5;
  vhf.common.aniCode = "";  // written as one blank, read back as empty
  ProgrammingData wm = vhf;
  wm.radioModel = kWm5270;
  const struct {
    const char* name;
    ProgrammingData data;
  } cases[] = {{"UHF.DAT", uhf}, {"VHF.DAT", vhf}, {"WM.DAT", wm}};
  dir.Put("AAA.DAT", WriteDataFile(StartUpData()));  // first in the list
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Put(c.name, WriteDataFile(c.data));
    StartHeadless();
    Keys("Down", "Enter");
    EXPECT_FALSE(RunUntilInputWait(LoadDataFile));
    EXPECT_EQ(working.fileName, c.name);
    EXPECT_EQ(programmingData, c.data);
    EXPECT_FALSE(DataDiffersFromKept(programmingData));  // loaded is not unsaved
    EXPECT_EQ(working.currentGroup, 1);
    EXPECT_EQ(working.currentGroupChannel, 1);
    EXPECT_EQ(working.currentChannel, 1);
    EXPECT_EQ(ui::CurrentWindow(), 0);
    std::filesystem::remove(dir.Path(c.name));
    MoveAway();
  }
}

// A file that is not a data file of these radios, or that does not read whole and well,
// is refused with its alert and leaves the data in memory as it was.
TEST_F(LoadCommandTest, RefusedFilesChangeNothing) {
  const std::string good = WriteDataFile(StartUpData());
  // The start-up file with line n (1-based) replaced.
  const auto withLine = [&good](int n, const std::string& text) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) start = good.find("\r\n", start) + 2;
    return good.substr(0, start) + text + good.substr(good.find("\r\n", start));
  };
  const Alert damaged = MakeAlert("Data file is damaged|", {6, 28, 9, 52}, "Cancel");
  const struct {
    const char* what;
    std::string bytes;
    Alert alert;
  } cases[] = {
      {"another marker", withLine(1, "XR200"),
       MakeAlert("This is not data file of ZQ118 radio", {6, 15, 9, 65}, "Cancel")},
      {"ends early", good.substr(0, good.size() / 2), damaged},
      {"ten groups", withLine(5, " 10 "), damaged},
      {"a number that does not read", withLine(2, " Q "), damaged},
      {"beyond 16 bits", withLine(16, " 40000 "), damaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Put("BAD.DAT", c.bytes);
    StartHeadless();
    Keys("Enter");
    ASSERT_TRUE(RunUntilInputWait(LoadDataFile));
    ExpectAlertShown(c.alert);
    EXPECT_FALSE(Shows("....Loading...."));

    StartHeadless();
    Keys("Enter", "Enter");
    EXPECT_FALSE(RunUntilInputWait(LoadDataFile));
    EXPECT_EQ(ui::CurrentWindow(), 0);
    ExpectNothingChanged();
  }
}

// Runs f under a user whom file permissions hold: the tests may run as root, who reads
// every file. False, with f not run, when the user cannot be changed.
bool AsUserWithoutOverride(const std::function<void()>& f) {
  const uid_t was = geteuid();
  if (was == 0 && seteuid(kNobody) != 0) return false;
  f();
  if (was == 0) {
    EXPECT_EQ(seteuid(0), 0);
  }
  return true;
}

// A file or a directory that may not be read says so; "Disk is write-protected" is for
// writes.
TEST_F(LoadCommandTest, WhatMayNotBeReadSaysSo) {
  const struct {
    const char* what;
    mode_t directoryMode;
    std::vector<std::string> keys;  // to the alert
    const char* alert;
  } cases[] = {
      {"a file", 0755, {"Enter"}, "File SECRET.DAT cannot be read: permission denied"},
      {"the directory", 0711, {}, "The current directory cannot be read: permission denied"},
  };
  dir.Put("SECRET.DAT", WriteDataFile(StartUpData()));
  ASSERT_EQ(chmod(dir.Path("SECRET.DAT").c_str(), 0), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(chmod(dir.path().c_str(), c.directoryMode), 0);
    StartHeadless();
    for (const std::string& k : c.keys) Keys(k);
    bool waited = false;
    if (!AsUserWithoutOverride([&] { waited = RunUntilInputWait(LoadDataFile); })) {
      GTEST_SKIP() << "cannot run as a user without root's override";
    }
    ASSERT_TRUE(waited);
    EXPECT_TRUE(Shows(c.alert));
    EXPECT_FALSE(Shows("write-protected"));
    ExpectNothingChanged();
  }
}

}  // namespace
}  // namespace veldaru
