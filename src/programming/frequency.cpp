/*
 * Turns a frequency in MHz into four-decimal text and back, and tests it against the limits of its
 * band. FormatFrequency takes the rounded text of DecimalText and lets CorrectFourDecimals settle
 * the last digits. The band test on a text parses it first and then uses the test on a value, so
 * both judge alike.
 */
#include "programming/frequency.h"

#include <cstdlib>

#include "programming/decimal_text.h"

namespace veldaru {

namespace {

constexpr BandLimits kUhfLimits{402, 512, "RX frequency is out of range [402-512] MHz",
                                "TX frequency is out of range [402-512] MHz"};
constexpr BandLimits kVhfLimits{138, 175, "RX frequency is out of range [138-175] MHz",
                                "TX frequency is out of range [138-175] MHz"};

// The whole part plus one, as decimal digits ("" counts as 0, "-0" as -0).
std::string IncrementWhole(const std::string& whole) {
  std::string digits = whole;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  if (negative) {
    // -I + 1 = -(I - 1): only reached by values read from a radio or file.
    long value = std::strtol(digits.c_str(), nullptr, 10) - 1;
    // "-5" gives "-4" and "-1" gives "0"; "-0" makes value -1 and so gives "1".
    return value <= 0 ? std::to_string(-value) : "-" + std::to_string(value);
  }
  if (digits.empty()) digits = "0";
  int i = static_cast<int>(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[i] == '9') {
      digits[i] = '0';
    } else {
      ++digits[i];
      break;
    }
  }
  // The index runs below zero only when every digit was a 9: 999 has become 000 and needs a 1 in
  // front.
  if (i < 0) digits.insert(digits.begin(), '1');
  return digits;
}

// Reads n leading decimal digits of f as a number, adds one, writes n digits.
std::string IncrementDigits(const std::string& f, std::size_t n) {
  // The number loses its leading zeros, which the padding restores: "01" becomes 2 and then "02".
  // Callers pass a prefix that is not all 9s, so the result never outgrows n digits.
  const int value = std::atoi(f.substr(0, n).c_str()) + 1;
  std::string text = std::to_string(value);
  return std::string(n > text.size() ? n - text.size() : 0, '0') + text;
}

}  // namespace

const BandLimits& LimitsOfBand(int freqBand) {
  return freqBand == 1 ? kUhfLimits : kVhfLimits;
}

std::string CorrectFourDecimals(std::string_view decimalText) {
  const std::string s(decimalText);
  const auto point = s.find('.');
  if (point == std::string::npos) return s + ".0000";
  std::string whole = s.substr(0, point);
  // Decimals after the fourth are cut, not rounded: 150.00625 leaves 0062.
  std::string f = s.substr(point + 1, 4);
  f.resize(4, '0');
  // The longest run of 9s must be tested first, since each shorter test would match it too. "0199"
  // reaches the two-digit case and becomes "0200"; only "9999" carries into the whole part.
  if (f == "9999") {
    whole = IncrementWhole(whole);
    f = "0000";
  } else if (f.ends_with("999")) {
    f = IncrementDigits(f, 1) + "000";
  } else if (f.ends_with("99")) {
    f = IncrementDigits(f, 2) + "00";
  } else if (f.ends_with("9")) {
    f = IncrementDigits(f, 3) + "0";
  } else if (f.back() == '1') {
    f.back() = '0';
  } else if (f.back() == '4' || f.back() == '6') {
    f.back() = '5';
  }
  return whole + "." + f;
}

std::string FormatFrequency(double mhz) {
  // Written as a negated comparison so that a NaN also gives the zero text.
  if (!(mhz > 100.0)) return "000.0000";
  return CorrectFourDecimals(DecimalText(mhz));
}

// A sign is not accepted, so "-451" reads as 0, while "451.5 MHz" reads as 451.5.
double ParseFrequency(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  text = text.substr(first);
  std::size_t i = 0;
  bool point = false;
  bool digit = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digit) return 0;
  return std::strtod(std::string(text.substr(0, i)).c_str(), nullptr);
}

bool FrequencyOutOfBandValue(double mhz, int freqBand) {
  // A text without a number also parses to 0, so an empty field counts as in band.
  if (mhz == 0) return false;
  const BandLimits& band = LimitsOfBand(freqBand);
  return mhz < band.lowest || mhz > band.highest;
}

int FrequencyOutOfBand(std::string_view text, int freqBand) {
  return FrequencyOutOfBandValue(ParseFrequency(text), freqBand) ? 1 : 0;
}

}  // namespace veldaru
