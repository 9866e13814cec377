/*
 * Tests the dialog loop: which event RunDialog returns for a key or click, what the edit fields
 * hold and show afterwards, and how windows, buttons and the menu bar share the input. A test
 * queues its script first, then calls RunDialog with the button or field that has the focus, 0 for
 * the other, and the typing mode. RunDialog returns at the first event, while the window, its
 * controls and unread input stay for the next call. A script must therefore end in something that
 * causes an event, unless the test wants to stop at the wait.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru::ui {
namespace {

using namespace headless;

// A dialog of interior rows 5 to 12, columns 11 to 50 with an edit field 1 at (2, 5)
// and the buttons "OK" (the default) and "Cancel" on row 7.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    ClearScreen(15, 1);
    // Controls are placed relative to the interior, counted from 1, while the screen checks use
    // screen positions: the field at (2, 5) appears at row 5 + 2 - 1 = 6 and column 11 + 5 - 1 =
    // 15, and the buttons' row 7 is screen row 11.
    OpenDialogWindow(1, 5, 11, 12, 50, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
    AddButton(1, 2, "OK", 7, 5, 7, 0, 1);
    AddButton(2, 1, "Cancel", 7, 15, 7, 0, 1);
  }
  // The field is always number 1, so adding it again in a loop gives the next case its own
  // starting text. The length serves both as the width shown and as the longest text.
  void AddField(const char* text, int length = 8) {
    AddEditField(1, text, 2, 5, 0, 0, length, length);
  }
};

TEST_F(DialogTest, KeysAndTheirEventsInEachMode) {
  struct Case {
    int mode;
    const char* key;
    int event;  // 0: no event, the key is kept by the field or dropped
  };
  const Case cases[] = {
      {kModeButtons, "Enter", kEventEnter},
      {kModeButtons, "Tab", kEventTab},
      {kModeButtons, "Shift-Tab", kEventShiftTab},
      {kModeButtons, "Esc", kEventEsc},
      {kModeButtons, "Up", kEventUp},
      {kModeButtons, "Down", kEventDown},
      {kModeButtons, "Space", kEventSpace},
      {kModeButtons, "Home", kEventHome},
      {kModeButtons, "End", kEventEnd},
      {kModeButtons, "PgUp", kEventPageUp},
      {kModeButtons, "PgDn", kEventPageDown},
      {kModeButtons, "Left", 0},
      {kModeButtons, "Right", 0},
      {kModeButtons, "+", 0},
      {kModeButtons, "-", 0},
      {kModeButtons, "a", 0},
      {kModeButtons, "Alt-F", 0},
      {kModeButtons, "F1", 0},
      {kModeKeysOnly, "Left", kEventLeft},
      {kModeKeysOnly, "Right", kEventRight},
      {kModeKeysOnly, "+", kEventPlus},
      {kModeKeysOnly, "-", kEventMinus},
      {kModeKeysOnly, "Space", kEventSpace},
      {kModeKeysOnly, "Home", kEventHome},
      {kModeKeysOnly, "a", 0},
      {kModeDigits, "Left", 0},
      {kModeDigits, "Right", 0},
      {kModeDigits, "+", 0},
      {kModeDigits, "5", 0},
      {kModeDigits, "Space", kEventSpace},
      {kModeDigits, "Up", kEventUp},
      {kModeDigits, "End", kEventEnd},
      {kModeFixedPoint, ".", 0},
      {kModeFixedPoint, "Space", kEventSpace},
      {kModeFixedPoint, "PgDn", kEventPageDown},
      {kModeFixedPoint, "Home", kEventHome},
      {kModeUpperText, "Space", 0},
      {kModeUpperText, "+", 0},
      {kModeUpperText, "Left", 0},
      {kModeUpperText, "Backspace", 0},
      {kModeUpperText, "Tab", kEventTab},
      {kModeUpperText, "Esc", kEventEsc},
  };
  AddField("12");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) + " key " + c.key);
    // The Enter ends the run when the key causes no event, which is why such cases, marked 0,
    // expect kEventEnter.
    Keys(c.key, "Enter");
    // The focus is on button 1 in button mode and on field 1 in the other modes; the one without
    // it is passed as 0.
    const int field = c.mode == kModeButtons ? 0 : 1;
    const int button = c.mode == kModeButtons ? 1 : 0;
    const int event = RunDialog(button, field, c.mode, 4);
    EXPECT_EQ(event, c.event == 0 ? kEventEnter : c.event);
    EXPECT_EQ(DialogEvent(0), event);
    // When the key caused an event itself, the Enter is still queued. It is used up here so that
    // the next case does not read it first.
    if (Headless().Pending() > 0) RunDialog(button, field, c.mode, 4);  // the Enter
  }
}

TEST_F(DialogTest, TypingGoesIntoTheFocusedField) {
  struct Case {
    int mode;
    const char* initial;
    const char* typed;
    const char* text;
    int bells;
  };
  // The first key replaces the selected text. In "4x2" the 4 therefore replaces "12", the x is
  // refused with a bell and the 2 follows. The six digits of the frequency skip the point, and the
  // unused eighth place comes back as a blank.
  const Case cases[] = {
      {kModeUpperText, " ", "test1", "TEST1", 0},
      {kModeDigits, "12", "4x2", "42", 1},
      {kModeFixedPoint, "000.0000", "451125", "451.125 ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AddField(c.initial);
    // The bell count runs on through the cases, so only the difference belongs to this one.
    const int bells = Headless().Bells();
    Keys(c.typed, "Enter");
    EXPECT_EQ(RunDialog(0, 1, c.mode, 4), kEventEnter);
    EXPECT_EQ(EditFieldText(1), c.text);
    EXPECT_EQ(Headless().Bells() - bells, c.bells);
  }
}

// A paste or a held key refused by a full field rings the bell once, not once a key;
// a key refused after a pause, or after a key that was taken, rings again.
TEST_F(DialogTest, ABurstOfRefusedKeysRingsTheBellOnce) {
  // The field holds 8 digits, so 292 of these 300 are refused in one run.
  const std::string paste300 = Repeat("1234567890", 30);
  struct Case {
    const char* name;
    std::function<void()> type;
    const char* text;
    int bells;
  };
  // A bell marks the start of a run of refusals. In "1x2y3z" a digit is taken before each letter,
  // so all three ring. With "123456789", Backspace, "99", the first 9 rings, Backspace makes room,
  // the next 9 is taken and the last one rings again.
  const Case cases[] = {
      {"a paste of 300 digits", [&] { Keys(paste300); }, "12345678", 1},
      {"a burst of letters and digits", [] { Keys("1x2y3z"); }, "123", 3},
      {"two bursts with a pause between",
       [&] {
         Keys(paste300);
         Pause();
         Keys("99");
       },
       "12345678", 2},
      {"two bursts with a key taken between", [] { Keys("123456789", "Backspace", "99"); },
       "12345679", 2},
      {"keys typed one by one",
       [] {
         Keys("12345678");
         for (int i = 0; i < 3; ++i) {
           Pause();
           Keys("9");
         }
       },
       "12345678", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddField(" ");
    const int bells = Headless().Bells();
    c.type();
    Keys("Enter");
    EXPECT_EQ(RunDialog(0, 1, kModeDigits, 0), kEventEnter);
    EXPECT_EQ(EditFieldText(1), c.text);
    EXPECT_EQ(Headless().Bells() - bells, c.bells);
  }
}

TEST_F(DialogTest, TheFocusedFieldIsDrawnInverseUntilTheFocusLeaves) {
  AddField("451.125");
  // Right drops the selection and moves the cursor one place on, from column 15 to 16.
  Keys("Right");
  EXPECT_TRUE(RunUntilInputWait([] { RunDialog(0, 1, kModeFixedPoint, 4); }));
  // In fixed point mode an empty place is shown as an underscore, here the eighth.
  EXPECT_EQ(RowText(6, 15, 22), "451.125_");
  EXPECT_EQ(Foreground(6, 15), 7);
  EXPECT_EQ(Background(6, 15), 0);
  EXPECT_TRUE(Screen().cursorVisible);
  EXPECT_EQ(Screen().cursorRow, 6);
  EXPECT_EQ(Screen().cursorCol, 16);
  Keys("Enter");
  // The earlier run stopped while waiting, so this Enter goes to the button, and moving the focus
  // there is what restores the field's colours and hides the cursor.
  RunDialog(1, 0, kModeButtons, 0);
  EXPECT_EQ(RowText(6, 15, 22), "451.125_");
  EXPECT_EQ(Foreground(6, 15), 0);
  EXPECT_EQ(Background(6, 15), 7);
  EXPECT_FALSE(Screen().cursorVisible);
}

TEST_F(DialogTest, TheFocusComingBackSelectsTheWholeTextAgain) {
  AddField("12", 2);
  // Right drops the selection and puts the cursor behind the 1 before Tab leaves the field.
  Keys("Right", "Tab");
  RunDialog(0, 1, kModeDigits, 0);
  Keys("Enter");
  RunDialog(1, 0, kModeButtons, 0);
  // The 9 replaces the whole text only because it is selected anew; typed over at the old cursor
  // it would give "19".
  Keys("9", "Enter");
  RunDialog(0, 1, kModeDigits, 0);
  EXPECT_EQ(EditFieldText(1), "9");
}

TEST_F(DialogTest, AKeysOnlyFieldLeavesTheValueDrawnOnIt) {
  AddEditField(3, " ", 4, 5, 0, 0, 5, 5);
  PlaceText(4, 5);
  // The value is drawn straight onto the field's cells and is not the field's text, so a redraw of
  // the field by RunDialog would wipe it.
  PutText(kPutCut, " ON ");
  Keys("+");
  EXPECT_EQ(RunDialog(0, 3, kModeKeysOnly, 0), kEventPlus);
  EXPECT_EQ(RowText(8, 15, 18), " ON ");
}

TEST_F(DialogTest, ClicksReportButtonsAndFields) {
  AddField("ABC");
  AddEditField(3, " ", 4, 5, 0, 0, 5, 5);
  struct Case {
    int row;
    int col;
    int event;
    int kind;
    int number;
  };
  // The clicks hit the outer cells of the controls: " OK " covers columns 15 to 18, " Cancel " 25
  // to 32, field 1 15 to 22, and field 3, five wide, ends at 19.
  const Case cases[] = {
      {11, 15, kEventButton, 1, 1},  // " OK " starts at window column 5
      {11, 18, kEventButton, 1, 1}, {11, 25, kEventButton, 1, 2},  // " Cancel "
      {11, 32, kEventButton, 1, 2}, {6, 15, kEventField, 2, 1},
      {6, 22, kEventField, 2, 1},   {8, 19, kEventField, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    Click(c.row, c.col);
    EXPECT_EQ(RunDialog(1, 0, kModeButtons, 0), c.event);
    // DialogEvent(1) gives the number of the button clicked and DialogEvent(2) that of the field.
    EXPECT_EQ(DialogEvent(c.kind), c.number);
  }
  // Clicks beside the controls, or outside the modal window, are passed over.
  Click(11, 19);
  Click(6, 23);
  Click(2, 5);
  Keys("Esc");
  EXPECT_EQ(RunDialog(1, 0, kModeButtons, 0), kEventEsc);
}

TEST_F(DialogTest, ButtonsShowTheirState) {
  EXPECT_EQ(RowText(11, 15, 18), " OK ");
  EXPECT_EQ(ButtonState(1), kButtonDefault);
  const int defaultBg = Background(11, 15);
  const int normalBg = Background(11, 25);
  EXPECT_NE(defaultBg, normalBg);
  // A change of state shows on the screen at once, without another RunDialog. The two buttons swap
  // states here, so their backgrounds must swap too.
  SetButtonState(1, kButtonNormal);
  SetButtonState(2, kButtonDefault);
  EXPECT_EQ(Background(11, 15), normalBg);
  EXPECT_EQ(Background(11, 25), defaultBg);
  EXPECT_EQ(ButtonState(3), 0);
  // Number 0 removes the buttons without naming one; an unknown or removed button has state 0.
  RemoveButton(0);
  EXPECT_EQ(ButtonState(1), 0);
}

TEST_F(DialogTest, RemovingFields) {
  AddField("ABC");
  AddEditField(2, "DEF", 3, 5, 0, 0, 3, 3);
  RemoveEditField(1);
  // A field that is gone reads as an empty text, and its neighbour keeps its own.
  EXPECT_EQ(EditFieldText(1), "");
  EXPECT_EQ(EditFieldText(2), "DEF");
  RemoveEditField(0);
  EXPECT_EQ(EditFieldText(2), "");
}

TEST_F(DialogTest, AWaitForInputWithAnEmptyScriptFailsInsteadOfWaiting) {
  // An exception here turns a script that is one key short into a failed test instead of one that
  // hangs.
  EXPECT_THROW(RunDialog(1, 0, kModeButtons, 0), ScriptRanOut);
  // Reading without waiting reports an empty script as 0 and does not throw.
  EXPECT_EQ(ReadKeyNoWait(), 0);
  Click(3, 3);
  Keys("Esc", "x");
  EXPECT_EQ(ReadKeyNoWait(), kKeyEsc);  // the click is dropped
  EXPECT_EQ(ReadKeyNoWait(), 'x');
  EXPECT_EQ(ReadKeyNoWait(), 0);
}

TEST(NonModalWindow, LetsTheMenuBarTakeShortCuts) {
  StartHeadless();
  MenuInitialise();
  MenuDefineItem(1, 0, 1, "File", 1);
  MenuDefineItem(1, 1, 1, "Help      F1", 1);
  MenuSetShortcut(1, 1, kKeyF1);
  MenuEnable();
  // The third argument from the end is 0 here, which makes the window non-modal; the second window
  // below passes 1.
  OpenDialogWindow(1, 5, 11, 12, 50, 0, 7, 0, 7, 15, 0, 0, 0, 0, 1, "");
  Keys("F1");
  EXPECT_EQ(RunDialog(1, 0, kModeButtons, 0), kEventMenu);
  // MenuQuery(2) tells whether the menu bar made a choice; the other two give its menu and item,
  // both 1 for the short-cut set above.
  EXPECT_EQ(MenuQuery(2), 1);
  EXPECT_EQ(MenuQuery(0), 1);
  EXPECT_EQ(MenuQuery(1), 1);
  // A modal window keeps the short-cut out.
  OpenDialogWindow(2, 5, 11, 12, 50, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  Keys("F1", "Esc");
  EXPECT_EQ(RunDialog(1, 0, kModeButtons, 0), kEventEsc);
  // The F1 was dropped and the Esc ended the dialog, so no choice is reported.
  EXPECT_EQ(MenuQuery(2), 0);
}

}  // namespace
}  // namespace veldaru::ui
