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

// A family of two models: field 2 stands on another row for each, field 3 names the RX
// tone or the DCS code at one place, field 4 has no name to mark.
constexpr DialogField kFamily[] = {
    {1, 3, 34, 8, 6, 0, 3, 3, "RX Frequency                :", "RX Frequency"},
    {2, 13, 34, 5, 6, 0, 13, 3, "TX Low Power       [space]  :", "TX Low Power", kZq118},
    {2, 13, 34, 9, 6, 0, 13, 3, "ANI/Emergency      [+/-]    :", "ANI/Emergency", kWm5270},
    {3, 4, 68, 3, 6, 0, 4, 51, "", "RX Tone", kBothModels, true},
    {4, 5, 34, 3, 6, 0, 5, 3, "Alphabet"},
};
constexpr DialogTable kFamilyTable = {{4, 2, 22, 77}, {}, {}, kFamily, {}};

TEST_F(ShowValueTest, ShowLabelMarksTheNameOfTheFocusedFieldOfTheModelInUse) {
  ShowLabel(kHighlightColours, kFamilyTable, 1);
  EXPECT_EQ(Window(3, 3, 14), "RX Frequency");
  EXPECT_EQ(Background(6, 4), 0);
  EXPECT_EQ(Background(6, 4 + 12), 7);  // the key hint and colon stay as they are
  ShowLabel(kNormalColours, kFamilyTable, 1);
  EXPECT_EQ(Background(6, 4), 7);

  ShowLabel(kHighlightColours, kFamilyTable, 2);
  EXPECT_EQ(Window(13, 3, 14), "TX Low Power");
  programmingData.radioModel = kWm5270;
  ShowLabel(kHighlightColours, kFamilyTable, 2);
  EXPECT_EQ(Window(13, 3, 15), "ANI/Emergency");

  ShowLabel(kHighlightColours, kFamilyTable, 3, "DCS Code");
  EXPECT_EQ(Window(4, 51, 58), "DCS Code");
  EXPECT_EQ(Background(7, 52), 0);

  ShowLabel(kHighlightColours, kFamilyTable, 4);
  ShowLabel(kHighlightColours, kFamilyTable, 9);
  EXPECT_EQ(Window(5, 3, 10), std::string(8, ' '));
}

}  // namespace
}  // namespace veldaru
