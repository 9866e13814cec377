/*
 * Checks how numbers become text and text becomes numbers, for data files and for the lists of
 * values shown to the user. The cases lean on values built up by repeated addition of 0.2, whose
 * binary error must not show in the text. Reading is strict and gives no value for text it can't
 * take, while showing a list value falls back to a set entry or to empty text. StepValue moves an
 * index through such a list.
 */
#include "programming/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "programming/value_tables.h"

namespace veldaru {
namespace {

TEST(DecimalText, WritesValuesAsTheUserKnowsThem) {
  // These sums are slightly off 24.2 and 2.4, and the text must round the error away.
  double stepped = 0.0;
  for (int i = 0; i < 121; ++i) stepped += 0.2;  // 24.19999999999995
  double tenths = 0.0;
  for (int i = 0; i < 12; ++i) tenths += 0.2;  // 2.4000000000000004
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {450.0125, "450.0125"},
      {0.5, ".5"},
      {2.4, "2.4"},
      {10, "10"},
      {150.00625, "150.00625"},
      {8.2, "8.2"},
      {stepped, "24.2"},
      {tenths, "2.4"},
      {0, "0"},
      {-1, "-1"},
      {-0.5, "-.5"},
      {0.00001, ".00001"},
      {123456789012.0, "123456789012"},
      {1e20, "100000000000000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
}

// A field has a place for the sign, blank unless the number is negative, and ends in a blank.
TEST(DecimalText, FramesNumbersAndRealsAsDataFilesDo) {
  EXPECT_EQ(NumberField(1), " 1 ");
  EXPECT_EQ(NumberField(0), " 0 ");
  EXPECT_EQ(NumberField(-1), "-1 ");
  EXPECT_EQ(RealField(0.5), " .5 ");
  EXPECT_EQ(RealField(-0.5), "-.5 ");
  EXPECT_EQ(RealField(0), " 0 ");
}

TEST(DecimalText, ReadsLeadingNumbersUpToBlankCommaOrEnd) {
  EXPECT_EQ(ReadLeadingInteger("  12 "), 12);
  EXPECT_EQ(ReadLeadingInteger("-1"), -1);
  EXPECT_EQ(ReadLeadingInteger("7,9"), 7);
  // A number must be followed by a blank, a comma or the end, so a letter after it refuses the
  // whole text. For the same reason the exponent in 1e5 is refused below.
  EXPECT_EQ(ReadLeadingInteger("12x"), std::nullopt);
  EXPECT_EQ(ReadLeadingInteger(""), std::nullopt);
  EXPECT_EQ(ReadLeadingInteger("-"), std::nullopt);
  EXPECT_EQ(ReadLeadingReal(" .5 "), 0.5);
  EXPECT_EQ(ReadLeadingReal("450.0125"), 450.0125);
  EXPECT_EQ(ReadLeadingReal("1e5"), std::nullopt);
  EXPECT_EQ(ReadLeadingReal("inf"), std::nullopt);
  EXPECT_EQ(ReadLeadingReal("."), std::nullopt);
}

// The fraction is cut off towards zero, not rounded; a value too large or not a number gives
// nothing.
TEST(DecimalText, ConvertsToIntegerOnlyWhenInRange) {
  EXPECT_EQ(CheckedToInteger(2.9), 2);
  EXPECT_EQ(CheckedToInteger(-2.9), -2);
  EXPECT_EQ(CheckedToInteger(1e300), std::nullopt);
  EXPECT_EQ(CheckedToInteger(std::nan("")), std::nullopt);
}

// A number list shows the index itself and a tenths list the number; only these two are given a
// width here. An index outside a short word list shows its last entry, as 9 shows ON, but the tone
// and code lists give empty text, and so does the unknown kind 14.
TEST(ValueText, ShowsEveryListAndFallsBackToItsLastEntry) {
  const struct {
    int kind, index;
    double number;
    int width;
    const char* text;
  } cases[] = {
      {kNumberList, 800, 0, 5, " 800 "},
      {kNumberList, -5, 0, 5, "-5 "},
      {kTenthsList, 0, 0.5, 4, " .5 "},
      {kTenthsList, 0, 2.4, 4, " 2.4 "},
      {kTenthsList, 0, 10, 4, " 10.0 "},
      {kTenthsList, 0, 12.5, 4, " 12. "},
      {kOffOnList, 2, 0, 0, " ON "},
      {kOffOnList, 9, 0, 0, " ON "},
      {kDualWatchPauseList, 1, 0, 0, " PRI. CH. "},
      {kDisableEnableList, 2, 0, 0, " ENABLE "},
      {kAniTimingList, 4, 0, 0, " PTT ON/OFF "},
      {kToneTypeList, 0, 0, 0, " DCS NONINVERT "},
      {kToneTypeList, 7, 0, 0, " DCS NONINVERT "},
      {kNoYesList, 1, 0, 0, " NO "},
      {kAniEmergencyList, 3, 0, 0, " EMERGENCY "},
      {kLockOutList, 2, 0, 0, " BUSY LOCK OUT "},
      {kPriorityList, 3, 0, 0, " PRIORITY 2 "},
      {kCtcssToneList, 1, 0, 0, " 67.0 "},
      {kCtcssToneList, 13, 0, 0, " 100.0 "},
      {kCtcssToneList, 50, 0, 0, " 254.1 "},
      {kCtcssToneList, 51, 0, 0, ""},
      {kDcsCodeList, 1, 0, 0, " 23 "},
      {kDcsCodeList, 17, 0, 0, " 114 "},
      {kDcsCodeList, 104, 0, 0, " 754 "},
      {kDcsCodeList, 0, 0, 0, ""},
      {14, 1, 0, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ValueText(c.kind, c.index, c.number, c.width), c.text)
        << "kind " << c.kind << " index " << c.index;
  }
}

TEST(ValueText, TenthsOfSteppedValuesShowTheStepTheyStandFor) {
  double x = 0.0;
  for (int i = 1; i <= 125; ++i) {
    x += 0.2;
    // Worked out in whole numbers, free of the error that x gathers: after 121 steps it is 242 %
    // 10 = 2, for 24.2. The digit is the last but one character because the text ends in a blank.
    const int tenths = (2 * i) % 10;
    const std::string text = TenthsText(x, 5);
    ASSERT_EQ(text[text.size() - 2], '0' + tenths) << text << " after " << i << " steps";
  }
}

// Values run from 1 to the count and are changed in place. A key that is neither plus nor minus
// sets 1.
TEST(StepValue, WrapsAtBothEnds) {
  const struct {
    int key, value, count, result;
  } cases[] = {
      {kPlusKey, 50, 50, 1},
      {kMinusKey, 1, 50, 50},
      {kPlusKey, 104, 104, 1},
      {kMinusKey, 1, 104, 104},
      {kMinusKey, 1, 4, 4},
      {kPlusKey, 2, 3, 3},
      {0, 2, 3, 1},
  };
  for (const auto& c : cases) {
    Int16 v = static_cast<Int16>(c.value);
    StepValue(c.key, v, c.count);
    EXPECT_EQ(v, c.result);
  }
}

}  // namespace
}  // namespace veldaru
