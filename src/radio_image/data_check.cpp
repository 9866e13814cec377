#include "radio_image/data_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "programming/frequency.h"
#include "programming/value_tables.h"
#include "radio_image/radio_image.h"

namespace veldaru {

namespace {

constexpr double kSteps[kCandidateSteps] = {2.5, 5.0, 6.25, 12.5, 25.0};

// The order in which the candidates are tried: 6.25 kHz first on UHF, 5 kHz first on VHF,
// where 2.5 kHz is tried too.
constexpr int kUhfOrder[] = {3, 2, 4, 5};
constexpr int kVhfOrder[] = {2, 3, 1, 4, 5};

constexpr char kNoChannelText[] = "At least one channel must be programmed|";
constexpr Rect kNoChannelBox{10, 17, 13, 62};
constexpr char kNoStepText[] =
    "INVALID frequency|"
    "Common Reference Frequency could not be found|";
constexpr Rect kNoStepBox{10, 15, 14, 64};
// A bad frequency in a record after the channels in use cannot be reached in the channel
// editor; confirming the number of groups clears those records.
constexpr char kBeyondChannelsText[] =
    "in a channel record beyond the channels in use.|"
    "Confirm Grp/Ch, Number Of Groups to clear it.|";
constexpr Rect kBeyondChannelsBox{10, 15, 16, 64};
constexpr Rect kBandBox{10, 15, 13, 64};
constexpr char kRxToneText[] = "INVALID RX tone|The tone or DCS code is not in its list|";
constexpr char kTxToneText[] = "INVALID TX tone|The tone or DCS code is not in its list|";
constexpr Rect kToneBox{10, 15, 14, 64};

// k is the frequency in kHz, q the whole number of steps in it held in single precision;
// the frequency fits when nothing remains. A count beyond what single precision holds
// exactly fits no step.
bool FitsStep(double mhz, double step) {
  const double k = mhz * 1000.0;
  const double steps = std::trunc(k / step);
  if (!(std::fabs(steps) < 16777216.0)) return false;
  const float q = static_cast<float>(steps);
  const double r = std::fabs(k - static_cast<double>(q) * step);
  return !(r > 0);
}

bool ToneInTable(int toneType, int tone) {
  if (toneType == kCtcss) return tone >= 1 && tone <= kCtcssToneCount;
  if (IsDcs(toneType)) return tone >= 1 && tone <= kDcsCodeCount;
  return true;
}

// The position of a record, or when no group in use holds it, the last channel in use
// (record 1 when there is none).
void Locate(DataCheck& check, const ProgrammingData& data, int record) {
  GroupPosition position = PositionOfRecord(data.layout, record);
  if (position.group == 0) {
    record = std::max(RecordsInUse(data.layout), 1);
    position = PositionOfRecord(data.layout, record);
  }
  if (position.group == 0) {
    record = 1;
    position = {1, 1};
  }
  check.currentChannel = record;
  check.currentGroup = position.group;
  check.currentGroupChannel = position.channel;
}

DataCheck Refuse(const ProgrammingData& data, int record, CheckFailure failure, std::string text,
                 Rect box) {
  DataCheck check;
  check.result = kDataNotProgrammable;
  check.failure = failure;
  check.faultRecord = record;
  check.referenceStep = 0;
  check.alert.text = std::move(text);
  check.alert.box = box;
  Locate(check, data, record);
  return check;
}

// The first channel in use that the image cannot carry: a frequency outside the band
// (switching the band keeps every frequency), or a tone outside its table.
bool FindUnfitChannel(const ProgrammingData& data, DataCheck& check) {
  const BandLimits& band = LimitsOfBand(data.freqBand);
  for (int r = 1; r <= RecordsInUse(data.layout); ++r) {
    const ChannelRecord& channel = data.channel[r];
    // A programmed channel, whatever its frequency: 100 MHz or below is out of band too.
    if (!(channel.rxFrequency > 0.0)) continue;
    const bool transmits = channel.txFrequency != 0.0;
    if (FrequencyOutOfBandValue(channel.rxFrequency, data.freqBand)) {
      check = Refuse(data, r, CheckFailure::kRxOutOfBand, band.rxMessage, kBandBox);
    } else if (transmits && FrequencyOutOfBandValue(channel.txFrequency, data.freqBand)) {
      check = Refuse(data, r, CheckFailure::kTxOutOfBand, band.txMessage, kBandBox);
    } else if (!ToneInTable(channel.rxToneType, channel.rxTone)) {
      check = Refuse(data, r, CheckFailure::kRxTone, kRxToneText, kToneBox);
    } else if (transmits && !ToneInTable(channel.txToneType, channel.txTone)) {
      check = Refuse(data, r, CheckFailure::kTxTone, kTxToneText, kToneBox);
    } else {
      continue;
    }
    return true;
  }
  return false;
}

// In the 2.5 kHz mode every frequency sent needs its own reference divider: the first
// channel in use for which the search finds none.
int FirstChannelWithoutDivider(const ProgrammingData& data) {
  for (int r = 1; r <= RecordsInUse(data.layout); ++r) {
    const ChannelRecord& channel = data.channel[r];
    if (!(channel.rxFrequency > 100.0)) continue;
    if (ReferenceDividerFor(channel.rxFrequency + kIfSinglePrecision) == 0) return r;
    if (!(channel.txFrequency > 100.0)) continue;
    if (ReferenceDividerFor(channel.txFrequency) == 0) return r;
    if (channel.rxFrequency != channel.txFrequency && ReferenceDividerFor(channel.rxFrequency) == 0)
      return r;
  }
  return 0;
}

}  // namespace

double CandidateStep(int candidate) {
  return candidate >= 1 && candidate <= kCandidateSteps ? kSteps[candidate - 1] : 0.0;
}

ReferenceStepTest TestReferenceStep(const ProgrammingData& data, int candidate) {
  ReferenceStepTest test;
  const double step = CandidateStep(candidate);
  if (!(step > 0)) return test;
  int position = 1;
  for (int c = 1; c <= kChannelRecords; ++c, position += 2) {
    const ChannelRecord& channel = data.channel[c];
    bool rxGood = true;
    bool txGood = true;
    if (channel.rxFrequency > 100.0) {
      rxGood = FitsStep(channel.rxFrequency, step);
      if (channel.txFrequency > 100.0) txGood = FitsStep(channel.txFrequency, step);
    }
    test.goodCount += (rxGood ? 1 : 0) + (txGood ? 1 : 0);
    if (test.firstBadPosition == 0 && !rxGood) test.firstBadPosition = position;
    if (test.firstBadPosition == 0 && !txGood) test.firstBadPosition = position + 1;
  }
  if (test.firstBadPosition == 0) test.referenceStep = step;
  return test;
}

DataCheck CheckProgrammingData(const ProgrammingData& data, double referenceStep) {
  DataCheck check;
  const auto programmed = std::find_if(data.channel.begin() + 1, data.channel.end(),
                                       [](const ChannelRecord& c) { return c.rxFrequency > 0; });
  if (programmed == data.channel.end()) {
    check.result = kNoChannelProgrammed;
    check.failure = CheckFailure::kNoChannel;
    check.referenceStep = referenceStep;
    check.alert.text = kNoChannelText;
    check.alert.box = kNoChannelBox;
    return check;
  }
  if (FindUnfitChannel(data, check)) return check;

  std::array<ReferenceStepTest, kCandidateSteps + 1> results{};
  std::array<bool, kCandidateSteps + 1> tried{};
  const std::span<const int> order =
      data.freqBand == kUhf ? std::span<const int>(kUhfOrder) : std::span<const int>(kVhfOrder);
  for (const int candidate : order) {
    results[candidate] = TestReferenceStep(data, candidate);
    tried[candidate] = true;
    if (results[candidate].referenceStep != 0) {
      const double step = results[candidate].referenceStep;
      if (InTwoAndAHalfKhzMode(step)) {
        if (const int r = FirstChannelWithoutDivider(data); r != 0) {
          return Refuse(data, r, CheckFailure::kNoDivider, kNoStepText, kNoStepBox);
        }
      }
      check.referenceStep = step;
      return check;
    }
  }

  // The best candidate has the most good positions; a tie keeps the lower-numbered one.
  // Only candidates that were tried count.
  int best = 0;
  for (int c = 1; c <= kCandidateSteps; ++c) {
    if (tried[c] && (best == 0 || results[c].goodCount > results[best].goodCount)) best = c;
  }
  const int p = results[best].firstBadPosition;
  const int record = p % 2 == 0 ? p / 2 : (p + 1) / 2;
  if (record > RecordsInUse(data.layout)) {
    return Refuse(data, record, CheckFailure::kBeyondChannels,
                  std::string(kNoStepText) + kBeyondChannelsText, kBeyondChannelsBox);
  }
  return Refuse(data, record, CheckFailure::kNoCommonStep, kNoStepText, kNoStepBox);
}

}  // namespace veldaru
