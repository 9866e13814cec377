/*
 * Checks how changed programming data is noticed, kept as a data file in the state directory and
 * listed afterwards. NoteDataKept sets the data that later calls of DataDiffersFromKept and
 * KeepDataOnLeaving compare with, so the fixture notes the defaults before each of its tests. It
 * also points the state directory and the home into a temporary directory, where the tests read
 * back the files written.
 */
#include "files/unsaved_data.h"
#include "command_line/backups_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "files/data_file.h"
#include "files/image_backups.h"
#include "files/temp_directory.h"
#include "platform/state_files.h"

namespace veldaru {
namespace {

// A state directory and a home of the test's own for the process's environment.
class UnsavedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_STATE_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // A std::string cannot be made from a null pointer, so a variable that is not set is stored
      // as empty.
      saved_.emplace_back(name, value != nullptr ? value : "");
    }
    setenv("XDG_STATE_HOME", dir.Path("home/.local/state").c_str(), 1);
    setenv("HOME", dir.Path("home").c_str(), 1);
    // The noted data outlives a test; without this call a test would be compared with whatever an
    // earlier one had noted.
    NoteDataKept(ProgrammingData{});
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }
  TempDirectory dir;

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

// Compared as the data file would hold it: a change that the file does not show is none.
TEST_F(UnsavedDataTest, DiffersOnlyWhereTheDataFileWould) {
  ProgrammingData data;
  EXPECT_FALSE(DataDiffersFromKept(data));
  data.common.aniCode = "";  // written as the blank of the defaults
  EXPECT_FALSE(DataDiffersFromKept(data));
  data.channel[kChannelRecords].rxFrequency = 450.5;  // beyond the channels in use
  EXPECT_FALSE(DataDiffersFromKept(data));
  data.channel[1].rxFrequency = 450.5;
  EXPECT_TRUE(DataDiffersFromKept(data));
  NoteDataKept(data);  // as a Load, Save or Read does
  EXPECT_FALSE(DataDiffersFromKept(data));
  data.freqBand = kVhf;
  EXPECT_TRUE(DataDiffersFromKept(data));
}

TEST_F(UnsavedDataTest, KeptAsADataFileNamedByTheTimeNeverOverAnEarlierOne) {
  setenv("TZ", "UTC", 1);
  tzset();
  const std::string unsaved = dir.Path("state/veldaru/unsaved");
  ProgrammingData data;
  data.channel[1].rxFrequency = 451.125;
  const KeptFile first = KeepUnsavedData(data, unsaved, 1798000000);
  // Same second but other data: had this call replaced the first file, the bytes read back from it
  // below would be those of the defaults.
  const KeptFile second = KeepUnsavedData(ProgrammingData{}, unsaved, 1798000000);
  ASSERT_TRUE(first.kept) << first.why;
  ASSERT_TRUE(second.kept) << second.why;
  EXPECT_EQ(first.path, unsaved + "/2026-12-23T04-26-40.DAT");
  EXPECT_EQ(second.path, unsaved + "/2026-12-23T04-26-40-2.DAT");
  EXPECT_EQ(dir.Get("state/veldaru/unsaved/2026-12-23T04-26-40.DAT"), WriteDataFile(data));
  // Newest first, which is not the reverse of text order: "-" sorts before ".", so "...40-2.DAT"
  // comes ahead of "...40.DAT" as text although it was kept later.
  EXPECT_EQ(KeptFiles(unsaved, kUnsavedDataExtension),
            (std::vector<std::string>{second.path, first.path}));

  // A plain file stands where a folder is needed, so the data is not kept and the reason names the
  // place. An empty directory name is refused as well.
  dir.Put("blocked", "x");
  const KeptFile refused = KeepUnsavedData(data, dir.Path("blocked/unsaved"), 1798000000);
  EXPECT_FALSE(refused.kept);
  EXPECT_NE(refused.why.find("blocked"), std::string::npos) << refused.why;
  EXPECT_FALSE(KeepUnsavedData(data, "", 0).kept);
}

