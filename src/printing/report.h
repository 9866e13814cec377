// The printed report of the programming data, as the printer receives it: the test line
// of the printer check, a heading with the radio model and band, the channel count of
// every group, the common data, and one block for every programmed channel. Lines end
// with CR LF; no form feed is sent.
#pragma once

#include <string>
#include <vector>

#include "programming/programming_data.h"

namespace veldaru {

// The line of four blanks that checks the printer before the heading. It advances the
// paper and the page count counts it.
inline constexpr const char* kReportTestLine = "    ";

// The report's bytes cut where the printout looks for Esc. [0] is the test line alone;
// [1] the heading and the group lines, sent without a look at the keyboard; every later
// piece is sent only after an Esc check. Joined, the pieces are ReportText(data).
// Every line has gone through the one sanitizer: a label or a code read from a file
// reaches the printer as printable characters only.
std::vector<std::string> ReportSections(const ProgrammingData& data);

std::string ReportText(const ProgrammingData& data);

// The text forms of the report's values (· for a blank):
// number(12) ·12, number(-3) -3;
std::string ReportNumber(int x);
// real(.5) ·.5, real(2.4000000000000004) ·2.4, real(10) ·10;
std::string ReportReal(double x);
// freq(450.025) ·450.0250, freq(450) ·450.0000, freq(0) ·0.0000; more than four
// decimals are kept.
std::string ReportFrequency(double mhz);

}  // namespace veldaru
