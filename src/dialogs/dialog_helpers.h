// What every dialog shares: the wait window of the long operations, and the push
// button and focus rules of Enter, Tab and Shift-Tab.
#pragma once

#include <string_view>

namespace veldaru {

// Opens the wait window with up to three centred lines (an empty text is no line) and
// leaves it open; working.waitWindow holds its handle, and its opener closes it with
// CloseWaitWindow. The screen is shown at once. With every window handle in use there
// is no wait window (working.waitWindow 0).
void ShowWaitWindow(std::string_view line1, std::string_view line2, std::string_view line3);

// How many columns wide the inside of the wait window of these lines is.
int WaitWindowWidth(std::string_view line1, std::string_view line2, std::string_view line3);

// Closes the open wait window, if there is one.
void CloseWaitWindow();

// The Esc check of the long operations: takes the waiting keys without waiting; true at
// an Esc (a stop request reads as one), the other keys are dropped.
bool EscPressed();

// The push button 1..n of the current window that is the default; n + 1 when none is.
int DefaultButton(int n);

// The default push button 1..n of the current window, if there is one, made a normal
// button.
void ClearDefaultButton(int n);

// Tab: the focus moves along field, button 1, ..., button n, back to field 1; the
// button with the focus is the one highlighted default, and button 1 is again when the
// focus returns to the fields. A focus is (field, 0) on a field, (0, button) on a push
// button.
void FocusNext(int& field, int& button, int n);

// Shift-Tab: from a push button to the one before it, from button 1 to field 1; on the
// fields it does nothing.
void FocusPrevious(int& field, int& button, int n);

}  // namespace veldaru
