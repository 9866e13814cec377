/*
 * Scans each row for neighbouring cells that differ: changes in columns 3, 4 and 7 give a run of
 * length 2 at 3 and one of length 1 at 7; no run crosses rows.
 */
#include "ui/terminal/frame_diff.h"

#include <algorithm>

namespace veldaru::ui {

std::vector<CellRun> ChangedRuns(const ScreenGrid& previous, const ScreenGrid& next, int rows) {
  std::vector<CellRun> runs;
  const int lastRow = std::clamp(rows, 0, kScreenRows);
  for (int row = 1; row <= lastRow; ++row) {
    int col = 1;
    while (col <= kScreenCols) {
      if (previous.At(row, col) == next.At(row, col)) {
        ++col;
        continue;
      }
      const int first = col;
      while (col <= kScreenCols && !(previous.At(row, col) == next.At(row, col))) ++col;
      runs.push_back({row, first, col - first});
    }
  }
  return runs;
}

}  // namespace veldaru::ui
