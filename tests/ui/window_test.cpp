/*
 * Checks the toolkit's text windows on a headless screen by reading back the characters and
 * colours drawn there. Opening a window makes it current, text is then placed in coordinates that
 * count from its interior, and closing it must bring back what it covered. Windows are known by
 * handles, which the tests choose themselves or take from NewWindowHandle. The fixture starts a
 * new screen for each test; the two tests of the screen height start their own.
 */
#include <gtest/gtest.h>

#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru::ui {
namespace {

using namespace headless;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    ClearScreen(15, 1);
    // Each row gets its own letter, so content restored to the wrong row shows up: row 5 is filled
    // with f ('a' + 5).
    for (int r = 1; r <= kScreenRows; ++r) {
      PlaceText(r, 1);
      PutText(kPutCut, std::string(kScreenCols, static_cast<char>('a' + r % 26)));
    }
  }
  // A window of interior rows 5 to 8, columns 11 to 20, black on grey.
  void OpenSmall(int handle) {
    // The border lies outside the interior, on rows 4 and 9 and columns 10 and 21, which is why
    // the tests read columns 10 to 21.
    OpenDialogWindow(handle, 5, 11, 8, 20, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  }
};

TEST_F(WindowTest, ClosingRestoresWhatTheWindowCovered) {
  const ScreenGrid before = Screen();
  OpenSmall(1);
  PlaceText(1, 1);
  PutText(kPutCut, "hello");
  AddButton(1, 2, "OK", 3, 2, 3, 0, 1);
  EXPECT_EQ(RowText(4, 10, 21), "┌──────────┐");
  EXPECT_EQ(RowText(5, 10, 21), "│hello     │");
  CloseDialogWindow(1);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c)
      ASSERT_EQ(Screen().At(r, c), before.At(r, c)) << r << "," << c;
  }
  EXPECT_EQ(CurrentWindow(), 0);
}

TEST_F(WindowTest, ClosingAWindowUnderAnotherKeepsTheUpperOne) {
  const ScreenGrid before = Screen();
  OpenSmall(1);
  PlaceText(1, 1);
  PutText(kPutCut, "lower");
  // Its border spans rows 6 to 11 and columns 14 to 31, so it overlaps the lower window but leaves
  // row 5 to it.
  OpenDialogWindow(2, 7, 15, 10, 30, 15, 4, 15, 4, 15, 0, 0, 0, 1, 2, "");
  PlaceText(1, 1);
  PutText(kPutCut, "upper");
  const ScreenGrid withBoth = Screen();
  CloseDialogWindow(1);
  EXPECT_EQ(CurrentWindow(), 2);
  EXPECT_EQ(RowText(5, 10, 21), std::string(12, 'f'));  // the lower window is gone
  for (int r = 6; r <= 11; ++r) {
    for (int c = 14; c <= 31; ++c) ASSERT_EQ(Screen().At(r, c), withBoth.At(r, c)) << r << "," << c;
  }
  // The upper window was opened over the lower one, yet closing it must show the backdrop and not
  // the part of the lower window it once covered.
  CloseDialogWindow(2);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c)
      ASSERT_EQ(Screen().At(r, c), before.At(r, c)) << r << "," << c;
  }
}

