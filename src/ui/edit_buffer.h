// The text of one edit field and what the keys do to it, apart from any screen: the
// dialog loop hands each key of the focused field to EditKey and draws DisplayText.
#pragma once

#include <string>
#include <string_view>

namespace veldaru::ui {

// Input modes of RunDialog.
constexpr int kModeButtons = 0;     // push buttons only, no typing
constexpr int kModeDigits = 1;      // digits only
constexpr int kModeFixedPoint = 3;  // digits around a point fixed at pointPos
constexpr int kModeUpperText = 4;   // any printable character, letters as capitals
constexpr int kModeKeysOnly = 6;    // no typing: the keys come back as events

// True for the modes in which the focused field takes typing.
bool IsTypingMode(int mode);

struct EditBuffer {
  std::string text;  // at most maxLength characters
  int maxLength = 1;
  int mode = kModeUpperText;  // the typing mode the field was last edited in
  int pointIndex = -1;        // fixed point mode: 0-based place of the point, -1 none
  int cursor = 0;             // 0..maxLength (fixed point) or 0..text length
  bool fresh = true;          // focus just came: the first typed character replaces all
};

EditBuffer MakeEditBuffer(std::string_view text, int maxLength);

// The field gains the focus in a typing mode: the cursor goes to the start and the
// whole text is taken as selected. In the fixed point mode the text is laid out on its
// places first: the digits before the point end at the point, those after it start
// there.
void BeginEditing(EditBuffer& b, int mode, int pointPos);

// The field gains the focus again to have its text corrected (after a refusal): as
// BeginEditing, but nothing is selected and the cursor stands behind the text (behind
// the last place in the fixed point mode).
void ResumeEditing(EditBuffer& b, int mode, int pointPos);

// How many characters from the start are shown selected: the text up to its last
// character that is not a blank while the whole text counts as selected, else none.
int SelectedLength(const EditBuffer& b);

// The field loses the focus: a fixed point text closes its gaps.
void EndEditing(EditBuffer& b);

constexpr int kKeyTaken = 0;    // the key changed the text or moved the cursor
constexpr int kKeyRefused = 1;  // a key of the field that cannot act here (bell)
constexpr int kKeyNotMine = 2;  // not an editing key: the dialog loop reports it

// One key for the focused field, as a key code of ui/backend.h.
int EditKey(EditBuffer& b, int key);

// The text as the field shows it: the fixed point mode shows "_" for a place without a
// digit.
std::string DisplayText(const EditBuffer& b);

// The text as EditFieldText gives it. In the fixed point mode gaps are closed: the
// digits before the point stand right before it, those after it right after it, and
// the places left over are blanks ("45_.1_25" gives " 45.125 ").
std::string FieldText(const EditBuffer& b);

}  // namespace veldaru::ui
