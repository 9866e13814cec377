/*
 * Checks the one-number text that keeps the display mode, first as a string and then as a file in
 * a temporary directory. Any number but zero is colour and becomes -1, and what cannot be read
 * falls back to 0.
 */
#include "files/display_config.h"

#include <gtest/gtest.h>

#include "files/temp_directory.h"

namespace veldaru {
namespace {

TEST(DisplayConfig, WritesOneNumberLine) {
  EXPECT_EQ(DisplayConfigText(-1), "-1 \r\n");
  EXPECT_EQ(DisplayConfigText(0), " 0 \r\n");
  EXPECT_EQ(DisplayConfigText(1), "-1 \r\n");  // any mode but monochrome is colour
}

// Blank lines and tabs before the number are skipped, but text glued to it, as in "-1x", makes it
// unreadable. The character 0x1A ends the text, so a number after it is not seen.
TEST(DisplayConfig, ReadsTheFirstNumberAndTakesAnythingButZeroForColour) {
  const struct {
    const char* text;
    Int16 mode;
  } cases[] = {
      {"-1 \r\n", -1},    {" 0 \r\n", 0},
      {"-1", -1},         {"\r\n\r\n  -1 \r\n", -1},
      {"1\n", -1},        {" 5,0\r\n", -1},
      {"-1.5 \r\n", -1},  {" 0.0 \r\n", 0},
      {"0 -1\r\n", 0},    {"", 0},
      {"\r\n", 0},        {"colour\r\n", 0},
      {"-1x\r\n", 0},     {"\x1a-1 \r\n", 0},
      {" 0 \r\n\x1a", 0}, {"-1 \r\n\x1a", -1},
      {"\t-1\r\n", -1},   {" \r\n 0 \r\n", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayModeOfConfig(c.text), c.mode) << '"' << c.text << '"';
}

TEST(DisplayConfig, KeepsTheModeInDisplayCfgFoundInAnyLetterCase) {
  TempDirectory dir;
  // Loading without a file must not create one.
  EXPECT_EQ(LoadDisplayMode(dir.path()), 0);
  EXPECT_TRUE(dir.Entries().empty());

  ASSERT_TRUE(StoreDisplayMode(dir.path(), -1).ok());
  EXPECT_EQ(dir.Get("DISPLAY.CFG"), "-1 \r\n");
  EXPECT_EQ(LoadDisplayMode(dir.path()), -1);
  ASSERT_TRUE(StoreDisplayMode(dir.path(), 0).ok());
  EXPECT_EQ(dir.Get("DISPLAY.CFG"), " 0 \r\n");
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"DISPLAY.CFG"});

  TempDirectory lower;
  lower.Put("display.cfg", "-1 \r\n");
  EXPECT_EQ(LoadDisplayMode(lower.path()), -1);
  TempDirectory unreadable;
  // A directory of that name cannot be read as a file.
  std::filesystem::create_directory(unreadable.Path("Display.Cfg"));
  EXPECT_EQ(LoadDisplayMode(unreadable.path()), 0);
}

}  // namespace
}  // namespace veldaru