TEST_F(WindowTest, CloseZeroClosesEveryWindow) {
  const ScreenGrid before = Screen();
  OpenSmall(1);
  OpenDialogWindow(NewWindowHandle(), 10, 40, 12, 60, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  EXPECT_EQ(CurrentWindow(), 2);
  CloseDialogWindow(0);
  EXPECT_EQ(CurrentWindow(), 0);
  EXPECT_EQ(Screen().At(11, 50), before.At(11, 50));
  EXPECT_EQ(Screen().At(5, 11), before.At(5, 11));
}

TEST_F(WindowTest, NewWindowHandleGivesTheLowestFreeOne) {
  EXPECT_EQ(NewWindowHandle(), 1);
  OpenSmall(1);
  OpenSmall(2);
  EXPECT_EQ(NewWindowHandle(), 3);
  CloseDialogWindow(1);
  EXPECT_EQ(NewWindowHandle(), 1);
  // Handle 2 is still open and is opened again here. With 1 to 10 all in use, the answer is 0,
  // which is no window's handle.
  for (int h = 1; h <= 10; ++h) OpenSmall(h);
  EXPECT_EQ(NewWindowHandle(), 0);
}

TEST_F(WindowTest, PutTextModes) {
  struct Case {
    int mode;
    int row;
    int col;
    const char* text;
    const char* row5;  // screen columns 10..21: border, interior, border
    const char* row6;
  };
  // The interior is 10 wide, so text from column 5 has room for 6 characters; wrapping goes on at
  // column 1 of the next row. Centring ignores the column: ABCD leaves (10 - 4) / 2 = 3 blanks on
  // each side. Control characters become ?, so an escape sequence remains as harmless text.
  const Case cases[] = {
      {kPutCut, 1, 5, "ABCDEFGHIJ", "│    ABCDEF│", "│          │"},
      {kPutWrap, 1, 5, "ABCDEFGHIJ", "│    ABCDEF│", "│GHIJ      │"},
      {kPutCentre, 1, 9, "ABCD", "│   ABCD   │", "│          │"},
      {kPutCentre, 1, 1, "ABCDEFGHIJKL", "│ABCDEFGHIJ│", "│          │"},
      {kPutCut, 1, 1, "A\x1b[2J\x07", "│A?[2J?    │", "│          │"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    OpenSmall(1);
    PlaceText(c.row, c.col);
    PutText(c.mode, c.text);
    EXPECT_EQ(RowText(5, 10, 21), c.row5);
    EXPECT_EQ(RowText(6, 10, 21), c.row6);
    CloseDialogWindow(1);
  }
}

TEST_F(WindowTest, TextOnTheBorderRowAndInCurrentColours) {
  OpenSmall(1);
  PlaceText(0, 3);
  PutText(kPutCut, "TITLE");
  EXPECT_EQ(RowText(4, 10, 21), "┌──TITLE───┐");
  // This changes the colours of later text only; the window's own colours, checked last, stay 0 on
  // 7.
  SetTextColours(14, 1);
  PlaceText(2, 1);
  PutText(kPutCut, "x");
  EXPECT_EQ(Foreground(6, 11), 14);
  EXPECT_EQ(Background(6, 11), 1);
  EXPECT_EQ(WindowTextColours(), (TextColours{0, 7}));
}

TEST_F(WindowTest, RuleAndFrame) {
  OpenSmall(1);
  DrawRule(3);
  EXPECT_EQ(RowText(7, 10, 21), "├──────────┤");
  // The arguments are top, left, bottom and right within the interior, so the frame covers screen
  // rows 5 to 7 and columns 12 to 15 and overwrites part of the rule.
  DrawFrame(1, 2, 3, 5);
  EXPECT_EQ(RowText(5, 12, 15), "┌──┐");
  EXPECT_EQ(RowText(6, 12, 15), "│  │");
  EXPECT_EQ(RowText(7, 12, 15), "└──┘");
}

TEST(WindowOn24Rows, AWindowReachingRow25MovesUpARow) {
  StartHeadless(24);
  ClearScreen(15, 1);
  // Interior rows 4 to 24 put the lower border on row 25, which this screen lacks. The whole
  // window moves up, so its interior row 1 is screen row 3, and row 25 keeps the cleared
  // background.
  OpenDialogWindow(1, 4, 3, 24, 77, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  PlaceText(1, 1);
  PutText(kPutCut, "first");
  EXPECT_EQ(RowText(2, 2, 3), "┌─");
  EXPECT_EQ(RowText(3, 3, 7), "first");
  EXPECT_EQ(RowText(24, 2, 3), "└─");
  EXPECT_EQ(ScreenRow(25), std::string(kScreenCols, ' '));
  EXPECT_EQ(Background(25, 40), 1);
}

TEST(WindowOn25Rows, AWindowThatFitsStaysWhereItIsPut) {
  StartHeadless(25);
  OpenDialogWindow(1, 4, 3, 24, 77, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  EXPECT_EQ(RowText(3, 2, 3), "┌─");
  EXPECT_EQ(RowText(25, 2, 3), "└─");
}

}  // namespace
}  // namespace veldaru::ui
