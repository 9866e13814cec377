// The built program's colours on a real terminal (tmux), as the escapes that reach it:
// with NO_COLOR set the screens send no colour at all, in either display mode, and
// Monochrome sends none either; only the terminal's attributes (bold, reverse) show the
// screen. Colour sends colours.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "e2e/tmux_session.h"
#include "files/temp_directory.h"

namespace veldaru::e2e {
namespace {

// The colour parameters (foreground, background, bright or of 256) among the SGR
// escapes of a screen, and whether any attribute is there.
struct Escapes {
  int colours = 0;
  int attributes = 0;
};

Escapes EscapesOf(const std::string& screen) {
  Escapes found;
  const std::regex sgr("\033\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(screen.begin(), screen.end(), sgr);
       it != std::sregex_iterator(); ++it) {
    std::istringstream parameters((*it)[1].str());
    for (std::string p; std::getline(parameters, p, ';');) {
      const int n = p.empty() ? 0 : std::stoi(p);
      if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 97) ||
          (n >= 100 && n <= 107)) {
        ++found.colours;
      } else if (n == 1 || n == 7) {
        ++found.attributes;
      }
    }
  }
  return found;
}

// The main screen, with the display mode of DISPLAY.CFG (-1 colour, 0 monochrome)
// chosen in the opening box, and NO_COLOR as given.
Escapes MainScreen(const std::string& displayCfg, const std::string& noColour) {
  TempDirectory dir;
  dir.Put("DISPLAY.CFG", displayCfg + " \r\n");
  const std::string environment = noColour.empty() ? "" : "NO_COLOR=" + noColour + " ";
  TmuxSession program(
      environment + "XDG_STATE_HOME=" + dir.Path("state") + " " + BuiltProgram("veldaru"),
      dir.path());
  EXPECT_TRUE(program.WaitFor("Running this software on")) << program.LastScreen();
  program.Keys({"Enter"});
  EXPECT_TRUE(program.WaitFor("Alt= Menu")) << program.LastScreen();
  return EscapesOf(program.ScreenWithColours());
}

TEST(DisplayProgram, NoColourAndMonochromeSendNoColourEscapes) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  const struct {
    const char* mode;
    const char* noColour;
    bool colours;
  } cases[] = {
      {"-1", "1", false},
      {"0", "1", false},
      {"0", "", false},
      {"-1", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("DISPLAY.CFG ") + c.mode + ", NO_COLOR=" + c.noColour);
    const Escapes escapes = MainScreen(c.mode, c.noColour);
    EXPECT_EQ(escapes.colours > 0, c.colours) << escapes.colours;
    if (!c.colours) {
      EXPECT_GT(escapes.attributes, 0);
    }
  }
}

}  // namespace
}  // namespace veldaru::e2e
