// The decimal text of a double, as data files, the value fields, frequencies and the
// printed report all write it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldaru {

// x rounded to 14 significant digits, trailing zeros dropped, no point for whole
// values, no 0 before the point below 1, a minus sign for negatives:
// 450.0125, .5, 2.4, 10, 150.00625, -.5, 0. Fourteen digits (not sixteen) so that a
// value reached by repeated steps (2.4000000000000004, 24.19999999999995) and one
// that has no exact binary form (8.2) print as the user knows them. Never an exponent.
// A value that is not finite writes as 0.
std::string DecimalText(double x);

// A 16-bit number in the data file form: one blank (or the minus sign), the digits,
// one blank. 1 gives " 1 ", -1 gives "-1 ".
std::string NumberField(int n);

// A double in the data file form: " 450.0125 ", " .5 ", "-.5 ".
std::string RealField(double x);

// Reads a whole number at the start of text (after leading blanks), ending at a blank,
// a comma or the end; nothing when it does not read.
std::optional<long> ReadLeadingInteger(std::string_view text);

// Reads a plain decimal number (optional sign, digits, one point) at the start of text
// after leading blanks, ending at a blank, a comma or the end; nothing when it does not
// read. No exponents, no "inf" or "nan".
std::optional<double> ReadLeadingReal(std::string_view text);

// A double converted to an integer after checking that it fits; nothing otherwise.
std::optional<long long> CheckedToInteger(double x);

}  // namespace veldaru
