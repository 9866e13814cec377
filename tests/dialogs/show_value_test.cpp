#include "dialogs/show_value.h"

#include <gtest/gtest.h>

#include "programming/programming_data.h"
#include "programming/value_tables.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {
namespace {

using namespace ui::headless;

// The channel data window: interior rows 4 to 22, columns 2 to 77, black on grey.
class ShowValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    ResetProgrammingData(programmingData, working);
    ui::ClearScreen(15, 1);
    ui::OpenDialogWindow(1, 4, 2, 22, 77, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  }
  // Screen columns of window columns first..last on window row r.
  std::string Window(int row, int first, int last) {
    return ScreenText(row + 3, first + 1, last + 1);
  }
};

TEST_F(ShowValueTest, AShorterValueLeavesNothingOfTheLongerOneBehind) {
  ShowValue(kNormalColours, kLockOutList, 9, 33, 18, 3, 0);
  EXPECT_EQ(Window(9, 33, 53), " TONE BUSY LOCK OUT  ");
  ShowValue(kNormalColours, kLockOutList, 9, 33, 18, 1, 0);
  EXPECT_EQ(Window(9, 33, 53), " OFF                 ");
  ShowValue(kNormalColours, kOffOnList, 7, 33, 3, 1, 0);
  ShowValue(kNormalColours, kOffOnList, 7, 33, 3, 2, 0);
  EXPECT_EQ(Window(7, 33, 38), " ON   ");
  ShowValue(kNormalColours, kCtcssToneList, 4, 68, 7, 51, 0);  // outside the table
  EXPECT_EQ(Window(4, 68, 76), std::string(9, ' '));
}

TEST_F(ShowValueTest, HighlightSwapsTheColoursOfTheTextOnly) {
  ShowValue(kHighlightColours, kTenthsList, 4, 33, 4, 0, 2.4);
  EXPECT_EQ(Window(4, 33, 39), " 2.4   ");
  EXPECT_EQ(Foreground(7, 34), 7);
  EXPECT_EQ(Background(7, 34), 0);
  EXPECT_EQ(Background(7, 34 + 5), 7);  // the blanks after it
  EXPECT_EQ(ui::CurrentTextColours(), (ui::TextColours{0, 7}));
}

TEST_F(ShowValueTest, NeverRunsPastTheWindowsRightEdge) {
  ShowValue(kHighlightColours, kDcsCodeList, 4, 68, 7, 104, 0);
  EXPECT_EQ(Window(4, 68, 77), " 754     │");
  EXPECT_EQ(Window(5, 1, 3), "   ");
  ShowValue(kNormalColours, kLockOutList, 6, 70, 18, 3, 0);
  EXPECT_EQ(Window(6, 70, 77), " TONE B│");
  EXPECT_EQ(Window(7, 1, 5), "     ");
}

TEST(LabelOf, NamesAndPlacesByFamilyModelAndTone) {
  struct Case {
    int family, field, model, toneType;
    LabelPlace place;
  };
  const Case cases[] = {
      {kChannelCountLabels, 9, kZq118, 0, {12, 10, " Group 9"}},
      {kCommonDataLabels, 1, kZq118, 0, {2, 3, "Battery Save Timer"}},
      {kCommonDataLabels, 1, kWm5270, 0, {2, 3, "Time Out Timer"}},
      {kCommonDataLabels, 10, kZq118, 0, {2, 41, "EDIT"}},
      {kCommonDataLabels, 10, kWm5270, 0, {}},
      {kCommonDataLabels, 12, kWm5270, 0, {6, 41, "EDIT"}},
      {kCommonDataLabels, 8, kWm5270, 0, {}},
      {kBatterySaveLabels, 3, kZq118, 0, {4, 3, "RESUME Time"}},
      {kTimeOutTimerLabels, 2, kWm5270, 0, {3, 3, "TX Inhibit  Time"}},
      {kDtmfLabels, 3, kZq118, 0, {5, 8, "Tone On"}},
      {kChannelDataLabels, 11, kZq118, 0, {13, 3, "TX Low Power"}},
      {kChannelDataLabels, 11, kWm5270, 0, {13, 3, "ANI/Emergency"}},
      {kChannelDataLabels, 13, kWm5270, 0, {}},
      {kChannelDataLabels, 14, kZq118, kCtcss, {4, 51, "RX Tone"}},
      {kChannelDataLabels, 15, kZq118, kCtcss, {6, 51, "TX Tone"}},
      {kChannelDataLabels, 15, kWm5270, kDcsNonInvert, {6, 51, "DCS Code"}},
      {kChannelDataLabels, 14, kZq118, kNoTone, {}},
      {7, 1, kZq118, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.family) + "/" + std::to_string(c.field));
    const LabelPlace p = LabelOf(c.family, c.field, c.model, c.toneType);
    EXPECT_EQ(p.name, c.place.name);
    if (!c.place.name.empty()) {
      EXPECT_EQ(p.row, c.place.row);
      EXPECT_EQ(p.column, c.place.column);
    }
  }
}

TEST_F(ShowValueTest, ShowLabelMarksTheFocusedFieldsName) {
  ShowLabel(kHighlightColours, kChannelDataLabels, 14, kDcsInvert);
  EXPECT_EQ(Window(4, 51, 58), "DCS Code");
  EXPECT_EQ(Background(7, 52), 0);
  ShowLabel(kNormalColours, kChannelDataLabels, 14, kDcsInvert);
  EXPECT_EQ(Background(7, 52), 7);
  programmingData.radioModel = kWm5270;
  ShowLabel(kHighlightColours, kChannelDataLabels, 11);
  EXPECT_EQ(Window(13, 3, 15), "ANI/Emergency");
}

}  // namespace
}  // namespace veldaru
