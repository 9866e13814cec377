/*
 * Compares what the headless screen shows with what a test expects, cell for cell, and reports
 * differences as non-fatal failures, so one run lists them all. RunScreenCases drives a command
 * with queued keys until it returns or waits for input, then hands the case's rows to
 * ExpectScreen. The help check builds the alert it expects and passes it to the alert check, so
 * both rest on one layout rule.
 */
#include "support/screen_case.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogs/help_screens.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru::testing {

namespace {

// Columns a UTF-8 text takes: one a code point.
int Columns(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a box line of three
    // bytes adds one column.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

void ExpectScreen(const std::vector<ScreenText>& rows) {
  for (const ScreenText& e : rows) {
    // The last column is inclusive: " OK " from column 14 ends at 17.
    const int last = e.column + Columns(e.text) - 1;
    EXPECT_EQ(ui::ScreenText(e.row, e.column, last), e.text)
        << "at row " << e.row << ", columns " << e.column << " to " << last;
    for (int col = e.column; col <= last; ++col) {
      if (e.fg >= 0) {
        EXPECT_EQ(ui::headless::Foreground(e.row, col), e.fg)
            << "foreground at row " << e.row << ", column " << col;
      }
      if (e.bg >= 0) {
        EXPECT_EQ(ui::headless::Background(e.row, col), e.bg)
            << "background at row " << e.row << ", column " << col;
      }
    }
  }
}

void ExpectHelpShown(HelpTopic topic) {
  SCOPED_TRACE("help topic " + std::to_string(static_cast<int>(topic)));
  Alert help = MakeAlert(HelpText(topic), HelpBox(topic), "OK");
  help.style = ui::kAlertLeft;
  ExpectAlertShown(help);
}

void ExpectWindowRows(int top, int left, const std::vector<std::string>& rows) {
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const int last = left + Columns(rows[i]) - 1;
    EXPECT_EQ(ui::ScreenText(top + i, left, last), rows[i]) << "window row " << i;
  }
}

void ExpectAlertShown(const Alert& alert) {
  SCOPED_TRACE(alert.text);
  const Rect& box = alert.box;
  const int width = box.right - box.left + 1;
  const std::vector<std::string> lines = ui::AlertLines(alert.text);
  const int height = box.bottom - box.top + 1;
  // The box's last row is left out, since it holds the buttons.
  for (int i = 0; i < static_cast<int>(lines.size()) && i + 1 < height; ++i) {
    const std::string& line = lines[i];
    // A line of 23 characters centred in a box 37 wide gets (37 - 23) / 2 = 7 leading blanks; one
    // wider than the box gets none.
    const int lead = alert.style == ui::kAlertCentre
                         ? std::max(0, (width - static_cast<int>(line.size())) / 2)
                         : 0;
    std::string expected = std::string(lead, ' ') + line;
    expected.resize(width, ' ');
    EXPECT_EQ(ui::ScreenText(box.top + i, box.left, box.right), expected);
  }
  const std::string buttons = ui::ScreenText(box.bottom, box.left, box.right);
  std::size_t from = 0;
  for (const std::string& label : {alert.label1, alert.label2, alert.label3}) {
    if (label.empty()) continue;
    const std::size_t at = buttons.find(" " + label + " ", from);
    EXPECT_NE(at, std::string::npos) << "button " << label << " on row " << box.bottom;
    // The next search starts at this label's last character, so the blank after it may also be the
    // blank before the next label, and a label out of order is not found.
    if (at != std::string::npos) from = at + label.size();
  }
}

void RunScreenCases(std::span<const ScreenCase> cases, const std::function<void()>& command,
                    const std::function<void()>& setUp) {
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    setUp();
    ui::headless::QueueKeyList(c.keys);
    const bool waits = ui::headless::RunUntilInputWait(command);
    if (c.ends != kEitherWay) {
      EXPECT_EQ(waits, c.ends == kWaits);
    }
    ExpectScreen(c.rows);
    if (c.data) c.data();
  }
}

}  // namespace veldaru::testing
