/*
 * Converts between doubles and plain decimal text in both directions. Writing rests on
 * DecimalText, which lets snprintf round the value in scientific form and then places the decimal
 * point itself; RealField only adds the blanks. The readers scan for the end of the number first
 * and hand just that part to the C conversion, so an exponent or a second point gives nothing
 * instead of a partly read value.
 */
#include "programming/decimal_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace veldaru {

namespace {

constexpr int kSignificantDigits = 14;

bool EndsNumber(char c) {
  return c == ' ' || c == ',';
}

std::string_view SkipBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

}  // namespace

std::string DecimalText(double x) {
  if (!std::isfinite(x) || x == 0.0) return "0";
  // d.ddddddddddddde±XX: the digits and the decimal exponent of the rounded value.
  char buffer[64];
  // One digit stands before the point, hence the precision of one less. The sign is left out here
  // and put back when the text is assembled.
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(x));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string whole;
  std::string fraction;
  // 450.0125 has digits 4500125 and exponent 2, so three go before the point. 0.05 has digit 5 and
  // exponent -2, giving -1 here and one zero ahead of the 5: ".05". 10 has digit 1 and exponent 1,
  // so a zero is appended.
  const int pointAfter = exponent + 1;  // digits before the point
  if (pointAfter <= 0) {
    fraction = std::string(static_cast<std::size_t>(-pointAfter), '0') + digits;
  } else if (pointAfter >= static_cast<int>(digits.size())) {
    whole = digits + std::string(pointAfter - digits.size(), '0');
  } else {
    whole = digits.substr(0, pointAfter);
    fraction = digits.substr(pointAfter);
  }
  std::string text = x < 0 ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

std::string NumberField(int n) {
  return (n < 0 ? std::string() : std::string(" ")) + std::to_string(n) + " ";
}

std::string RealField(double x) {
  const std::string text = DecimalText(x);
  return (text[0] == '-' ? text : " " + text) + " ";
}

std::optional<long> ReadLeadingInteger(std::string_view text) {
  text = SkipBlanks(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  const std::size_t digitsStart = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // Nine digits at most, leading zeros counted, so the value fits even a 32-bit long.
  if (i == digitsStart || i - digitsStart > 9) return std::nullopt;
  if (i < text.size() && !EndsNumber(text[i])) return std::nullopt;
  return std::strtol(std::string(text.substr(0, i)).c_str(), nullptr, 10);
}

std::optional<double> ReadLeadingReal(std::string_view text) {
  text = SkipBlanks(text);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0 || digits > 40) return std::nullopt;
  if (i < text.size() && !EndsNumber(text[i])) return std::nullopt;
  return std::strtod(std::string(text.substr(0, i)).c_str(), nullptr);
}

std::optional<long long> CheckedToInteger(double x) {
  // Both limits are exact doubles; a NaN fails both comparisons.
  if (!(x >= -9.2233720368547758e18 && x < 9.2233720368547758e18)) return std::nullopt;
  // The cast drops the fraction towards zero: -2.7 gives -2.
  return static_cast<long long>(x);
}

}  // namespace veldaru
