// Declared dialogs: a dialog's window, its fixed texts and rules, its fields and its push
// buttons stand in one constant table at the top of its file, and these operations read
// it. The screen procedure keeps its own loop and its own rules (what leaving a field
// does, what a button does):
//
//   const int handle = OpenDialog(kSaveDialog);
//   AddField(kSaveDialog, kNameField, working.fileName);
//   DialogFocus focus;                      // field 1, no button
//   while (!done) {
//     switch (RunDialogTurn(kSaveDialog, focus)) {
//       case ui::kEventTab: TabFocus(kSaveDialog, focus); break;
//       ...
//     }
//   }
//   ui::CloseDialogWindow(handle);
//
// Positions are (row, column) inside the window as PlaceText takes them: row 0 is the
// top border line.
#pragma once

#include <span>
#include <string_view>

#include "programming/alert.h"

namespace veldaru {

// A field or text that belongs to one radio model only names it; the others serve both.
constexpr int kBothModels = 0;

struct DialogWindow {
  int top = 0;  // the interior, in screen rows and columns
  int left = 0;
  int bottom = 0;
  int right = 0;
  int textFg = 0;  // black on light grey, the colours of every dialog of the program
  int textBg = 7;
  int highlight = 15;
};

struct DialogText {
  int row = 0;
  int column = 0;
  std::string_view text;
  int model = kBothModels;
};

struct DialogField {
  int number = 0;  // the field's number, also the handle of its edit field
  int row = 0;     // the edit field: where it stands and how many characters it takes
  int column = 0;
  int length = 0;
  int inputMode = 6;  // what RunDialog types while the field has the focus (ui::kModeKeysOnly)
  int pointPos = 0;   // the point's place in the fixed-point mode
  // The label drawn when the dialog opens, and the part of it that ShowLabel marks
  // (from the label's first character) when the field has the focus.
  int labelRow = 0;
  int labelColumn = 0;
  std::string_view label;
  std::string_view name;
  int model = kBothModels;
  // A field that comes and goes with another setting: OpenDialog draws nothing of it.
  bool optional = false;
};

struct DialogButton {
  int number = 0;  // 1 to n from the left; 1 is "OK" where the dialog has one
  std::string_view label;
  int row = 0;
  int column = 0;
  int key = 0;  // the event of the key that stands for the button (ui::kEventHome ...), or 0
};

struct DialogTable {
  DialogWindow window;
  std::span<const int> rules;  // rows of the separator lines
  std::span<const DialogText> texts;
  std::span<const DialogField> fields;
  std::span<const DialogButton> buttons;
  int defaultButton = 1;  // the push button highlighted when the dialog opens
};

// The table with its window placed at window (the interior), its colours kept: a dialog
// whose place differs by radio model.
DialogTable PlacedAt(const DialogTable& table, const Rect& window);

// The focus as the dialog keeps it: a field (button 0) or a push button (field 0), and
// the button last activated by its key, to which Tab goes from a field.
struct DialogFocus {
  int field = 1;
  int button = 0;
  int keyButton = 0;
};

// Opens the dialog's window on top with the next free handle and draws its rules, its
// texts, the labels of its fields that are not optional and its push buttons, for the
// radio model of the programming data. Returns the handle, 0 when no handle was free
// (then nothing is drawn).
int OpenDialog(const DialogTable& dialog);

// The dialog's field of that number for the radio model in use; nullptr when there is
// none.
const DialogField* FieldOf(const DialogTable& dialog, int number);

// Draws the label of an optional field (or draws a label again). label, when given,
// stands in for the table's, for a field whose label names one of several things.
void DrawFieldLabel(const DialogTable& dialog, int number, std::string_view label = {});

// Adds the field's edit field with a text; length, when given, replaces the table's.
void AddField(const DialogTable& dialog, int number, std::string_view text, int length = 0);

int ButtonCount(const DialogTable& dialog);

// The push button that a key event stands for, 0 when none does.
int ButtonOfKey(const DialogTable& dialog, int event);

// One turn of the dialog's loop: RunDialog in the mode of the focused field (push buttons
// only while a button has the focus) until the next event, whose code it returns.
int RunDialogTurn(const DialogTable& dialog, const DialogFocus& focus);

// Tab. From a field: to the remembered key button, which is then forgotten, or else to
// button 1; from a button to the next, and from the last back to field 1 (with button 1
// the default again).
void TabFocus(const DialogTable& dialog, DialogFocus& focus);

// Shift-Tab: from a button to the one before it, from button 1 to field 1; on a field
// nothing.
void ShiftTabFocus(const DialogTable& dialog, DialogFocus& focus);

// A click on a field or a push button (events 2 and 1): the focus goes there. A clicked
// button also stops being the highlighted default (ClearDefaultButton), for the
// screen to highlight it again when it acts.
void FocusClicked(const DialogTable& dialog, DialogFocus& focus, int event);

// Up and Down among fields numbered 1..last: the field after or before, wrapping round.
int FieldBelow(int field, int last);
int FieldAbove(int field, int last);

}  // namespace veldaru
