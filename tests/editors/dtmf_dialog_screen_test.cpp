// The DTMF dialog: its layout on each model, the steps of the times with the tone times
// kept together, the ANI code line that comes and goes with the timing, and the check of
// the ANI code on Up, Down and "OK".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common_screen.h"
#include "editors/common_editors.h"
#include "programming/alert.h"

namespace veldaru {
namespace {

using testing::kReturns;
using testing::kWaits;
using testing::ScreenCase;
using testing::ScreenText;

// Interior from screen row 14 (ZQ118) or 13 (WM5270), columns 25 to 78: window row r is
// screen row 13 + r on the ZQ118, window column c screen column 24 + c.
constexpr int kFieldRow[] = {0, 15, 16, 18, 19, 20, 21};
// Indexed by field number from 1, like kFieldRow, so entry 0 is a filler. Fields 3 and 4, the tone
// times, stand five columns further right under the heading "Dialing DTMF Timing:". That heading
// takes screen row 17, which is why the field rows jump from 16 to 18.
constexpr int kNameColumn[] = {0, 27, 27, 32, 32, 27, 27};

// The rows are those of the ZQ118. The same field is one row higher on the WM5270, so a case for
// that model has to give its positions itself.
ScreenText Name(int field, std::string name, bool marked) {
  return Shown(kFieldRow[field], kNameColumn[field], std::move(name), marked);
}
// The values share column 58, also those of the indented tone times. The text begins with a blank,
// so " 160 " has its first digit at column 59.
ScreenText Value(int field, std::string text, bool marked = true) {
  return Shown(kFieldRow[field], 58, std::move(text), marked);
}
// With the text "ANI code  :  1234 " the code itself begins 13 cells on, at column 40, where the
// cases further down look for it.
ScreenText CodeLine(std::string text) {
  return {21, 27, std::move(text)};
}
// 46 blanks over the place of the code line, so that neither the label nor an old code may remain
// there.
const ScreenText kNoCodeLine = {21, 27, std::string(46, ' ')};
// Builds the expected alert with its wording and place. It serves as the waiting check of a case,
// so the key list must end with the key that raises the alert; one more "Enter" would already have
// closed it.
void ExpectCodeRefused() {
  testing::ExpectAlertShown(
      MakeAlert("Invalid ANI Code|ANI code should only contain 0-9, A-D, *, #|", {17, 30, 21, 77}));
}

using DtmfDialogTest = CommonScreenTest;

// The DTMF window on either model, border included, with the start-up values.
const std::vector<std::string> kDtmfWindow = {
    "┌──────────────────────DTMF────────────────────────────┐",
    "│                                                      │",
    "│  Auto PTT           [space]   :  DISABLE             │",
    "│  First Delay          [+/-]   :  500   msec.         │",
    "│  Dialing DTMF Timing:                                │",
    "│       Tone On         [+/-]   :  160   msec.         │",
    "│       Tone Off        [+/-]   :  80    msec.         │",
    "│  ANI Transmit Timing  [+/-]   :  ANI OFF             │",
    "│                                                      │",
    "├──────────────────────────────────────────────────────┤",
    "│       OK           Cancel           Help             │",
    "└──────────────────────────────────────────────────────┘",
};

// The dialog is opened directly through EditDtmf, without COMMON DATA beneath it. It is therefore
// window 1, and ExpectOneWindowOpen in the later tests means that no alert is left over it.
TEST_F(DtmfDialogTest, LayoutOfEachModel) {
  const ScreenCase zq118[] = {
      {"the start-up values, no ANI code line",
       {},
       {{13, 47, "DTMF"},
        {15, 27, "Auto PTT           [space]   :  DISABLE "},
        {16, 27, "First Delay          [+/-]   :  500   msec."},
        {17, 27, "Dialing DTMF Timing:"},
        {18, 27, "     Tone On         [+/-]   :  160   msec."},
        {19, 27, "     Tone Off        [+/-]   :  80    msec."},
        {20, 27, "ANI Transmit Timing  [+/-]   :  ANI OFF "},
        kNoCodeLine,
        {22, 24, "├" + ui::headless::Repeat("─", 54) + "┤"},
        {23, 31, " OK "},
        {23, 44, " Cancel "},
        {23, 61, " Help "},
        Name(1, "Auto PTT", true),
        Value(1, " DISABLE "),
        Name(2, "First Delay", false),
        Value(2, " 500 ", false)},
       kWaits,
       [] { testing::ExpectWindowRows(13, 24, kDtmfWindow); }},
      {"Tone On marked at its place",
       {"Down", "Down"},
       {Name(3, "Tone On", true), Value(3, " 160 ")}},
      {"five fields: Up from the first goes to the timing",
       {"Up"},
       {Name(5, "ANI Transmit Timing", true), Name(1, "Auto PTT", false)}},
      {"space toggles Auto PTT", {"Space"}, {Value(1, " ENABLE ")}},
      {"space elsewhere does nothing",
       {"Down", "Space"},
       {Value(2, " 500 "), Value(1, " DISABLE ", false)}},
  };
  testing::RunScreenCases(zq118, EditDtmf, [] { StartCommonScreen(kZq118); });

  // One screen row higher, below the DTMF row's EDIT of COMMON DATA.
  const ScreenCase wm5270[] = {
      {"WM5270",
       {},
       {{12, 47, "DTMF"}, {14, 27, "Auto PTT", kMarkedFg, kMarkedBg}, {22, 31, " OK "}},
       kWaits,
       [] { testing::ExpectWindowRows(12, 24, kDtmfWindow); }},
  };
  // Name would look on the ZQ118's row, so the texts carry their own rows and the marked colours.
  // ExpectWindowRows takes the same picture as before, starting at screen row 12 and not 13: only
  // the place differs between the models.
  testing::RunScreenCases(wm5270, EditDtmf, [] { StartCommonScreen(kWm5270); });
}

// The tone times roughly double from step to step, but 160 is followed by 300 and not 320, and 300
// goes back to 160 and not 150. Tone On wraps between 80 and 1200, Tone Off between 40 and 1200.
// First Delay moves in steps of 50 between 50 and 2550.
TEST_F(DtmfDialogTest, StepsOfTheTimesAndTheToneTimesKeptTogether) {
  auto tones = [](Int16 on, Int16 off) {
    return [on, off](CommonData& c) {
      c.toneOnTime = on;
      c.toneOffTime = off;
    };
  };
  // Checks both times after "Enter" although a key steps only one of them, because the other may
  // have been moved along, and that has to be stored too.
  auto tonesAre = [](Int16 on, Int16 off) {
    return [on, off](const CommonData& c) {
      EXPECT_EQ(c.toneOnTime, on);
      EXPECT_EQ(c.toneOffTime, off);
    };
  };
  const std::vector<std::string> toOn = {"Down", "Down"};
  const std::vector<std::string> toOff = {"Down", "Down", "Down"};
  // Copies the way to the field and adds the keys pressed there, so toOn and toOff can be used
  // again by the next case.
  auto keys = [](std::vector<std::string> to, std::vector<std::string> more) {
    to.insert(to.end(), more.begin(), more.end());
    return to;
  };
  // Tone Off may equal Tone On or be one step shorter; otherwise the time that was not stepped
  // follows. After a step of Tone On, Tone Off becomes the next shorter time: 300 with 80 turns
  // into 300 with 160. After a step of Tone Off, Tone On becomes equal to it: 300 with 80 turns
  // into 80 with 80. At Tone Off 40 it becomes 80, the shortest Tone On. Pairs off the lists, such
  // as 200 with 50, are left alone.
  const StepCase cases[] = {
      {"Tone On 160 + gives 300, not 320; Tone Off 80 follows to 160",
       nullptr,
       keys(toOn, {"+"}),
       {Value(3, " 300 "), Value(4, " 160 ", false)},
       tonesAre(300, 160)},
      {"Tone On - back to 160: Tone Off 160 may stay",
       nullptr,
       keys(toOn, {"+", "-"}),
       {Value(3, " 160 "), Value(4, " 160 ", false)},
       tonesAre(160, 160)},
      {"Tone On 300 - gives 160, not 150; Tone Off 300 follows to 80",
       tones(300, 300),
       keys(toOn, {"-"}),
       {Value(3, " 160 "), Value(4, " 80 ", false)},
       tonesAre(160, 80)},
      {"Tone On 1200 + wraps to 80, Tone Off follows to 40",
       tones(1200, 600),
       keys(toOn, {"+"}),
       {Value(3, " 80 "), Value(4, " 40 ", false)},
       tonesAre(80, 40)},
      {"Tone On 80 - wraps to 1200, Tone Off follows to 600",
       tones(80, 40),
       keys(toOn, {"-"}),
       {Value(3, " 1200 "), Value(4, " 600 ", false)},
       tonesAre(1200, 600)},
      {"Tone Off 40 - wraps to 1200, Tone On follows to 1200",
       tones(80, 40),
       keys(toOff, {"-"}),
       {Value(4, " 1200 "), Value(3, " 1200 ", false)},
       tonesAre(1200, 1200)},
      {"Tone Off + to 1200: Tone On 1200 stays",
       tones(1200, 600),
       keys(toOff, {"+"}),
       {Value(4, " 1200 ")},
       tonesAre(1200, 1200)},
      {"Tone Off + again wraps to 40: Tone On follows to 80",
       tones(1200, 600),
       keys(toOff, {"+", "+"}),
       {Value(4, " 40 "), Value(3, " 80 ", false)},
       tonesAre(80, 40)},
      {"Tone Off 160 -: Tone On 300 follows to 80",
       tones(300, 160),
       keys(toOff, {"-"}),
       {Value(3, " 80 ", false)},
       tonesAre(80, 80)},
      {"values off the lists double and move nothing",
       tones(100, 50),
       keys(toOn, {"+", "Down", "+"}),
       {Value(3, " 200 ", false), Value(4, " 100 ")},
       tonesAre(200, 100)},
      {"First Delay 2550 + wraps to 50",
       [](CommonData& c) { c.firstDelay = 2550; },
       {"Down", "+"},
       {Value(2, " 50 ")},
       [](const CommonData& c) { EXPECT_EQ(c.firstDelay, 50); }},
      {"First Delay 50 - wraps to 2550",
       [](CommonData& c) { c.firstDelay = 50; },
       {"Down", "-"},
       {Value(2, " 2550 ")},
       [](const CommonData& c) { EXPECT_EQ(c.firstDelay, 2550); }},
      {"+ on Auto PTT does nothing",
       nullptr,
       {"+"},
       {Value(1, " DISABLE ")},
       [](const CommonData& c) { EXPECT_EQ(c, CommonData{}); }},
  };
  RunStepCases(cases, EditDtmf);
}

// Field 6 exists only while the timing is not ANI OFF, so the same keys lead to different places.
// With ANI OFF one "Up" from Auto PTT reaches the timing; with the code line on screen it reaches
// the code, and a second "Up" is needed.
TEST_F(DtmfDialogTest, TheCodeLineComesAndGoesWithTheTiming) {
  auto timing = [](Int16 t, std::string code) {
    return [t, code](CommonData& c) {
      c.aniTiming = t;
      c.aniCode = code;
    };
  };
  // Typing 99 over a code that has just received the focus replaces it. "Up" reads the typed code
  // into the dialog's value before it moves, so 99 outlives the line. A click moves without
  // reading, so when "-" then removes the line, the stored 12 remains.
  const StepCase cases[] = {
      {"ANI OFF - gives PTT ON/OFF and the line with the stored code",
       timing(kAniOff, "1234"),
       {"Up", "-"},
       {Value(5, " PTT ON/OFF "), CodeLine("ANI code  :  1234 ")},
       [](const CommonData& c) {
         // "-" on ANI OFF wraps to the last timing, 4. The code was in the data all along but had
         // no line, so it has to appear unchanged and be stored unchanged.
         EXPECT_EQ(c.aniTiming, 4);
         EXPECT_EQ(c.aniCode, "1234");
       }},
      {"six fields: Down from the timing goes to the code",
       timing(2, "1234"),
       {"Up", "Up", "Down"},
       {Name(6, "ANI code", true), Name(5, "ANI Transmit Timing", false)}},
      {"...and on to the first",
       timing(2, "1234"),
       {"Up", "Down"},
       {Name(1, "Auto PTT", true), Name(6, "ANI code", false)}},
      {"Up from the first goes to the code",
       timing(2, "1234"),
       {"Up"},
       {Name(6, "ANI code", true)}},
      {"PTT ON - gives ANI OFF and takes the line away",
       timing(2, "1234"),
       {"Up", "Up", "-"},
       {Value(5, " ANI OFF "), kNoCodeLine},
       [](const CommonData& c) { EXPECT_EQ(c.aniTiming, kAniOff); }},
      {"PTT ON/OFF + wraps to ANI OFF",
       timing(4, "1234"),
       {"Up", "Up", "+"},
       {Value(5, " ANI OFF "), kNoCodeLine}},
      {"the code read by Up is kept when the line goes",
       timing(2, "12"),
       {"Up", "99", "Up", "-"},
       {kNoCodeLine},
       [](const CommonData& c) { EXPECT_EQ(c.aniCode, "99"); }},
      {"what was typed since the code was last read goes with the line",
       timing(2, "12"),
       {"Up", "99", "Click 20 60", "-"},
       {kNoCodeLine},
       [](const CommonData& c) { EXPECT_EQ(c.aniCode, "12"); }},
  };
  RunStepCases(cases, EditDtmf);
}

TEST_F(DtmfDialogTest, TheAniCodeCheck) {
  // Sets only the timing, so that field 6 is on screen and one "Up" reaches it. The code keeps its
  // start-up value, a single blank.
  auto lineShown = [](CommonData& c) { c.aniTiming = 2; };
  // "Up", "Down" and OK read the code and refuse it with the alert, whichever field has the focus;
  // Tab and the mouse move on without reading it. After a refusal on OK the focus goes to the
  // code, while after a refused "Up" or "Down" it stays on the field it was on. With ANI OFF the
  // code is not read at all, so even XYZ stays stored.
  const StepCase cases[] = {
      {"letters typed become capitals; 12AB passes",
       lineShown,
       {"Up", "12ab"},
       {{21, 40, "12AB"}},
       [](const CommonData& c) { EXPECT_EQ(c.aniCode, "12AB"); }},
      {"a code holding E is refused on OK",
       lineShown,
       {"Up", "12E", "Tab", "Enter"},
       {},
       nullptr,
       ExpectCodeRefused},
      {"...the code",
       lineShown,
       {"Up", "12E", "Tab", "Enter", "Enter"},
       {Name(6, "ANI code", true),
        {21, 40, "12E", kMarkedFg, kMarkedBg},
        Name(1, "Auto PTT", false)},
       nullptr,
       [] {
         EXPECT_EQ(ui::ButtonState(1), ui::kButtonDefault);
         // The blank is the start-up code. The refused 12E is still shown in the field to be
         // corrected, but it must not have reached the stored data.
         EXPECT_EQ(programmingData.common.aniCode, " ");
         ExpectOneWindowOpen();
       }},
      {"...kept to be corrected: Backspace takes its last character",
       lineShown,
       {"Up", "12E", "Tab", "Enter", "Enter", "Backspace"},
       {{21, 40, "12 ", kMarkedFg, kMarkedBg}},
       [](const CommonData& c) { EXPECT_EQ(c.aniCode, "12"); }},
      {"...or a new code typed and stored once it is cleared",
       lineShown,
       {"Up", "12E", "Tab", "Enter", "Enter", "Backspace", "Backspace", "Backspace", "#*0"},
       {},
       [](const CommonData& c) { EXPECT_EQ(c.aniCode, "#*0"); }},
      {"a code given the focus shows itself selected, the blanks after it do not",
       [](CommonData& c) {
         // Four characters leave part of the field empty, which separates the two colourings: the
         // selection covers columns 40 to 43 in 15 on 1, and the blanks from column 44 on keep the
         // colours of a focused field.
         c.aniTiming = 2;
         c.aniCode = "1234";
       },
       {"Up"},
       {{21, 40, "1234", 15, 1}, {21, 44, "    ", kMarkedFg, kMarkedBg}}},
      {"...so that Backspace clearing it is no surprise",
       [](CommonData& c) {
         // The code is selected when the field receives the focus, so one "Backspace" removes all
         // four characters. After a refused code nothing is selected, and there 12E loses only its
         // E.
         c.aniTiming = 2;
         c.aniCode = "1234";
       },
       {"Up", "Backspace"},
       {{21, 40, "    ", kMarkedFg, kMarkedBg}}},
      {"Enter on another field with a refused code",
       lineShown,
       {"Up", "E", "Click 15 60", "Enter"},
       {},
       nullptr,
       ExpectCodeRefused},
      {"Down with a refused code shows the alert",
       lineShown,
       {"Up", "E", "Down"},
       {},
       nullptr,
       ExpectCodeRefused},
      {"...and the focus stays",
       lineShown,
       {"Up", "E", "Down", "Enter"},
       {Name(6, "ANI code", true), Name(1, "Auto PTT", false)},
       nullptr,
       ExpectOneWindowOpen},
      {"Up from another field reads the code too",
       lineShown,
       {"Up", "E", "Click 15 60", "Up"},
       {},
       nullptr,
       ExpectCodeRefused},
      {"...and the focus stays there",
       lineShown,
       {"Up", "E", "Click 15 60", "Up", "Enter"},
       {Name(1, "Auto PTT", true), Name(5, "ANI Transmit Timing", false)},
       nullptr,
       ExpectOneWindowOpen},
      {"Tab moves without a check",
       lineShown,
       {"Up", "E", "Tab"},
       {Name(6, "ANI code", false)},
       nullptr,
       [] {
         // A refused code would have opened an alert as a second window, so one open window shows
         // that Tab did not check the E.
         ExpectOneWindowOpen();
         EXPECT_EQ(ui::ButtonState(1), ui::kButtonDefault);
       }},
      {"the mouse moves without a check",
       lineShown,
       {"Up", "E", "Click 16 59"},
       {Name(2, "First Delay", true)},
       nullptr,
       ExpectOneWindowOpen},
      {"an emptied code passes and is stored as one blank",
       [](CommonData& c) {
         // Begins with a real code, because the start-up value is already one blank and a case
         // starting from it could not tell whether the emptied code was stored.
         c.aniTiming = 2;
         c.aniCode = "1234";
       },
       {"Up", "Backspace"},
       {},
       [](const CommonData& c) { EXPECT_EQ(c.aniCode, " "); }},
      {"a refused code is not read while the timing is ANI OFF",
       [](CommonData& c) { c.aniCode = "XYZ"; },
       {"Down"},
       {Name(2, "First Delay", true)},
       [](const CommonData& c) { EXPECT_EQ(c.aniCode, "XYZ"); }},
  };
  RunStepCases(cases, EditDtmf);
}

// Only "OK" with a code that passes stores.
TEST_F(DtmfDialogTest, WhatTheButtonsStore) {
  const CommonData start;
  // Goes through the six fields in order. The timing has to be stepped before the last "Down",
  // since the code line does not exist with ANI OFF and "Down" would go back to Auto PTT. The 7 is
  // then typed into the code.
  const std::vector<std::string> everyValue = {"Space", "Down", "+", "Down", "+", "Down",
                                               "+",     "Down", "+", "Down", "7"};
  std::vector<std::string> cancel = everyValue;
  // From the fields the first Tab reaches OK and the second Cancel, so this "Enter" cancels and
  // does not store.
  cancel.insert(cancel.end(), {"Tab", "Tab", "Enter"});
  std::vector<std::string> esc = everyValue;
  esc.push_back("Esc");
  std::vector<std::string> ok = everyValue;
  // Row 23, column 32 lies on " OK ", which starts at column 31. The code field still has the
  // focus at that moment, so the click itself has to cause the 7 to be read.
  ok.push_back("Click 23 32");
  const ScreenCase cases[] = {
      {"Cancel after changing every value",
       cancel,
       {},
       kReturns,
       [&] { EXPECT_EQ(programmingData.common, start); }},
      {"Esc after changing every value",
       esc,
       {},
       kReturns,
       [&] { EXPECT_EQ(programmingData.common, start); }},
      {"OK clicked stores every value",
       ok,
       {},
       kReturns,
       [&] {
         // Each value is one step from its start, except Tone Off, which moves twice: the step of
         // Tone On to 300 takes it from 80 to 160, and its own "+" from there to 300. Both times
         // may be equal, so Tone On stays. The timing becomes 2, the first one after ANI OFF.
         CommonData expected = start;
         expected.autoPtt = kEnable;
         expected.firstDelay = 550;
         expected.toneOnTime = 300;
         expected.toneOffTime = 300;
         expected.aniTiming = 2;
         expected.aniCode = "7";
         EXPECT_EQ(programmingData.common, expected);
       }},
      {"Help shows topic 6",
       {"Tab", "Tab", "Tab", "Enter"},
       {},
       kWaits,
       [] { testing::ExpectHelpShown(HelpTopic::kDtmf); }},
  };
  // Every case gets fresh start-up data, without which the comparisons with start would depend on
  // the order of the cases.
  testing::RunScreenCases(cases, EditDtmf, [] { StartCommonScreen(kZq118); });
}

}  // namespace
}  // namespace veldaru
