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
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action) << testing::PrintToString(c.args);
    EXPECT_EQ(line.input, c.input);
    EXPECT_EQ(line.output, c.output);
    EXPECT_EQ(line.force, c.force);
  }
}

}  // namespace
}  // namespace veldaru
