// BATTERY SAVE and TIME OUT TIMER: their layouts for each model, the wrap-around steps of
// every time, values off the step grid, and what "OK", Enter, "Cancel" and Esc store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common_screen.h"
#include "editors/common_editors.h"

namespace veldaru {
namespace {

using testing::kReturns;
using testing::kWaits;
using testing::ScreenCase;
using testing::ScreenText;

// BATTERY SAVE: interior rows 9 to 15, columns 34 to 76; labels from screen column 36,
// values from column 59, one row a field from row 10.
ScreenText BatteryName(int field, std::string name, bool marked) {
  // Fields count from 1, so field 1 is on row 10 and field 3 on row 12.
  return Shown(9 + field, 36, std::move(name), marked);
}
// Expects the colours of a marked field, so it fits only the field that has the focus. Values of
// the other fields are written out with the plain colours.
ScreenText BatteryValue(int field, std::string text) {
  return {9 + field, 59, std::move(text), kMarkedFg, kMarkedBg};
}

// TIME OUT TIMER: interior from screen row 10 (ZQ118) or 9 (WM5270), columns 32 to 76;
// labels from column 34, values from column 60.
ScreenText TimerName(int field, std::string name, bool marked, int top = 10) {
  // The default top suits the ZQ118 and 9 the WM5270. TimerValue has no such parameter and fits
  // the ZQ118 only.
  return Shown(top + field, 34, std::move(name), marked);
}
ScreenText TimerValue(int field, std::string text) {
  return {10 + field, 60, std::move(text), kMarkedFg, kMarkedBg};
}

using TimerDialogsTest = CommonScreenTest;

// The two windows, border included, with the start-up values.
const std::vector<std::string> kBatterySaveWindow = {
    "┌──────────────BATTERY SAVE─────────────────┐",
    "│                                           │",
    "│  ON Time        [+/-] :  800    msec.     │",
    "│  OFF Time       [+/-] :  200    msec.     │",
    "│  RESUME Time    [+/-] :  6      sec.      │",
    "│                                           │",
    "├───────────────────────────────────────────┤",
    "│     OK         Cancel         Help        │",
    "└───────────────────────────────────────────┘",
};

// A time below one minute is shown without its leading zero, as ".5". The same rows serve both
// models; only the row where the window starts differs.
const std::vector<std::string> kTimeOutWindow = {
    "┌───────────────TIME OUT TIMER────────────────┐",
    "│                                             │",
    "│  TX Time Out Time  [+/-] :  .5    min.      │",
    "│  TX Inhibit  Time  [+/-] :  6     sec.      │",
    "│                                             │",
    "├─────────────────────────────────────────────┤",
    "│       OK          Cancel          Help      │",
    "└─────────────────────────────────────────────┘",
};

TEST_F(TimerDialogsTest, LayoutsOfBothModels) {
  // The plain colours of " 200 " are given explicitly, so the case also fails if a value without
  // the focus is drawn as marked.
  const ScreenCase battery[] = {
      {"BATTERY SAVE",
       {},
       {{8, 48, "BATTERY SAVE"},
        {10, 36, "ON Time        [+/-] :  800    msec."},
        {11, 36, "OFF Time       [+/-] :  200    msec."},
        {12, 36, "RESUME Time    [+/-] :  6      sec."},
        BatteryName(1, "ON Time", true),
        BatteryValue(1, " 800 "),
        BatteryName(2, "OFF Time", false),
        {11, 59, " 200 ", kPlainFg, kPlainBg},
        {14, 33, "├" + ui::headless::Repeat("─", 43) + "┤"},
        {15, 38, " OK ", 15},
        {15, 49, " Cancel "},
        {15, 64, " Help "}},
       kWaits,
       [] { testing::ExpectWindowRows(8, 33, kBatterySaveWindow); }},
      {"RESUME Time marked at its place", {"Down", "Down"}, {BatteryName(3, "RESUME Time", true)}},
  };
  testing::RunScreenCases(battery, EditBatterySave, [] { StartCommonScreen(kZq118); });

  const ScreenCase timerZq118[] = {
      {"TIME OUT TIMER on the ZQ118",
       {},
       {{9, 47, "TIME OUT TIMER"},
        {11, 34, "TX Time Out Time  [+/-] :  .5    min."},
        {12, 34, "TX Inhibit  Time  [+/-] :  6     sec."},
        TimerName(1, "TX Time Out Time", true),
        TimerValue(1, " .5 "),
        {15, 38, " OK "},
        {15, 50, " Cancel "},
        {15, 66, " Help "}},
       kWaits,
       [] { testing::ExpectWindowRows(9, 31, kTimeOutWindow); }},
  };
  testing::RunScreenCases(timerZq118, EditTimeOutTimer, [] { StartCommonScreen(kZq118); });

  // One screen row higher on the WM5270, below the Time Out Timer row of COMMON DATA.
  const ScreenCase timerWm5270[] = {
      {"TIME OUT TIMER on the WM5270",
       {},
       {{8, 47, "TIME OUT TIMER"}, TimerName(1, "TX Time Out Time", true, 9), {14, 38, " OK "}},
       kWaits,
       [] { testing::ExpectWindowRows(8, 31, kTimeOutWindow); }},
      {"TX Inhibit  Time marked at its place",
       {"Down"},
       {TimerName(2, "TX Inhibit  Time", true, 9), TimerName(1, "TX Time Out Time", false, 9)}},
  };
  testing::RunScreenCases(timerWm5270, EditTimeOutTimer, [] { StartCommonScreen(kWm5270); });
}

TEST_F(TimerDialogsTest, BatterySaveTimesStepRoundBothEnds) {
  // ON runs from 50 to 2000 and OFF from 200 to 2000, both in steps of 50, and RESUME from 2 to
  // 500. A step is added to the value as it stands, without rounding to the grid, and only a
  // result outside the range wraps. So 1975 - gives 1925, while 1975 + would be 2025 and gives 50.
  // A value already above the top may step back in: 2025 - gives 1975.
  const StepCase cases[] = {
      {"ON 2000 +",
       [](CommonData& c) { c.batterySaveOnTime = 2000; },
       {"+"},
       {BatteryValue(1, " 50 ")},
       [](const CommonData& c) { EXPECT_EQ(c.batterySaveOnTime, 50); }},
      {"ON 50 -",
       [](CommonData& c) { c.batterySaveOnTime = 50; },
       {"-"},
       {BatteryValue(1, " 2000 ")},
       [](const CommonData& c) { EXPECT_EQ(c.batterySaveOnTime, 2000); }},
      {"OFF 200 - goes to the top, not 150",
       nullptr,
       {"Down", "-"},
       {BatteryValue(2, " 2000 ")},
       [](const CommonData& c) {
         EXPECT_EQ(c.batterySaveOffTime, 2000);
         // Unlike the two tone times of the DTMF dialog, these times are independent: a step on
         // OFF leaves ON alone.
         EXPECT_EQ(c.batterySaveOnTime, 800);
       }},
      {"OFF 2000 +",
       [](CommonData& c) { c.batterySaveOffTime = 2000; },
       {"Down", "+"},
       {BatteryValue(2, " 200 ")},
       [](const CommonData& c) { EXPECT_EQ(c.batterySaveOffTime, 200); }},
      {"RESUME 2 - by Up from the first field",
       [](CommonData& c) { c.batterySaveResumeTime = 2; },
       {"Up", "-"},
       {BatteryValue(3, " 500 ")},
       [](const CommonData& c) { EXPECT_EQ(c.batterySaveResumeTime, 500); }},
      {"RESUME 500 +, and Down from the last field goes to the first",
       [](CommonData& c) { c.batterySaveResumeTime = 500; },
       {"Up", "+", "Down", "+"},
       {{12, 59, " 2   ", kPlainFg, kPlainBg}, BatteryValue(1, " 850 ")},
       [](const CommonData& c) {
         // The blanks after the 2 on the screen show that the last digits of 500 were wiped. The
         // 850 shows that Down from the third field reached the first, where "+" was added to 800.
         EXPECT_EQ(c.batterySaveResumeTime, 2);
         EXPECT_EQ(c.batterySaveOnTime, 850);
       }},
      {"off the grid: steps from where it is",
       [](CommonData& c) {
         c.batterySaveOnTime = 1975;
         c.batterySaveOffTime = 2025;
       },
       {"-", "Down", "-"},
       {{10, 59, " 1925 ", kPlainFg, kPlainBg}, BatteryValue(2, " 1975 ")},
       [](const CommonData& c) {
         EXPECT_EQ(c.batterySaveOnTime, 1925);
         EXPECT_EQ(c.batterySaveOffTime, 1975);
       }},
      {"off the grid: wraps once it leaves the range",
       [](CommonData& c) { c.batterySaveOnTime = 1975; },
       {"+"},
       {BatteryValue(1, " 50 "), {10, 63, "   "}},
       [](const CommonData& c) { EXPECT_EQ(c.batterySaveOnTime, 50); }},
  };
  RunStepCases(cases, EditBatterySave);
}

TEST_F(TimerDialogsTest, TimeOutTimerTimesStepRoundBothEnds) {
  // 0.5 plus sixteen steps of 0.5 is exactly 8.5, the top of the range, so this path must end
  // there without wrapping.
  std::vector<std::string> sixteenPlus(16, "+");
  // The limits are 0.5 and 8.5 minutes, and 2 and 500 seconds. From 0.3, "-" would give -0.2,
  // below the bottom, and so wraps to 8.5. Multiples of 0.5 are exact in binary and can be
  // compared with EXPECT_EQ; 0.3 and 0.8 are not, so that sum is compared with EXPECT_DOUBLE_EQ.
  // The extra blanks at column 63 catch a digit left over from 500.
  const StepCase cases[] = {
      {"0.5 -",
       nullptr,
       {"-"},
       {TimerValue(1, " 8.5 ")},
       [](const CommonData& c) { EXPECT_EQ(c.txTimeOutTime, 8.5); }},
      {"8.5 +",
       [](CommonData& c) { c.txTimeOutTime = 8.5; },
       {"+"},
       {TimerValue(1, " .5 ")},
       [](const CommonData& c) { EXPECT_EQ(c.txTimeOutTime, 0.5); }},
      {"16 + from 0.5",
       nullptr,
       sixteenPlus,
       {TimerValue(1, " 8.5 ")},
       [](const CommonData& c) { EXPECT_EQ(c.txTimeOutTime, 8.5); }},
      {"off the grid 0.3: + steps to 0.8, - wraps",
       [](CommonData& c) { c.txTimeOutTime = 0.3; },
       {"+"},
       {TimerValue(1, " .8 ")},
       [](const CommonData& c) { EXPECT_DOUBLE_EQ(c.txTimeOutTime, 0.8); }},
      {"off the grid 0.3 -",
       [](CommonData& c) { c.txTimeOutTime = 0.3; },
       {"-"},
       {TimerValue(1, " 8.5 ")},
       [](const CommonData& c) { EXPECT_EQ(c.txTimeOutTime, 8.5); }},
      {"inhibit 500 +",
       [](CommonData& c) { c.txInhibitTime = 500; },
       {"Down", "+"},
       {TimerValue(2, " 2 "), {12, 63, "  "}},
       [](const CommonData& c) { EXPECT_EQ(c.txInhibitTime, 2); }},
      {"inhibit 2 -",
       [](CommonData& c) { c.txInhibitTime = 2; },
       {"Up", "-"},
       {TimerValue(2, " 500 ")},
       [](const CommonData& c) {
         // With two fields, Up from the first wraps to the second, the same place Down leads to.
         EXPECT_EQ(c.txInhibitTime, 500);
         EXPECT_EQ(c.txTimeOutTime, 0.5);
       }},
  };
  RunStepCases(cases, EditTimeOutTimer);
}

// Only "OK" stores, and only the dialog's own times; "Help" leaves the dialog going on.
TEST_F(TimerDialogsTest, WhatTheButtonsStore) {
  const CommonData start;
  const ScreenCase battery[] = {
      {"Esc after steps",
       {"+", "Down", "+", "Esc"},
       {},
       kReturns,
       [&] { EXPECT_EQ(programmingData.common, start); }},
      {"Cancel after steps",
       {"+", "Tab", "Tab", "Enter"},
       {},
       kReturns,
       [&] { EXPECT_EQ(programmingData.common, start); }},
      {"OK clicked",
       {"+", "Down", "+", "Down", "+", "Click 15 39"},
       {},
       kReturns,
       [&] {
         CommonData expected = start;
         expected.batterySaveOnTime = 850;
         expected.batterySaveOffTime = 250;
         expected.batterySaveResumeTime = 8;
         EXPECT_EQ(programmingData.common, expected);
       }},
      {"Help shows topic 4",
       {"Tab", "Tab", "Tab", "Enter"},
       {},
       kWaits,
       [] { testing::ExpectHelpShown(HelpTopic::kBatterySave); }},
      {"...then Enter closes it and Shift-Tab goes back to the fields",
       {"Tab", "Tab", "Tab", "Enter", "Enter", "Shift-Tab", "Shift-Tab", "Shift-Tab", "+"},
       {BatteryValue(1, " 850 ")},
       kWaits},
  };
  testing::RunScreenCases(battery, EditBatterySave, [] { StartCommonScreen(kZq118); });

  const ScreenCase timer[] = {
      {"Esc after steps",
       {"+", "Down", "+", "Esc"},
       {},
       kReturns,
       [&] { EXPECT_EQ(programmingData.common, start); }},
      {"Help shows topic 5",
       {"Tab", "Tab", "Tab", "Enter"},
       {},
       kWaits,
       [] { testing::ExpectHelpShown(HelpTopic::kTimeOutTimer); }},
      {"the switch is left as it is",
       {"+", "Enter"},
       {},
       kReturns,
       [&] {
         EXPECT_EQ(programmingData.common.txTimeOutTime, 1.0);
         EXPECT_EQ(programmingData.common.timeOutTimer, kOff);
       }},
  };
  testing::RunScreenCases(timer, EditTimeOutTimer, [] { StartCommonScreen(kZq118); });
}

}  // namespace
}  // namespace veldaru
