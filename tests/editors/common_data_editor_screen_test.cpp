// The COMMON DATA window: its layout on each model, the EDIT markers and the PRI CH
// Delay Time row that come and go, the steps of the two times, the sub-dialogs it opens
// and what each "OK" stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common_screen.h"
#include "dialogs/declared_dialog.h"
#include "editors/common_editors.h"

namespace veldaru {
namespace {

using testing::kReturns;
using testing::kWaits;
using testing::ScreenCase;
using testing::ScreenText;

// Window row r is screen row 5 + r, window column c screen column 2 + c. Field k stands
// on window row k + 1: its label at column 3, its value at 33, an "EDIT" at 41.
ScreenText At(int row, int column, std::string text) {
  // Both models have the window's top left corner at screen row 5, column 2, so one helper serves
  // both: At(0, 18, ...) is screen row 5, column 20. No colours are passed here, unlike in the
  // helpers that go through Shown.
  return {5 + row, 2 + column, std::move(text)};
}
// Takes a field's whole line, label and value together. The name and value of the focused field
// are drawn in other colours than the rest of its line, so this text is given without any, and
// Name and Value check the colours. Label(3, ...) and Name(3, ...) both start at screen row 9,
// column 5.
ScreenText Label(int field, std::string text) {
  return At(field + 1, 3, std::move(text));
}
ScreenText Name(int field, std::string name, bool marked) {
  return Shown(field + 6, 5, std::move(name), marked);
}
// The text has to include the blank on each side, because the field's colours cover those cells
// too: " OFF " starts at column 35 and the word itself at 36. Leaving out marked asks for the
// colours of the focused field.
ScreenText Value(int field, std::string text, bool marked = true) {
  return Shown(field + 6, 35, std::move(text), marked);
}
// Takes a window row and not a field number, which is one less. DTMF is field 6 on the ZQ118, so
// its marker is EditAt(7, ...), at screen row 12. The marker is drawn marked while the dialog it
// stands for is open and plain again once that dialog is closed.
ScreenText EditAt(int row, bool marked) {
  return Shown(row + 5, 43, "EDIT", marked);
}
// Four blanks, as wide as "EDIT", so a marker left behind in part would still be noticed.
ScreenText NoEditAt(int row) {
  return At(row, 41, "    ");
}
// Starting at window column 3, this reaches one cell past the 42 characters of the PRI CH Delay
// Time line, so nothing of that row may remain when it is taken away.
const std::string kBlankRow(43, ' ');

using CommonDataTest = CommonScreenTest;

// The start-up data of each model: battery save (ZQ118 only) and time-out timer OFF,
// scan resume 2.4, DTMF ON, dual watch pause PRI. CH.; field 1 has the focus.
TEST_F(CommonDataTest, LayoutOfEachModel) {
  // The single texts name the place that is wrong when the layout changes, while ExpectWindowRows
  // at the end compares the whole window, border included. Label(1) and Name(1) overlap on
  // purpose: the first checks the wording, the second the swapped colours of the focused name.
  const ScreenCase zq118[] = {
      {"ZQ118: seven rows, EDIT on the DTMF row only",
       {},
       {At(0, 18, "COMMON DATA"),
        Label(1, "Battery Save Timer  [space] :  OFF "),
        Label(2, "Time Out Timer      [space] :  OFF "),
        Label(3, "Scan Resume Time      [+/-] :  2.4    sec."),
        Label(4, "TX Scan Clear       [space] :  OFF "),
        Label(5, "CTCSS Reverse Burst [space] :  OFF "),
        Label(6, "DTMF                        :  ON     EDIT"),
        Label(7, "Dual Watch Pause    [space] :  PRI. CH. "),
        At(9, 3, kBlankRow),
        NoEditAt(2),
        NoEditAt(3),
        EditAt(7, false),
        Name(1, "Battery Save Timer", true),
        Value(1, " OFF "),
        Name(2, "Time Out Timer", false),
        Value(2, " OFF ", false),
        At(10, 0, "├" + ui::headless::Repeat("─", 48) + "┤"),
        At(11, 7, " OK "),
        At(11, 18, " Cancel "),
        At(11, 33, " Help ")},
       kWaits,
       [] { testing::ExpectWindowRows(5, 2, kCommonWindow); }},
  };
  // The last argument puts the start-up data and a fresh screen in place. The cases depend on it,
  // since a case that ends with "OK" would otherwise hand its stored values on to the next one.
  testing::RunScreenCases(zq118, EditCommonData, [] { StartCommonScreen(kZq118); });

  // No battery save row (so no marker 10): the rows below it move up one.
  const ScreenCase wm5270[] = {
      {"WM5270: Time Out Timer on row 2, DTMF on row 6 with its EDIT",
       {},
       {Label(1, "Time Out Timer      [space] :  OFF "),
        Label(2, "Scan Resume Time      [+/-] :  2.4    sec."),
        Label(5, "DTMF                        :  ON     EDIT"),
        Label(6, "Dual Watch Pause    [space] :  PRI. CH. "), At(8, 3, kBlankRow), NoEditAt(2),
        EditAt(6, false), Name(1, "Time Out Timer", true), Value(1, " OFF ")},
       kWaits,
       [] { testing::ExpectWindowRows(5, 2, CommonWindowWm5270()); }},
  };
  // Field numbers are positions on screen and not fixed identities. Time Out Timer is field 2 on
  // the ZQ118 and field 1 here, and the blank row moves up from window row 9 to 8. A key list
  // written for one model therefore reaches other fields on the other.
  testing::RunScreenCases(wm5270, EditCommonData, [] { StartCommonScreen(kWm5270); });
}

// Up and Down wrap round the fields on screen; the PRI CH Delay Time row comes and goes
// with the dual watch pause, and so does the last field.
TEST_F(CommonDataTest, FocusAndTheRowThatComesAndGoes) {
  // The number of fields changes during a case. With PRI. CH. there are seven, so "Up" from field
  // 1 lands on Dual Watch Pause. After "Space" there are eight, and the same "Up" lands on PRI CH
  // Delay Time. Tab goes from the fields to OK, Cancel and Help, and the fourth Tab enters the
  // fields again at field 1, even if field 2 was left.
  const ScreenCase zq118[] = {
      {"Up on field 1 goes to the last field",
       {"Up"},
       {Name(7, "Dual Watch Pause", true), Name(1, "Battery Save Timer", false)}},
      {"Down on the last field goes to field 1",
       {"Up", "Down"},
       {Name(1, "Battery Save Timer", true), Name(7, "Dual Watch Pause", false)}},
      {"Busy CH. adds the row with the stored time; Dual Watch Pause keeps the focus",
       {"Up", "Space"},
       {Value(7, " Busy CH. "), Label(8, "PRI CH Delay Time     [+/-] :  10.0   sec."),
        Value(8, " 10.0 ", false), Name(7, "Dual Watch Pause", true)}},
      {"Down then reaches the new row",
       {"Up", "Space", "Down"},
       {Name(8, "PRI CH Delay Time", true), Value(8, " 10.0 ")}},
      {"Up from field 1 too",
       {"Up", "Space", "Down", "Down", "Up"},
       {Name(8, "PRI CH Delay Time", true)}},
      {"PRI. CH. again takes the row away, and Down goes to field 1",
       {"Up", "Space", "Space", "Down"},
       {At(9, 3, kBlankRow), Name(1, "Battery Save Timer", true), Value(7, " PRI. CH. ", false)}},
      {"a field clicked takes the focus",
       {"Click 9 37"},
       {Name(3, "Scan Resume Time", true), Value(3, " 2.4 "),
        Name(1, "Battery Save Timer", false)}},
      {"Tab leaves the fields, Tab round the buttons comes back to field 1",
       {"Down", "Tab"},
       {Name(2, "Time Out Timer", false), Value(2, " OFF ", false)},
       kWaits,
       [] { EXPECT_EQ(ui::ButtonState(1), ui::kButtonDefault); }},
      {"Tab round the buttons comes back to field 1",
       {"Down", "Tab", "Tab", "Tab", "Tab"},
       {Name(1, "Battery Save Timer", true)}},
      {"Shift-Tab from OK comes back to field 1",
       {"Down", "Tab", "Shift-Tab"},
       {Name(1, "Battery Save Timer", true)}},
  };
  testing::RunScreenCases(zq118, EditCommonData, [] { StartCommonScreen(kZq118); });

  // On the WM5270 there is no field 8: the row shown is field 7, the last one.
  const StepCase wm5270[] = {
      {"WM5270 with Busy CH.: Down from PRI CH Delay Time goes to field 1",
       [](CommonData& c) { c.dualWatchPause = kBusyChannelPause; },
       {"Up", "Down"},
       {Label(7, "PRI CH Delay Time     [+/-] :  10.0   sec."), At(9, 3, kBlankRow),
        Name(1, "Time Out Timer", true)}},
      {"WM5270 with Busy CH.: Up from field 1 goes to it",
       [](CommonData& c) { c.dualWatchPause = kBusyChannelPause; },
       {"Up"},
       {Name(7, "PRI CH Delay Time", true), Value(7, " 10.0 ")}},
  };
  // These cases have no stored check, so each runs once and ends while the window waits. Busy CH.
  // is set in the data beforehand, which makes the extra row part of the first drawing and not the
  // result of a key.
  RunStepCases(wm5270, EditCommonData, kWm5270);
}

// Both times move by 0.2 and wrap at their ends: scan resume between 0.2 and 10.0, PRI CH delay
// between 0.2 and 25.0. A value between two steps is not pulled onto the grid first: 2.5 goes down
// to 2.3, and 9.9 would go up to 10.1, past the top, so it becomes 0.2. A 0.0 is displayed as it
// is, steps up to 0.2 and steps down to the top.
TEST_F(CommonDataTest, TheTwoTimesStepRoundBothEnds) {
  const std::vector<std::string> toScan = {"Down", "Down"};
  const std::vector<std::string> toPri = {"Up"};  // the last field while the row is there
  auto scan = [](double v) { return [v](CommonData& c) { c.scanResumeTime = v; }; };
  // The pause has to be set along with the time. With PRI. CH. the row is not on screen, "Up"
  // would land on Dual Watch Pause, and the "+" or "-" after it would change nothing.
  auto pri = [](double v) {
    return [v](CommonData& c) {
      c.dualWatchPause = kBusyChannelPause;
      c.priChDelayTime = v;
    };
  };
  // Takes the list by value, so toScan and toPri stay as they are for the next case. Calls can be
  // nested to add more than one key: keys(keys(toScan, "+"), "-") gives Down, Down, +, -.
  auto keys = [](std::vector<std::string> to, std::string key) {
    to.push_back(std::move(key));
    return to;
  };
  // Compares doubles exactly, which asks more than the right tenth on screen. The top and bottom
  // must be stored as 10.0 and 0.2 themselves, and a value that was only looked at must come back
  // to the last bit. Cases that end on a calculated value between the ends use EXPECT_NEAR,
  // because 2.4 + 0.2 - 0.2 need not be exactly 2.4.
  auto scanIs = [](double v) {
    return [v](const CommonData& c) { EXPECT_EQ(c.scanResumeTime, v); };
  };
  auto priIs = [](double v) {
    return [v](const CommonData& c) { EXPECT_EQ(c.priChDelayTime, v); };
  };
  const StepCase cases[] = {
      {"scan 0.2 - goes to the top",
       scan(0.2),
       keys(toScan, "-"),
       {Value(3, " 10.0 ")},
       scanIs(10.0)},
      {"scan 9.8 + reaches the top",
       scan(9.8),
       keys(toScan, "+"),
       {Value(3, " 10.0 ")},
       scanIs(10.0)},
      {"scan 10.0 + wraps to the lowest, 0.2",
       scan(10.0),
       keys(toScan, "+"),
       {Value(3, " .2 ")},
       scanIs(0.2)},
      {"scan 2.4 + and - back",
       nullptr,
       keys(keys(toScan, "+"), "-"),
       {Value(3, " 2.4 ")},
       [](const CommonData& c) { EXPECT_NEAR(c.scanResumeTime, 2.4, 1e-9); }},
      {"a sum of steps shows the tenth it stands for",
       scan(2.4000000000000004),
       toScan,
       {Value(3, " 2.4 ")},
       scanIs(2.4000000000000004)},
      {"scan 0.0 from a file is shown and stepped up",
       scan(0.0),
       keys(toScan, "+"),
       {Value(3, " .2 ")},
       scanIs(0.2)},
      {"scan 0.0 from a file is shown", scan(0.0), toScan, {Value(3, " 0.0 ")}, scanIs(0.0)},
      {"scan 0.0 - goes to the top",
       scan(0.0),
       keys(toScan, "-"),
       {Value(3, " 10.0 ")},
       scanIs(10.0)},
      {"off the grid: 2.5 - gives 2.3",
       scan(2.5),
       keys(toScan, "-"),
       {Value(3, " 2.3 ")},
       [](const CommonData& c) { EXPECT_NEAR(c.scanResumeTime, 2.3, 1e-9); }},
      {"off the grid: 9.9 + leaves the range and wraps",
       scan(9.9),
       keys(toScan, "+"),
       {Value(3, " .2 ")},
       scanIs(0.2)},
      {"PRI CH 0.2 - goes to the top",
       pri(0.2),
       keys(toPri, "-"),
       {Value(8, " 25.0 ")},
       priIs(25.0)},
      {"PRI CH 25.0 + wraps to 0.2", pri(25.0), keys(toPri, "+"), {Value(8, " .2 ")}, priIs(0.2)},
      {"PRI CH 24.8 + reaches the top",
       pri(24.8),
       keys(toPri, "+"),
       {Value(8, " 25.0 ")},
       priIs(25.0)},
      {"a time hidden keeps its value and is stored",
       pri(12.5),
       {"Up", "Up", "Space"},
       {At(9, 3, kBlankRow)},
       [](const CommonData& c) {
         // The first "Up" reaches PRI CH Delay Time, the second Dual Watch Pause, and "Space"
         // switches to PRI. CH. and hides the row. The Enter added by RunStepCases then stores the
         // window, and 12.5 must survive although its field is no longer on screen.
         EXPECT_EQ(c.priChDelayTime, 12.5);
         EXPECT_EQ(c.dualWatchPause, kPriorityChannelPause);
       }},
      {"+ and - on a switch change nothing",
       nullptr,
       {"+", "Down", "-"},
       {Value(1, " OFF ", false), Value(2, " OFF ")},
       [](const CommonData& c) { EXPECT_EQ(c, CommonData{}); }},
  };
  RunStepCases(cases, EditCommonData);
}

// Turning a timer ON opens its dialog without a further key, so "Space" has to be followed by
// "Esc" or another key that closes the dialog before the window takes keys again. How that dialog
// is left does not affect the switch: it stays ON after Cancel, and a second "Space" turns it OFF.
TEST_F(CommonDataTest, SwitchesAndTheirEditMarkers) {
  const ScreenCase cases[] = {
      {"Space on Time Out Timer OFF shows EDIT and opens TIME OUT TIMER at once",
       {"Down", "Space"},
       {Name(2, "Time Out Timer", true),
        Value(2, " ON ", false),
        EditAt(3, true),
        {9, 47, "TIME OUT TIMER"}},
       kWaits,
       [] { EXPECT_EQ(ui::CurrentWindow(), 2); }},
      {"Cancel there leaves the timer ON, its owner marked again",
       {"Down", "Space", "Tab", "Tab", "Enter"},
       {Name(2, "Time Out Timer", true), Value(2, " ON "), EditAt(3, false)},
       kWaits,
       ExpectOneWindowOpen},
      {"Right on it opens the dialog again",
       {"Down", "Space", "Esc", "Right"},
       {{9, 47, "TIME OUT TIMER"}, EditAt(3, true)}},
      {"Space again turns it OFF and takes EDIT away; Right then opens nothing",
       {"Down", "Space", "Esc", "Space", "Right"},
       {Value(2, " OFF "), At(3, 41, "     ")},
       kWaits,
       ExpectOneWindowOpen},
      {"Space on Battery Save Timer opens BATTERY SAVE, EDIT marked at (2, 41)",
       {"Space"},
       {EditAt(2, true), {8, 48, "BATTERY SAVE"}}},
      {"Space on the two plain switches",
       {"Down", "Down", "Down", "Space", "Down", "Space"},
       {Value(4, " ON ", false), Value(5, " ON ")},
       kWaits,
       ExpectOneWindowOpen},
      {"Space on DTMF does nothing",
       {"Up", "Up", "Space"},
       {Value(6, " ON "), EditAt(7, false)},
       kWaits,
       ExpectOneWindowOpen},
      {"Right on DTMF ON opens DTMF",
       {"Up", "Up", "Right"},
       {Name(6, "DTMF", true), EditAt(7, true), {13, 47, "DTMF"}}},
      {"Right on a field without a marker does nothing",
       {"Right"},
       {Name(1, "Battery Save Timer", true)},
       kWaits,
       ExpectOneWindowOpen},
  };
  testing::RunScreenCases(cases, EditCommonData, [] { StartCommonScreen(kZq118); });

  // These values cannot be reached with keys: "Space" does not change DTMF, and a switch toggled
  // here becomes kOn or kOff but not 3. They are put into the data before the window opens. The
  // click at row 12, column 44 falls where the DTMF marker would stand.
  const StepCase others[] = {
      {"Right on DTMF OFF opens nothing, and there is no marker to click",
       [](CommonData& c) { c.dtmf = kOff; },
       {"Up", "Up", "Right", "Click 12 44"},
       {NoEditAt(7), Value(6, " OFF "), Name(6, "DTMF", true)},
       [](const CommonData& c) { EXPECT_EQ(c.dtmf, kOff); },
       ExpectOneWindowOpen},
      {"a switch read as 3 shows ON, has its marker, and space turns it OFF",
       [](CommonData& c) { c.batterySaveTimer = 3; },
       {"Space"},
       {Value(1, " OFF "), At(2, 41, "     ")},
       [](const CommonData& c) { EXPECT_EQ(c.batterySaveTimer, kOff); }},
  };
  RunStepCases(others, EditCommonData);

  // A click on an "EDIT" marker opens its dialog; afterwards its owner has the focus.
  const StepCase clicks[] = {
      {"WM5270: the DTMF marker clicked",
       nullptr,
       {"Click 11 44"},
       {EditAt(6, true), {12, 47, "DTMF"}, Name(1, "Time Out Timer", false)}},
      {"WM5270: afterwards DTMF, field 5, has the focus",
       nullptr,
       {"Click 11 44", "Esc"},
       {EditAt(6, false), Name(5, "DTMF", true), Value(5, " ON "),
        Name(1, "Time Out Timer", false)},
       nullptr,
       ExpectOneWindowOpen},
      {"WM5270: the Time Out Timer marker clicked opens TIME OUT TIMER one row higher",
       [](CommonData& c) { c.timeOutTimer = kOn; },
       {"Down", "Click 7 43"},
       {EditAt(2, true), {8, 47, "TIME OUT TIMER"}}},
      {"WM5270: afterwards Time Out Timer, field 1, has the focus",
       [](CommonData& c) { c.timeOutTimer = kOn; },
       {"Down", "Click 7 43", "Esc"},
       {Name(1, "Time Out Timer", true), Value(1, " ON "), Name(2, "Scan Resume Time", false)}},
  };
  // On this model the markers are one row higher than on the ZQ118: DTMF at screen row 11, Time
  // Out Timer at row 7. Each click comes while another field has the focus, which shows that the
  // focus afterwards follows the marker and not the field that had it before.
  RunStepCases(clicks, EditCommonData, kWm5270);
}

// The window stores its eight values on "OK" only; a sub-dialog's "OK" stores its own
// values at once, and "Cancel" of the window does not take them back.
TEST_F(CommonDataTest, WhatEachOkStores) {
  // Default values equal the start-up data, which "Esc stores nothing" relies on. Each expectation
  // copies this and changes just the values the case should store, so an unexpected change to
  // another value fails as well.
  const CommonData start;
  const ScreenCase cases[] = {
      {"Enter on the fields stores the window's values",
       {"Down", "Down", "+", "Down", "Space", "Up", "Up", "Space", "Esc", "Enter"},
       {},
       kReturns,
       [&] {
         CommonData expected = start;
         expected.scanResumeTime = 2.6;
         expected.txScanClear = kOn;
         expected.timeOutTimer = kOn;
         EXPECT_NEAR(programmingData.common.scanResumeTime, 2.6, 1e-9);
         // 2.4 + 0.2 may differ from 2.6 in the last bit, and the comparison of the whole
         // structure is exact. Once the stored time has passed EXPECT_NEAR it is copied into
         // expected, so the line below tests the other values.
         expected.scanResumeTime = programmingData.common.scanResumeTime;
         EXPECT_EQ(programmingData.common, expected);
       }},
      {"Esc stores nothing",
       {"Down", "Down", "+", "Down", "Space", "Up", "Space", "Esc"},
       {},
       kReturns,
       [&] { EXPECT_EQ(programmingData.common, start); }},
      {"OK clicked stores",
       {"Up", "Space", "Click 16 10"},
       {},
       kReturns,
       [] { EXPECT_EQ(programmingData.common.dualWatchPause, kBusyChannelPause); }},
      {"BATTERY SAVE OK, then COMMON DATA Cancel: the times stay stored, the switch does not",
       {"Space", "+", "Down", "+", "Enter", "Tab", "Tab", "Enter"},
       {},
       kReturns,
       [&] {
         // "Space" turns the switch ON and opens the dialog, its "Enter" stores both times, and
         // Tab, Tab, Enter then cancels the window. The switch is left out of expected because it
         // belongs to the window, whose values were dropped.
         CommonData expected = start;
         expected.batterySaveOnTime = 850;
         expected.batterySaveOffTime = 250;
         EXPECT_EQ(programmingData.common, expected);
       }},
      {"TIME OUT TIMER OK, then COMMON DATA OK: both are stored",
       {"Down", "Space", "+", "Enter", "Enter"},
       {},
       kReturns,
       [&] {
         // The first "Enter" closes the sub-dialog and the second the window. Storing the window
         // must not put the old transmit time back over the 1.0 stored a moment before.
         CommonData expected = start;
         expected.timeOutTimer = kOn;
         expected.txTimeOutTime = 1.0;
         EXPECT_EQ(programmingData.common, expected);
       }},
      {"TIME OUT TIMER OK, then COMMON DATA Esc",
       {"Down", "Space", "+", "Enter", "Esc"},
       {},
       kReturns,
       [&] {
         CommonData expected = start;
         expected.txTimeOutTime = 1.0;
         EXPECT_EQ(programmingData.common, expected);
       }},
      {"DTMF OK, then COMMON DATA Cancel clicked",
       {"Up", "Up", "Right", "Down", "+", "Enter", "Click 16 21"},
       {},
       kReturns,
       [&] {
         // Down, + in the DTMF dialog moves First Delay from 500 to 550. The click at row 16,
         // column 21 is on the window's own Cancel, as the dialog is already closed.
         CommonData expected = start;
         expected.firstDelay = 550;
         EXPECT_EQ(programmingData.common, expected);
       }},
      {"BATTERY SAVE Cancel, then COMMON DATA OK: the switch is stored, the times are not",
       {"Space", "+", "Esc", "Enter"},
       {},
       kReturns,
       [&] {
         // "Esc" closes only the sub-dialog and drops the step made with "+". The switch was
         // already ON in the window, so the following "Enter" stores it.
         CommonData expected = start;
         expected.batterySaveTimer = kOn;
         EXPECT_EQ(programmingData.common, expected);
       }},
      {"Help shows topic 3 and the window goes on",
       {"Tab", "Tab", "Tab", "Enter"},
       {},
       kWaits,
       [] { testing::ExpectHelpShown(HelpTopic::kCommonData); }},
  };
  testing::RunScreenCases(cases, EditCommonData, [] { StartCommonScreen(kZq118); });
}

// Values off their lists and step grids, as a file or a radio may hold them, come back
// from every dialog opened and confirmed exactly as they were.
TEST_F(CommonDataTest, OpeningAndConfirmingChangesNothing) {
  // The timers and DTMF are not OFF, so their markers are there from the start and "Right" can
  // open the dialogs. Opening them with "Space" would change the switch and spoil the comparison.
  // The blanks round the ANI code and the last bit of 2.4000000000000004 are there to reveal
  // trimming or rounding.
  auto oddValues = [] {
    CommonData& c = programmingData.common;
    c.batterySaveTimer = kOn;
    c.batterySaveOnTime = 825;
    c.batterySaveOffTime = 10;
    c.batterySaveResumeTime = 7;
    c.timeOutTimer = 3;
    c.txTimeOutTime = 0.3;
    c.txInhibitTime = 501;
    c.scanResumeTime = 2.4000000000000004;
    c.txScanClear = 0;
    c.ctcssReverseBurst = 9;
    c.dtmf = 4;
    c.autoPtt = 3;
    c.firstDelay = 33;
    c.toneOnTime = 100;
    c.toneOffTime = 1200;
    c.aniTiming = 7;
    c.aniCode = " 12AB ";
    c.dualWatchPause = 5;
    c.priChDelayTime = 0.0;
  };
  struct Case {
    const char* name;
    void (*command)();
    std::vector<std::string> keys;
    Int16 model = kBothModels;  // both, or the one model whose fields the keys go to
  };
  // Each "Right" opens a dialog and the "Enter" after it confirms it; the last "Enter" confirms
  // the window. From Time Out Timer to DTMF takes four times "Down" on both models, but the ZQ118
  // starts one field earlier, at Battery Save Timer.
  const Case cases[] = {
      {"COMMON DATA", EditCommonData, {"Enter"}},
      {"COMMON DATA and each dialog from its marker",
       EditCommonData,
       {"Right", "Enter", "Down", "Right", "Enter", "Down", "Down", "Down", "Down", "Right",
        "Enter", "Enter"},
       kZq118},
      {"COMMON DATA and each dialog from its marker",
       EditCommonData,
       {"Right", "Enter", "Down", "Down", "Down", "Down", "Right", "Enter", "Enter"},
       kWm5270},
      {"BATTERY SAVE", EditBatterySave, {"Enter"}},
      {"TIME OUT TIMER", EditTimeOutTimer, {"Enter"}},
      {"DTMF", EditDtmf, {"Enter"}},
  };
  for (const Int16 model : {kZq118, kWm5270}) {
    for (const Case& c : cases) {
      if (c.model != kBothModels && c.model != model) continue;
      SCOPED_TRACE(std::string(c.name) + (model == kZq118 ? " ZQ118" : " WM5270"));
      StartCommonScreen(model);
      // Has to come after StartCommonScreen, which resets the data, and before the copy below,
      // which is what the result is compared with.
      oddValues();
      const ProgrammingData before = programmingData;
      ui::headless::QueueKeyList(c.keys);
      // False means that the command returned by itself; true would mean that a dialog is still
      // waiting for input.
      EXPECT_FALSE(ui::headless::RunUntilInputWait(c.command));
      EXPECT_EQ(ui::headless::Headless().Pending(), 0);  // every dialog opened took its Enter
      // Compares the complete programming data and not just the common part, so a write to any
      // other compared value is noticed too.
      EXPECT_EQ(programmingData, before);
    }
  }
}

}  // namespace
}  // namespace veldaru
