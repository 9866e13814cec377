#include "programming/common_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "programming/value_tables.h"

namespace veldaru {
namespace {

constexpr int kPlus = kPlusKey;
constexpr int kMinus = kMinusKey;

TEST(CommonRules, WholeTimesWrapAtBothEndsAndStepOffTheGridFromWhereTheyAre) {
  struct Case {
    const WholeStep* rule;
    int value, key, result;
  };
  const Case cases[] = {
      {&kBatterySaveOnStep, 2000, kPlus, 50},    {&kBatterySaveOnStep, 50, kMinus, 2000},
      {&kBatterySaveOffStep, 200, kMinus, 2000}, {&kBatterySaveOffStep, 2000, kPlus, 200},
      {&kBatterySaveResumeStep, 2, kMinus, 500}, {&kTxInhibitStep, 500, kPlus, 2},
      {&kFirstDelayStep, 2550, kPlus, 50},       {&kFirstDelayStep, 50, kMinus, 2550},
      {&kBatterySaveOnStep, 825, kPlus, 875},    {&kBatterySaveOnStep, 1990, kPlus, 50},
      {&kBatterySaveOffStep, 225, kMinus, 2000}, {&kBatterySaveResumeStep, 7, kPlus, 9},
      {&kFirstDelayStep, 32767, kPlus, 50},      {&kFirstDelayStep, -32768, kMinus, 2550},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.key == kPlus ? " +" : " -"));
    EXPECT_EQ(StepWhole(static_cast<Int16>(c.value), c.key, *c.rule), c.result);
  }
}

TEST(CommonRules, TenthsWrapAtBothEndsWithOneLowestValue) {
  struct Case {
    const TenthsStep* rule;
    double value;
    int key;
    double result;
  };
  const Case cases[] = {
      {&kScanResumeStep, 0.2, kMinus, 10.0}, {&kScanResumeStep, 9.8, kPlus, 10.0},
      {&kScanResumeStep, 10.0, kPlus, 0.2},  {&kScanResumeStep, 0.0, kPlus, 0.2},
      {&kScanResumeStep, 0.0, kMinus, 10.0}, {&kScanResumeStep, 9.9, kPlus, 0.2},
      {&kScanResumeStep, 2.5, kMinus, 2.3},  {&kScanResumeStep, 10.3, kMinus, 0.2},
      {&kPriChDelayStep, 0.2, kMinus, 25.0}, {&kPriChDelayStep, 25.0, kPlus, 0.2},
      {&kPriChDelayStep, 24.8, kPlus, 25.0}, {&kTxTimeOutStep, 0.5, kMinus, 8.5},
      {&kTxTimeOutStep, 8.5, kPlus, 0.5},    {&kTxTimeOutStep, 0.3, kMinus, 8.5},
      {&kTxTimeOutStep, 8.3, kPlus, 0.5},    {&kTxTimeOutStep, 0.3, kPlus, 0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.key == kPlus ? " +" : " -"));
    EXPECT_NEAR(StepTenths(c.value, c.key, *c.rule), c.result, 1e-9);
  }
}

// The sums of repeated steps, not the decimal values: 0.2 added 49 times is not 10.0.
TEST(CommonRules, RepeatedStepsReachTheTopAndWrapOnlyPastIt) {
  double v = 0.2;
  for (int i = 0; i < 49; ++i) v = StepTenths(v, kPlus, kScanResumeStep);
  EXPECT_EQ(TenthsText(v, 4), " 10.0 ");
  EXPECT_EQ(StepTenths(v, kPlus, kScanResumeStep), 0.2);
  v = 10.0;
  for (int i = 0; i < 49; ++i) v = StepTenths(v, kMinus, kScanResumeStep);
  EXPECT_EQ(TenthsText(v, 4), " .2 ");
  EXPECT_EQ(StepTenths(v, kMinus, kScanResumeStep), 10.0);
  v = 0.5;
  for (int i = 0; i < 16; ++i) v = StepTenths(v, kPlus, kTxTimeOutStep);
  EXPECT_EQ(v, 8.5);
}

TEST(CommonRules, ToneTimesDoubleAndHalveAndKeepTogether) {
  struct Case {
    bool stepOn;  // the tone on time is stepped, else the tone off time
    int key;
    int on, off;            // before
    int onAfter, offAfter;  // after
  };
  const Case cases[] = {
      // Tone on through its list and round
      {true, kPlus, 80, 40, 160, 80},
      {true, kPlus, 160, 80, 300, 160},  // 320 is taken as 300
      {true, kPlus, 300, 300, 600, 300},
      {true, kPlus, 600, 600, 1200, 600},
      {true, kPlus, 1200, 1200, 80, 40},
      {true, kMinus, 80, 80, 1200, 600},
      {true, kMinus, 300, 160, 160, 160},  // 150 is taken as 160; 160 may stay
      {true, kMinus, 160, 160, 80, 40},
      // what tone off is when tone on became each list value
      {true, kMinus, 160, 80, 80, 80},
      {true, kPlus, 80, 80, 160, 80},
      {true, kMinus, 600, 600, 300, 160},
      {true, kPlus, 300, 160, 600, 300},
      {true, kMinus, 1200, 1200, 600, 300},
      {true, kPlus, 600, 300, 1200, 600},
      // Tone off through its list and round
      {false, kPlus, 80, 40, 80, 80},
      {false, kPlus, 80, 80, 160, 160},
      {false, kPlus, 300, 160, 300, 300},
      {false, kPlus, 600, 300, 600, 600},
      {false, kPlus, 1200, 600, 1200, 1200},
      {false, kPlus, 1200, 1200, 80, 40},
      {false, kMinus, 80, 40, 1200, 1200},
      {false, kMinus, 300, 300, 300, 160},
      {false, kMinus, 160, 80, 80, 40},
      {false, kMinus, 300, 160, 80, 80},  // on above 160 with off 80 becomes 80
      {false, kMinus, 1200, 600, 300, 300},
      // values off the lists double and halve and move nothing until they reach one
      {true, kPlus, 100, 80, 200, 80},
      {true, kMinus, 100, 80, 1200, 600},  // 50 is below the lowest
      {true, kMinus, 250, 160, 125, 160},
      {true, kMinus, 245, 160, 122, 160},  // a half goes to the even neighbour
      {true, kMinus, 247, 160, 124, 160},
      {false, kMinus, 160, 75, 1200, 1200},  // 38 is below the lowest
      {false, kPlus, 80, 50, 80, 100},
      {false, kPlus, 80, -20000, 80, 40},  // past the 16-bit range wraps as past the top
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stepOn ? "on " : "off ") + (c.key == kPlus ? "+ " : "- ") +
                 std::to_string(c.on) + "/" + std::to_string(c.off));
    Int16 on = static_cast<Int16>(c.on);
    Int16 off = static_cast<Int16>(c.off);
    const bool moved = c.stepOn ? StepToneOn(on, off, c.key) : StepToneOff(on, off, c.key);
    EXPECT_EQ(on, c.onAfter);
    EXPECT_EQ(off, c.offAfter);
    EXPECT_EQ(moved, c.stepOn ? off != c.off : on != c.on);
  }
}

TEST(CommonRules, AniTimingWrapsRound) {
  EXPECT_EQ(StepAniTiming(4, kPlus), 1);
  EXPECT_EQ(StepAniTiming(1, kMinus), 4);
  EXPECT_EQ(StepAniTiming(2, kPlus), 3);
  EXPECT_EQ(StepAniTiming(7, kPlus), 1);
  EXPECT_EQ(StepAniTiming(7, kMinus), 6);
}

}  // namespace
}  // namespace veldaru
