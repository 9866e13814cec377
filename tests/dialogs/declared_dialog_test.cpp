#include "dialogs/declared_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/dialog_helpers.h"
#include "programming/programming_data.h"
#include "support/screen_case.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {
namespace {

using namespace ui::headless;
using testing::ExpectScreen;
using testing::ScreenText;

// A small dialog over screen rows 6 to 12, columns 11 to 50: a digits field, a field for
// each model on the same row, an optional field, and three buttons of which the third
// stands for the End key.
constexpr int kRules[] = {5};
constexpr DialogText kTexts[] = {
    {0, 10, "TEST DIALOG"},
    {1, 30, "ZQ118", kZq118},
    {1, 30, "WM5270", kWm5270},
};
constexpr DialogField kFields[] = {
    {1, 2, 20, 3, ui::kModeDigits, 0, 2, 2, "Count         :", "Count"},
    {2, 3, 20, 5, ui::kModeKeysOnly, 0, 3, 2, "Low Power     :", "Low Power", kZq118},
    {2, 3, 20, 5, ui::kModeKeysOnly, 0, 3, 2, "ANI/Emergency :", "ANI/Emergency", kWm5270},
    {3, 4, 20, 8, ui::kModeUpperText, 0, 4, 2, "Code          :", "Code", kBothModels, true},
};
constexpr DialogButton kButtons[] = {
    {1, "OK", 6, 3},
    {2, "Cancel", 6, 12},
    {3, "End: Copy", 6, 24, ui::kEventEnd},
};
constexpr DialogTable kTest = {{6, 11, 12, 50}, kRules, kTexts, kFields, kButtons};

class DeclaredDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    ResetProgrammingData(programmingData, working);
    ui::ClearScreen(15, 1);
  }
  static std::string States() {
    std::string s;
    for (int b = 1; b <= 3; ++b) s += std::to_string(ui::ButtonState(b));
    return s;
  }
};

TEST_F(DeclaredDialogTest, OpensWithTheTextsAndLabelsOfTheModelInUse) {
  for (const int model : {kZq118, kWm5270}) {
    SCOPED_TRACE(model);
    StartHeadless();
    ui::ClearScreen(15, 1);
    programmingData.radioModel = static_cast<Int16>(model);
    ASSERT_EQ(OpenDialog(kTest), 1);
    const bool zq = model == kZq118;
    ExpectScreen({
        {5, 20, "TEST DIALOG"},
        {6, 40, zq ? "ZQ118 " : "WM5270"},
        {7, 12, "Count         :", 0, 7},
        {8, 12, zq ? "Low Power     :" : "ANI/Emergency :"},
        {9, 12, "               "},  // the optional field draws nothing
        {10, 10, "├"},
        {11, 13, " OK ", 15, 1},
        {11, 22, " Cancel "},
        {11, 34, " End: Copy "},
    });
    EXPECT_EQ(States(), "211");
    EXPECT_EQ(FieldOf(kTest, 2)->name, zq ? "Low Power" : "ANI/Emergency");
    EXPECT_EQ(FieldOf(kTest, 9), nullptr);
    DrawFieldLabel(kTest, 3);
    ExpectScreen({{9, 12, "Code          :"}});
  }
}

TEST_F(DeclaredDialogTest, NoFreeHandleOpensNothing) {
  for (int h = 1; h <= 10; ++h)
    ui::OpenDialogWindow(h, 2, 2, 3, 3, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  EXPECT_EQ(OpenDialog(kTest), 0);
  ExpectScreen({{5, 20, "           "}});
}

// Each turn types in the mode of the focused field: digits only in field 1, text in
// field 3, nothing while a button has the focus.
TEST_F(DeclaredDialogTest, EachTurnTypesInTheFocusedFieldsMode) {
  const struct {
    DialogFocus focus;
    int field;
    std::string keys;
    std::string text;
  } cases[] = {
      {{1, 0}, 1, "4a2", "42"},
      {{3, 0}, 3, "ab1", "AB1"},
      {{0, 1}, 1, "77", "   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    StartHeadless();
    OpenDialog(kTest);
    AddField(kTest, 1, "   ");
    AddField(kTest, 3, "        ");
    Keys(c.keys, "Esc");
    EXPECT_EQ(RunDialogTurn(kTest, c.focus), ui::kEventEsc);
    EXPECT_EQ(ui::EditFieldText(c.field), c.text);
  }
}

// Tab goes to button 1, or to the button last chosen by its key, which is then forgotten;
// Shift-Tab goes back; a click moves the focus where it was.
TEST_F(DeclaredDialogTest, FocusMovesByTabShiftTabKeysAndClicks) {
  OpenDialog(kTest);
  AddField(kTest, 1, "5");
  DialogFocus focus;
  TabFocus(kTest, focus);
  EXPECT_EQ(focus.button, 1);
  EXPECT_EQ(States(), "211");
  TabFocus(kTest, focus);
  TabFocus(kTest, focus);
  EXPECT_EQ(States(), "112");
  ShiftTabFocus(kTest, focus);
  EXPECT_EQ(States(), "121");
  TabFocus(kTest, focus);
  TabFocus(kTest, focus);
  EXPECT_EQ(focus.field, 1);
  EXPECT_EQ(States(), "211");
  ShiftTabFocus(kTest, focus);
  EXPECT_EQ(focus.field, 1);

  focus.keyButton = ButtonOfKey(kTest, ui::kEventEnd);
  EXPECT_EQ(focus.keyButton, 3);
  TabFocus(kTest, focus);
  EXPECT_EQ(focus.button, 3);
  EXPECT_EQ(focus.keyButton, 0);
  EXPECT_EQ(States(), "112");
  TabFocus(kTest, focus);
  EXPECT_EQ(focus.field, 1);
  EXPECT_EQ(States(), "211");
  EXPECT_EQ(ButtonOfKey(kTest, ui::kEventHome), 0);

  Click(11, 24);  // "Cancel"
  const int event = RunDialogTurn(kTest, focus);
  FocusClicked(kTest, focus, event);
  EXPECT_EQ(focus.button, 2);
  EXPECT_EQ(focus.field, 0);
  EXPECT_EQ(States(), "111");  // the default is the screen's to set when it acts
  Click(7, 32);                // field 1
  FocusClicked(kTest, focus, RunDialogTurn(kTest, focus));
  EXPECT_EQ(focus.field, 1);
  EXPECT_EQ(focus.button, 0);
}

TEST(FieldRing, UpAndDownWrapRound) {
  EXPECT_EQ(FieldBelow(1, 12), 2);
  EXPECT_EQ(FieldBelow(12, 12), 1);
  EXPECT_EQ(FieldAbove(1, 13), 13);
  EXPECT_EQ(FieldAbove(7, 13), 6);
}

}  // namespace
}  // namespace veldaru
