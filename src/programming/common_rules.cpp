#include "programming/common_rules.h"

#include <cmath>
#include <limits>

#include "programming/value_tables.h"

namespace veldaru {

namespace {

// Far less than any step, far more than the rounding of a few hundred additions.
constexpr double kRoundingAllowance = 1e-6;

constexpr int kToneOnLowest = 80;
constexpr int kToneOffLowest = 40;
constexpr int kToneHighest = 1200;

constexpr int kNoTest = std::numeric_limits<int>::min();
constexpr int kNoUpperTest = std::numeric_limits<int>::max();

// When one tone time became a list value, the other one is set to `to` when it is
// below `below` or above `above`.
struct ToneLink {
  int became;
  int below;
  int above;
  int to;
};

constexpr ToneLink kToneOffFollowsOn[] = {
    {80, kNoTest, 80, 40},          {160, 80, 160, 80}, {300, 160, 300, 160}, {600, 300, 600, 300},
    {1200, 600, kNoUpperTest, 600},
};

constexpr ToneLink kToneOnFollowsOff[] = {
    {40, 80, 80, 80},     {80, kNoTest, 160, 80},        {160, 160, 300, 160},
    {300, 300, 600, 300}, {600, 600, kNoUpperTest, 600}, {1200, 1200, 1200, 1200},
};

Int16 DoubledOrHalved(int value, int key, int lowest) {
  if (key == kPlusKey) {
    const long doubled = 2L * value;
    if (doubled == 320) return 300;
    // A negative value from a file doubles away from the list; once it would leave the
    // 16-bit range it wraps round as a value over the top does.
    if (doubled > kToneHighest || doubled < std::numeric_limits<Int16>::min()) return lowest;
    return static_cast<Int16>(doubled);
  }
  const int halved = static_cast<int>(std::nearbyint(value / 2.0));  // a half to the even one
  if (halved == 150) return 160;
  if (halved < lowest) return kToneHighest;
  return static_cast<Int16>(halved);
}

template <std::size_t N>
bool BringIntoLine(const ToneLink (&links)[N], int became, Int16& other) {
  for (const ToneLink& link : links) {
    if (link.became != became) continue;
    if ((link.below != kNoTest && other < link.below) || other > link.above) {
      other = static_cast<Int16>(link.to);
      return true;
    }
    return false;
  }
  return false;  // a value off the list moves nothing
}

}  // namespace

Int16 StepWhole(Int16 value, int key, const WholeStep& rule) {
  const int v = key == kPlusKey ? value + rule.step : value - rule.step;
  if (v < rule.lowest) return static_cast<Int16>(rule.highest);
  if (v > rule.highest) return static_cast<Int16>(rule.lowest);
  return static_cast<Int16>(v);
}

double StepTenths(double value, int key, const TenthsStep& rule) {
  const double v = key == kPlusKey ? value + rule.step : value - rule.step;
  if (v < rule.bottomTest) return rule.highest;
  if (v > rule.highest + kRoundingAllowance) return rule.lowest;
  return v;
}

bool StepToneOn(Int16& toneOn, Int16& toneOff, int key) {
  toneOn = DoubledOrHalved(toneOn, key, kToneOnLowest);
  return BringIntoLine(kToneOffFollowsOn, toneOn, toneOff);
}

bool StepToneOff(Int16& toneOn, Int16& toneOff, int key) {
  toneOff = DoubledOrHalved(toneOff, key, kToneOffLowest);
  return BringIntoLine(kToneOnFollowsOff, toneOff, toneOn);
}

Int16 StepAniTiming(Int16 value, int key) {
  if (key == kPlusKey) return static_cast<Int16>(value >= 4 ? 1 : value + 1);
  return static_cast<Int16>(value <= 1 ? 4 : value - 1);
}

}  // namespace veldaru
