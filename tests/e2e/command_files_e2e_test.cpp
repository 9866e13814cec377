// The built program's file commands on files whose names look like options, on standard
// output, and on what is no file: `--` ends the options, `-` is standard output, and a
// fifo under the output's name is left as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <set>
#include <string>

#include "e2e/tmux_session.h"
#include "files/data_file.h"
#include "files/temp_directory.h"
#include "radio_image/radio_image.h"
#include "support/fixtures.h"

namespace veldaru::e2e {
namespace {

struct Ran {
  int status = -1;
  std::string out;  // standard output, and standard error after it when asked
};

// `veldaru ARGS` in dir through the shell, after the shell commands of before.
Ran Veldaru(const TempDirectory& dir, const std::string& args, const std::string& before = "") {
  Ran ran;
  const std::string run =
      "cd '" + dir.path() + "' && " + before + BuiltProgram("veldaru") + " " + args;
  FILE* out = popen(run.c_str(), "r");
  if (out == nullptr) return ran;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) ran.out.append(chunk, n);
  const int status = pclose(out);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

TEST(CommandFilesE2e, OptionLikeNamesAfterDashDashAndStandardOutputForDash) {
  TempDirectory dir;
  ProgrammingData data = veldaru::testing::StartUpData();
  veldaru::testing::SetFrequencies(data, 1, 450.0125, 455.0125);
  dir.Put("--.DAT", WriteDataFile(data));

  EXPECT_EQ(Veldaru(dir, "check --.DAT 2>&1").out,
            "veldaru: check: unknown option --.DAT\nTry 'veldaru --help'.\n");
  EXPECT_EQ(Veldaru(dir, "image -- --.DAT --.img").status, 0);
  const std::string image = dir.Get("--.img");
  EXPECT_EQ(image.size(), static_cast<std::size_t>(kImageBytes));

  const Ran piped = Veldaru(dir, "image -- --.DAT -");
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.out, image);
  const Ran decoded = Veldaru(dir, "decode -- --.img -");
  EXPECT_EQ(decoded.status, 0);
  EXPECT_EQ(ParseDataFile(decoded.out).status, kDataFileLoaded);
  EXPECT_FALSE(dir.Entries().contains("-"));

  ASSERT_TRUE(dir.MakeFifo("fifo.img"));
  const std::string fifo = dir.NodeOf("fifo.img");
  const Ran refused = Veldaru(dir, "image -- --.DAT fifo.img 2>&1");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "veldaru: fifo.img: is not a regular file; nothing written\n");
  EXPECT_EQ(dir.NodeOf("fifo.img"), fifo);
}

// The roster a program writes is never its own data file, --force or not, before any port
// opens.
TEST(CommandFilesE2e, TheRosterWrittenIsNeverTheDataFileSent) {
  TempDirectory dir;
  ProgrammingData data = veldaru::testing::StartUpData();
  veldaru::testing::SetFrequencies(data, 1, 450.0125, 455.0125);
  const std::string file = WriteDataFile(data);
  dir.Put("A.DAT", file);
  const Ran refused =
      Veldaru(dir, "program A.DAT --port /dev/null --yes --roster-out A.DAT --force 2>&1");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out,
            "veldaru: A.DAT: is the command's own input; nothing written (not even with "
            "--force)\n");
  EXPECT_EQ(dir.Get("A.DAT"), file);
}

// A file size limit (ulimit -f) cuts a write short as a full disk does: the file is not
// written, what was begun is removed, and the reason said.
TEST(CommandFilesE2e, AWriteBeyondTheFileSizeLimitLeavesNothing) {
  TempDirectory dir;
  ProgrammingData data = veldaru::testing::StartUpData();
  veldaru::testing::SetFrequencies(data, 1, 450.0125, 455.0125);
  dir.Put("A.DAT", WriteDataFile(data));
  ASSERT_EQ(Veldaru(dir, "image A.DAT a.img").status, 0);
  const struct {
    const char* args;
    const char* output;
  } cases[] = {{"image A.DAT b.img", "b.img"}, {"decode a.img B.DAT", "B.DAT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Ran cut = Veldaru(dir, std::string(c.args) + " 2>&1", "ulimit -f 1; ");
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.out, std::string("veldaru: ") + c.output +
                           ": was not written: the file size limit (ulimit -f) was reached\n");
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"A.DAT", "a.img"}));
  }
}

// Output that could not be written is said on one line, whatever the command: exit 1, or
// compare's 2 (trouble), never the status of an output that went.
TEST(CommandFilesE2e, OutputThatCouldNotBeWrittenIsSaid) {
  TempDirectory dir;
  ProgrammingData data = veldaru::testing::StartUpData();
  veldaru::testing::SetFrequencies(data, 1, 450.0125, 455.0125);
  dir.Put("A.DAT", WriteDataFile(data));
  const struct {
    const char* args;
    int status;
  } cases[] = {
      {"check A.DAT", 1},   {"compare A.DAT A.DAT", 2}, {"report A.DAT", 1}, {"export A.DAT", 1},
      {"image A.DAT -", 1}, {"decode a.img -", 1},      {"backups", 1},      {"--help", 1},
      {"--version", 1},     {"check --help", 1},
  };
  ASSERT_EQ(Veldaru(dir, "image A.DAT a.img").status, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Ran full = Veldaru(dir, std::string(c.args) + " 2>&1 >/dev/full",
                             "XDG_STATE_HOME=" + dir.Path("state") + " ");
    EXPECT_EQ(full.status, c.status);
    EXPECT_EQ(full.out, "veldaru: the output was not written to standard output\n");
  }
}

// Read of several radios goes into a directory: two ports with a data file's name are a
// bad command line, not the last one silently.
TEST(CommandFilesE2e, ReadOfMoreThanOnePortTakesADirectory) {
  TempDirectory dir;
  const Ran ran = Veldaru(dir, "read A.DAT --port /dev/a --port /dev/b 2>&1");
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.out.substr(0, ran.out.find('\n')),
            "veldaru: read: no such directory A.DAT (several radios are read into one, a data "
            "file a port)");
  EXPECT_FALSE(dir.Entries().contains("A.DAT"));
  dir.Put("B.DAT", "");
  const Ran file = Veldaru(dir, "read B.DAT --port /dev/a --port /dev/b 2>&1");
  EXPECT_EQ(file.status, 2);
  EXPECT_EQ(file.out.substr(0, file.out.find('\n')),
            "veldaru: read: B.DAT is no directory (several radios are read into one, a data file "
            "a port)");
}

}  // namespace
}  // namespace veldaru::e2e
