#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace veldaru {
namespace {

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
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
    EXPECT_EQ(line.input, c.input);
    EXPECT_EQ(line.output, c.output);
    EXPECT_EQ(line.force, c.force);
  }
}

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
    EXPECT_EQ(line.printer, c.action == kRunProgram ? c.printer : line.printer);
  }
}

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
    if (line.action == kBadCommandLine) continue;
    EXPECT_EQ(line.com1, c.com1) << testing::PrintToString(c.args);
    EXPECT_EQ(line.com2, c.com2) << testing::PrintToString(c.args);
  }
}

TEST(CommandLine, TheCommandLineNamesAPortBeforeTheEnvironment) {
  setenv("VELDARU_TEST_COM", "/dev/ttyUSB1", 1);
  EXPECT_EQ(PortDeviceNamed("/dev/ttyUSB0", "VELDARU_TEST_COM"), "/dev/ttyUSB0");
  EXPECT_EQ(PortDeviceNamed("", "VELDARU_TEST_COM"), "/dev/ttyUSB1");
  unsetenv("VELDARU_TEST_COM");
  EXPECT_EQ(PortDeviceNamed("", "VELDARU_TEST_COM"), "");
}

}  // namespace
}  // namespace veldaru
