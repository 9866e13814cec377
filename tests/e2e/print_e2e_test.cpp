// The built program prints: F5 on a terminal (tmux) with a file in the printer's place,
// and the report command of its command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/tmux_session.h"
#include "files/data_file.h"
#include "files/temp_directory.h"
#include "printing/report.h"

namespace veldaru::e2e {
namespace {

// Builds one small data set and checks that its report comes out whole by two routes: F5 on the
// screens with a file as the printer, and the report command with its output sent to a file. Both
// routes start from a data file written by WriteDataFile and compare the result with ReportText of
// that same file parsed. The command line test goes on to inputs that must fail, checking the exit
// status and, for most, the exact message.
ProgrammingData ExampleData() {
  ProgrammingData data;
  data.layout.groupCount = 2;
  data.channel[1].rxFrequency = 450.0125;
  data.channel[1].alphabet = "ST1";
  data.channel[20].rxFrequency = 451.1;
  data.channel[20].txFrequency = 456.1;
  return data;
}

TEST(PrintProgram, F5PrintsTheLoadedDataOnThePrinterFile) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TempDirectory dir;
  const std::string file = WriteDataFile(ExampleData());
  dir.Put("A.DAT", file);
  // Taken from the file parsed again, not from ExampleData directly, so whatever writing and
  // parsing do to a value is on both sides of the comparison.
  const std::string expected = ReportText(ParseDataFile(file).data);

  TmuxSession program(BuiltProgram("veldaru") + " --printer file:" + dir.Path("report.prn"),
                      dir.path());
  ASSERT_TRUE(program.WaitFor("Running this software on")) << program.LastScreen();
  program.Keys({"Enter"});
  ASSERT_TRUE(program.WaitFor("Alt= Menu")) << program.LastScreen();
  program.Keys({"F4"});
  ASSERT_TRUE(program.WaitFor("A.DAT")) << program.LastScreen();
  program.Keys({"Enter"});
  program.Keys({"F5"});
  // Waits for the whole text, not just for the file to exist, since a report still being written
  // would differ. The wait's result is not used: after 10 s the comparison below fails and shows
  // the difference.
  WaitUntil([&] { return dir.Get("report.prn") == expected; }, 10000);
  EXPECT_EQ(dir.Get("report.prn"), expected);
  EXPECT_TRUE(program.WaitFor("Alt= Menu")) << program.LastScreen();
  EXPECT_EQ(program.LastScreen().find("Printer fault"), std::string::npos);
}

int RunVeldaru(const std::string& args) {
  // system returns a wait status, not the exit code: an exit with 1 usually arrives as 256. A
  // program ended by a signal gives -1, which none of the expected values match.
  const int status = std::system((BuiltProgram("veldaru") + " " + args).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PrintProgram, ReportCommandWritesTheReportOrSaysWhyNot) {
  TempDirectory dir;
  const std::string file = WriteDataFile(ExampleData());
  dir.Put("A.DAT", file);
  dir.Put("B.DAT", "XR300\r\n");
  const std::string out = dir.Path("out.txt");
  const std::string err = dir.Path("err.txt");

  EXPECT_EQ(RunVeldaru("report " + dir.Path("A.DAT") + " >" + out + " 2>" + err), 0);
  EXPECT_EQ(dir.Get("out.txt"), ReportText(ParseDataFile(file).data));
  EXPECT_EQ(dir.Get("err.txt"), "");

  // The shell's > empties out.txt before the program starts, so the empty output checked next is
  // this run's and not what is left of the report above.
  EXPECT_EQ(RunVeldaru("report " + dir.Path("B.DAT") + " >" + out + " 2>" + err), 1);
  EXPECT_EQ(dir.Get("out.txt"), "");
  EXPECT_EQ(dir.Get("err.txt"),
            "veldaru: " + dir.Path("B.DAT") + ": is no data file of a ZQ118 or WM5270 radio\n");

  EXPECT_EQ(RunVeldaru("report " + dir.Path("NONE.DAT") + " >" + out + " 2>" + err), 1);
  EXPECT_EQ(dir.Get("err.txt"),
            "veldaru: " + dir.Path("NONE.DAT") + ": cannot be read: no such file\n");

  // A printer that could never print is refused before the screens start.
  const std::string printer = "file:" + dir.Path("missing/report.prn");
  EXPECT_EQ(RunVeldaru("--printer " + printer + " 2>" + err), 1);
  EXPECT_EQ(dir.Get("err.txt"),
            "veldaru: " + printer + ": no such directory " + dir.Path("missing") + "\n");

  // A missing argument is a bad command line and gives 2, while a file or printer that cannot be
  // used gives 1.
  EXPECT_EQ(RunVeldaru("report >/dev/null 2>&1"), 2);
  EXPECT_EQ(RunVeldaru("--printer >/dev/null 2>&1"), 2);
}

}  // namespace
}  // namespace veldaru::e2e
