#include "ui/terminal/frame_diff.h"

#include <gtest/gtest.h>

namespace veldaru::ui {
namespace {

TEST(ChangedRuns, FindsTheChangedCellsRowByRow) {
  ScreenGrid before;
  ScreenGrid after;
  EXPECT_TRUE(ChangedRuns(before, after, 25).empty());

  after.At(3, 10).ch = U'X';
  after.At(3, 11).fg = 15;  // a change of colour alone counts
  after.At(3, 12).bg = 1;
  after.At(3, 14).ch = U'─';
  after.At(4, 80).ch = U'│';
  after.At(5, 1).ch = U'│';  // next row: a run of its own
  after.At(25, 1).ch = U'R';
  EXPECT_EQ(ChangedRuns(before, after, 25),
            (std::vector<CellRun>{{3, 10, 3}, {3, 14, 1}, {4, 80, 1}, {5, 1, 1}, {25, 1, 1}}));
  // On an 80 x 24 terminal row 25 is not shown.
  EXPECT_EQ(ChangedRuns(before, after, 24),
            (std::vector<CellRun>{{3, 10, 3}, {3, 14, 1}, {4, 80, 1}, {5, 1, 1}}));
  // The cursor is no cell.
  ScreenGrid moved = before;
  moved.cursorRow = 5;
  moved.cursorVisible = true;
  EXPECT_TRUE(ChangedRuns(before, moved, 25).empty());
}

TEST(ChangedRuns, CoversAFullyChangedScreenWithOneRunPerRow) {
  ScreenGrid before;
  ScreenGrid after;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenCols; ++col) after.At(row, col).bg = 1;
  }
  const std::vector<CellRun> runs = ChangedRuns(before, after, 25);
  ASSERT_EQ(runs.size(), 25u);
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_EQ(runs[row - 1], (CellRun{row, 1, 80}));
  EXPECT_TRUE(ChangedRuns(before, after, 0).empty());
  EXPECT_EQ(ChangedRuns(before, after, 99).size(), 25u);
}

}  // namespace
}  // namespace veldaru::ui
