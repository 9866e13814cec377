// The channel editing screens run headless on the start-up data; screen positions of
// the CHANNEL DATA window (interior rows 4 to 22, columns 2 to 77) are worked out from
// its own (row, column) places.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common_screen.h"  // the colours of a marked field and of the others
#include "programming/alert.h"
#include "programming/programming_data.h"
#include "support/screen_case.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {

// Screen row and column of a place inside the channel window.
constexpr int EditorRow(int row) {
  return 3 + row;
}
constexpr int EditorCol(int col) {
  return 1 + col;
}

// The CHANNEL DATA window of the ZQ118, border included, on a cleared channel 1 of
// group 1.
inline const std::vector<std::string> kChannelWindow = {
    "┌──────────────────────────────CHANNEL DATA──────────────────────────────────┐",
    "│                                               GROUP  1, CHANNEL 1          │",
    "│                                                                            │",
    "│  RX Frequency                :  000.0000                                   │",
    "│  RX Tone Type       [+/-]    :  NO TONE                                    │",
    "│  TX Frequency                :  000.0000                                   │",
    "│  TX Tone Type       [+/-]    :  NO TONE                                    │",
    "│  TX Timer           [space]  :  OFF                                        │",
    "│  TX Inhibit Timer   [space]  :  OFF                                        │",
    "│  LockOut            [+/-]    :  OFF                                        │",
    "│  Priority           [+/-]    :  OFF                                        │",
    "│  Alphabet                    :                                             │",
    "│  Emergency Channel  [space]  :  NO                                         │",
    "│  TX Low Power       [space]  :  OFF                                        │",
    "│  ANI/Emergency      [+/-]    :  OFF                                        │",
    "│                                                                            │",
    "├────────────────────────────────────────────────────────────────────────────┤",
    "│      OK        Cancel        Help        Clear        Home: Goto Ch.       │",
    "│      Page Up: Previous Ch.       Page Down: Next Ch.       End: Copy       │",
    "│                                                                            │",
    "└────────────────────────────────────────────────────────────────────────────┘",
};

// The WM5270 has no TX Low Power row: ANI/Emergency moves up to its place.
inline std::vector<std::string> ChannelWindowWm5270() {
  std::vector<std::string> rows = kChannelWindow;
  rows.erase(rows.begin() + 13);
  rows.insert(rows.begin() + 14, rows[14]);
  return rows;
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { StartFresh(); }

  static void StartFresh() {
    ui::headless::StartHeadless();
    ui::ClearScreen(15, 1);
    ResetProgrammingData(programmingData, working);
    working.waitWindow = 0;
  }

  // Groups of these channel counts, group 1 current at its channel 1.
  static void Groups(std::initializer_list<int> counts) {
    int g = 0;
    for (int c : counts) programmingData.layout.channelsInGroup[++g] = static_cast<Int16>(c);
    programmingData.layout.groupCount = static_cast<Int16>(g);
    for (int rest = g + 1; rest <= kGroupMax; ++rest)
      programmingData.layout.channelsInGroup[rest] = 0;
  }

  // The editor's position: channel c of group g.
  static void At(int g, int c) { working.SetPosition(programmingData.layout, g, c); }

  // Records numbered by their RX frequency (400 + r MHz), so that a move shows.
  static void NumberRecords(int last) {
    for (int r = 1; r <= last; ++r) programmingData.channel[r].rxFrequency = 400 + r;
  }

  // The record number a record's RX frequency marks (0 for a cleared record).
  static int Mark(int r) {
    const double f = programmingData.channel[r].rxFrequency;
    return f == 0 ? 0 : static_cast<int>(f - 400);
  }

  // Each case run by command on fresh data that prepare (may be empty) sets up.
  static void Run(const std::vector<testing::ScreenCase>& cases,
                  const std::function<void()>& command, const std::function<void()>& prepare) {
    testing::RunScreenCases(cases, command, [&] {
      StartFresh();
      if (prepare) prepare();
    });
  }

  // The box of a number refused by Go to, the groups dialog or the copy dialog.
  static void ExpectRefusal(const std::string& text) {
    testing::ExpectAlertShown(MakeAlert(text, {9, 50, 12, 69}, "Cancel"));
  }

  // True when the text stands between the columns of the row.
  static bool Within(int row, int first, int last, const std::string& text) {
    return ui::ScreenText(row, first, last).find(text) != std::string::npos;
  }
};

}  // namespace veldaru
