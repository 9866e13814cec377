/*
 * Drives the alert box through scripted keys and clicks and checks the button number it returns,
 * its layout on the screen and its colours in monochrome mode. Input is queued before the box
 * opens, because ShowAlertBox itself reads it. Where a test looks at the open box, it queues no
 * key that would close it, and RunUntilInputWait stops at the wait with the box still drawn.
 */
#include <gtest/gtest.h>

#include "ui/headless/headless.h"
#include "ui/terminal/terminal_style.h"
#include "ui/toolkit.h"

namespace veldaru::ui {
namespace {

using namespace headless;

class AlertBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    ClearScreen(15, 1);
  }
};

TEST_F(AlertBoxTest, TheButtonChosen) {
  struct Case {
    const char* labels[3];
    std::vector<std::string> keys;
    int chosen;
  };
  // Enter and Space choose the focused button, at first button 1. Tab and the arrows move the
  // focus, and it wraps round: Shift-Tab from 1 gives 3, three Tabs come back to 1. Esc returns
  // the number of the button labelled Cancel, in whatever case and position, or 0 when there is
  // none. Keys without a meaning here, such as F1 or Up, leave the focus alone.
  const Case cases[] = {
      {{"OK", "Cancel", ""}, {"Enter"}, 1},
      {{"OK", "Cancel", ""}, {"Space"}, 1},
      {{"OK", "Cancel", ""}, {"Tab", "Enter"}, 2},
      {{"OK", "Cancel", ""}, {"Esc"}, 2},
      {{"OK", "cAnCeL", ""}, {"Esc"}, 2},
      {{"All Group", "One Group", "Cancel"}, {"Esc"}, 3},
      {{"Abandon", "Overwrite", ""}, {"Esc"}, 0},
      {{"OK", "", ""}, {"Esc"}, 0},
      {{"", "", ""}, {"Enter"}, 1},
      {{"Yes", "No", "Maybe"}, {"Shift-Tab", "Enter"}, 3},
      {{"Yes", "No", "Maybe"}, {"Tab", "Tab", "Tab", "Space"}, 1},
      {{"Yes", "No", "Maybe"}, {"Right", "Right", "Left", "Enter"}, 2},
      {{"OK", "Cancel", ""}, {"a", "F1", "Up", "Enter"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.labels[0]) + "/" + c.labels[1] + "/" + c.labels[2] + " " +
                 c.keys.front());
    QueueKeyList(c.keys);
    EXPECT_EQ(ShowAlertBox(4, "Message|", 8, 20, 11, 60, c.labels[0], c.labels[1], c.labels[2]),
              c.chosen);
    // A key left over would be read by the next case's box and falsify its result.
    EXPECT_EQ(Headless().Pending(), 0);
  }
}

TEST_F(AlertBoxTest, AllLabelsEmptyGivesOneOkButton) {
  // With a single button the Tab has nowhere else to go and must not close the box.
  Keys("Tab");
  EXPECT_TRUE(RunUntilInputWait([] { ShowAlertBox(4, "Text|", 8, 20, 11, 60, "", "", ""); }));
  // Columns 20 to 60 are 41 cells; the label with its blanks takes 4, and of the 37 left over the
  // odd one goes to the right.
  EXPECT_EQ(ScreenText(11, 20, 60), std::string(18, ' ') + " OK " + std::string(19, ' '));
}

TEST_F(AlertBoxTest, LinesAndButtonsInTheBox) {
  // The rectangle is the interior; the buttons stand on its last row.
  EXPECT_TRUE(RunUntilInputWait([] {
    ShowAlertBox(4, "Total channels|must not be greater|", 18, 18, 21, 62, "OK", "", "");
  }));
  // The border lies outside the rectangle, on rows 17 and 22 and columns 17 and 63, so 45 line
  // characters span columns 18 to 62.
  EXPECT_EQ(ScreenText(17, 17, 63), "╔" + Repeat("═", 45) + "╗");
  EXPECT_EQ(ScreenText(18, 18, 62), std::string(15, ' ') + "Total channels" + std::string(16, ' '));
  EXPECT_EQ(ScreenText(19, 18, 62),
            std::string(13, ' ') + "must not be greater" + std::string(13, ' '));
  EXPECT_EQ(ScreenText(20, 18, 62), std::string(45, ' '));
  EXPECT_EQ(ScreenText(21, 18, 62), std::string(20, ' ') + " OK " + std::string(21, ' '));
  EXPECT_EQ(ScreenText(22, 17, 17), "╚");
}

