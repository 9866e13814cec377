// The lists of values that the settings select, the texts the screens show for them,
// and the [+/-] stepping rule.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "programming/programming_data.h"

namespace veldaru {

// ValueList kinds, as ShowValue takes them.
constexpr int kNumberList = 1;
constexpr int kTenthsList = 2;
constexpr int kOffOnList = 3;
constexpr int kDualWatchPauseList = 4;
constexpr int kDisableEnableList = 5;
constexpr int kAniTimingList = 6;
constexpr int kToneTypeList = 7;
constexpr int kNoYesList = 8;
constexpr int kAniEmergencyList = 9;
constexpr int kLockOutList = 10;
constexpr int kPriorityList = 11;
constexpr int kCtcssToneList = 12;
constexpr int kDcsCodeList = 13;

constexpr int kCtcssToneCount = 50;
constexpr int kDcsCodeCount = 104;

// Event codes of the [+/-] keys.
constexpr int kPlusKey = 21;
constexpr int kMinusKey = 22;

// Tone frequencies in Hz, index 1..50 at [0..49].
extern const std::array<double, kCtcssToneCount> kCtcssHz;

// DCS codes as their octal digits read as a decimal number (23, 754), index 1..104 at
// [0..103].
extern const std::array<int, kDcsCodeCount> kDcsOctalDigits;

// " 67.0 " for index 1; empty outside 1..50.
std::string CtcssTone(int index);

// " 23 " for index 1; empty outside 1..104.
std::string DcsCode(int index);

// The Tenths text of x for a field of width w: " 2.4 ", " .5 ", " 10.0 ", " 12. ".
std::string TenthsText(double x, int width);

// The text ShowValue writes for one value of a list: index for kinds 1 and 3 to 13,
// number for kind 2, width for kind 2. Empty for a kind outside 1..13 and for a tone
// index outside its table.
std::string ValueText(int kind, int index, double number, int width);

// One [+/-] step of a list value with wrap-around at both ends; key kPlusKey steps up,
// any other key steps down.
void StepValue(int key, Int16& value, int count);

}  // namespace veldaru
