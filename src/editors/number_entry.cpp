#include "editors/number_entry.h"

#include <cmath>
#include <string>

#include "dialogs/alerts.h"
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
  const long v = read ? std::lround(*read) : 0;
  if (v < 1 || v > highest) {
    ShowInvalidNumber(refusal);
    return 0;
  }
  return static_cast<int>(v);
}

bool RunOkCancelDialog(const DialogTable& dialog, DialogFocus& focus,
                       const std::function<bool()>& ok,
                       const std::function<void(int event)>& other) {
  constexpr int kOk = 1;
  constexpr int kCancel = 2;
  for (;;) {
    const int event = RunDialogTurn(dialog, focus);
    int chosen = 0;
    switch (event) {
      case ui::kEventField:
        FocusClicked(dialog, focus, event);
        break;
      case ui::kEventEsc:
        return false;
      case ui::kEventEnter:
        chosen = ui::ButtonState(kOk) == ui::kButtonDefault ? kOk : kCancel;
        break;
      case ui::kEventButton:
        // The button clicked is the highlighted one while the dialog goes on.
        FocusClicked(dialog, focus, event);
        ui::SetButtonState(focus.button, ui::kButtonDefault);
        chosen = focus.button;
        break;
      case ui::kEventTab:
        TabFocus(dialog, focus);
        break;
      case ui::kEventShiftTab:
        ShiftTabFocus(dialog, focus);
        break;
      default:
        if (other) other(event);
        break;
    }
    if (chosen == kCancel) return false;
    if (chosen == kOk && ok()) return true;
  }
}

}  // namespace veldaru
