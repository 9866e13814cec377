// The common data dialogs run headless on the start-up data of a radio model. A step
// case starts from its own values, is looked at while the dialog waits after its keys,
// and is run again with Enter after the keys to see what was stored.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "programming/programming_data.h"
#include "support/screen_case.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {

// A focused field's name and value are drawn in the window's colours swapped.
constexpr int kMarkedFg = 7;
constexpr int kMarkedBg = 0;
constexpr int kPlainFg = 0;
constexpr int kPlainBg = 7;

// A text at its place, in the colours of a focused field or of the others.
inline testing::ScreenText Shown(int row, int column, std::string text, bool marked) {
  return {row, column, std::move(text), marked ? kMarkedFg : kPlainFg,
          marked ? kMarkedBg : kPlainBg};
}

// The dialog under test is the only window open: no sub-dialog or box is left over it.
inline void ExpectOneWindowOpen() {
  EXPECT_EQ(ui::CurrentWindow(), 1);
}

// The COMMON DATA window of the ZQ118, border included, with the start-up data.
inline const std::vector<std::string> kCommonWindow = {
    "┌─────────────────COMMON DATA────────────────────┐",
    "│                                                │",
    "│  Battery Save Timer  [space] :  OFF            │",
    "│  Time Out Timer      [space] :  OFF            │",
    "│  Scan Resume Time      [+/-] :  2.4    sec.    │",
    "│  TX Scan Clear       [space] :  OFF            │",
    "│  CTCSS Reverse Burst [space] :  OFF            │",
    "│  DTMF                        :  ON     EDIT    │",
    "│  Dual Watch Pause    [space] :  PRI. CH.       │",
    "│                                                │",
    "├────────────────────────────────────────────────┤",
    "│       OK         Cancel         Help           │",
    "│                                                │",
    "└────────────────────────────────────────────────┘",
};

// The WM5270 has no battery save row: the rows below it move up one.
inline std::vector<std::string> CommonWindowWm5270() {
  std::vector<std::string> rows = kCommonWindow;
  rows.erase(rows.begin() + 2);
  rows.insert(rows.begin() + 8, rows[8]);
  return rows;
}

inline void StartCommonScreen(Int16 model) {
  ui::headless::StartHeadless();
  ui::ClearScreen(15, 1);
  ResetProgrammingData(programmingData, working);
  programmingData.radioModel = model;
}

class CommonScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { StartCommonScreen(kZq118); }
};

struct StepCase {
  std::string name;
  std::function<void(CommonData&)> given;  // the values before the dialog opens
  std::vector<std::string> keys;
  std::vector<testing::ScreenText> rows;          // while the dialog waits after the keys
  std::function<void(const CommonData&)> stored;  // after the keys and Enter
  std::function<void()> waiting = nullptr;        // further checks while it waits
};

inline void RunStepCases(std::span<const StepCase> cases, const std::function<void()>& command,
                         Int16 model = kZq118) {
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartCommonScreen(model);
    if (c.given) c.given(programmingData.common);
    ui::headless::QueueKeyList(c.keys);
    EXPECT_TRUE(ui::headless::RunUntilInputWait(command));
    testing::ExpectScreen(c.rows);
    if (c.waiting) c.waiting();
    if (!c.stored) continue;
    StartCommonScreen(model);
    if (c.given) c.given(programmingData.common);
    ui::headless::QueueKeyList(c.keys);
    ui::headless::Keys("Enter");
    EXPECT_FALSE(ui::headless::RunUntilInputWait(command));
    c.stored(programmingData.common);
  }
}

}  // namespace veldaru
