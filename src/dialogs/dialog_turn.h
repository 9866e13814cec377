// One turn of a dialog's loop: what every dialog does alike with an event (a field or a
// push button clicked, Esc, Enter on the highlighted default button, Tab, Shift-Tab, the
// Up/Down ring of the fields), leaving to the dialog only what is its own: the button
// chosen, or the event the turn does not handle. RunOkCancelDialog is the whole loop of
// a dialog whose buttons are "OK", "Cancel" and perhaps "Help".
#pragma once

#include <functional>

#include "dialogs/declared_dialog.h"
#include "dialogs/help_screens.h"

namespace veldaru {

// The push buttons that most dialogs have, numbered as they stand.
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kHelp = 3;

// The dialog's own part of a turn's focus moves.
struct TurnRules {
  // Shows the focused field marked (kHighlightColours) or not (kNormalColours): called
  // before the focus leaves a field and after it comes to one. Empty: nothing is marked.
  std::function<void(int colours)> mark = nullptr;
  // Up and Down move the focus round the fields 1..*lastField, read at each turn (for
  // lines that come and go); nullptr leaves them to the dialog.
  const int* lastField = nullptr;
  // Asked before Up or Down moves the focus; false keeps it where it is. May be empty.
  std::function<bool()> mayMove = nullptr;
  // Enter takes the mark off the focused field before the default button acts.
  bool unmarkAtEnter = false;
};

// What a turn leaves to the dialog: a push button chosen, or an event.
struct TurnResult {
  // The button clicked, or at Enter the highlighted default (made a normal button; the
  // dialog highlights it again as it acts), ButtonCount + 1 when none was highlighted;
  // kCancel at Esc. 0 when no button was chosen.
  int button = 0;
  // The event the turn did not handle; 0 when it did (or chose a button).
  int event = 0;
};

// Does the common part of event (RunDialogTurn's result) on the dialog's focus.
TurnResult DialogTurn(const DialogTable& dialog, DialogFocus& focus, int event,
                      const TurnRules& rules = {});

struct OkCancelRules {
  // "OK": true when the dialog is done; false keeps it open with "OK" highlighted.
  std::function<bool()> ok;
  // The events the turn leaves (may be empty).
  std::function<void(int event)> other = nullptr;
  TurnRules turn = {};
  // The help screen of the "Help" button; kNone for a dialog without one.
  HelpTopic helpTopic = HelpTopic::kNone;
  // After a click has put the focus on a field (may be empty).
  std::function<void()> clicked = nullptr;
};

// The loop of a dialog over the push buttons "OK", "Cancel" and, with a help topic,
// "Help": Esc and Cancel end it; Enter does what the highlighted button does, and what
// the last button does while none is highlighted; Help shows the help screen with
// "Help" highlighted; OK calls rules.ok. true when OK ended the dialog.
bool RunOkCancelDialog(const DialogTable& dialog, DialogFocus& focus, const OkCancelRules& rules);

}  // namespace veldaru
