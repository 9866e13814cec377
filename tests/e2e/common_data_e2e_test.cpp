// The built program on a real terminal (tmux): the common data changed in COMMON DATA and
// its three dialogs, saved, and the common data lines of the file as expected.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "files/temp_directory.h"

namespace veldaru::e2e {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST(CommonDataProgram, SettingsChangedAndSaved) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TempDirectory dir;
  TmuxSession program(BuiltProgram("veldaru"), dir.path());
  ASSERT_TRUE(program.WaitFor("Running this software on")) << program.LastScreen();
  program.Keys({"Enter"});
  ASSERT_TRUE(program.WaitFor("Alt= Menu")) << program.LastScreen();

  program.Keys({"F9"});
  ASSERT_TRUE(program.WaitFor("COMMON DATA")) << program.LastScreen();
  // Battery save on, which opens its dialog: ON 850, OFF 250, RESUME 4.
  program.Keys({"Space"});
  ASSERT_TRUE(program.WaitFor("BATTERY SAVE")) << program.LastScreen();
  program.Type("+");
  program.Keys({"Down"});
  program.Type("+");
  program.Keys({"Down"});
  program.Type("-");
  program.Keys({"Enter"});
  // Time-out timer on: TX time-out 1 minute, inhibit 8 s.
  program.Keys({"Down", "Space"});
  ASSERT_TRUE(program.WaitFor("TIME OUT TIMER")) << program.LastScreen();
  program.Type("+");
  program.Keys({"Down"});
  program.Type("+");
  program.Keys({"Enter"});
  // Scan resume 2.2, TX scan clear and CTCSS reverse burst on.
  program.Keys({"Down"});
  program.Type("-");
  program.Keys({"Down", "Space", "Down", "Space"});
  // DTMF: auto PTT enabled, first delay 550, tone on 300 (tone off follows to 160), tone
  // off 300, ANI on PTT ON with the code 12AB.
  program.Keys({"Down", "Right"});
  ASSERT_TRUE(program.WaitFor("Dialing DTMF Timing:")) << program.LastScreen();
  program.Keys({"Space", "Down"});
  program.Type("+");
  program.Keys({"Down"});
  program.Type("+");
  program.Keys({"Down"});
  program.Type("+");
  program.Keys({"Down"});
  program.Type("+");
  ASSERT_TRUE(program.WaitFor("ANI code  :")) << program.LastScreen();
  program.Keys({"Down"});
  program.Type("12ab");
  program.Keys({"Enter"});
  // Dual watch pause on a busy channel, PRI CH delay 9.8; "OK" by Enter.
  program.Keys({"Down", "Space", "Down"});
  program.Type("-");
  ASSERT_TRUE(program.WaitFor(" 9.8 ")) << program.LastScreen();
  program.Keys({"Enter"});

  program.Keys({"F2"});
  ASSERT_TRUE(program.WaitFor("SAVE DATA UNDER FILE NAME")) << program.LastScreen();
  program.Type("test");
  program.Keys({"Enter"});
  WaitUntil([&] { return dir.Entries().count("TEST.DAT") > 0; }, 2000);
  ASSERT_TRUE(program.WaitFor("Alt= Menu")) << program.LastScreen();

  const std::vector<std::string> lines = Lines(dir.Get("TEST.DAT"));
  ASSERT_GE(lines.size(), 33u);
  const std::vector<std::string> common(lines.begin() + 14, lines.begin() + 33);  // lines 15 to 33
  const std::vector<std::string> expected = {
      " 2 ", " 850 ", " 250 ", " 4 ",   " 2 ",   " 1 ", " 8 ",  " 2.2 ", " 2 ",   " 2 ",
      " 2 ", " 2 ",   " 550 ", " 300 ", " 300 ", " 2 ", "12AB", " 2 ",   " 9.8 ",
  };
  EXPECT_EQ(common, expected);
}

}  // namespace
}  // namespace veldaru::e2e