TEST_F(AlertBoxTest, LeftAlignedLinesKeepTheirBlanksAndAreCutAtTheEdge) {
  EXPECT_TRUE(RunUntilInputWait([] {
    ShowAlertBox(1, "   Do you really|" + std::string(50, 'x') + "|", 8, 18, 11, 30, "OK", "Cancel",
                 "");
  }));
  // The interior is 13 columns wide, so the 16 characters lose their last three, and column 31
  // still shows the border.
  EXPECT_EQ(ScreenText(8, 18, 31), "   Do you rea║");
  EXPECT_EQ(ScreenText(9, 18, 31), std::string(13, 'x') + "║");
}

TEST_F(AlertBoxTest, AClickChoosesAButtonAndTheScreenComesBack) {
  // A copy of the grid, taken before a box covers part of it, to compare cell by cell once both
  // boxes have closed.
  const ScreenGrid before = Screen();
  // "OK" and "Cancel" centred on row 11 of columns 20..60: " OK " at 33, " Cancel " at 40.
  Click(11, 44);
  EXPECT_EQ(ShowAlertBox(4, "Sure?|", 8, 20, 11, 60, "OK", "Cancel", ""), 2);
  Click(11, 33);
  EXPECT_EQ(ShowAlertBox(4, "Sure?|", 8, 20, 11, 60, "OK", "Cancel", ""), 1);
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) ASSERT_EQ(Screen().At(r, c), before.At(r, c));
  }
}

TEST(AlertLines, BarsEndLines) {
  // A bar ends a line rather than separating two, so a closing bar adds no empty line, while two
  // bars in a row give a blank one.
  EXPECT_EQ(AlertLines("A|B|"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(AlertLines("A|B"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(AlertLines("HEAD||A|"), (std::vector<std::string>{"HEAD", "", "A"}));
  EXPECT_EQ(AlertLines(""), (std::vector<std::string>{}));
}

}  // namespace
}  // namespace veldaru::ui

namespace veldaru::ui {
namespace {

using namespace headless;

TEST(Monochrome, TheToolkitsOwnColoursAreBlackGreyAndWhite) {
  StartHeadless();
  ClearScreen(15, 0);
  SetMonochromeMode(true);
  EXPECT_TRUE(Headless().Monochrome());
  const std::vector<std::string> items = {"A.DAT", "B.DAT"};
  // Colours 0, 7 and 15 are the black, grey and white that may appear.
  auto isGrey = [](int c) { return c == 0 || c == 7 || c == 15; };
  auto check = [&](int row, int first, int last) {
    for (int c = first; c <= last; ++c) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(c));
      EXPECT_TRUE(isGrey(Foreground(row, c)));
      EXPECT_TRUE(isGrey(Background(row, c)));
      EXPECT_NE(Foreground(row, c), Background(row, c));
    }
  };
  EXPECT_TRUE(
      RunUntilInputWait([] { ShowAlertBox(4, "Sure?|", 8, 20, 11, 60, "OK", "Cancel", ""); }));
  // The interior is rows 8 to 11 and columns 20 to 60; one more on each side takes in the border.
  for (int r = 7; r <= 12; ++r) check(r, 19, 61);
  // A normal button must not look like the box round it, also once the terminal has
  // mapped the colours onto its grey shades.
  const int cancel = static_cast<int>(RowText(11, 1, 80).find("Cancel")) + 1;
  // A label not found gives -1 after the cast and 0 after adding 1, so this stops the test before
  // colours are read from a wrong cell.
  ASSERT_GT(cancel, 1);
  const MonoColours button = MonochromeColours(Foreground(11, cancel), Background(11, cancel));
  // The message stands on row 8, so row 9 shows the plain box.
  const MonoColours box = MonochromeColours(Foreground(9, 21), Background(9, 21));
  EXPECT_FALSE(button.fg == box.fg && button.bg == box.bg);
  // Both buttons stand apart from the box by their background, neither is the bright
  // white on grey that common palettes wash out, and the default differs from the other.
  const int ok = static_cast<int>(RowText(11, 1, 80).find("OK")) + 1;
  ASSERT_GT(ok, 1);
  const MonoColours byDefault = MonochromeColours(Foreground(11, ok), Background(11, ok));
  for (const MonoColours& b : {button, byDefault}) {
    EXPECT_NE(b.bg, box.bg);
    EXPECT_FALSE(b.fg == 15 && b.bg == 7);
  }
  EXPECT_FALSE(byDefault == button);
  // The alert was left waiting with its box on the screen, so the list gets a fresh start.
  StartHeadless();
  SetMonochromeMode(true);
  EXPECT_TRUE(RunUntilInputWait([&] { PickFromList(items, 2, 14); }));
  for (int r = 11; r <= 14; ++r) check(r, 33, 48);
}

}  // namespace
}  // namespace veldaru::ui
