/*
 * Draws the boxes of the number dialogs, reads and checks a typed number, and runs the OK/Cancel
 * loop. The ok callback of RunNumberDialog is where a dialog calls ReadNumberEntry, whose 0 means
 * the user has already been told.
 */
#include "editors/number_entry.h"

#include <cmath>
#include <string>

#include "dialogs/alerts.h"
#include "dialogs/dialog_turn.h"
#include "programming/decimal_text.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

void DrawFrames(std::span<const Rect> frames) {
  for (const Rect& f : frames) ui::DrawFrame(f.top, f.left, f.bottom, f.right);
}

void ShowInvalidNumber(std::string_view text) {
  ShowAlert(MakeAlert(std::string(text), {9, 50, 12, 69}, "Cancel"));
}

int ReadNumberEntry(int field, int highest, std::string_view refusal) {
  const std::string text = TrimBlanks(ui::EditFieldText(field));
  if (text.empty()) {
    ShowInvalidNumber("Invalid Input|");
    return 0;
  }
  const std::optional<double> read = ReadLeadingReal(text);
  // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3, while 0.4 becomes 0
  // and is refused like text without a number.
  const long v = read ? std::lround(*read) : 0;
  if (v < 1 || v > highest) {
    ShowInvalidNumber(refusal);
    return 0;
  }
  return static_cast<int>(v);
}

bool RunNumberDialog(const DialogTable& dialog, DialogFocus& focus, const std::function<bool()>& ok,
                     const std::function<void(int event)>& other) {
  const auto highlightedOk = [&ok] {
    ui::SetButtonState(kOk, ui::kButtonDefault);
    return ok();
  };
  return RunOkCancelDialog(dialog, focus, {.ok = highlightedOk, .other = other});
}

}  // namespace veldaru
