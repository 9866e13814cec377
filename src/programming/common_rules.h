// The [+/-] steps of the common data's times and settings, each wrapping round at both
// ends, and the rule that keeps the DTMF tone on and tone off times together. A value
// that is off its step grid or its list (from a data file or a radio) steps by the same
// rule from where it is.
#pragma once

#include "programming/programming_data.h"

namespace veldaru {

// A whole-number time: "+" adds the step, "-" subtracts it; a result below lowest
// becomes highest, one above highest becomes lowest.
struct WholeStep {
  int step;
  int lowest;
  int highest;
};

constexpr WholeStep kBatterySaveOnStep = {50, 50, 2000};    // ms
constexpr WholeStep kBatterySaveOffStep = {50, 200, 2000};  // ms
constexpr WholeStep kBatterySaveResumeStep = {2, 2, 500};   // s
constexpr WholeStep kTxInhibitStep = {2, 2, 500};           // s
constexpr WholeStep kFirstDelayStep = {50, 50, 2550};       // ms

Int16 StepWhole(Int16 value, int key, const WholeStep& rule);

// A time kept as a double: "+" adds the step, "-" subtracts it; a result below
// bottomTest (halfway between the lowest value and the one a step under it) becomes
// highest, one above highest becomes lowest. The upper test allows for the rounding of
// repeated additions (9.8 + 0.2 may come out a little over 10), and nothing more.
struct TenthsStep {
  double step;
  double bottomTest;
  double lowest;
  double highest;
};

// The two times of the COMMON DATA window run from 0.2 up: the lowest value that "-"
// leaves at (0.2 goes to the top) is also the one that "+" wraps round to. 0.0 from a
// file or a radio is shown and stepped like any other value.
constexpr TenthsStep kScanResumeStep = {0.2, 0.1, 0.2, 10.0};  // s
constexpr TenthsStep kPriChDelayStep = {0.2, 0.1, 0.2, 25.0};  // s
constexpr TenthsStep kTxTimeOutStep = {0.5, 0.4, 0.5, 8.5};    // minutes

double StepTenths(double value, int key, const TenthsStep& rule);

// The DTMF tone times: tone on runs 80, 160, 300, 600, 1200, tone off 40, 80, 160,
// 300, 600, 1200, each wrapping round. "+" doubles (320 is taken as 300), "-" halves
// to the nearest whole number, a half to the even one (150 is taken as 160). Then the
// other time is brought into line: tone off is tone on or the list value below it.
// Each returns true when the other time was changed.
bool StepToneOn(Int16& toneOn, Int16& toneOff, int key);
bool StepToneOff(Int16& toneOn, Int16& toneOff, int key);

// ANI OFF, PTT ON, PTT OFF, PTT ON/OFF (1 to 4), wrapping round.
Int16 StepAniTiming(Int16 value, int key);

}  // namespace veldaru
