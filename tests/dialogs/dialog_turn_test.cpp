/*
 * Feeds single events to DialogTurn and whole key sequences to RunOkCancelDialog, and checks the
 * button or event handed back, the focus and the field marks. The fixture opens a dialog of three
 * fields and three buttons and holds the focus, the last field of the ring and a log of marks.
 * Rules() ties that log and the last field to a turn, so a test can change the ring between two
 * turns. The tests of whole dialogs queue their keys first and count the calls of the OK callback.
 */
#include "dialogs/dialog_turn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/show_value.h"
#include "programming/programming_data.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {
namespace {

using namespace ui::headless;

// Three fields over "OK", "Cancel" and "Help".
constexpr DialogField kFields[] = {
    {1, 1, 20, 3, ui::kModeDigits, 0, 1, 2, "One   :", "One"},
    {2, 2, 20, 3, ui::kModeKeysOnly, 0, 2, 2, "Two   :", "Two"},
    {3, 3, 20, 3, ui::kModeKeysOnly, 0, 3, 2, "Three :", "Three"},
};
constexpr DialogButton kButtons[] = {
    {kOk, "OK", 5, 3},
    {kCancel, "Cancel", 5, 12},
    {kHelp, "Help", 5, 24},
};
constexpr DialogTable kTest = {{6, 11, 12, 50}, {}, {}, kFields, kButtons};

class DialogTurnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    ResetProgrammingData(programmingData, working);
    ui::ClearScreen(15, 1);
    ASSERT_EQ(OpenDialog(kTest), 1);
  }
  // The marks a turn makes, as "-2" (field 2 unmarked) and "+3" (field 3 marked).
  TurnRules Rules() {
    // The rules point into the fixture (`this` and `&last`), so they must not outlive the test.
    return {.mark =
                [this](int colours) {
                  // The field is read at the moment of the call, so the log shows the order:
                  // unmarked before the focus moves, marked after it.
                  marks += (colours == kHighlightColours ? "+" : "-") + std::to_string(focus.field);
                },
            .lastField = &last};
  }
  DialogFocus focus;
  int last = 3;
  std::string marks;
};

TEST_F(DialogTurnTest, LeavesTheButtonChosenOrTheEventToTheDialog) {
  struct Case {
    const char* name;
    DialogFocus focus;
    int event;
    TurnResult result;
  };
  // A result of {0, 0} means that the turn dealt with the event itself; otherwise either the
  // button or the event is set.
  const Case cases[] = {
      {"Esc is Cancel", {2, 0}, ui::kEventEsc, {kCancel, 0}},
      {"Enter is the highlighted button", {2, 0}, ui::kEventEnter, {kOk, 0}},
      {"a key the turn leaves", {2, 0}, ui::kEventPlus, {0, ui::kEventPlus}},
      {"Space on a button is left too", {0, 2}, ui::kEventSpace, {0, ui::kEventSpace}},
      {"Up is the turn's", {2, 0}, ui::kEventUp, {0, 0}},
  };
  // The dialog is not reopened between cases, and Enter leaves "OK" a normal button, so a later
  // case cannot count on a highlighted one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    focus = c.focus;
    const TurnResult r = DialogTurn(kTest, focus, c.event, Rules());
    EXPECT_EQ(r.button, c.result.button);
    EXPECT_EQ(r.event, c.result.event);
  }
}

TEST_F(DialogTurnTest, EnterWithNoButtonHighlightedIsOneBeyondTheLast) {
  ui::SetButtonState(kOk, ui::kButtonNormal);
  EXPECT_EQ(DialogTurn(kTest, focus, ui::kEventEnter).button, 4);
  // The button chosen by Enter is made a normal one, for the dialog to highlight it.
  ui::SetButtonState(kCancel, ui::kButtonDefault);
  EXPECT_EQ(DialogTurn(kTest, focus, ui::kEventEnter).button, kCancel);
  EXPECT_EQ(ui::ButtonState(kCancel), ui::kButtonNormal);
}

TEST_F(DialogTurnTest, UpAndDownGoRoundTheFieldsAndMoveTheMark) {
  DialogTurn(kTest, focus, ui::kEventUp, Rules());
  EXPECT_EQ(focus.field, 3);
  DialogTurn(kTest, focus, ui::kEventDown, Rules());
  EXPECT_EQ(focus.field, 1);
  // Up from field 1 wraps to 3 and gives "-1+3"; Down from 3 wraps back to 1 and gives "-3+1".
  EXPECT_EQ(marks, "-1+3-3+1");
  // A line that goes shortens the ring at the next turn.
  last = 2;
  DialogTurn(kTest, focus, ui::kEventUp, Rules());
  EXPECT_EQ(focus.field, 2);
}

TEST_F(DialogTurnTest, AFieldThatMayNotBeLeftKeepsTheFocusAndItsMark) {
  TurnRules rules = Rules();
  rules.mayMove = [] { return false; };
  DialogTurn(kTest, focus, ui::kEventDown, rules);
  EXPECT_EQ(focus.field, 1);
  // An empty log shows that mayMove is asked before the field is unmarked; otherwise "-1" would
  // stand here.
  EXPECT_EQ(marks, "");
}

TEST_F(DialogTurnTest, TabLeavesTheFieldUnmarkedAndComesBackMarked) {
  // Four turns make the full round: field 1, the three buttons, field 1 again.
  for (int i = 0; i < 4; ++i) DialogTurn(kTest, focus, ui::kEventTab, Rules());
  EXPECT_EQ(focus.field, 1);
  EXPECT_EQ(focus.button, 0);
  // Marks on field 0 (a button has the focus) draw nothing.
  EXPECT_EQ(marks, "-1+0-0+0-0+0-0+1");
}

TEST_F(DialogTurnTest, AnOkCancelDialogEndsAtOkOrCancelAndShowsHelpBetween) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    bool okPasses;
    bool result;
    int oks;
  };
  // In the help case the first Enter opens the help from its button, the second closes the help
  // box, and two Shift-Tabs lead back over "Cancel" to "OK" for the last Enter.
  const Case cases[] = {
      {"Enter is OK", {"Enter"}, true, true, 1},
      {"Esc", {"Esc"}, true, false, 0},
      {"Tab to Cancel and Enter", {"Tab", "Tab", "Enter"}, true, false, 0},
      {"OK refused, then Esc", {"Enter", "Esc"}, false, false, 1},
      {"Help, then OK",
       {"Tab", "Tab", "Tab", "Enter", "Enter", "Shift-Tab", "Shift-Tab", "Enter"},
       true,
       true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest calls SetUp once per test, so the loop calls it again to give each case a fresh
    // screen and a newly opened dialog.
    SetUp();
    for (const std::string& k : c.keys) Keys(k);
    int oks = 0;
    DialogFocus f;
    const bool result = RunOkCancelDialog(kTest, f,
                                          {.ok =
                                               [&] {
                                                 ++oks;
                                                 return c.okPasses;
                                               },
                                           .helpTopic = HelpTopic::kSaveFile});
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(oks, c.oks);
    // A refused OK is the highlighted button again.
    if (!c.okPasses) {
      // Enter had made "OK" a normal button. Unless it is highlighted again, the next Enter would
      // find no default and yield 4.
      EXPECT_EQ(ui::ButtonState(kOk), ui::kButtonDefault);
    }
  }
}

}  // namespace
}  // namespace veldaru
