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
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
    EXPECT_EQ(line.input, c.input);
    EXPECT_EQ(line.output, c.output);
    EXPECT_EQ(line.force, c.force);
  }
}

TEST(CommandLine, PortDevicesForTheProgramOnly) {
  const struct {
    std::vector<std::string> args;
    int action;
    const char* com1;
    const char* com2;
  } cases[] = {
      {{"--com1", "/dev/ttyUSB0"}, kRunProgram, "/dev/ttyUSB0", ""},
      {{"--com2", "/dev/pts/3", "--com1", "/dev/ttyS0"}, kRunProgram, "/dev/ttyS0", "/dev/pts/3"},
      {{"--com1"}, kBadCommandLine, "", ""},
      {{"--com1", ""}, kBadCommandLine, "", ""},
      {{"--com1", "/dev/ttyS0", "image", "A.DAT", "a.img"}, kBadCommandLine, "/dev/ttyS0", ""},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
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
