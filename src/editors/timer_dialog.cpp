/*
 * Shows the values in their fields, lets plus and minus step them in the dialog's own state d.w,
 * and copies them back into common only when the loop ends by "OK".
 */
#include "editors/timer_dialog.h"

#include "dialogs/dialog_turn.h"
#include "dialogs/show_value.h"
#include "ui/toolkit.h"

namespace veldaru {

void RunTimerDialog(const TimerDialog& dialog, CommonData& common) {
  const DialogTable& table = *dialog.table;
  const int handle = OpenDialog(table);
  if (handle == 0) return;
  for (const CommonValue& v : dialog.values) {
    AddField(table, v.field, " ");
    ShowCommonValue(kNormalColours, table, v, common);
  }
  // The fields are numbered 1..n, so the count of values is also the number of the last field.
  CommonDialog d{table, dialog.values, common, {}, static_cast<int>(dialog.values.size())};
  const auto mark = [&d](int colours) { d.Mark(colours); };
  mark(kHighlightColours);
  const bool stored = RunOkCancelDialog(
      table, d.focus,
      {.ok = [] { return true; },
       .other =
           [&d](int event) {
             // A step needs a focused field; with the focus on a button the keys do nothing.
             if (d.focus.button == 0 && (event == ui::kEventPlus || event == ui::kEventMinus))
               d.Step(event);
           },
       .turn = {.mark = mark, .lastField = &d.last, .unmarkAtEnter = dialog.enterUnhighlights},
       .helpTopic = dialog.helpTopic});
  if (stored) StoreCommonValues(dialog.values, d.w, common);
  ui::CloseDialogWindow(handle);
}

}  // namespace veldaru
