// The check of the programming data before the radio is programmed: at least one channel
// programmed, every channel in use fit to be encoded, and the one reference step of which
// every frequency is a whole multiple.
#pragma once

#include "programming/alert.h"
#include "programming/programming_data.h"

namespace veldaru {

// Results of CheckProgrammingData.
constexpr int kDataValid = 0;
constexpr int kNoChannelProgrammed = 1;
constexpr int kDataNotProgrammable = 2;  // no common reference step, or a channel unfit

// The candidate steps, numbered 1 to 5: 2.5, 5.0, 6.25, 12.5 and 25.0 kHz.
constexpr int kCandidateSteps = 5;
double CandidateStep(int candidate);

struct ReferenceStepTest {
  int goodCount = 0;         // good positions of the 400 (RX and TX of every record)
  int firstBadPosition = 0;  // 2c-1 RX, 2c TX of record c; 0 when none is bad
  double referenceStep = 0;  // the candidate's step when no position is bad, else 0
};

// Tests every frequency above 100 MHz of all 200 records for being an exact multiple of
// the candidate's step; a record whose RX frequency is not above 100 MHz counts as good.
ReferenceStepTest TestReferenceStep(const ProgrammingData& data, int candidate);

// What a refusal found, for a caller that says it in words of its own (the command line).
enum class CheckFailure {
  kNone,
  kNoChannel,       // no channel programmed
  kRxOutOfBand,     // the RX frequency of faultRecord outside the band
  kTxOutOfBand,     // its TX frequency
  kRxTone,          // its RX tone or DCS code outside its table
  kTxTone,          // its TX one
  kNoCommonStep,    // its frequency off the reference step that fits the most
  kBeyondChannels,  // the same, in a record after the channels in use
  kNoDivider,       // no reference divider for its frequency in the 2.5 kHz mode
};

struct DataCheck {
  int result = kDataValid;
  double referenceStep = 0;  // the ReferenceStep after the check (unchanged on result 1)
  Alert alert;               // to show when the result is not 0
  CheckFailure failure = CheckFailure::kNone;
  int faultRecord = 0;  // the record the failure is in (0 for kNoChannel)
  // The position the channel data editor opens at when the result is not 0.
  int currentChannel = 1;
  int currentGroup = 1;
  int currentGroupChannel = 1;
};

// The whole check, in this order: a channel programmed; each channel in use whose RX
// frequency is above 100 MHz inside the band with both frequencies and its tones inside
// their tables; the common reference step; in the 2.5 kHz mode a reference divider for
// every frequency sent. referenceStep is the ReferenceStep before the check.
DataCheck CheckProgrammingData(const ProgrammingData& data, double referenceStep);

}  // namespace veldaru
