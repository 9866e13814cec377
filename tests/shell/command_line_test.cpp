/*
 * Feeds argument lists to ParseCommandLine and compares the fields of the CommandLine it returns,
 * and checks how PortDeviceNamed picks a device. Most tests are tables: a row gives the arguments
 * and the expected fields, and a loop parses each row afresh, so rows do not depend on each other.
 * A refused line is recognised by the action kBadCommandLine. How much else is compared for a
 * refused line differs from table to table. The last test ties the help text to the commands.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace veldaru {
namespace {

// An empty list is a valid line and means the program run. The option --force may stand before or
// after the files of decode, and one file too many or too few refuses the line. Refused rows
// expect empty names and no force as well: decode with a.img, B.DAT and x must not hand back the
// two names that were read before the x.
TEST(CommandLine, ReadsEachFormAndRefusesTheRest) {
  const struct {
    std::vector<std::string> args;
    int action;
    const char* input;
    const char* output;
    bool force;
  } cases[] = {
      {{}, kRunProgram, "", "", false},
      {{"--help"}, kShowHelp, "", "", false},
      {{"--version"}, kShowVersion, "", "", false},
      {{"image", "A.DAT", "a.img"}, kWriteImage, "A.DAT", "a.img", false},
      {{"decode", "a.img", "B.DAT"}, kDecodeImage, "a.img", "B.DAT", false},
      {{"decode", "--force", "a.img", "B.DAT"}, kDecodeImage, "a.img", "B.DAT", true},
      {{"decode", "a.img", "B.DAT", "--force"}, kDecodeImage, "a.img", "B.DAT", true},
      {{"decode", "a.img", "B.DAT", "x"}, kBadCommandLine, "", "", false},
      {{"image", "A.DAT"}, kBadCommandLine, "", "", false},
      {{"--help", "x"}, kBadCommandLine, "", "", false},
      {{"-v"}, kBadCommandLine, "", "", false},
      {{"TEST.DAT"}, kBadCommandLine, "", "", false},
      {{"report", "A.DAT"}, kWriteReport, "A.DAT", "", false},
      {{"report"}, kBadCommandLine, "", "", false},
      {{"report", "A.DAT", "x"}, kBadCommandLine, "", "", false},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    // The arguments are printed with a failure because the loop has no other mark of the row it is
    // on.
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
    EXPECT_EQ(line.input, c.input);
    EXPECT_EQ(line.output, c.output);
    EXPECT_EQ(line.force, c.force);
  }
}

// A repeated --printer is no error and the last one counts: a and then b gives b. An empty name is
// refused like a missing one, so an accepted line never carries an empty name that was given on
// purpose.
TEST(CommandLine, ThePrinterOfTheProgramRun) {
  const struct {
    std::vector<std::string> args;
    int action;
    const char* printer;
  } cases[] = {
      {{"--printer", "office"}, kRunProgram, "office"},
      {{"--printer", "file:/tmp/report.prn"}, kRunProgram, "file:/tmp/report.prn"},
      {{"--printer", "a", "--printer", "b"}, kRunProgram, "b"},
      {{"--printer"}, kBadCommandLine, ""},
      {{"--printer", ""}, kBadCommandLine, ""},
      {{"--printer", "a", "x"}, kBadCommandLine, ""},
      {{"--bogus"}, kBadCommandLine, ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
    // For a refused line the expected value is the field itself, which leaves the printer of such
    // a line open. Only the program run pins it.
    EXPECT_EQ(line.printer, c.action == kRunProgram ? c.printer : line.printer);
  }
}

// The port options may come in either order and together with --printer, but they belong to the
// program run: image with --com1 is refused. A port that was not named stays empty, as com2 does
// in the first row.
TEST(CommandLine, PortDevicesOfTheProgramRun) {
  const struct {
    std::vector<std::string> args;
    int action;
    const char* com1;
    const char* com2;
  } cases[] = {
      {{"--com1", "/dev/ttyUSB0"}, kRunProgram, "/dev/ttyUSB0", ""},
      {{"--com2", "/dev/pts/3", "--com1", "/dev/ttyS0", "--printer", "a"},
       kRunProgram,
       "/dev/ttyS0",
       "/dev/pts/3"},
      {{"--com1"}, kBadCommandLine, "", ""},
      {{"--com1", ""}, kBadCommandLine, "", ""},
      {{"image", "A.DAT", "a.img", "--com1", "/dev/ttyS0"}, kBadCommandLine, "", ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
    // The devices of a refused line are left open, so the empty names in those rows are only
    // fillers.
    if (line.action == kBadCommandLine) continue;
    EXPECT_EQ(line.com1, c.com1) << testing::PrintToString(c.args);
    EXPECT_EQ(line.com2, c.com2) << testing::PrintToString(c.args);
  }
}

TEST(CommandLine, TheCommandLineNamesAPortBeforeTheEnvironment) {
  // The last argument makes setenv replace a value the variable may already have, so the checks
  // below do not depend on the caller's environment.
  setenv("VELDARU_TEST_COM", "/dev/ttyUSB1", 1);
  EXPECT_EQ(PortDeviceNamed("/dev/ttyUSB0", "VELDARU_TEST_COM"), "/dev/ttyUSB0");
  EXPECT_EQ(PortDeviceNamed("", "VELDARU_TEST_COM"), "/dev/ttyUSB1");
  unsetenv("VELDARU_TEST_COM");
  // With neither a name on the command line nor the variable set, the result is an empty string.
  EXPECT_EQ(PortDeviceNamed("", "VELDARU_TEST_COM"), "");
}

// The transfer and data commands, and the one-line reason of a bad one.
TEST(CommandLine, TransfersAndDataCommands) {
  const struct {
    std::vector<std::string> args;
    int action;
    const char* input;
    const char* output;
    const char* port;
    bool yes;
    bool force;
    // Empty for an accepted line. For a refused one it is the full text, which begins with the
    // command's name where the command is known. The unknown option -x after check gets the same
    // text as a wrong number of files.
    const char* error;
  } cases[] = {
      {{"program", "A.DAT"}, kProgramRadio, "A.DAT", "", "", false, false, ""},
      {{"program", "--yes", "A.DAT", "--port", "/dev/ttyUSB0"},
       kProgramRadio,
       "A.DAT",
       "",
       "/dev/ttyUSB0",
       true,
       false,
       ""},
      {{"read", "B.DAT", "--force", "--com2", "/dev/ttyS1"},
       kReadRadio,
       "B.DAT",
       "",
       "",
       false,
       true,
       ""},
      {{"check", "A.DAT"}, kCheckData, "A.DAT", "", "", false, false, ""},
      {{"compare", "A.DAT", "b.img"}, kCompareData, "A.DAT", "b.img", "", false, false, ""},
      {{"backups"}, kListBackups, "", "", "", false, false, ""},
      {{"program"}, kBadCommandLine, "", "", "", false, false, "program: takes DATAFILE"},
      {{"program", "A.DAT", "--force"},
       kBadCommandLine,
       "",
       "",
       "",
       false,
       false,
       "program: --force does not go with program"},
      {{"read", "A.DAT", "--yes"},
       kBadCommandLine,
       "",
       "",
       "",
       false,
       false,
       "read: --yes does not go with read"},
      {{"read", "A.DAT", "--port"},
       kBadCommandLine,
       "",
       "",
       "",
       false,
       false,
       "read: --port needs a value"},
      {{"compare", "A.DAT"},
       kBadCommandLine,
       "",
       "",
       "",
       false,
       false,
       "compare: takes two files, A B"},
      {{"check", "A.DAT", "-x"},
       kBadCommandLine,
       "",
       "",
       "",
       false,
       false,
       "check: takes DATAFILE"},
      {{"backups", "x"}, kBadCommandLine, "", "", "", false, false, "backups: takes no file"},
      {{"flash", "A.DAT"}, kBadCommandLine, "", "", "", false, false, "unknown command flash"},
      {{"--port", "/dev/ttyS0"},
       kBadCommandLine,
       "",
       "",
       "",
       false,
       false,
       "--port does not go with starting the program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    // Compared before refused lines are skipped, because the reason is what matters in those rows;
    // an accepted line must leave it empty.
    EXPECT_EQ(line.error, c.error);
    if (line.action == kBadCommandLine) continue;
    EXPECT_EQ(line.input, c.input);
    EXPECT_EQ(line.output, c.output);
    EXPECT_EQ(line.port, c.port);
    EXPECT_EQ(line.yes, c.yes);
    EXPECT_EQ(line.force, c.force);
  }
}

// Every command has its line in the help.
TEST(CommandLine, TheHelpNamesEveryCommand) {
  // The entries include the file arguments, so a change to what a command takes must be made here
  // and in the help together.
  for (const char* command :
       {"program DATAFILE", "read DATAFILE", "check DATAFILE", "compare A B", "backups",
        "image DATAFILE IMAGEFILE", "decode IMAGEFILE DATAFILE", "report DATAFILE", "--help",
        "--version", "--com1 PATH", "--printer NAME"}) {
    EXPECT_NE(std::string(kUsageText).find(command), std::string::npos) << command;
  }
}

}  // namespace
}  // namespace veldaru
