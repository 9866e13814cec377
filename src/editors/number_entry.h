// What the small number dialogs share (Go to channel, number of groups, copy): the boxes
// round their entry fields and the reading of a number typed into one.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "dialogs/declared_dialog.h"
#include "programming/alert.h"

namespace veldaru {

void DrawFrames(std::span<const Rect> frames);

// The "Invalid ..." box of a number refused: style 4, rows 9 to 12, columns 50 to 69,
// the one button "Cancel".
void ShowInvalidNumber(std::string_view text);

// The number typed into an edit field, 1..highest; an empty field shows "Invalid Input|"
// and a number outside shows refusal ("Invalid Channel|"); both give 0.
int ReadNumberEntry(int field, int highest, std::string_view refusal);

// The loop of a number dialog over "OK" and "Cancel" (RunOkCancelDialog): "OK" is the
// highlighted button while ok reads the numbers, which returns true when the dialog is
// done. Every event the turn leaves goes to other (may be empty). true when ok ended the
// dialog.
bool RunNumberDialog(const DialogTable& dialog, DialogFocus& focus, const std::function<bool()>& ok,
                     const std::function<void(int event)>& other = nullptr);

}  // namespace veldaru
