/*
 * Puts the wait window and the focus helpers to work on a headless screen and reads back
 * characters, colours and button states. ShowWaitWindow leaves its handle in the shared
 * `working.waitWindow`, which the closing call depends on. The focus tests share a fixture that
 * opens a window with three buttons; the field and button numbers are local variables that the
 * helpers change in place, and the one without the focus is 0. Button states are compared as a
 * string with one digit per button, 1 for normal and 2 for highlighted.
 */
#include "dialogs/dialog_helpers.h"

#include <gtest/gtest.h>

#include "programming/programming_data.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {
namespace {

using namespace ui::headless;

TEST(ShowWaitWindow, TheWindowGrowsWithItsLines) {
  struct Case {
    const char* lines[3];
    // The screen row of the lower border is 9 plus the number of lines that are not empty: 12 for
    // three lines, 10 for one.
    int bottomBorder;
  };
  const Case cases[] = {
      {{"....Saving....", "Please Wait", "< ESC : Abort >"}, 12},
      {{"....Loading....", "Please Wait", ""}, 11},
      {{"....Checking Programming Data....", "", ""}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    StartHeadless();
    ui::ClearScreen(15, 1);
    ShowWaitWindow(c.lines[0], c.lines[1], c.lines[2]);
    EXPECT_EQ(working.waitWindow, 1);
    EXPECT_EQ(ui::CurrentWindow(), 1);
    // Interior from row 6 and column 37 - w/2 to column 43 + w/2.
    const int w =
        static_cast<int>(std::max({strlen(c.lines[0]), strlen(c.lines[1]), strlen(c.lines[2])}));
    // For "....Saving...." the longest line is "< ESC : Abort >" with 15 characters, so the
    // interior runs from 37 - 7 = 30 to 43 + 7 = 50.
    const int left = 37 - w / 2;
    const int right = 43 + w / 2;
    EXPECT_EQ(ScreenText(5, left - 1, left - 1), "┌");
    EXPECT_EQ(ScreenText(5, right + 1, right + 1), "┐");
    EXPECT_EQ(ScreenText(c.bottomBorder, left - 1, left - 1), "└");
    EXPECT_EQ(ScreenText(c.bottomBorder - 1, left - 1, left - 1), "│");
    for (int i = 0; i < 3; ++i) {
      const std::string line = c.lines[i];
      if (line.empty()) continue;
      const int width = right - left + 1;
      // Integer division puts an odd blank on the right: 14 characters in 21 columns start at 30 +
      // 3 = 33 and leave 4 blanks after them.
      const int col = left + (width - static_cast<int>(line.size())) / 2;
      EXPECT_EQ(ScreenText(7 + i, col, col + line.size() - 1), line);
    }
    EXPECT_EQ(Background(6, left), 7);
    EXPECT_GT(Headless().Presents(), 0);
    ui::CloseDialogWindow(working.waitWindow);
    EXPECT_EQ(ScreenText(5, left - 1, left - 1), " ");
  }
}

TEST(ShowWaitWindow, WithEveryHandleInUseThereIsNoneAndClosingItClosesNothing) {
  StartHeadless();
  for (int h = 1; h <= 10; ++h)
    ui::OpenDialogWindow(h, 2, 2, 3, 3, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  ShowWaitWindow("....Loading....", "Please Wait", "");
  // Handle 0 stands for no window, so CloseWaitWindow has to leave the ten open ones alone; the
  // last of them stays current.
  EXPECT_EQ(working.waitWindow, 0);
  CloseWaitWindow();
  EXPECT_EQ(ui::CurrentWindow(), 10);
}

// A dialog with three push buttons, "OK" the default.
class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    ui::OpenDialogWindow(1, 8, 10, 12, 50, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
    ui::AddButton(1, 2, "OK", 5, 5, 5, 0, 1);
    ui::AddButton(2, 1, "Cancel", 5, 15, 5, 0, 1);
    ui::AddButton(3, 1, "Help", 5, 29, 5, 0, 1);
  }
  std::string States() {
    std::string s;
    for (int b = 1; b <= 3; ++b) s += std::to_string(ui::ButtonState(b));
    return s;
  }
};

TEST_F(FocusTest, TabGoesRoundFieldsAndButtons) {
  struct Step {
    bool tab;  // false: Shift-Tab
    int field, button;
    const char* states;
  };
  // The steps run in order, each from the focus and states the one before left, so a row cannot be
  // moved or dropped alone.
  const Step steps[] = {
      {false, 1, 0, "211"},  // Shift-Tab on the fields does nothing
      {true, 0, 1, "211"},  {true, 0, 2, "121"},  {true, 0, 3, "112"},
      {true, 1, 0, "211"},  {true, 0, 1, "211"},  {true, 0, 2, "121"},
      {false, 0, 1, "211"}, {false, 1, 0, "211"},  // Shift-Tab on "OK" goes to field 1
  };
  int field = 1;
  int button = 0;
  for (const Step& s : steps) {
    if (s.tab) {
      FocusNext(field, button, 3);
    } else {
      FocusPrevious(field, button, 3);
    }
    EXPECT_EQ(field, s.field);
    EXPECT_EQ(button, s.button);
    EXPECT_EQ(States(), s.states);
  }
}

TEST_F(FocusTest, TabFromTheFieldsLeavesOnlyOkHighlighted) {
  // "Help" was made the default while the focus stayed on the fields.
  ui::SetButtonState(1, 1);
  ui::SetButtonState(3, 2);
  int field = 1;
  int button = 0;
  // The states go in as "112". Had FocusNext raised "OK" without lowering "Help", they would come
  // out as "212".
  FocusNext(field, button, 3);
  EXPECT_EQ(States(), "211");
}

// DefaultButton only asks; ClearDefaultButton makes the default a normal button.
TEST_F(FocusTest, DefaultButton) {
  EXPECT_EQ(DefaultButton(3), 1);
  EXPECT_EQ(States(), "211");
  ClearDefaultButton(3);
  EXPECT_EQ(States(), "111");
  // With no default among the three buttons the answer is 3 + 1 = 4, and clearing then changes
  // nothing.
  EXPECT_EQ(DefaultButton(3), 4);
  ClearDefaultButton(3);
  EXPECT_EQ(States(), "111");
  ui::SetButtonState(3, 2);
  EXPECT_EQ(DefaultButton(3), 3);
  ClearDefaultButton(3);
  EXPECT_EQ(States(), "111");
}

}  // namespace
}  // namespace veldaru
