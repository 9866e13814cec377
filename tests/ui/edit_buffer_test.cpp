/*
 * Tests the editing rules of a field without a dialog or a screen. A buffer is made from a text
 * and a maximum length, put into a typing mode by BeginEditing or ResumeEditing, and then given
 * keys one at a time. EditKey answers whether a key was taken, refused, or is not an editing key
 * at all, and the text is read back in two forms, as the field's value and as it is displayed.
 */
#include "ui/edit_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ui/backend.h"

namespace veldaru::ui {
namespace {

constexpr int L = kKeyLeft;
constexpr int R = kKeyRight;
constexpr int BS = kKeyBackspace;
constexpr int DEL = kKeyDelete;

// pointPos is the place of the decimal point counted from 1, or 0 in the modes without one.
// fieldText and shown differ in fixed point mode, where empty places are blanks in the value but
// underscores on display, and where gaps between digits are closed in the value alone.
struct Case {
  const char* what;
  int mode;
  int pointPos;
  const char* initial;
  int maxLength;
  std::vector<int> keys;
  const char* fieldText;
  const char* shown;
  int refused;
};

// A plain character is its own key code, so a text becomes keys one for one, without its closing
// zero.
std::vector<int> Typed(const char* text) {
  return std::vector<int>(text, text + strlen(text));
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(EditKey, TheKeysOfEachTypingMode) {
  // With the point at place 4 of 8, places 1 to 3 take the whole part and 5 to 8 the fraction, so
  // seven digits fill the field and the 9 of "45112509" is refused. In "45.5" the point moves 45
  // to places 2 and 3, and the 5 lands in place 5. Three Rights go from place 1 to 5, past the
  // point, so Delete there leaves "451._250" on display but "451.250 " as the value. After "4512"
  // two Backspaces clear place 5, then place 3.
  const Case cases[] = {
      // Digits only.
      {"first digit replaces the whole text", kModeDigits, 0, "12", 2, Typed("9"), "9", "9", 0},
      {"after a cursor key digits type over", kModeDigits, 0, "12", 2, {R, '5'}, "15", "15", 0},
      {"letters and signs are refused", kModeDigits, 0, "", 3, Typed("1a+2"), "12", "12", 2},
      {"a full field refuses more", kModeDigits, 0, "", 2, Typed("123"), "12", "12", 1},
      {"first Backspace clears", kModeDigits, 0, "12", 2, {BS}, "", "", 0},
      {"Backspace deletes before the cursor", kModeDigits, 0, "123", 3, {R, R, BS}, "13", "13", 0},
      {"Delete deletes under the cursor", kModeDigits, 0, "123", 3, {R, DEL}, "13", "13", 0},
      {"Backspace at the start is refused", kModeDigits, 0, "12", 2, {L, BS}, "12", "12", 1},
      {"Right stops at the text's end", kModeDigits, 0, "1", 3, {R, R, R, '2'}, "12", "12", 0},
      // Upper-case text.
      {"letters become capitals", kModeUpperText, 0, " ", 8, Typed("test1"), "TEST1", "TEST1", 0},
      {"blanks and signs are typed", kModeUpperText, 0, "", 8, Typed("a b+-*#"), "A B+-*#",
       "A B+-*#", 0},
      {"typing over in the middle", kModeUpperText, 0, "ABCD", 4, Join({R}, Typed("xy")), "AXYD",
       "AXYD", 0},
      // Fixed point, the point at the 4th character.
      {"digits skip the point", kModeFixedPoint, 4, "000.0000", 8, Typed("451125"), "451.125 ",
       "451.125_", 0},
      {"eight digits fill it, a ninth is refused", kModeFixedPoint, 4, "", 8, Typed("45112509"),
       "451.1250", "451.1250", 1},
      {"the point moves the whole part up to it", kModeFixedPoint, 4, "", 8, Typed("45.5"),
       " 45.5   ", "_45.5___", 0},
      {"a text is laid out on the places",
       kModeFixedPoint,
       4,
       "451.125",
       8,
       {},
       "451.125 ",
       "451.125_",
       0},
      {"a short whole part stands before the point",
       kModeFixedPoint,
       4,
       " 45.5",
       8,
       {},
       " 45.5   ",
       "_45.5___",
       0},
      {"letters are refused and keep the text", kModeFixedPoint, 4, "451.1250", 8, Typed("a"),
       "451.1250", "451.1250", 1},
      {"Backspace clears places, skipping the point", kModeFixedPoint, 4, "", 8,
       Join(Typed("4512"), {BS, BS}), " 45.    ", "45_.____", 0},
      {"gaps are closed in the field's text",
       kModeFixedPoint,
       4,
       "",
       8,
       {'4', R, '5'},
       " 45.    ",
       "4_5.____",
       0},
      {"Delete clears the place under the cursor",
       kModeFixedPoint,
       4,
       "451.1250",
       8,
       {R, R, R, DEL},
       "451.250 ",
       "451._250",
       0},
      {"Left crosses the point",
       kModeFixedPoint,
       4,
       "451.1250",
       8,
       {R, R, R, L, '9'},
       "459.1250",
       "459.1250",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditBuffer b = MakeEditBuffer(c.initial, c.maxLength);
    BeginEditing(b, c.mode, c.pointPos);
    int refused = 0;
    for (int key : c.keys) {
      const int result = EditKey(b, key);
      // The keys in the table all belong to the editor; a refused one must not be handed on to the
      // dialog as if it were foreign.
      EXPECT_NE(result, kKeyNotMine) << key;
      if (result == kKeyRefused) ++refused;
    }
    EXPECT_EQ(FieldText(b), c.fieldText);
    EXPECT_EQ(DisplayText(b), c.shown);
    EXPECT_EQ(refused, c.refused);
  }
}

TEST(EditBuffer, TheWholeTextIsShownSelectedUntilAKeyActs) {
  EditBuffer text = MakeEditBuffer("AB  ", 8);
  BeginEditing(text, kModeUpperText, 0);
  EXPECT_EQ(SelectedLength(text), 2);  // up to the last character that is not a blank
  EditBuffer blank = MakeEditBuffer(" ", 8);
  BeginEditing(blank, kModeUpperText, 0);
  EXPECT_EQ(SelectedLength(blank), 0);
  EditBuffer frequency = MakeEditBuffer("45.5", 8);
  BeginEditing(frequency, kModeFixedPoint, 4);
  // In fixed point mode the selection covers the empty places too, not just the digits.
  EXPECT_EQ(SelectedLength(frequency), 8);  // "_45.5___": every place
  // A cursor key counts as acting: it drops the selection and changes no text.
  EXPECT_EQ(EditKey(text, kKeyRight), kKeyTaken);
  EXPECT_EQ(SelectedLength(text), 0);
}

TEST(EditBuffer, AFieldGivenBackToBeCorrectedHasItsCursorBehindTheText) {
  EditBuffer text = MakeEditBuffer("12E", 32);
  // Unlike BeginEditing, this selects nothing, so the first Backspace deletes the E alone and not
  // the whole text.
  ResumeEditing(text, kModeUpperText, 0);
  EXPECT_EQ(SelectedLength(text), 0);
  EXPECT_EQ(EditKey(text, kKeyBackspace), kKeyTaken);
  EXPECT_EQ(FieldText(text), "12");
  EditBuffer frequency = MakeEditBuffer("451.1259", 8);
  ResumeEditing(frequency, kModeFixedPoint, 4);
  // The cursor is behind place 8, so the 9 there is cleared and its place shows as empty.
  EXPECT_EQ(EditKey(frequency, kKeyBackspace), kKeyTaken);
  EXPECT_EQ(DisplayText(frequency), "451.125_");
}

TEST(EditKey, DialogKeysAreNotEditingKeys) {
  const int modes[] = {kModeDigits, kModeFixedPoint, kModeUpperText};
  const int keys[] = {kKeyEnter, kKeyTab, kKeyBackTab, kKeyEsc,      kKeyUp, kKeyDown,
                      kKeyHome,  kKeyEnd, kKeyPageUp,  kKeyPageDown, kKeyF1};
  for (int mode : modes) {
    for (int key : keys) {
      // A fresh buffer for each key keeps one key's effect out of the next check.
      EditBuffer b = MakeEditBuffer("12", 8);
      BeginEditing(b, mode, 4);
      EXPECT_EQ(EditKey(b, key), kKeyNotMine) << "mode " << mode << " key " << key;
    }
  }
  EditBuffer digits = MakeEditBuffer("12", 8);
  BeginEditing(digits, kModeDigits, 0);
  // A blank is text in upper-case mode alone; a digits field leaves Space to the dialog, which
  // reports it as an event.
  EXPECT_EQ(EditKey(digits, ' '), kKeyNotMine);
  EditBuffer text = MakeEditBuffer("12", 8);
  BeginEditing(text, kModeUpperText, 0);
  EXPECT_EQ(EditKey(text, ' '), kKeyTaken);
}

TEST(EditKey, KeysOnlyModeTakesNothing) {
  EditBuffer b = MakeEditBuffer(" ", 5);
  BeginEditing(b, kModeKeysOnly, 0);
  // Not even a character is refused here: it is left to the dialog, which can then report a plus
  // as an event of its own.
  EXPECT_EQ(EditKey(b, 'a'), kKeyNotMine);
  EXPECT_EQ(EditKey(b, '+'), kKeyNotMine);
  EXPECT_EQ(b.text, " ");
}

}  // namespace
}  // namespace veldaru::ui