// On leaving: nothing for data as it was noted; else the file in the state directory and
// the line that says where, the home written "~".
TEST_F(UnsavedDataTest, OnLeavingKeepsOnlyChangedDataAndSaysWhere) {
  ProgrammingData data;
  EXPECT_EQ(KeepDataOnLeaving(data), "");
  EXPECT_TRUE(KeptFiles(UnsavedDirectory(), kUnsavedDataExtension).empty());

  data.common.aniCode = "1234";
  const std::string said = KeepDataOnLeaving(data);
  const std::vector<std::string> kept = KeptFiles(UnsavedDirectory(), kUnsavedDataExtension);
  // The name comes from the clock at the time of the call, so it is taken from the listing;
  // kept[0] may be read only once there is known to be one file.
  ASSERT_EQ(kept.size(), 1u) << said;
  EXPECT_EQ(said, "Unsaved changes kept in ~/.local/state/veldaru/unsaved/" +
                      kept[0].substr(kept[0].rfind('/') + 1));
  EXPECT_EQ(ParseDataFile(dir.Get("home/.local/state/veldaru/unsaved/" +
                                  kept[0].substr(kept[0].rfind('/') + 1)))
                .data.common.aniCode,
            "1234");

  // A state directory that cannot be made: the line says so.
  dir.Put("blocked", "x");
  setenv("XDG_STATE_HOME", dir.Path("blocked").c_str(), 1);
  // The same data still counts as changed here, since keeping it on leaving does not note it as
  // kept. The rfind from position 0 tests for the beginning only, as the reason after it varies.
  EXPECT_EQ(KeepDataOnLeaving(data).rfind("Unsaved changes could not be kept: ", 0), 0u);
}

TEST_F(UnsavedDataTest, TheBackupsCommandListsThemAfterTheImages) {
  std::ostringstream out, err;
  EXPECT_EQ(BackupsCommand(out, err), 0);
  const std::string state = dir.Path("home/.local/state/veldaru");
  EXPECT_EQ(out.str(), "No images kept in " + state + "/images\nNo unsaved changes kept in " +
                           state + "/unsaved\n");

  ProgrammingData data;
  data.radioModel = kWm5270;
  const KeptFile kept = KeepUnsavedData(data, UnsavedDirectory(), 1798000000);
  ASSERT_TRUE(kept.kept) << kept.why;
  // Only out is emptied between the runs; err gathers both, so the last check covers the two of
  // them.
  out.str("");
  EXPECT_EQ(BackupsCommand(out, err), 0);
  EXPECT_EQ(out.str(), "No images kept in " + state + "/images\n" + kept.path + "\n");
  EXPECT_EQ(err.str(), "");
}

// The home is matched by whole folder names: "/home/tech" is not replaced within
// "/home/technician", and a slash at its end makes no difference. A home of "/" or none at all
// leaves the path as it is.
TEST(StateFiles, TheHomeWrittenAsTilde) {
  const struct {
    const char* path;
    const char* home;
    const char* shown;
  } cases[] = {
      {"/home/tech/.local/state/x.DAT", "/home/tech", "~/.local/state/x.DAT"},
      {"/home/tech/.local/state/x.DAT", "/home/tech/", "~/.local/state/x.DAT"},
      {"/home/technician/x.DAT", "/home/tech", "/home/technician/x.DAT"},
      {"/x/state/x.DAT", "/home/tech", "/x/state/x.DAT"},
      {"/x/state/x.DAT", "/", "/x/state/x.DAT"},
      {"/x/state/x.DAT", nullptr, "/x/state/x.DAT"},
  };
  for (const auto& c : cases) {
    // The message needs its own test for null, because a null char pointer must not be written to
    // a stream.
    EXPECT_EQ(WithHomeAsTilde(c.path, c.home), c.shown)
        << c.path << " " << (c.home != nullptr ? c.home : "(none)");
  }
  EXPECT_EQ(StateDirectory("/x/state", "/home/tech", "unsaved"), "/x/state/veldaru/unsaved");
  EXPECT_EQ(StateDirectory(nullptr, "/home/tech", "unsaved"),
            "/home/tech/.local/state/veldaru/unsaved");
}

}  // namespace
}  // namespace veldaru
