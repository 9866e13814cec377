/*
 * Builds programming data in memory, runs CheckProgrammingData on it and compares the verdict, the
 * reference step and the alert. A refusal must also name the channel, its group and its place
 * within that group. Rows of the CheckProgrammingData tables start from their own StartUpData, so
 * none depends on the row before it. TestReferenceStep, which judges a single candidate step, is
 * also called directly to pin down its counts.
 */
#include "radio_image/data_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.h"

namespace veldaru {
namespace {

using testing::SetFrequencies;
using testing::SetLayout;
using testing::StartUpData;

constexpr char kNoStep[] = "INVALID frequency|Common Reference Frequency could not be found|";

struct Channel {
  int record;
  // Frequencies in MHz, where 0 means not programmed; a tx of 0 leaves the channel receive-only.
  double rx, tx;
};

TEST(CheckProgrammingData, FindsTheStepOrTheChannelToCorrect) {
  const struct {
    const char* name;
    int band;
    std::vector<int> layout;
    std::vector<Channel> channels;
    int result;
    double step;
    // The place a refusal points to. The channel number runs through all groups: with groups of
    // 12, 12 and 20, channel 30 is 30 - 24 = 6 in group 3. For a bad record beyond the channels in
    // use the last channel in use is named, so record 150 with two groups of 12 gives channel 24.
    int channel, group, groupChannel;
    std::string text;
  } cases[] = {
      {"UHF, multiples of 25 kHz: 6.25 is tried first",
       kUhf,
       {12},
       {{1, 450.025, 455.0}, {2, 460.0, 460.0}},
       0,
       6.25,
       1,
       1,
       1,
       ""},
      {"VHF, the same set: 5 is tried first",
       kVhf,
       {12},
       {{1, 150.025, 155.0}, {2, 160.0, 160.0}},
       0,
       5.0,
       1,
       1,
       1,
       ""},
      {"UHF 5 kHz", kUhf, {12}, {{1, 450.0, 0}, {2, 450.005, 0}}, 0, 5.0, 1, 1, 1, ""},
      {"VHF 6.25 kHz", kVhf, {12}, {{1, 150.0, 0}, {2, 150.00625, 0}}, 0, 6.25, 1, 1, 1, ""},
      {"VHF 2.5 kHz", kVhf, {12}, {{1, 150.0025, 150.005}}, 0, 2.5, 1, 1, 1, ""},
      {"a transmit frequency without a receive frequency is not tested",
       kUhf,
       {12},
       {{1, 450.0, 0}, {2, 0, 450.0001}},
       0,
       6.25,
       1,
       1,
       1,
       ""},
      {"VHF, 5 kHz and 6.25 kHz rasters mixed: candidate 1 stays the best",
       kVhf,
       {12},
       {{1, 150.005, 0}, {2, 150.00625, 0}},
       2,
       0,
       2,
       1,
       2,
       kNoStep},
      {"the transmit frequency is the bad one",
       kUhf,
       {12},
       {{1, 450.0, 450.0}, {4, 450.0, 450.0001}},
       2,
       0,
       4,
       1,
       4,
       kNoStep},
      {"groups of 12, 12 and 20, bad channel 30",
       kUhf,
       {12, 12, 20},
       {{1, 450.0, 450.0}, {30, 450.0001, 450.0}},
       2,
       0,
       30,
       3,
       6,
       kNoStep},
      {"a bad frequency left in a record beyond the channels in use",
       kUhf,
       {12, 12},
       {{1, 450.0, 450.0}, {150, 450.0001, 0}},
       2,
       0,
       24,
       2,
       12,
       std::string(kNoStep) + "in a channel record beyond the channels in use.|"
                              "Confirm Grp/Ch, Number Of Groups to clear it.|"},
      {"an out-of-band record beyond the channels in use is not refused",
       kVhf,
       {12},
       {{1, 150.0, 0}, {100, 450.0, 0}},
       0,
       5.0,
       1,
       1,
       1,
       ""},
      {"a UHF set switched to VHF",
       kVhf,
       {12, 12},
       {{1, 150.0, 0}, {14, 450.0125, 455.0125}},
       2,
       0,
       14,
       2,
       2,
       "RX frequency is out of range [138-175] MHz"},
      {"only the transmit frequency out of band",
       kUhf,
       {12},
       {{3, 450.0, 150.0}},
       2,
       0,
       3,
       1,
       3,
       "TX frequency is out of range [402-512] MHz"},
      {"a programmed receive frequency of 100 MHz or below is out of band too",
       kUhf,
       {12},
       {{1, 50.0, 900.003}},
       2,
       0,
       1,
       1,
       1,
       "RX frequency is out of range [402-512] MHz"},
      {"and so is a transmit frequency of 100 MHz or below",
       kUhf,
       {12},
       {{2, 450.0, 50.0}},
       2,
       0,
       2,
       1,
       2,
       "TX frequency is out of range [402-512] MHz"},
  };
  for (const auto& c : cases) {
    ProgrammingData data = StartUpData(c.band);
    data.layout.groupCount = static_cast<Int16>(c.layout.size());
    for (std::size_t g = 0; g < c.layout.size(); ++g) {
      // Groups are counted from 1 in the data but from 0 in the row, hence g + 1.
      data.layout.channelsInGroup[g + 1] = static_cast<Int16>(c.layout[g]);
    }
    for (const Channel& ch : c.channels) SetFrequencies(data, ch.record, ch.rx, ch.tx);
    // No row expects 12.5, so a check that merely handed back its argument would fail.
    const DataCheck check = CheckProgrammingData(data, 12.5);
    EXPECT_EQ(check.result, c.result) << c.name;
    EXPECT_EQ(check.referenceStep, c.step) << c.name;
    // Rows that pass stop here; their channel, group and text columns are not compared.
    if (c.result == kDataValid) continue;
    EXPECT_EQ(check.alert.text, c.text) << c.name;
    EXPECT_EQ(check.alert.label1, "OK") << c.name;
    EXPECT_EQ(check.currentChannel, c.channel) << c.name;
    EXPECT_EQ(check.currentGroup, c.group) << c.name;
    EXPECT_EQ(check.currentGroupChannel, c.groupChannel) << c.name;
  }
}

// A transmit frequency alone does not make a programmed channel, so record 3 leaves the data
// empty. Unlike the refusals above, which return step 0, this result keeps the 6.25 passed in.
TEST(CheckProgrammingData, NoChannelProgrammedKeepsTheStep) {
  ProgrammingData data = StartUpData();
  SetFrequencies(data, 3, 0, 450.0);
  const DataCheck check = CheckProgrammingData(data, 6.25);
  EXPECT_EQ(check.result, kNoChannelProgrammed);
  EXPECT_EQ(check.referenceStep, 6.25);
  EXPECT_EQ(check.alert.text, "At least one channel must be programmed|");
  EXPECT_EQ(check.alert.box, (Rect{10, 17, 13, 62}));
  EXPECT_EQ(check.currentChannel, 1);
  EXPECT_EQ(check.currentGroup, 1);
  EXPECT_EQ(check.currentGroupChannel, 1);
}

// With all 200 records off every raster, no candidate has a good position to make it the best. The
// check must still name a place that exists, which is channel 1 of group 1.
TEST(CheckProgrammingData, EveryCandidateWithoutAGoodPositionLocatesTheFirstChannel) {
  ProgrammingData data = StartUpData(kUhf);
  for (int r = 1; r <= 200; ++r) SetFrequencies(data, r, 450.0001, 450.0001);
  for (int candidate = 1; candidate <= kCandidateSteps; ++candidate) {
    EXPECT_EQ(TestReferenceStep(data, candidate).goodCount, 0) << candidate;
  }
  const DataCheck check = CheckProgrammingData(data, 0);
  EXPECT_EQ(check.result, kDataNotProgrammable);
  EXPECT_EQ(check.currentChannel, 1);
  EXPECT_EQ(check.currentGroup, 1);
  EXPECT_EQ(check.currentGroupChannel, 1);
}

// CTCSS indexes pass up to 50 and DCS indexes up to 104, and 0 is refused for both. In the third
// row the receive code 104 passes, so the alert has to blame the transmit code 105.
TEST(CheckProgrammingData, TonesOutsideTheirTablesAreRefused) {
  const struct {
    int rxType, rxTone, txType, txTone;
    double tx;
    const char* text;  // empty when the channel passes
  } cases[] = {
      {kCtcss, 51, kNoTone, 1, 450.0, "INVALID RX tone|The tone or DCS code is not in its list|"},
      {kDcsInvert, 0, kNoTone, 1, 450.0,
       "INVALID RX tone|The tone or DCS code is not in its list|"},
      {kDcsNonInvert, 104, kDcsInvert, 105, 450.0,
       "INVALID TX tone|The tone or DCS code is not in its list|"},
      {kCtcss, 50, kCtcss, 0, 450.0, "INVALID TX tone|The tone or DCS code is not in its list|"},
      {kNoTone, 0, kNoTone, 999, 450.0, ""},  // no tone: the code is not sent
      {kCtcss, 1, kDcsInvert, 0, 0, ""},      // receive only: no transmit tone is sent
  };
  for (const auto& c : cases) {
    ProgrammingData data = StartUpData(kUhf);
    SetLayout(data, {12, 12});
    SetFrequencies(data, 1, 450.0, 450.0);
    // Record 17 lies in the second group of 12, so a refusal must point to group 2, channel 17 -
    // 12 = 5.
    SetFrequencies(data, 17, 450.0, c.tx);
    ChannelRecord& ch = data.channel[17];
    ch.rxToneType = static_cast<Int16>(c.rxType);
    ch.rxTone = static_cast<Int16>(c.rxTone);
    ch.txToneType = static_cast<Int16>(c.txType);
    ch.txTone = static_cast<Int16>(c.txTone);
    const DataCheck check = CheckProgrammingData(data, 0);
    const bool refused = *c.text != '\0';
    EXPECT_EQ(check.result, refused ? kDataNotProgrammable : kDataValid) << c.text;
    if (!refused) continue;
    EXPECT_EQ(check.alert.text, c.text);
    EXPECT_EQ(check.referenceStep, 0.0);
    EXPECT_EQ(check.currentChannel, 17);
    EXPECT_EQ(check.currentGroup, 2);
    EXPECT_EQ(check.currentGroupChannel, 5);
  }
}

// Each of the 200 records has two positions, 2r - 1 for receive and 2r for transmit. Positions
// without a frequency count as good, so rejecting one programmed frequency leaves 399 of 400.
TEST(TestReferenceStep, CountsGoodPositionsAndTheFirstBadOne) {
  ProgrammingData data = StartUpData(kVhf);
  SetFrequencies(data, 1, 150.005, 0);
  SetFrequencies(data, 2, 150.00625, 0);
  const struct {
    // Candidates 1, 2 and 3 tie at 399 but blame different records: 1 and 2 reject 150.00625 at
    // position 3, which is record 2, while 3 rejects 150.005 at position 1. CheckProgrammingData
    // reports channel 2 for this pair, so a later candidate must not displace an equal earlier
    // one.
    int candidate, good, firstBad;
  } cases[] = {{1, 399, 3}, {2, 399, 3}, {3, 399, 1}, {4, 398, 1}, {5, 398, 1}};
  for (const auto& c : cases) {
    const ReferenceStepTest test = TestReferenceStep(data, c.candidate);
    EXPECT_EQ(test.goodCount, c.good) << c.candidate;
    EXPECT_EQ(test.firstBadPosition, c.firstBad) << c.candidate;
    EXPECT_EQ(test.referenceStep, 0.0) << c.candidate;
  }

  data = StartUpData(kUhf);
  SetFrequencies(data, 4, 450.0001, 450.0);
  // Record 4 receives at position 2 * 4 - 1 = 7 and transmits at position 8.
  EXPECT_EQ(TestReferenceStep(data, 3).firstBadPosition, 7);
  SetFrequencies(data, 4, 450.0, 450.0001);
  EXPECT_EQ(TestReferenceStep(data, 3).firstBadPosition, 8);
  SetFrequencies(data, 4, 450.0, 450.0);
  const ReferenceStepTest good = TestReferenceStep(data, 3);
  EXPECT_EQ(good.goodCount, 400);
  EXPECT_EQ(good.referenceStep, 6.25);
}

}  // namespace
}  // namespace veldaru
