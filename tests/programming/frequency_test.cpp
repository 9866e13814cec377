/*
 * Checks the path of a frequency between number and text, and the test of that text against the
 * limits of a band. Text may still hold the underscores of a half-filled entry.
 */
#include "programming/frequency.h"

#include <gtest/gtest.h>

namespace veldaru {
namespace {

// Values up to 100 show as zeros. Above that the fourth decimal is pulled to the channel grid: 1
// becomes 0, 4 and 6 become 5, and 9 carries upwards, so 151.0999 gives 151.1000. A 2 or a 7
// stays.
TEST(FormatFrequency, AppliesTheFourthDecimalCorrections) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "000.0000"},        {100, "000.0000"},
      {-5, "000.0000"},       {100.0002, "100.0002"},
      {100.0001, "100.0000"}, {151.0124, "151.0125"},
      {151.0121, "151.0120"}, {151.0126, "151.0125"},
      {151.0127, "151.0127"}, {151.9999, "152.0000"},
      {151.0999, "151.1000"}, {151.1299, "151.1300"},
      {151.0249, "151.0250"}, {451.1, "451.1000"},
      {150, "150.0000"},      {151.02499999, "151.0250"},
      {462.5625, "462.5625"}, {150.00625, "150.0062"},
      {199.9999, "200.0000"}, {999.9999, "1000.0000"},
      {450.0125, "450.0125"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFrequency(c.value), c.text) << c.value;
}

// Reading stops at the first character that can't continue the number, such as an underscore or a
// second point; with no digits before it the result is 0.
TEST(ParseFrequency, ReadsTheLeadingNumberUpToAPlaceholder) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"451.1250", 451.125}, {"451.12__", 451.12}, {"___.____", 0}, {"4_1.1250", 4},
      {"  150.5", 150.5},    {"0.0", 0},           {"", 0},         {".", 0},
      {"12.3.4", 12.3},      {"000.0000", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFrequency(c.text), c.value) << c.text;
}

// Band 1 runs from 402 to 512 and band 2 from 138 to 175. An all-zero frequency passes in either
// kind of check as an empty one.
TEST(FrequencyOutOfBand, HoldsBothLimitsInclusiveAndZeroNever) {
  const struct {
    const char* text;
    int band, out;
  } cases[] = {
      {"401.9999", 1, 1}, {"512.0001", 1, 1}, {"402.0000", 1, 0}, {"512.0000", 1, 0},
      {"000.0000", 1, 0}, {"137.9999", 2, 1}, {"175.0125", 2, 1}, {"138.0000", 2, 0},
      {"175.0000", 2, 0}, {"050.0000", 1, 1}, {"050.0000", 2, 1}, {"450.0000", 2, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrequencyOutOfBand(c.text, c.band), c.out) << c.text << " band " << c.band;
  }
  EXPECT_STREQ(LimitsOfBand(2).rxMessage, "RX frequency is out of range [138-175] MHz");
  EXPECT_STREQ(LimitsOfBand(1).txMessage, "TX frequency is out of range [402-512] MHz");
}

}  // namespace
}  // namespace veldaru
