// The text form of a channel frequency ("451.1250"), its conversion in both
// directions, and the band limits.
#pragma once

#include <string>
#include <string_view>

namespace veldaru {

struct BandLimits {
  double lowest;  // MHz, inclusive
  double highest;
  const char* rxMessage;
  const char* txMessage;
};

// The limits of FreqBand 1 (UHF) and anything else (VHF).
const BandLimits& LimitsOfBand(int freqBand);

// Applies the fourth-decimal corrections to a decimal text "I.F" (or "I"): the first
// four decimals are kept and padded, a run of 9s is carried up, a last 1 becomes 0 and
// a last 4 or 6 becomes 5. Gives "I.FFFF".
std::string CorrectFourDecimals(std::string_view decimalText);

// "000.0000" for 100 MHz or below, else the corrected four-decimal text: 151.0125.
std::string FormatFrequency(double mhz);

// The decimal number at the start of an edit field's text (leading blanks skipped), up
// to the first character that is neither a digit nor the first point; 0 without one.
double ParseFrequency(std::string_view text);

// 1 when the text's frequency is neither 0 nor inside the band, else 0.
int FrequencyOutOfBand(std::string_view text, int freqBand);

// The same test on a stored frequency.
bool FrequencyOutOfBandValue(double mhz, int freqBand);

}  // namespace veldaru
