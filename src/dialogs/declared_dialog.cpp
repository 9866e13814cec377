/*
 * Draws a dialog from its constant table and moves the focus over it, while the screen's own loop
 * decides what an event means. OpenDialog comes first, since labels, edit fields and buttons go
 * into the window it opens. RunDialogTurn then gives one event at a time, and TabFocus,
 * ShiftTabFocus or FocusClicked changes the caller's DialogFocus for the next turn. Entries made
 * for one radio model are matched with programmingData.radioModel at each lookup.
 */
#include "dialogs/declared_dialog.h"

#include "dialogs/dialog_helpers.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

// The copy's spans still point to the arrays behind table, so those must outlive it; constant
// tables do.
DialogTable PlacedAt(const DialogTable& table, const Rect& window) {
  DialogTable placed = table;
  placed.window.top = window.top;
  placed.window.left = window.left;
  placed.window.bottom = window.bottom;
  placed.window.right = window.right;
  return placed;
}

namespace {

bool ForModelInUse(int model) {
  return model == kBothModels || model == programmingData.radioModel;
}

void WriteAt(int row, int column, std::string_view text) {
  ui::PlaceText(row, column);
  ui::PutText(ui::kPutCut, text);
}

}  // namespace

int OpenDialog(const DialogTable& dialog) {
  const int handle = ui::NewWindowHandle();
  if (handle == 0) return 0;
  const DialogWindow& w = dialog.window;
  ui::OpenDialogWindow(handle, w.top, w.left, w.bottom, w.right, w.textFg, w.textBg, w.textFg,
                       w.textBg, w.highlight, 0, 0, 0, 1, 1, "");
  for (int row : dialog.rules) ui::DrawRule(row);
  for (const DialogText& t : dialog.texts) {
    if (ForModelInUse(t.model)) WriteAt(t.row, t.column, t.text);
  }
  for (const DialogField& f : dialog.fields) {
    // An optional field is left to DrawFieldLabel, which does not look at the optional flag.
    if (!f.optional && ForModelInUse(f.model) && !f.label.empty())
      WriteAt(f.labelRow, f.labelColumn, f.label);
  }
  for (const DialogButton& b : dialog.buttons) {
    // Matched by number, not by place in the table: a defaultButton that no entry carries leaves
    // no button highlighted.
    const int state = b.number == dialog.defaultButton ? ui::kButtonDefault : ui::kButtonNormal;
    ui::AddButton(b.number, state, b.label, b.row, b.column, b.row, 0, ui::kPushButton);
  }
  return handle;
}

const DialogField* FieldOf(const DialogTable& dialog, int number) {
  for (const DialogField& f : dialog.fields) {
    // Two entries may share a number when each names its own model; the first that fits is taken.
    if (f.number == number && ForModelInUse(f.model)) return &f;
  }
  return nullptr;
}

void DrawFieldLabel(const DialogTable& dialog, int number, std::string_view label) {
  const DialogField* f = FieldOf(dialog, number);
  if (f == nullptr) return;
  // An empty label counts as none given, so it cannot blank the table's own.
  const std::string_view text = label.empty() ? f->label : label;
  if (!text.empty()) WriteAt(f->labelRow, f->labelColumn, text);
}

void AddField(const DialogTable& dialog, int number, std::string_view text, int length) {
  const DialogField* f = FieldOf(dialog, number);
  if (f == nullptr) return;
  const int n = length > 0 ? length : f->length;
  ui::AddEditField(f->number, text, f->row, f->column, 0, 0, n, n);
}

int ButtonCount(const DialogTable& dialog) {
  return static_cast<int>(dialog.buttons.size());
}

int ButtonOfKey(const DialogTable& dialog, int event) {
  for (const DialogButton& b : dialog.buttons) {
    // Without the test for 0, an event of 0 would choose the first button that has no key.
    if (b.key != 0 && b.key == event) return b.number;
  }
  return 0;
}

int RunDialogTurn(const DialogTable& dialog, const DialogFocus& focus) {
  // A field that the model in use lacks gives nullptr as well, and the turn then runs in the push
  // button mode.
  const DialogField* f = focus.button == 0 ? FieldOf(dialog, focus.field) : nullptr;
  const int mode = f != nullptr ? f->inputMode : ui::kModeButtons;
  const int point = f != nullptr ? f->pointPos : 0;
  return ui::RunDialog(focus.button, focus.field, mode, point);
}

void TabFocus(const DialogTable& dialog, DialogFocus& focus) {
  const int n = ButtonCount(dialog);
  // From field 2 with keyButton 3, Tab goes to button 3; the old default is cleared first, so that
  // button 3 does not become a second one.
  if (focus.button == 0 && focus.keyButton != 0) {
    ClearDefaultButton(n);
    focus.field = 0;
    focus.button = focus.keyButton;
    focus.keyButton = 0;
    ui::SetButtonState(focus.button, ui::kButtonDefault);
    return;
  }
  FocusNext(focus.field, focus.button, n);
}

void ShiftTabFocus(const DialogTable& dialog, DialogFocus& focus) {
  FocusPrevious(focus.field, focus.button, ButtonCount(dialog));
}

void FocusClicked(const DialogTable& dialog, DialogFocus& focus, int event) {
  if (event == ui::kEventField) {
    focus.field = ui::DialogEvent(2);
    focus.button = 0;
  } else if (event == ui::kEventButton) {
    ClearDefaultButton(ButtonCount(dialog));
    focus.field = 0;
    focus.button = ui::DialogEvent(1);
  }
}

// With last 4, Down goes from 3 to 4 and from 4 to 1.
int FieldBelow(int field, int last) {
  return field >= last ? 1 : field + 1;
}

int FieldAbove(int field, int last) {
  return field <= 1 ? last : field - 1;
}

}  // namespace veldaru
