/*
 * Turns an event into a focus move, a chosen button or an event left to the dialog.
 * RunOkCancelDialog repeats this: RunDialogTurn waits for the event, DialogTurn handles the common
 * part, and the result goes to the caller's rules. Enter and a click both take the default
 * highlight off, so whoever keeps the dialog open has to put it back.
 */
#include "dialogs/dialog_turn.h"

#include "dialogs/dialog_helpers.h"
#include "dialogs/help_screens.h"
#include "dialogs/show_value.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

void Mark(const TurnRules& rules, int colours) {
  if (rules.mark) rules.mark(colours);
}

// A focus move: the mark comes off the field left and goes on the field reached.
template <typename Move>
void MoveFocus(const TurnRules& rules, Move move) {
  // The mark is given only colours, so it must find the field from the focus itself: hence one
  // call before the move and one after. It is also called while a button has the focus.
  Mark(rules, kNormalColours);
  move();
  Mark(rules, kHighlightColours);
}

}  // namespace

TurnResult DialogTurn(const DialogTable& dialog, DialogFocus& focus, int event,
                      const TurnRules& rules) {
  const bool onField = focus.button == 0;
  switch (event) {
    case ui::kEventField:
      MoveFocus(rules, [&] { FocusClicked(dialog, focus, event); });
      return {};
    case ui::kEventEsc:
      return {kCancel, 0};
    case ui::kEventEnter: {
      if (rules.unmarkAtEnter) Mark(rules, kNormalColours);
      // Enter chooses the default button; it stops being highlighted, as a clicked one
      // does, for the screen to highlight it again when it acts.
      const int button = DefaultButton(ButtonCount(dialog));
      // Cleared only after the default has been read, as DefaultButton finds it by its highlight.
      ClearDefaultButton(ButtonCount(dialog));
      return {button, 0};
    }
    case ui::kEventButton:
      Mark(rules, kNormalColours);
      FocusClicked(dialog, focus, event);
      return {focus.button, 0};
    case ui::kEventTab:
      MoveFocus(rules, [&] { TabFocus(dialog, focus); });
      return {};
    case ui::kEventShiftTab:
      MoveFocus(rules, [&] { ShiftTabFocus(dialog, focus); });
      return {};
    case ui::kEventUp:
    case ui::kEventDown:
      if (rules.lastField == nullptr) return {0, event};
      // With a field ring, Up and Down on a push button are swallowed, not handed back to the
      // dialog. mayMove is asked before the mark changes, so a refusal leaves the field marked.
      if (!onField || (rules.mayMove && !rules.mayMove())) return {};
      MoveFocus(rules, [&] {
        const int last = *rules.lastField;
        focus.field =
            event == ui::kEventUp ? FieldAbove(focus.field, last) : FieldBelow(focus.field, last);
      });
      return {};
    default:
      return {0, event};
  }
}

bool RunOkCancelDialog(const DialogTable& dialog, DialogFocus& focus, const OkCancelRules& rules) {
  const int last = ButtonCount(dialog);
  for (;;) {
    const int event = RunDialogTurn(dialog, focus);
    const TurnResult turn = DialogTurn(dialog, focus, event, rules.turn);
    // Enter with no default gives ButtonCount + 1: with two buttons 3 becomes 2, Cancel; with
    // three 4 becomes 3, Help.
    const int button = turn.button > last ? last : turn.button;
    if (button == kCancel) return false;
    if (button == kOk) {
      if (rules.ok()) return true;
      // DialogTurn took the highlight off; without this the next Enter would act as the last
      // button.
      ui::SetButtonState(kOk, ui::kButtonDefault);
    } else if (button == kHelp && rules.helpTopic != HelpTopic::kNone) {
      ui::SetButtonState(kHelp, ui::kButtonDefault);
      ShowHelp(rules.helpTopic);
    } else if (event == ui::kEventField && rules.clicked) {
      rules.clicked();
    } else if (turn.event != 0 && rules.other) {
      rules.other(turn.event);
    }
  }
}

}  // namespace veldaru
