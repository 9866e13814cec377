// Every command that writes a file (image, decode, export, import): an existing file is
// replaced only with --force, and the command's own input never, --force or not, under
// its own name, another name of it (a hard link) or a link to it; a missing directory is
// named as such.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "command_line/commands.h"
#include "files/data_file.h"
#include "files/temp_directory.h"
#include "radio_image/radio_image.h"

namespace veldaru {
namespace {

class OutputFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    ProgrammingData data;
    data.channel[1].rxFrequency = 451.125;
    data.channel[1].txFrequency = 451.125;
    dir_.Put("A.DAT", WriteDataFile(data));
    ASSERT_EQ(Run({"image", "A.DAT", "a.img"}), 0);
    ASSERT_EQ(Run({"export", "A.DAT", "a.csv"}), 0);
  }
  void TearDown() override { [[maybe_unused]] const int back = chdir("/"); }
  static int Run(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int status = RunCommandLine(ParseCommandLine(args, Commands(), Options()));
    said_ = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();
    return status;
  }
  TempDirectory dir_;
  static inline std::string said_;
};

// The command, its input, and the file it writes.
struct Writer {
  const char* command;
  const char* input;
  const char* output;
};
constexpr Writer kWriters[] = {
    {"image", "A.DAT", "b.img"},
    {"decode", "a.img", "B.DAT"},
    {"export", "A.DAT", "b.csv"},
    {"import", "a.csv", "B.DAT"},
};

TEST_F(OutputFilesTest, AnExistingFileIsReplacedOnlyWithForce) {
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.command);
    // Import takes over what an existing data file holds, so that one is a data file.
    const std::string kept =
        std::string(w.command) == "import" ? WriteDataFile(ProgrammingData{}) : std::string("keep");
    dir_.Put(w.output, kept);
    EXPECT_EQ(Run({w.command, w.input, w.output}), 1);
    EXPECT_EQ(said_,
              std::string("veldaru: ") + w.output + ": exists already (--force replaces it)\n");
    EXPECT_EQ(dir_.Get(w.output), kept);
    EXPECT_EQ(Run({w.command, w.input, w.output, "--force"}), 0) << said_;
    EXPECT_NE(dir_.Get(w.output), kept);
  }
}

// A file that cannot be made for want of its directory names the directory.
TEST_F(OutputFilesTest, AMissingDirectoryIsSaidToBeMissing) {
  dir_.Put("blocked", "");
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.command);
    for (const std::string directory : {"missing", "blocked"}) {
      const std::string output = directory + "/" + w.output;
      EXPECT_EQ(Run({w.command, w.input, output}), 1);
      EXPECT_EQ(said_, "veldaru: " + output + ": was not written: " +
                           (directory == "missing" ? "no such directory missing\n"
                                                   : "blocked is not a directory\n"));
    }
  }
}

// A device or a fifo named as an input file is no file to read (import alone reads a
// pipe, its list given as <(...) or on standard input).
TEST_F(OutputFilesTest, AnInputThatIsNoRegularFileIsSaidToBeNone) {
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  const struct {
    std::vector<std::string> args;
    const char* input;
    int status;
  } cases[] = {
      {{"check", "/dev/null"}, "/dev/null", 1},  {{"report", "fifo"}, "fifo", 1},
      {{"compare", "A.DAT", "fifo"}, "fifo", 2}, {{"decode", "/dev/zero", "X.DAT"}, "/dev/zero", 1},
      {{"export", "fifo", "x.csv"}, "fifo", 1},  {{"image", "/dev/null", "x.img"}, "/dev/null", 1},

  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0]);
    EXPECT_EQ(Run(c.args), c.status);
    EXPECT_EQ(said_, std::string("veldaru: ") + c.input + ": is not a regular file\n");
  }
}

TEST_F(OutputFilesTest, TheCommandsOwnInputIsNeverWrittenOver) {
  ASSERT_EQ(link("A.DAT", "HARD.DAT"), 0);
  ASSERT_EQ(symlink("a.img", "soft.img"), 0);
  ASSERT_EQ(symlink("a.csv", "soft.csv"), 0);
  const struct {
    const char* command;
    const char* input;
    const char* output;
  } cases[] = {
      {"image", "A.DAT", "A.DAT"},  {"image", "A.DAT", "HARD.DAT"},
      {"decode", "a.img", "a.img"}, {"decode", "a.img", "soft.img"},
      {"export", "A.DAT", "A.DAT"}, {"export", "HARD.DAT", "./A.DAT"},
      {"import", "a.csv", "a.csv"}, {"import", "soft.csv", "a.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.input + " " + c.output);
    const std::string before = dir_.Get(c.output);
    for (const bool force : {false, true}) {
      std::vector<std::string> args = {c.command, c.input, c.output};
      if (force) args.push_back("--force");
      EXPECT_EQ(Run(args), 1);
      EXPECT_EQ(said_, std::string("veldaru: ") + c.output +
                           ": is the command's own input; nothing written (not even with "
                           "--force)\n");
      EXPECT_EQ(dir_.Get(c.output), before);
    }
  }
}

}  // namespace
}  // namespace veldaru
