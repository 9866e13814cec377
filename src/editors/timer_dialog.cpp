#include "editors/timer_dialog.h"

#include "dialogs/dialog_helpers.h"
#include "dialogs/help_screens.h"
#include "dialogs/show_value.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kHelp = 3;

struct TimerRun {
  const TimerDialog& dialog;
  CommonData& w;
  DialogFocus focus;
  bool done = false;
  bool stored = false;

  void Mark(int highlight) const {
    ShowCommonField(highlight, *dialog.table, dialog.values, focus.field, w);
  }
};

void Choose(TimerRun& r, int button) {
  switch (button) {
    case kOk:
      r.stored = true;
      r.done = true;
      break;
    case kCancel:
      r.done = true;
      break;
    default:
      ui::SetButtonState(kHelp, ui::kButtonDefault);
      ShowHelp(r.dialog.helpTopic);
      break;
  }
}

void Step(TimerRun& r, int key) {
  const CommonValue* v = ValueOf(r.dialog.values, r.focus.field);
  if (v == nullptr) return;
  StepCommonValue(*v, key, r.w);
  ShowCommonValue(kHighlightColours, *r.dialog.table, *v, r.w);
}

}  // namespace

bool RunTimerDialog(const TimerDialog& dialog, CommonData& w) {
  const DialogTable& table = *dialog.table;
  const int handle = OpenDialog(table);
  if (handle == 0) return false;
  for (const CommonValue& v : dialog.values) {
    AddField(table, v.field, " ");
    ShowCommonValue(kNormalColours, table, v, w);
  }
  const int last = static_cast<int>(dialog.values.size());
  TimerRun r{dialog, w};
  r.Mark(kHighlightColours);

  while (!r.done) {
    const int event = RunDialogTurn(table, r.focus);
    const bool onFields = r.focus.button == 0;
    switch (event) {
      case ui::kEventField:
        r.Mark(kNormalColours);
        FocusClicked(table, r.focus, event);
        r.Mark(kHighlightColours);
        break;
      case ui::kEventEsc:
        r.done = true;
        break;
      case ui::kEventEnter:
        if (dialog.enterUnhighlights) r.Mark(kNormalColours);
        Choose(r, DefaultButton(ButtonCount(table)));
        break;
      case ui::kEventButton:
        r.Mark(kNormalColours);
        FocusClicked(table, r.focus, event);
        Choose(r, r.focus.button);
        break;
      case ui::kEventTab:
        r.Mark(kNormalColours);
        TabFocus(table, r.focus);
        r.Mark(kHighlightColours);
        break;
      case ui::kEventShiftTab:
        ShiftTabFocus(table, r.focus);
        r.Mark(kHighlightColours);
        break;
      case ui::kEventUp:
      case ui::kEventDown:
        if (!onFields) break;
        r.Mark(kNormalColours);
        r.focus.field = event == ui::kEventUp ? FieldAbove(r.focus.field, last)
                                              : FieldBelow(r.focus.field, last);
        r.Mark(kHighlightColours);
        break;
      case ui::kEventPlus:
      case ui::kEventMinus:
        if (onFields) Step(r, event);
        break;
      default:
        break;
    }
  }
  ui::CloseDialogWindow(handle);
  return r.stored;
}

}  // namespace veldaru
