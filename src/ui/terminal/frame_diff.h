// Which cells of the screen changed from one frame to the next, as runs along a row,
// so that the back end writes only those.
#pragma once

#include <vector>

#include "ui/backend.h"

namespace veldaru::ui {

struct CellRun {
  int row;  // 1-based
  int col;  // 1-based, the first changed cell
  int length;
  bool operator==(const CellRun&) const = default;
};

// The runs of changed cells in rows 1..rows (rows beyond the grid are not looked at),
// top to bottom and left to right.
std::vector<CellRun> ChangedRuns(const ScreenGrid& previous, const ScreenGrid& next, int rows);

}  // namespace veldaru::ui
