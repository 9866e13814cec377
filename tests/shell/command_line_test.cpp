#include "shell/command_line.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace veldaru
