/*
 * Keeps the one wait window of the long operations and the highlight that follows the focus over
 * the push buttons. The wait window lives in working.waitWindow, where 0 means none, from
 * ShowWaitWindow to CloseWaitWindow. Which button is the default is not stored here: it is read
 * from the toolkit's button states, so the button functions act on buttons already added.
 */
#include "dialogs/dialog_helpers.h"

#include <algorithm>
#include <array>
#include <utility>

#include "programming/programming_data.h"
#include "ui/backend.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

// Makes button b the one default button among 1..n.
void HighlightOnly(int b, int n) {
  for (int i = 1; i <= n; ++i) {
    // Only a button that is the default is reset; one in another state keeps it.
    if (i != b && ui::ButtonState(i) == ui::kButtonDefault)
      ui::SetButtonState(i, ui::kButtonNormal);
  }
  ui::SetButtonState(b, ui::kButtonDefault);
}

// The wait window's first and last interior columns: centred on the screen's middle
// whatever the width of its longest line.
std::pair<int, int> WaitWindowColumns(std::string_view line1, std::string_view line2,
                                      std::string_view line3) {
  // Lines of 20 and 21 characters both give columns 27 to 53, 27 wide: the halving drops the odd
  // one, and the margin is still at least 6 columns.
  const int w = static_cast<int>(std::max({line1.size(), line2.size(), line3.size()}));
  return {37 - w / 2, 43 + w / 2};
}

}  // namespace

void ShowWaitWindow(std::string_view line1, std::string_view line2, std::string_view line3) {
  const std::array<std::string_view, 3> lines = {line1, line2, line3};
  // The handle of a window still open would be overwritten here, so that one must be closed first.
  working.waitWindow = ui::NewWindowHandle();
  if (working.waitWindow == 0) return;
  const auto [left, right] = WaitWindowColumns(line1, line2, line3);
  // The last line that has text sets the count: with line2 empty and line3 given, k is 3 and the
  // middle row stays blank.
  const int k = !line3.empty() ? 3 : !line2.empty() ? 2 : 1;
  ui::OpenDialogWindow(working.waitWindow, 6, left, k + 8, right, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1,
                       "");
  for (int i = 1; i <= k; ++i) {
    ui::PlaceText(i + 1, 2);
    ui::PutText(ui::kPutCentre, lines[i - 1]);
  }
  ui::RefreshScreen();
}

int WaitWindowWidth(std::string_view line1, std::string_view line2, std::string_view line3) {
  const auto [left, right] = WaitWindowColumns(line1, line2, line3);
  return right - left + 1;
}

void CloseWaitWindow() {
  if (working.waitWindow == 0) return;
  ui::CloseDialogWindow(working.waitWindow);
  working.waitWindow = 0;
}

bool EscPressed() {
  for (;;) {
    const int key = ui::ReadKeyNoWait();
    if (key == 0) return false;
    // Keys typed after the Esc stay waiting for the next reader.
    if (key == ui::kKeyEsc) return true;
  }
}

int DefaultButton(int n) {
  for (int b = 1; b <= n; ++b) {
    if (ui::ButtonState(b) == ui::kButtonDefault) return b;
  }
  // One past the last button, so that a caller tells "none" by comparing with n.
  return n + 1;
}

void ClearDefaultButton(int n) {
  const int b = DefaultButton(n);
  if (b <= n) ui::SetButtonState(b, ui::kButtonNormal);
}

void FocusNext(int& field, int& button, int n) {
  if (button == 0) {
    HighlightOnly(1, n);
    field = 0;
    button = 1;
  } else if (button < n) {
    ui::SetButtonState(button, ui::kButtonNormal);
    ++button;
    HighlightOnly(button, n);
  } else {
    // Button 1 is the default again, so Enter on a field chooses it. With n 2, Tab from a field
    // gives button 1, button 2, then field 1.
    HighlightOnly(1, n);
    field = 1;
    button = 0;
  }
}

void FocusPrevious(int& field, int& button, int n) {
  if (button == 0) return;
  if (button == 1) {
    field = 1;
    button = 0;
    return;
  }
  ui::SetButtonState(button, ui::kButtonNormal);
  --button;
  HighlightOnly(button, n);
}

}  // namespace veldaru
