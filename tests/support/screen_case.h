// Screen cases: a name, the keys typed, and what the screen then shows at its rows and
// columns (and, where it matters, in which colours), with a check of the data after.
//
//   const ScreenCase cases[] = {
//       {"Tab goes to OK", {"Tab"}, {{12, 14, " OK ", 15, 1}}},
//       {"Esc saves nothing", {"TEST", "Esc"}, {}, kReturns, [] { EXPECT_... }},
//   };
//   RunScreenCases(cases, SaveDataFile, [this] { StartFresh(); });
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "dialogs/help_screens.h"
#include "programming/alert.h"

namespace veldaru::testing {

// The text at a row from a column on, every character (UTF-8, a box line is one
// column) in its place; fg and bg, when not -1, the colours of each of its cells.
struct ScreenText {
  int row = 0;
  int column = 0;
  std::string text;
  int fg = -1;
  int bg = -1;
};

constexpr int kEitherWay = -1;
constexpr int kReturns = 0;  // the command returned
constexpr int kWaits = 1;    // the command waits for more input

struct ScreenCase {
  std::string name;
  std::vector<std::string> keys;  // key names, or texts typed as they stand
  std::vector<ScreenText> rows;
  int ends = kEitherWay;
  std::function<void()> data = nullptr;  // further checks, after the screen's
};

// Expects each text at its place on the screen, and its colours where given.
void ExpectScreen(const std::vector<ScreenText>& rows);

// Expects a window's whole rows on the screen, border included: rows[i] from column left
// of screen row top + i, every cell of it.
void ExpectWindowRows(int top, int left, const std::vector<std::string>& rows);

// Expects help screen topic on the screen, as ShowHelp shows it.
void ExpectHelpShown(HelpTopic topic);

// Expects the alert's box on the screen: each line of its text on its row of the box,
// centred (style 4) or from the box's left edge (style 1), and each button's label on the
// box's last row, in the order of the labels.
void ExpectAlertShown(const Alert& alert);

// Runs each case: setUp (which starts the headless back end afresh), the keys queued, the
// command run until it returns or waits for more input, then the screen and data checks.
void RunScreenCases(std::span<const ScreenCase> cases, const std::function<void()>& command,
                    const std::function<void()>& setUp);

}  // namespace veldaru::testing
