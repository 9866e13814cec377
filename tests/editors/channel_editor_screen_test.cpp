// The CHANNEL DATA editor run headless: its layout on both models, the copies from RX to
// TX, the focus moves, the stores of Page Up, Page Down, Go to and OK, and the checks
// reached through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "editors/editors.h"
#include "programming/frequency.h"
#include "support/screen_case.h"

namespace veldaru {
namespace {

using namespace ui::headless;
using testing::kReturns;
using testing::kWaits;
using testing::ScreenCase;

// Rows of the fields on the screen.
constexpr int kRxRow = EditorRow(3);
constexpr int kRxToneRow = EditorRow(4);
constexpr int kTxRow = EditorRow(5);
constexpr int kTxToneRow = EditorRow(6);
// Label, colon and value sit in one string 3 columns into the window: the colon is its 29th
// character and the value starts at its 32nd, which is window column 34.
constexpr int kLabelCol = EditorCol(3);
constexpr int kTextCol = EditorCol(34);   // the frequencies, alphabet and code
// One column left of kTextCol, because a list value is drawn with a blank on each side: " CTCSS "
// from column 33 puts its C in column 34, in line with the first digit of a frequency.
constexpr int kValueCol = EditorCol(33);  // the list values
constexpr int kCodeLabelCol = EditorCol(51);
constexpr int kCodeValueCol = EditorCol(68);
constexpr int kHeaderRow = EditorRow(1);

// As wide as a field's label with its colon, so a match proves that the whole label is gone from
// the row and not just its name.
const std::string kBlankLabel(29, ' ');

class ChannelEditorTest : public EditorTest {
 protected:
  // Hides the base class's Run to fix the editor under test to EditChannels. A test whose cases
  // start from the default data passes nullptr for prepare.
  static void Run(const std::vector<ScreenCase>& cases, const std::function<void()>& prepare) {
    EditorTest::Run(cases, EditChannels, prepare);
  }
  // One digit for each button, in the order they stand on the screen: OK, Cancel, Help, Clear,
  // Home, Page Up, Page Down, End. The highlighted button reads 2 and the others 1, so "11111121"
  // means that Page Down is highlighted.
  static std::string ButtonStates() {
    std::string s;
    for (int b = 1; b <= 8; ++b) s += std::to_string(ui::ButtonState(b));
    return s;
  }
};

// The name of a field's label marked, and the rest of the label in the window's colours.
testing::ScreenText Marked(int row, int col, const std::string& name) {
  // Only the characters of name are compared. A test that also cares about the rest of the label
  // needs an entry of its own, as the layout test has for the blanks and colon behind "RX
  // Frequency".
  return {row, col, name, kMarkedFg, kMarkedBg};
}

// The models differ from row 13 on: ZQ118 has TX Low Power there and ANI/Emergency on row 14,
// while WM5270 has no TX Low Power, so that ANI/Emergency moves up to row 13 and leaves rows 14
// and 15 blank.
TEST_F(ChannelEditorTest, LayoutOfBothModels) {
  const std::vector<ScreenCase> zq118 = {
      {"ZQ118",
       {},
       {{EditorRow(0), EditorCol(31), "CHANNEL DATA"},
        {kHeaderRow, EditorCol(48), "GROUP  1, CHANNEL 1   "},
        Marked(kRxRow, kLabelCol, "RX Frequency"),
        {kRxRow, EditorCol(15), "                :", kPlainFg, kPlainBg},
        {kRxRow, kTextCol, "000.0000"},
        {kRxToneRow, kLabelCol, "RX Tone Type       [+/-]    :  NO TONE ", kPlainFg, kPlainBg},
        {kTxRow, kLabelCol, "TX Frequency                :  000.0000"},
        {kTxToneRow, kLabelCol, "TX Tone Type       [+/-]    :  NO TONE "},
        {EditorRow(7), kLabelCol, "TX Timer           [space]  :  OFF "},
        {EditorRow(8), kLabelCol, "TX Inhibit Timer   [space]  :  OFF "},
        {EditorRow(9), kLabelCol, "LockOut            [+/-]    :  OFF "},
        {EditorRow(10), kLabelCol, "Priority           [+/-]    :  OFF "},
        {EditorRow(11), kLabelCol, "Alphabet                    :    "},
        {EditorRow(12), kLabelCol, "Emergency Channel  [space]  :  NO "},
        {EditorRow(13), kLabelCol, "TX Low Power       [space]  :  OFF "},
        {EditorRow(14), kLabelCol, "ANI/Emergency      [+/-]    :  OFF "},
        {EditorRow(15), kLabelCol, kBlankLabel},
        {EditorRow(16), EditorCol(0), "├"},
        {EditorRow(17), EditorCol(6), " OK "},
        {EditorRow(17), EditorCol(16), " Cancel "},
        {EditorRow(17), EditorCol(30), " Help "},
        {EditorRow(17), EditorCol(42), " Clear "},
        {EditorRow(17), EditorCol(55), " Home: Goto Ch. "},
        {EditorRow(18), EditorCol(6), " Page Up: Previous Ch. "},
        {EditorRow(18), EditorCol(34), " Page Down: Next Ch. "},
        {EditorRow(18), EditorCol(60), " End: Copy "}},
       kWaits,
       [] {
         // With no key pressed the focus is on field 1, yet OK is already highlighted; this is why
         // Enter typed in a field stores and closes.
         EXPECT_EQ(ButtonStates(), "21111111");
         testing::ExpectWindowRows(3, 1, kChannelWindow);
       }},
  };
  Run(zq118, nullptr);

  const std::vector<ScreenCase> wm5270 = {
      {"WM5270",
       {},
       {{EditorRow(12), kLabelCol, "Emergency Channel  [space]  :  NO "},
        {EditorRow(13), kLabelCol, "ANI/Emergency      [+/-]    :  OFF "},
        {EditorRow(14), kLabelCol, kBlankLabel},
        {EditorRow(15), kLabelCol, kBlankLabel}},
       kWaits,
       [] { testing::ExpectWindowRows(3, 1, ChannelWindowWm5270()); }},
  };
  // The model has to be in the data before the editor opens, since the rows it draws depend on it.
  Run(wm5270, [] { programmingData.radioModel = kWm5270; });
}

// The code row exists only while the channel's ANI/Emergency is EMERGENCY, and it stands directly
// below that field: row 15 on ZQ118, row 14 on WM5270.
TEST_F(ChannelEditorTest, EmergencyCodeRowOfEachModel) {
  for (Int16 model : {kZq118, kWm5270}) {
    SCOPED_TRACE(model);
    // Both models run in one test body, so the state the first editor run left has to be reset
    // before the second.
    StartFresh();
    programmingData.radioModel = model;
    programmingData.channel[1].aniEmergency = kEmergency;
    programmingData.channel[1].emergencyCode = "12AB";
    ASSERT_TRUE(RunUntilInputWait(EditChannels));
    const int row = model == kZq118 ? EditorRow(15) : EditorRow(14);
    // The last column is included in the text read: columns 34 to 37 are the four characters of
    // the code.
    EXPECT_EQ(ScreenText(row, kLabelCol, kTextCol + 3), "Emergency Code              :  12AB");
    EXPECT_EQ(ScreenText(row - 1, kLabelCol, kLabelCol + 12), "ANI/Emergency");
  }
}

// Which field has the focus after the keys: its name is marked. The cases of the label
// names and places of both models, the tone code fields by their tone types.
TEST_F(ChannelEditorTest, UpAndDownWrapAndMarkTheFieldWithTheFocus) {
  // Takes the row inside the window, so the numbers in the cases below are the same as those in
  // the layout test.
  const auto label = [](int row, const std::string& name) {
    return Marked(EditorRow(row), kLabelCol, name);
  };
  // With the default data there is no tone code and no emergency code, so the fields are one to a
  // row from 3 to 14. Six times Down from row 3 therefore ends on row 9, and Up from row 3 wraps
  // to row 14.
  const std::vector<ScreenCase> noCode = {
      {"Up on field 1 goes to ANI/emergency", {"Up"}, {label(14, "ANI/Emergency")}},
      {"Down on the last field goes to field 1", {"Up", "Down"}, {label(3, "RX Frequency")}},
      {"Up twice", {"Up", "Up"}, {label(13, "TX Low Power")}},
      {"Down over the fields",
       {"Down", "Down", "Down", "Down", "Down", "Down"},
       {label(9, "LockOut"), {EditorRow(8), kLabelCol, "TX Inhibit Timer", kPlainFg, kPlainBg}}},
      {"Right without a tone stays", {"Down", "Right"}, {label(4, "RX Tone Type")}},
  };
  Run(noCode, nullptr);

  // Now there are code fields to the right of rows 4 and 6, and the emergency code on row 15
  // becomes the last field. Up and Down pass the tone codes by; only Right enters them, and from
  // there Up and Down move as from the tone type on the same row.
  const std::vector<ScreenCase> withCode = {
      {"Up on field 1 goes to the emergency code", {"Up"}, {label(15, "Emergency Code")}},
      {"Down from the code goes to field 1", {"Up", "Down"}, {label(3, "RX Frequency")}},
      {"the RX tone", {"Down", "Right"}, {Marked(kRxToneRow, kCodeLabelCol, "RX Tone")}},
      {"the TX tone, copied from RX on leaving the RX tone type",
       {"Down", "Down", "Down", "Right"},
       {Marked(kTxToneRow, kCodeLabelCol, "TX Tone"),
        {kTxToneRow, kCodeLabelCol, "TX Tone  [+/-] :"}}},
      {"Left goes back", {"Down", "Right", "Left"}, {label(4, "RX Tone Type")}},
      {"Down from the RX tone goes to TX", {"Down", "Right", "Down"}, {label(5, "TX Frequency")}},
      {"Up from the TX code goes to TX",
       {"Down", "Down", "Down", "Right", "Up"},
       {label(5, "TX Frequency")}},
  };
  // The two tone types differ on purpose. A DCS type labels its field "DCS Code", so "TX Tone" on
  // the TX row can only come from the copy of the RX type.
  Run(withCode, [] {
    programmingData.channel[1].rxToneType = kCtcss;
    programmingData.channel[1].txToneType = kDcsInvert;
    programmingData.channel[1].aniEmergency = kEmergency;
  });

  // EMERGENCY can be reached only after Emergency Channel is YES: Up, Up goes to row 12, Space
  // sets YES, Down goes to row 13, and two steps lead from OFF over ANI to EMERGENCY, which opens
  // row 14. In the last case "-" steps from NO TONE backwards round to the last type.
  const std::vector<ScreenCase> wm5270 = {
      {"WM5270: ANI/emergency is the last", {"Up"}, {label(13, "ANI/Emergency")}},
      {"WM5270: with EMERGENCY the code",
       {"Up", "Up", "Space", "Down", "+", "+", "Down"},
       {label(14, "Emergency Code")}},
      {"WM5270: no field 13 after the code",
       {"Up", "Up", "Space", "Down", "+", "+", "Down", "Down"},
       {label(3, "RX Frequency"), {EditorRow(15), kLabelCol, kBlankLabel}}},
      {"WM5270: a DCS NONINVERT code",
       {"Down", "Down", "Down", "-", "Right"},
       {Marked(kTxToneRow, kCodeLabelCol, "DCS Code")}},
  };
  Run(wm5270, [] {
    programmingData.radioModel = kWm5270;
    programmingData.channel[1].rxFrequency = 451.125;
    programmingData.channel[1].txFrequency = 451.125;
  });
}

// The copy happens when Down leaves the RX field, and once only. In the second case the first Down
// copies 451.125, 460 is typed over it, and the second Down out of RX leaves the 460 alone.
// Leaving with Tab makes no copy, so TX stays 0.
TEST_F(ChannelEditorTest, RxFrequencyCopiedToTxOnce) {
  const std::vector<ScreenCase> cases = {
      {"typed RX goes to TX on Down",
       {"451125", "Down"},
       {{kRxRow, kTextCol, "451.125_"}, {kTxRow, kTextCol, "451.125 "}},
       kWaits},
      {"a TX typed afterwards stays",
       {"451125", "Down", "Down", "460", "Up", "Up", "Down", "Enter"},
       {},
       kReturns,
       [] {
         EXPECT_EQ(programmingData.channel[1].rxFrequency, 451.125);
         EXPECT_EQ(programmingData.channel[1].txFrequency, 460.0);
       }},
      {"Tab does not copy",
       {"451125", "Tab", "Enter"},
       {},
       kReturns,
       [] { EXPECT_EQ(programmingData.channel[1].txFrequency, 0.0); }},
  };
  Run(cases, nullptr);
}

// The TX value that decides the copy is the one loaded: a TX typed over a loaded 0 is
// still copied over.
TEST_F(ChannelEditorTest, TxLoadedAsZeroIsCopiedOverWhatWasTyped) {
  programmingData.channel[1].rxFrequency = 451.125;
  // Clicks and keys are queued first and consumed when the editor runs. The clicks reach the
  // fields without Up or Down, so that the single Down at the end is the first move that can set
  // off the copy.
  Click(kTxRow, kTextCol);
  Keys("460");
  Click(kRxRow, kTextCol);
  Keys("Down");
  ASSERT_TRUE(RunUntilInputWait(EditChannels));
  EXPECT_EQ(ScreenText(kTxRow, kTextCol, kTextCol + 7), "451.1250");
  // Field 3 is the TX frequency. Its text is checked as well as the screen, because storing takes
  // the fields' texts and not what is drawn.
  EXPECT_EQ(ui::EditFieldText(3), "451.1250");

  // The counterpart: a TX loaded as 455 is not 0, so the same Down copies nothing. False from
  // RunUntilInputWait means that the editor returned instead of waiting for more input, here
  // because Enter pressed OK.
  StartFresh();
  programmingData.channel[1].rxFrequency = 451.125;
  programmingData.channel[1].txFrequency = 455.0;
  Keys("Down", "Enter");
  EXPECT_FALSE(RunUntilInputWait(EditChannels));
  EXPECT_EQ(programmingData.channel[1].txFrequency, 455.0);
}

TEST_F(ChannelEditorTest, RxToneCopiedToTxOnLeavingTheToneType) {
  const std::vector<ScreenCase> cases = {
      {"Down, Down: TX CTCSS 67.0",
       {"Down", "Down"},
       {{kTxToneRow, kValueCol, " CTCSS "},
        {kTxToneRow, kCodeLabelCol, "TX Tone  [+/-] :"},
        {kTxToneRow, kCodeValueCol, " 67.0 "}},
       kWaits},
      {"once a channel",
       {"Down", "Down", "Down", "+", "Up", "Up", "Down", "Enter"},
       {},
       kReturns,
       [] {
         // TX stepped to DCS INVERT after the copy, and not copied over again.
         EXPECT_EQ(programmingData.channel[1].txToneType, kDcsInvert);
         EXPECT_EQ(programmingData.channel[1].txTone, 1);
       }},
      {"leaving with Tab copies nothing",
       {"Down", "Tab", "Enter"},
       {},
       kReturns,
       [] { EXPECT_EQ(programmingData.channel[1].txTone, 13); }},
  };
  // Both sides are CTCSS, so only the tone can show whether a copy was made: 1 is 67.0 on the RX
  // side, 13 is 100.0 on the TX side.
  Run(cases, [] {
    ChannelRecord& r = programmingData.channel[1];
    r.rxFrequency = r.txFrequency = 451.125;
    r.rxToneType = r.txToneType = kCtcss;
    r.rxTone = 1;
    r.txTone = 13;  // 100.0
  });
}

// The types step from NO TONE to CTCSS to DCS INVERT, and a new type starts at its first code:
// 67.0 for CTCSS, 23 for DCS. "-" on the first CTCSS tone wraps to the last, 254.1. In the last
// case the one copy to TX is already used up when TX is set to CTCSS, so the NO TONE shown there
// comes from RX changing to DCS.
TEST_F(ChannelEditorTest, ToneTypeStepsBringTheirCodeFields) {
  const std::vector<ScreenCase> cases = {
      {"RX CTCSS shows the RX tone",
       {"Down", "+"},
       {{kRxToneRow, kValueCol, " CTCSS "},
        {kRxToneRow, kCodeLabelCol, "RX Tone  [+/-] :"},
        {kRxToneRow, kCodeValueCol, " 67.0 "}},
       kWaits},
      {"DCS INVERT names the code",
       {"Down", "+", "+"},
       {{kRxToneRow, kCodeLabelCol, "DCS Code [+/-] :"}, {kRxToneRow, kCodeValueCol, " 23 "}}},
      {"back to NO TONE blanks it",
       {"Down", "+", "-"},
       {{kRxToneRow, kCodeLabelCol, std::string(25, ' ')}}},
      {"the code steps", {"Down", "+", "Right", "-"}, {{kRxToneRow, kCodeValueCol, " 254.1 "}}},
      {"RX to DCS resets a CTCSS TX",
       {"Down", "Down", "Down", "+", "Up", "Up", "+", "+"},
       {{kTxToneRow, kValueCol, " NO TONE       "},
        {kTxToneRow, kCodeLabelCol, std::string(25, ' ')}}},
  };
  // TX is loaded as 0, so the first Down also fills in the TX frequency, and the TX tone type is
  // stepped with a frequency present.
  Run(cases, [] { programmingData.channel[1].rxFrequency = 451.125; });
}

TEST_F(ChannelEditorTest, SpaceTogglesAndPlusMinusStep) {
  // The value of the field with the focus is marked like its label, so a match also proves that
  // the keys ended on the intended field.
  const auto value = [](int row, const std::string& text) {
    return testing::ScreenText{EditorRow(row), kValueCol, text, kMarkedFg, kMarkedBg};
  };
  // Up is the shorter way to the lower rows, since it wraps from row 3 to row 14: seven times Up
  // ends on row 8. With Emergency Channel on NO the ANI field has two values only, so three steps
  // from OFF give ANI, OFF, ANI. Tab goes from a field to OK, then Cancel, then Help.
  const std::vector<ScreenCase> cases = {
      {"TX timer", {"Down", "Down", "Down", "Down", "Space"}, {value(7, " ON ")}},
      {"TX inhibit timer twice",
       {"Up", "Up", "Up", "Up", "Up", "Up", "Up", "Space", "Space"},
       {value(8, " OFF ")}},
      {"lockout up", {"Up", "Up", "Up", "Up", "Up", "Up", "+"}, {value(9, " BUSY LOCK OUT ")}},
      {"priority down wraps", {"Up", "Up", "Up", "Up", "Up", "-"}, {value(10, " PRIORITY 2 ")}},
      {"TX low power", {"Up", "Up", "Space"}, {value(13, " ON ")}},
      {"ANI alternates with OFF while NO", {"Up", "+", "+", "+"}, {value(14, " ANI ")}},
      {"Help",
       {"Tab", "Tab", "Tab", "Enter"},
       {},
       kWaits,
       [] { testing::ExpectHelpShown(HelpTopic::kChannelData); }},
  };
  Run(cases, [] { programmingData.channel[1].rxFrequency = 451.125; });
}

TEST_F(ChannelEditorTest, EmergencyChannelAndItsCode) {
  // Three times Up reaches Emergency Channel on row 12, and Down, Down returns to ANI/Emergency on
  // row 14. Setting the channel back to NO also resets EMERGENCY to OFF, since that value is
  // offered only while it is YES.
  const std::vector<ScreenCase> cases = {
      {"YES, then EMERGENCY brings the code field",
       {"Up", "Up", "Up", "Space", "Down", "Down", "+", "+", "Down", "12ab", "Enter"},
       {},
       kReturns,
       [] {
         EXPECT_EQ(programmingData.emergencyGroup, 1);
         EXPECT_EQ(programmingData.emergencyChannel, 1);
         EXPECT_EQ(programmingData.channel[1].aniEmergency, kEmergency);
         // The code typed in small letters is stored in capitals, and padded with blanks behind
         // its text; the fifth character compared is the first of that padding.
         EXPECT_EQ(programmingData.channel[1].emergencyCode.str().substr(0, 5), "12AB ");
       }},
      {"turning the emergency channel off takes the code away",
       {"Up", "Up", "Up", "Space", "Down", "Down", "+", "+", "Up", "Up", "Space"},
       {{EditorRow(14), kValueCol, " OFF          "}, {EditorRow(15), kLabelCol, kBlankLabel}},
       kWaits},
      {"EMERGENCY without a code",
       {"Up", "Up", "Up", "Space", "Down", "Down", "+", "+", "Enter"},
       {{18, 25, "Please enter the EMERGENCY code"}},
       kWaits},
  };
  Run(cases, [] { programmingData.channel[1].rxFrequency = 451.125; });
}

TEST_F(ChannelEditorTest, PageDownOnTheLastChannelStoresItAndShowsChannelOne) {
  const std::vector<ScreenCase> cases = {
      {"last to first",
       {"455", "PgDn"},
       {{kHeaderRow, EditorCol(48), "GROUP  2, CHANNEL 1   "}, {kRxRow, kTextCol, "413.0000"}},
       kWaits,
       [] {
         // Group 2 follows the 12 channels of group 1, so its channel 12 is record 24 and its
         // channel 1 is record 13. The typed 455 must be in record 24, the one left, and not in
         // the one now shown.
         EXPECT_EQ(programmingData.channel[24].rxFrequency, 455.0);
         EXPECT_EQ(working.currentGroup, 2);
         EXPECT_EQ(working.currentGroupChannel, 1);
         EXPECT_EQ(working.currentChannel, 13);
       }},
      {"Page Up on the first wraps to the last",
       {"PgDn", "PgUp", "PgUp"},
       {{kHeaderRow, EditorCol(48), "GROUP  2, CHANNEL 11   "}},
       kWaits,
       [] { EXPECT_EQ(working.currentChannel, 23); }},
  };
  // The start is in the middle group so that a wrap can be told from a step into a neighbour:
  // going on to group 3 would give record 25, and going back to group 1 record 12.
  Run(cases, [] {
    Groups({12, 12, 12});
    NumberRecords(36);
    At(2, 12);
  });
}

TEST_F(ChannelEditorTest, EnterActivatesTheHighlightedButton) {
  // The channels here are empty, and Page Down still moves on: an RX frequency of 0 is accepted as
  // an unused channel and is not refused as out of range.
  const std::vector<ScreenCase> cases = {
      {"OK at first: Enter stores and closes",
       {"451125", "Enter"},
       {},
       kReturns,
       [] { EXPECT_EQ(programmingData.channel[1].rxFrequency, 451.125); }},
      {"after Page Down, Enter is Next",
       {"PgDn", "Enter"},
       {{kHeaderRow, EditorCol(58), "CHANNEL 3   "}},
       kWaits,
       [] { EXPECT_EQ(ButtonStates(), "11111121"); }},
      {"after the Page Down key, Tab goes to it",
       {"PgDn", "Tab", "Enter"},
       {{kHeaderRow, EditorCol(58), "CHANNEL 3   "}},
       kWaits},
      {"Tab from a field goes to OK otherwise", {"Tab", "Tab", "Enter"}, {}, kReturns},
  };
  Run(cases, nullptr);

  // After a click on the button, Tab goes to OK.
  StartFresh();
  // Column 40 lies within the Page Down button, which starts at column 34. The click itself moves
  // to channel 2; what differs from the key is the next Tab, which goes to OK and not to the
  // button just used.
  Click(EditorRow(18), EditorCol(40));
  Keys("Tab");
  ASSERT_TRUE(RunUntilInputWait(EditChannels));
  EXPECT_EQ(working.currentGroupChannel, 2);
  EXPECT_EQ(ButtonStates(), "21111111");
  // Enter straight after the click still presses Page Down, so the channel goes from 1 to 2 by the
  // click and to 3 by Enter.
  StartFresh();
  Click(EditorRow(18), EditorCol(40));
  Keys("Enter");
  ASSERT_TRUE(RunUntilInputWait(EditChannels));
  EXPECT_EQ(working.currentGroupChannel, 3);
}

TEST_F(ChannelEditorTest, GoToChannel) {
  // The default group has 12 channels, so 0 and 13 are the nearest numbers outside the range. An
  // empty field has a message of its own, and leading zeros are accepted: 007 is channel 7. After
  // a refusal the second Enter closes the message, and the 5 goes into the dialog, which is still
  // open.
  const std::vector<ScreenCase> cases = {
      {"the dialog",
       {"Home"},
       {{9, 25, "Go to channel [1..12]"}, {12, 31, " OK "}, {12, 42, " Cancel "}},
       kWaits},
      {"0", {"Home", "0", "Enter"}, {}, kWaits, [] { ExpectRefusal("Invalid Channel|"); }},
      {"above the count",
       {"Home", "13", "Enter"},
       {},
       kWaits,
       [] { ExpectRefusal("Invalid Channel|"); }},
      {"empty", {"Home", "Enter"}, {}, kWaits, [] { ExpectRefusal("Invalid Input|"); }},
      {"007",
       {"Home", "007", "Enter"},
       {{kHeaderRow, EditorCol(58), "CHANNEL 7   "}},
       kWaits,
       [] {
         EXPECT_EQ(working.currentGroupChannel, 7);
         EXPECT_EQ(working.currentChannel, 7);
       }},
      {"after a refusal the number typed next",
       {"Home", "0", "Enter", "Enter", "5", "Enter"},
       {{kHeaderRow, EditorCol(58), "CHANNEL 5   "}},
       kWaits},
      {"Cancel",
       {"Home", "Tab", "Tab", "Enter"},
       {{kHeaderRow, EditorCol(58), "CHANNEL 1   "}},
       kWaits},
  };
  Run(cases, nullptr);
}

TEST_F(ChannelEditorTest, EscLeavesTheRecordAsItWas) {
  programmingData.channel[1].rxFrequency = 451.125;
  programmingData.channel[1].alphabet = "AB";
  // The whole data is compared, not just the record, so a change leaking into another channel or
  // into the emergency channel is found too.
  const ProgrammingData before = programmingData;
  // Changes the RX frequency and both tone types, then goes to the buttons before Esc, so that
  // moving the focus out of the fields is shown not to store either.
  Keys("460", "Down", "+", "Down", "Down", "+", "Tab", "Tab", "Esc");
  EXPECT_FALSE(RunUntilInputWait(EditChannels));
  EXPECT_EQ(programmingData, before);
  // Window 0 means that the editor has closed its own window.
  EXPECT_EQ(ui::CurrentWindow(), 0);
}

// Go to with RX 0 clears the channel only when it is stored: a Go to cancelled keeps
// the emergency channel.
TEST_F(ChannelEditorTest, GoToWithoutRxFrequencyClearsOnlyWhenItStores) {
  // Resets everything itself, because it is called by hand before each of the two runs and the
  // first run must not affect the second.
  const auto prepare = [] {
    StartFresh();
    ChannelRecord& r = programmingData.channel[1];
    r.rxFrequency = 451.125;
    r.aniEmergency = kEmergency;
    r.emergencyCode = "12";
    programmingData.emergencyGroup = 1;
    programmingData.emergencyChannel = 1;
  };
  prepare();
  const ProgrammingData before = programmingData;
  // Delete empties the RX field, Home opens the dialog, the first Esc closes the dialog and the
  // second the editor.
  Keys("Delete", "Home", "Esc", "Esc");
  EXPECT_FALSE(RunUntilInputWait(EditChannels));
  EXPECT_EQ(programmingData, before);

  prepare();
  // A valid number makes Go to store channel 1 on the way to channel 7. With RX empty the whole
  // record returns to its defaults, and the emergency channel, which pointed to this record, is
  // reset with it. The final Esc leaves from channel 7 and undoes nothing.
  Keys("Delete", "Home", "7", "Enter", "Esc");
  EXPECT_FALSE(RunUntilInputWait(EditChannels));
  EXPECT_EQ(programmingData.channel[1], ChannelRecord{});
  EXPECT_EQ(programmingData.emergencyGroup, 0);
  EXPECT_EQ(programmingData.emergencyChannel, 0);
}

// The checks in their order, each with its message, and the focus on the field that
// failed.
TEST_F(ChannelEditorTest, ChecksInOrderPutTheFocusOnTheFailingField) {
  struct Case {
    const char* name;
    // Applied after the RX frequency is set to 451.125, so a case changes only what it needs.
    // Several cases break two rules at once, such as RX 300 with TX 600, and expect the message of
    // the earlier check; that is what pins the order.
    std::function<void(ChannelRecord&)> record;
    Alert alert;
    int row;  // the failing field's label row in the window
    std::string label;
    // Left out by the ZQ118 cases. The WM5270 cases expect the same messages with the field one
    // row higher.
    Int16 model = kZq118;
  };
  const std::vector<Case> cases = {
      {"RX out of band before TX",
       [](ChannelRecord& r) {
         r.rxFrequency = 300;
         r.txFrequency = 600;
       },
       MakeAlert("RX frequency is out of range [402-512] MHz", {8, 31, 11, 77}), 3, "RX Frequency"},
      // A data file's frequency of 1000 MHz or more does not fit its field: it is refused as
      // it stands, never replaced by the empty digits the field shows.
      {"RX too wide for its field", [](ChannelRecord& r) { r.rxFrequency = 9.3e12; },
       MakeAlert("RX frequency is out of range [402-512] MHz", {8, 31, 11, 77}), 3, "RX Frequency"},
      {"TX too wide for its field", [](ChannelRecord& r) { r.txFrequency = 1234.5; },
       MakeAlert("TX frequency is out of range [402-512] MHz", {10, 31, 13, 77}), 5,
       "TX Frequency"},
      {"TX out of band before the timer",
       [](ChannelRecord& r) {
         r.txFrequency = 600;
         r.txTimer = kOn;
       },
       MakeAlert("TX frequency is out of range [402-512] MHz", {10, 31, 13, 77}), 5,
       "TX Frequency"},
      {"TX tone type without TX",
       [](ChannelRecord& r) {
         r.txToneType = kCtcss;
         r.txTimer = kOn;
       },
       MakeAlert("You cannot select TX tone type|while TX frequency equals zero|",
                 {11, 31, 15, 68}),
       6, "TX Tone Type"},
      {"the time-out timer message wins", [](ChannelRecord& r) { r.txTimer = kOn; },
       MakeAlert(
           "You cannot select TX timer for this channel|if Time Out Timer in Common Data is OFF|",
           {12, 22, 16, 70}),
       7, "TX Timer"},
      {"TX inhibit timer",
       [](ChannelRecord& r) {
         r.txInhibitTimer = kOn;
         r.lockOut = kToneBusyLockOut;
       },
       MakeAlert("You cannot select TX INH timer for this channel|if Time Out Timer in Common Data "
                 "is OFF|",
                 {13, 22, 17, 74}),
       8, "TX Inhibit Timer"},
      {"lockout",
       [](ChannelRecord& r) {
         // Two faults again: TONE BUSY LOCK OUT needs an RX tone, and the point in "A.B" is not
         // allowed in the alphabet. The lockout is checked first.
         r.lockOut = kToneBusyLockOut;
         r.alphabet = "A.B";
       },
       MakeAlert("You cannot select TONE BUSY LOCK OUT|while RX Tone Type is OFF|",
                 {14, 34, 18, 76}),
       9, "LockOut"},
      {"alphabet",
       [](ChannelRecord& r) {
         r.alphabet = "A.B";
         r.aniEmergency = kAni;
       },
       MakeAlert("Invalid Alphabet|Alphabet should only contain 0-9, A-Z, *, #|", {16, 29, 20, 77}),
       11, "Alphabet"},
      {"ANI while ANI is OFF", [](ChannelRecord& r) { r.aniEmergency = kAni; },
       MakeAlert("You cannot select ANI while ANI|in DTMF is OFF|", {16, 29, 20, 77}), 14,
       "ANI/Emergency"},
      {"emergency code",
       [](ChannelRecord& r) {
         r.aniEmergency = kEmergency;
         // E is a valid character in the alphabet but not in the code, which ends at D.
         r.emergencyCode = "12E";
       },
       MakeAlert("Invalid Emergency Code|Emergency code should only contain 0-9, A-D, *, #|",
                 {19, 24, 23, 77}),
       15, "Emergency Code"},
      {"WM5270: ANI", [](ChannelRecord& r) { r.aniEmergency = kAni; },
       MakeAlert("You cannot select ANI while ANI|in DTMF is OFF|", {16, 29, 20, 77}), 13,
       "ANI/Emergency", kWm5270},
      {"WM5270: emergency code",
       [](ChannelRecord& r) {
         r.aniEmergency = kEmergency;
         r.emergencyCode = "12E";
       },
       MakeAlert("Invalid Emergency Code|Emergency code should only contain 0-9, A-D, *, #|",
                 {18, 24, 22, 77}),
       14, "Emergency Code", kWm5270},
      {"WM5270: no emergency code", [](ChannelRecord& r) { r.aniEmergency = kEmergency; },
       MakeAlert("Please enter the EMERGENCY code", {18, 14, 20, 66}), 14, "Emergency Code",
       kWm5270},
      {"ZQ118: no emergency code", [](ChannelRecord& r) { r.aniEmergency = kEmergency; },
       MakeAlert("Please enter the EMERGENCY code", {18, 14, 20, 66}), 14, "ANI/Emergency"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One run ends at the first wait for input, so each case needs two: the first stops with the
    // message on the screen, the second closes it with Enter and stops with the focus back in the
    // window.
    for (bool dismissed : {false, true}) {
      StartFresh();
      programmingData.radioModel = c.model;
      ChannelRecord& r = programmingData.channel[1];
      r.rxFrequency = 451.125;
      c.record(r);
      // Taken after the case's faults are set, so that the comparison shows the refused Page Down
      // neither stored nor corrected anything.
      const ProgrammingData before = programmingData;
      Keys("PgDn");
      if (dismissed) Keys("Enter");
      ASSERT_TRUE(RunUntilInputWait(EditChannels));
      EXPECT_EQ(programmingData, before);
      EXPECT_EQ(working.currentGroupChannel, 1);
      if (!dismissed) {
        testing::ExpectAlertShown(c.alert);
      } else {
        testing::ExpectScreen({Marked(EditorRow(c.row), kLabelCol, c.label)});
      }
    }
  }
}

// A refused text is given back to be corrected: nothing of it selected, the cursor behind
// it, so that Backspace takes its last character, not the whole text.
TEST_F(ChannelEditorTest, ARefusedTextStaysToBeCorrected) {
  // In the last case Backspace leaves the cursor behind the seven characters "300.000". Seven
  // times Left, the point counting as one, brings it to the first digit, where 451 overwrites 300.
  // Page Down then stores the channel, and Page Up shows it again from the data.
  const std::vector<ScreenCase> cases = {
      {"the frequency on screen shows selected while nothing was typed",
       {},
       {{kRxRow, kTextCol, "300.0000", 15, 1}},
       kWaits},
      {"RX out of band, then Backspace",
       {"PgDn", "Enter", "Backspace"},
       {{kRxRow, kTextCol, "300.000_", kMarkedFg, kMarkedBg}},
       kWaits},
      {"...and corrected",
       {"PgDn", "Enter", "Backspace", "Left", "Left", "Left", "Left", "Left", "Left", "Left", "4",
        "5", "1", "PgDn", "PgUp"},
       {{kRxRow, kTextCol, "451.0000"}},
       kWaits,
       [] { EXPECT_EQ(programmingData.channel[1].rxFrequency, 451.0); }},
  };
  // 300 is below the band's 402, so Page Down is refused without anything having been typed.
  Run(cases, [] { programmingData.channel[1].rxFrequency = 300; });
}

// Storing takes the texts of the fields: a fresh field typed as 451125 reads 451.125.
TEST_F(ChannelEditorTest, FrequencyFieldsTakeTheDigitsAroundThePoint) {
  // The first three digits fill the whole part and the rest go behind the point: 4601 reads 460.1.
  // It replaces the 451.125 that the first Down copied to TX. A shorter whole part is moved up
  // against the point on leaving the field or on typing the point, so 45 shows as "_45.".
  const std::vector<ScreenCase> cases = {
      {"451125",
       {"451125", "Down", "Down", "4601", "Enter"},
       {},
       kReturns,
       [] {
         EXPECT_EQ(programmingData.channel[1].rxFrequency, 451.125);
         // Compared exactly although 460.1 has no exact binary form, so the text must convert to
         // the very double that the literal gives.
         EXPECT_EQ(programmingData.channel[1].txFrequency, 460.1);
       }},
      {"kept when the focus comes back",
       {"45", "Tab", "Shift-Tab"},
       {{kRxRow, kTextCol, "_45.____"}},
       kWaits},
      {"a point moves the whole part up",
       {"45", ".", "5"},
       {{kRxRow, kTextCol, "_45.5___"}},
       kWaits},
  };
  Run(cases, nullptr);
}

}  // namespace
}  // namespace veldaru
