/*
 * Turns the numeric codes that settings hold into the blank-padded texts shown for them, from
 * constant tables of tones, codes and choices. ValueText picks the way by list kind: plain
 * numbers, tenths, the two tone tables, or a search of the short choice lists. Indexes count from
 * 1, so each table lookup subtracts one after a range check. StepValue stands apart and moves such
 * an index without knowing its list.
 */
#include "programming/value_tables.h"

#include <cstdio>

#include "programming/decimal_text.h"

namespace veldaru {

const std::array<double, kCtcssToneCount> kCtcssHz = {
    67.0,  69.4,  71.9,  74.4,  77.0,  79.7,  82.5,  85.4,  88.5,  91.5,   //
    94.8,  97.4,  100.0, 103.5, 107.2, 110.9, 114.8, 118.8, 123.0, 127.3,  //
    131.8, 136.5, 141.3, 146.2, 151.4, 156.7, 159.8, 162.2, 165.5, 167.9,  //
    171.3, 173.8, 177.3, 179.9, 183.5, 186.2, 189.9, 192.8, 196.6, 199.5,  //
    203.5, 206.5, 210.7, 218.1, 225.7, 229.1, 233.6, 241.8, 250.3, 254.1,
};

const std::array<int, kDcsCodeCount> kDcsOctalDigits = {
    23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,   //
    72,  73,  74,  114, 115, 116, 122, 125, 131, 132, 134, 143, 145,  //
    152, 155, 156, 162, 165, 172, 174, 205, 212, 223, 225, 226, 243,  //
    244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306,  //
    311, 315, 325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411,  //
    412, 413, 423, 431, 432, 445, 446, 452, 454, 455, 462, 464, 465,  //
    466, 503, 506, 516, 523, 526, 532, 546, 565, 606, 612, 624, 627,  //
    631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754,
};

namespace {

// The two- to four-entry lists: index 1 the first text, and so on; any index beyond
// the named ones shows the last text.
struct ChoiceList {
  int kind;
  // Shorter lists leave the remaining views empty, so count, not the array's size, must bound an
  // index.
  std::array<std::string_view, 4> texts;
  int count;
};

constexpr ChoiceList kChoiceLists[] = {
    {kOffOnList, {" OFF ", " ON "}, 2},
    {kDualWatchPauseList, {" PRI. CH. ", " Busy CH. "}, 2},
    {kDisableEnableList, {" DISABLE ", " ENABLE "}, 2},
    {kAniTimingList, {" ANI OFF ", " PTT ON ", " PTT OFF ", " PTT ON/OFF "}, 4},
    {kToneTypeList, {" NO TONE ", " CTCSS ", " DCS INVERT ", " DCS NONINVERT "}, 4},
    {kNoYesList, {" NO ", " YES "}, 2},
    {kAniEmergencyList, {" OFF ", " ANI ", " EMERGENCY "}, 3},
    {kLockOutList, {" OFF ", " BUSY LOCK OUT ", " TONE BUSY LOCK OUT "}, 3},
    {kPriorityList, {" OFF ", " PRIORITY 1 ", " PRIORITY 2 "}, 3},
};

std::string ChoiceText(const ChoiceList& list, int index) {
  // Zero and negative indexes fall to the last text too: 0 or 3 in the OFF/ON list gives " ON ".
  const int entry = (index >= 1 && index <= list.count) ? index : list.count;
  return std::string(list.texts[entry - 1]);
}

}  // namespace

std::string CtcssTone(int index) {
  if (index < 1 || index > kCtcssToneCount) return {};
  char text[16];
  std::snprintf(text, sizeof text, " %.1f ", kCtcssHz[index - 1]);
  return text;
}

std::string DcsCode(int index) {
  if (index < 1 || index > kDcsCodeCount) return {};
  return " " + std::to_string(kDcsOctalDigits[index - 1]) + " ";
}

std::string TenthsText(double x, int width) {
  std::string t = DecimalText(x);
  if (t[0] != '-') t = " " + t;
  // The leading blank or minus sign counts toward the width. With the text " 12.5" and width 4,
  // the cut leaves " 12.", so no digit follows the point and the result is " 12. ".
  const int keep = x >= 0.999 ? width : width - 1;
  if (keep >= 0 && static_cast<std::size_t>(keep) < t.size()) t.resize(keep);
  const auto point = t.find('.');
  if (point == std::string::npos) return t + ".0 ";
  std::string text = t.substr(0, point) + ".";
  // Further decimals are dropped, not rounded: 2.47 shows as 2.4.
  if (point + 1 < t.size()) text += t[point + 1];
  return text + " ";
}

std::string ValueText(int kind, int index, double number, int width) {
  switch (kind) {
    case kNumberList:
      return NumberField(index);
    case kTenthsList:
      return TenthsText(number, width);
    case kCtcssToneList:
      return CtcssTone(index);
    case kDcsCodeList:
      return DcsCode(index);
    default:
      for (const auto& list : kChoiceLists) {
        if (list.kind == kind) return ChoiceText(list, index);
      }
      return {};
  }
}

void StepValue(int key, Int16& value, int count) {
  const int v = value;
  if (key == kPlusKey) {
    // With count 50, 50 steps up to 1 and 1 steps down to 50. A value of 0 steps up to 1 or down
    // to count.
    value = static_cast<Int16>(v < count ? v + 1 : 1);
  } else {
    value = static_cast<Int16>(v > 1 ? v - 1 : count);
  }
}

}  // namespace veldaru
