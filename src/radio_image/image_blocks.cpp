#include "radio_image/image_blocks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "programming/decimal_text.h"
#include "programming/radio_models.h"
#include "programming/value_tables.h"
#include "radio_image/image_decoder.h"

namespace veldaru {

namespace {

// Only the low 8 bits of a value reach its byte.
std::uint8_t LowByte(std::int64_t value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}

// CINT: the nearest integer, halves to the even neighbour (the default rounding mode);
// 0 when the value is beyond any integer.
std::int64_t Cint(double x) {
  return CheckedToInteger(std::nearbyint(x)).value_or(0);
}

// A channel setting that one bit of a flags byte carries: the bit is set when the setting
// holds the value. Decoding first clears each setting to 1 (OFF), then sets the value of
// every bit set, in the order of the table.
struct FlagBit {
  std::uint8_t bit;
  Int16 ChannelRecord::*setting;
  Int16 value;
};

int EncodeFlags(std::span<const FlagBit> bits, const ChannelRecord& channel) {
  int flags = 0;
  for (const FlagBit& b : bits) flags |= channel.*b.setting == b.value ? b.bit : 0;
  return flags;
}

void DecodeFlags(std::span<const FlagBit> bits, int flags, ChannelRecord& channel) {
  for (const FlagBit& b : bits) channel.*b.setting = kOff;
  for (const FlagBit& b : bits) {
    if (flags & b.bit) channel.*b.setting = b.value;
  }
}

// ---- Block 1, the header.
// d1 the flags, d2-d3 the reference word, d4-d6 the battery save OFF, ON and RESUME
// times, d7-d8 the time-out and inhibit times, d9 the scan resume time, d10 06h, d12 the
// priority channel delay, d15 the model and band code, d16 AAh.
constexpr int kHeaderFlags = 0;
constexpr int kReferenceWord = 1;  // and 2
constexpr int kBatteryOff = 3;
constexpr int kBatteryOn = 4;
constexpr int kBatteryResume = 5;
constexpr int kTimeOut = 6;
constexpr int kInhibit = 7;
constexpr int kScanResume = 8;
constexpr int kHeaderFixed = 9;
constexpr int kPriChDelay = 11;
constexpr int kModelCode = 14;
constexpr int kHeaderEnd = 15;
constexpr std::uint8_t kTxScanClearBit = 0x02;
constexpr std::uint8_t kPriorityPauseBit = 0x01;
constexpr int kTwoAndAHalfKhzWord = 0x2701;

// The reference step a header word names: 2.5 kHz when bit 0 is set, else 12600 / (W div
// 4) moved onto the nominal step it lies near; 0 when W div 4 is 0.
double StepOfWord(int word) {
  if (word & 1) return 2.5;
  if (word / 4 == 0) return 0.0;
  const double step = kReferenceOscillatorKhz / (word / 4);
  constexpr struct {
    double above, below, nominal;
  } kNominal[] = {{4.5, 5.5, 5.0}, {6.0, 6.5, 6.25}, {12.0, 13.0, 12.5}, {24.5, 25.5, 25.0}};
  for (const auto& n : kNominal) {
    if (step > n.above && step < n.below) return n.nominal;
  }
  return step;
}

std::int64_t WordOfStep(double referenceStep) {
  if (InTwoAndAHalfKhzMode(referenceStep)) return kTwoAndAHalfKhzWord;
  // 4 x FIX(12600 / step + 0.5), 0 beyond any integer.
  if (referenceStep > 0)
    return 4 * CheckedToInteger(kReferenceOscillatorKhz / referenceStep + 0.5).value_or(0);
  return 0;
}

// ---- Blocks 11 to 20, the layout.
// Block 11: d1 the group count, d2 01h, d3 and d5 the counts of PRIORITY 1 and PRIORITY 2
// marks among the channels in use, d7 the emergency group, d8 the emergency channel.
// A group block: d1 the running total of channels, d2 the group's first record, d3 and
// d5 the records of its PRIORITY 1 and PRIORITY 2 channels, d7 a bit for each of them.
constexpr int kGroupCount = 0;
constexpr int kLayoutFixed = 1;
constexpr int kPriority1At = 2;
constexpr int kPriority2At = 4;
constexpr int kEmergencyGroupAt = 6;
constexpr int kEmergencyChannelAt = 7;
constexpr int kGroupTotal = 0;
constexpr int kGroupFirst = 1;
constexpr int kGroupPriorityBits = 6;

// ---- Blocks 41 to 44 and 51, the codes.
// d11 and d12 of block 51: the lengths of the ANI code and of the emergency code.
constexpr int kAniLengthAt = 10;
constexpr int kEmergencyLengthAt = 11;
// The code characters by their DTMF code; "0" and a blank are both code 0.
constexpr char kCodeCharacters[] = "0123456789ABCD*#";

// The text of a code of `length` characters held in two blocks: a code 0 is the digit 0
// within the length, a blank past it; a code above 15 has no character and is left out.
std::string CodeText(const ImageBlock& first, const ImageBlock& second, int length) {
  std::string text;
  int position = 0;
  for (const ImageBlock* block : {&first, &second}) {
    for (const std::uint8_t code : *block) {
      if (code == 0 && position >= length) {
        text += ' ';
      } else if (code <= 15) {
        text += kCodeCharacters[code];
      }
      ++position;
    }
  }
  return text;
}

// ---- Block 52, DTMF.
// d1 auto PTT, d2 the first delay in 10 ms, d3 the tone timing code, d4 02h, d5 the ANI
// timing less 1, d10 the flags of the codes sent.
constexpr int kAutoPtt = 0;
constexpr int kFirstDelay = 1;
constexpr int kToneTiming = 2;
constexpr int kDtmfFixed = 3;
constexpr int kAniTimingAt = 4;
constexpr int kCodeFlags = 9;
constexpr std::uint8_t kAniSentBit = 0x04;
constexpr std::uint8_t kEmergencySentBit = 0x08;
// The tone-on and tone-off times of tone timing codes 1 to 9; code 10 is any other pair.
constexpr Int16 kToneTimes[][2] = {{80, 40},   {80, 80},   {160, 80},  {160, 160}, {300, 160},
                                   {300, 300}, {600, 300}, {600, 600}, {1200, 600}};
constexpr int kOtherToneTiming = 10;

// The code of the first row of the tone-on time (the last row's for a time no row has),
// or of the row after it when the tone-off time is not the row's.
int ToneTimingCode(int onTime, int offTime) {
  int row = static_cast<int>(std::size(kToneTimes)) - 1;
  for (int i = 0; i < row; ++i) {
    if (kToneTimes[i][0] == onTime) {
      row = i;
      break;
    }
  }
  return kToneTimes[row][1] == offTime ? row + 1 : row + 2;
}

// ---- Blocks 85 to 484, the channels.
// A receive block: d1-d4 the frequency field, d5 the CTCSS tone, d6 the band filter, d7
// the position in its group, d11-d13 the alphabet, d15-d16 the DCS word. A transmit
// block: d1-d4 the transmit frequency's field, d5 the CTCSS tone, d6-d9 the receive
// frequency's field (d7 02h for a simplex channel), d10 and d11 the flags, d15-d16 the
// DCS word. d2 02h marks a block without a frequency.
constexpr int kFrequencyField = 0;
constexpr int kCtcssTone = 4;
constexpr int kBandFilter = 5;
constexpr int kGroupChannel = 6;
constexpr int kAlphabet = 10;  // 3 bytes
constexpr int kReceiveField = 5;
constexpr int kChannelFlags = 9;
constexpr int kSignalFlags = 10;
constexpr int kDcsHigh = 14;
constexpr int kDcsLow = 15;
constexpr int kNoFrequencyAt = 1;
constexpr std::uint8_t kNoFrequency = 0x02;
constexpr std::uint8_t kSimplexBit = 0x01;
constexpr std::uint8_t kDcsBit = 0x01;
constexpr std::uint8_t kDcsInvertBit = 0x80;

constexpr FlagBit kChannelFlagBits[] = {
    {0x02, &ChannelRecord::txTimer, kOn},
    {0x04, &ChannelRecord::txInhibitTimer, kOn},
    {0x08, &ChannelRecord::lockOut, kBusyLockOut},
    {0x10, &ChannelRecord::lockOut, kToneBusyLockOut},
    {0x40, &ChannelRecord::lowPower, kOn},
};
constexpr FlagBit kSignalFlagBits[] = {
    {0x08, &ChannelRecord::aniEmergency, kAni},
    {0x04, &ChannelRecord::aniEmergency, kEmergency},
};

// A frequency field: the reference word (2.5 kHz mode, else 0) high byte, its low byte
// with bit 16 of N', then bits 8-15 and 0-7 of N'.
void PutDividerField(ImageBlock& d, int at, int referenceWord, std::int64_t divider) {
  d[at] = LowByte(referenceWord >> 8);
  d[at + 1] = LowByte(referenceWord | ((divider >> 16) & 1));
  d[at + 2] = LowByte(divider >> 8);
  d[at + 3] = LowByte(divider);
}

// N' of a field, unpacked for the band.
std::int64_t DividerOfField(const ImageBlock& d, int at, int freqBand) {
  return UnpackForBand((d[at + 1] & 1) * 0x10000 + d[at + 2] * 256 + d[at + 3], freqBand);
}

// The field of one frequency, with the step it is counted in: the common step, or in
// the 2.5 kHz mode the step of the frequency's own reference divider (of `divided`, the
// frequency the synthesizer divides).
void PutFrequencyField(ImageBlock& d, int at, double divided, double referenceStep,
                       const auto& divider) {
  int referenceWord = 0;
  double step = referenceStep;
  if (InTwoAndAHalfKhzMode(referenceStep)) {
    const int r = ReferenceDividerFor(divided);
    referenceWord = 4 * r;
    step = r > 0 ? kReferenceOscillatorKhz / r : 0.0;
  }
  PutDividerField(d, at, referenceWord, divider(step));
}

// The step of a field: the common step, or in the 2.5 kHz mode 12600 / R of the field's
// own reference word; 0 when there is none to divide by.
double StepOfField(const ImageBlock& d, int at, double referenceStep) {
  if (!InTwoAndAHalfKhzMode(referenceStep)) return referenceStep;
  const int r = (d[at] * 256 + d[at + 1]) / 4;
  return r == 0 ? 0.0 : kReferenceOscillatorKhz / r;
}

// A squelch tone: a CTCSS tone's index, or a DCS word's high byte (plus 80h for DCS
// INVERT) and its low byte; 00h bytes without a tone.
void PutTone(ImageBlock& d, int toneType, int tone) {
  if (toneType == kCtcss) d[kCtcssTone] = LowByte(tone);
  if (toneType != kDcsInvert && toneType != kDcsNonInvert) return;
  const int word = DcsWord(tone);
  d[kDcsHigh] = LowByte((word >> 8) | (toneType == kDcsInvert ? kDcsInvertBit : 0));
  d[kDcsLow] = LowByte(word);
}

int DcsIndexOfWord(int word) {
  for (int i = 1; i <= kDcsCodeCount; ++i) {
    if (DcsWord(i) == word) return i;
  }
  return 0;
}

// The CTCSS tone, else the DCS word, else none.
void DecodeTone(const ImageBlock& d, Int16& toneType, Int16& tone) {
  if (d[kCtcssTone] != 0) {
    toneType = kCtcss;
    tone = d[kCtcssTone];
  } else if (d[kDcsHigh] != 0 || d[kDcsLow] != 0) {
    toneType = (d[kDcsHigh] & kDcsInvertBit) ? kDcsInvert : kDcsNonInvert;
    tone = static_cast<Int16>(DcsIndexOfWord((d[kDcsHigh] & 0x0F) * 256 + d[kDcsLow]));
  } else {
    toneType = kNoTone;
    tone = 1;
  }
}

// An alphabet character of its character code: a blank for 0 and for anything that is
// not a printable character, which would break the lines of a data file.
char AlphabetCharacter(std::uint8_t code) {
  return code >= 0x20 && code <= 0x7E ? static_cast<char>(code) : ' ';
}

}  // namespace

ImageBlock EncodeHeader(const ProgrammingData& data, double referenceStep) {
  const CommonData& common = data.common;
  ImageBlock d{};
  d[kHeaderFlags] =
      LowByte(0x70 + (common.txScanClear == kOn ? kTxScanClearBit : 0) +
              (common.dualWatchPause == kPriorityChannelPause ? kPriorityPauseBit : 0));
  const std::int64_t word = WordOfStep(referenceStep);
  d[kReferenceWord] = LowByte(word >> 8);
  d[kReferenceWord + 1] = LowByte(word);
  if (common.batterySaveTimer == kOn) {
    d[kBatteryOff] = LowByte(Cint(common.batterySaveOffTime / kBatterySaveUnit));
    d[kBatteryOn] = LowByte(Cint(common.batterySaveOnTime / kBatterySaveUnit));
    d[kBatteryResume] = LowByte(common.batterySaveResumeTime / 2);
  }
  if (common.timeOutTimer == kOn) {
    d[kTimeOut] = LowByte(Cint(common.txTimeOutTime * 60) / 2);
    d[kInhibit] = LowByte(common.txInhibitTime / 2);
  }
  d[kScanResume] = LowByte(Cint(common.scanResumeTime * 10));
  d[kHeaderFixed] = 0x06;
  if (common.dualWatchPause == kBusyChannelPause)
    d[kPriChDelay] = LowByte(Cint(common.priChDelayTime * 10));
  d[kModelCode] = ImageCode(data.radioModel, data.freqBand);
  d[kHeaderEnd] = 0xAA;
  return d;
}

double DecodeHeader(const ImageBlock& d, ProgrammingData& data) {
  CommonData& common = data.common;
  const CommonData defaults;  // the settings of a timer that is off
  common.txScanClear = (d[kHeaderFlags] & kTxScanClearBit) ? kOn : kOff;
  common.dualWatchPause =
      (d[kHeaderFlags] & kPriorityPauseBit) ? kPriorityChannelPause : kBusyChannelPause;
  if (d[kBatteryOff] != 0) {
    common.batterySaveTimer = kOn;
    common.batterySaveOffTime = static_cast<Int16>(Round50(d[kBatteryOff]));
    common.batterySaveOnTime = static_cast<Int16>(Round50(d[kBatteryOn]));
    common.batterySaveResumeTime = static_cast<Int16>(d[kBatteryResume] * 2);
  } else {
    common.batterySaveTimer = kOff;
    common.batterySaveOnTime = defaults.batterySaveOnTime;
    common.batterySaveOffTime = defaults.batterySaveOffTime;
    common.batterySaveResumeTime = defaults.batterySaveResumeTime;
  }
  if (d[kTimeOut] != 0) {
    common.timeOutTimer = kOn;
    common.txTimeOutTime = (d[kTimeOut] * 2) / 60.0;
    common.txInhibitTime = static_cast<Int16>(d[kInhibit] * 2);
  } else {
    common.timeOutTimer = kOff;
    common.txTimeOutTime = defaults.txTimeOutTime;
    common.txInhibitTime = defaults.txInhibitTime;
  }
  common.scanResumeTime = d[kScanResume] / 10.0;
  common.priChDelayTime = d[kPriChDelay] / 10.0;
  const ModelAndBand model = ModelOfImageCode(d[kModelCode]);
  data.radioModel = model.radioModel;
  data.freqBand = model.freqBand;
  return StepOfWord(d[kReferenceWord] * 256 + d[kReferenceWord + 1]);
}

ImageBlock EncodeReverseBurst(const CommonData& common) {
  return {LowByte(common.ctcssReverseBurst == kOn ? 0x03 : 0x02), 0x3C, 0x01};
}

void DecodeReverseBurst(const ImageBlock& d, CommonData& common) {
  common.ctcssReverseBurst = d[0] == 0x02 ? kOff : kOn;
}

ImageBlock EncodeLayout(const ProgrammingData& data, int channelsInUse) {
  int priority1 = 0;
  int priority2 = 0;
  for (int r = 1; r <= channelsInUse; ++r) {
    if (data.channel[r].priority == kPriority1) ++priority1;
    if (data.channel[r].priority == kPriority2) ++priority2;
  }
  ImageBlock d{};
  d[kGroupCount] = LowByte(data.layout.groupCount);
  d[kLayoutFixed] = 0x01;
  d[kPriority1At] = LowByte(priority1);
  d[kPriority2At] = LowByte(priority2);
  d[kEmergencyGroupAt] = LowByte(data.emergencyGroup);
  d[kEmergencyChannelAt] = LowByte(data.emergencyChannel);
  return d;
}

ImageBlock EncodeGroup(const ProgrammingData& data, int group) {
  ImageBlock d{};
  if (group > data.layout.groupCount) return d;
  const int first = ChannelsInGroups(data.layout, 1, group - 1) + 1;
  const int last = ChannelsInGroups(data.layout, 1, group);
  int priority1 = 0;
  int priority2 = 0;
  for (int r = std::max(first, 1); r <= std::min(last, kChannelRecords); ++r) {
    if (data.channel[r].priority == kPriority1) priority1 = r;
    if (data.channel[r].priority == kPriority2) priority2 = r;
  }
  d[kGroupTotal] = LowByte(last);
  d[kGroupFirst] = LowByte(first);
  d[kPriority1At] = LowByte(priority1);
  d[kPriority2At] = LowByte(priority2);
  d[kGroupPriorityBits] = LowByte((priority1 != 0 ? 0x01 : 0) | (priority2 != 0 ? 0x04 : 0));
  return d;
}

void DecodeLayout(const RadioImage& image, ProgrammingData& data) {
  const ImageBlock layoutBlock = BlockOfImage(image, kLayoutBlock);
  GroupLayout& layout = data.layout;
  layout.groupCount = static_cast<Int16>(std::clamp<int>(layoutBlock[kGroupCount], 1, kGroupMax));
  std::vector<std::pair<int, Int16>> priorityMarks;
  int total = 0;
  for (int g = 1; g <= kGroupMax; ++g) {
    const ImageBlock d = BlockOfImage(image, kLayoutBlock + g);
    if (g > layout.groupCount) {
      layout.channelsInGroup[g] = 0;
      continue;
    }
    const int groupTotal = std::min<int>(d[kGroupTotal], kChannelRecords);
    layout.channelsInGroup[g] = static_cast<Int16>(std::max(groupTotal - total, 0));
    total = std::max(total, groupTotal);
    if (d[kPriority1At] != 0) priorityMarks.emplace_back(d[kPriority1At], kPriority1);
    if (d[kPriority2At] != 0) priorityMarks.emplace_back(d[kPriority2At], kPriority2);
  }
  const int channelsInUse = ChannelsInUse(layout);
  for (const auto& [record, priority] : priorityMarks) {
    if (record <= channelsInUse) data.channel[record].priority = priority;
  }
  const int emergencyRecord = layoutBlock[kEmergencyChannelAt];
  if (emergencyRecord >= 1 && emergencyRecord <= channelsInUse) {
    data.emergencyChannel = static_cast<Int16>(emergencyRecord);
    data.emergencyGroup = static_cast<Int16>(PositionOfRecord(layout, emergencyRecord).group);
  }
}

int EmergencyRecord(const ProgrammingData& data) {
  const int record = data.emergencyChannel;
  return record >= 1 && record <= kChannelRecords ? record : 0;
}

ImageBlock EncodeCodeBlock(const std::string& code, int half) {
  const std::size_t first = half * kImageBlockBytes;
  ImageBlock d{};
  for (std::size_t i = 0; i < d.size() && first + i < code.size(); ++i) {
    d[i] = LowByte(DtmfCode(code[first + i]));
  }
  return d;
}

ImageBlock EncodeCodeLengths(const ProgrammingData& data) {
  ImageBlock d{};
  d[kAniLengthAt] = LowByte(static_cast<std::int64_t>(TrimBlanks(data.common.aniCode).size()));
  if (const int record = EmergencyRecord(data); record != 0) {
    d[kEmergencyLengthAt] = LowByte(
        static_cast<std::int64_t>(TrimBlanks(data.channel[record].emergencyCode.str()).size()));
  }
  return d;
}

void DecodeCodes(const RadioImage& image, ProgrammingData& data) {
  const ImageBlock lengths = BlockOfImage(image, kCodeLengthBlock);
  // Block 51 holds the ANI code's length also when the code itself was not sent (ANI
  // timing off); then blocks 41 and 42 are empty and hold no digit.
  const bool aniSent = (BlockOfImage(image, kDtmfBlock)[kCodeFlags] & kAniSentBit) != 0;
  data.common.aniCode =
      CodeText(BlockOfImage(image, kAniCodeBlock), BlockOfImage(image, kAniCodeBlock + 1),
               aniSent ? lengths[kAniLengthAt] : 0);
  if (data.emergencyChannel == 0) return;
  ChannelRecord& channel = data.channel[data.emergencyChannel];
  channel.emergencyCode =
      CodeText(BlockOfImage(image, kEmergencyCodeBlock),
               BlockOfImage(image, kEmergencyCodeBlock + 1), lengths[kEmergencyLengthAt]);
  channel.aniEmergency = kEmergency;
}

ImageBlock EncodeDtmf(const CommonData& common, bool aniFlag, bool emergencyFlag) {
  ImageBlock d{};
  if (common.dtmf != kOn) return d;
  d[kAutoPtt] = common.autoPtt == kEnable ? 0x01 : 0x00;
  d[kFirstDelay] = LowByte(common.firstDelay / 10);
  d[kToneTiming] = LowByte(ToneTimingCode(common.toneOnTime, common.toneOffTime));
  d[kDtmfFixed] = 0x02;
  d[kAniTimingAt] = LowByte(common.aniTiming - 1);
  d[kCodeFlags] = LowByte((aniFlag ? kAniSentBit : 0) | (emergencyFlag ? kEmergencySentBit : 0));
  return d;
}

void DecodeDtmf(const ImageBlock& d, CommonData& common) {
  if (d[kFirstDelay] == 0) {
    const CommonData defaults;
    common.dtmf = kOff;
    common.autoPtt = defaults.autoPtt;
    common.firstDelay = defaults.firstDelay;
    common.toneOnTime = defaults.toneOnTime;
    common.toneOffTime = defaults.toneOffTime;
    common.aniTiming = defaults.aniTiming;
    common.aniCode = "   ";
    return;
  }
  common.dtmf = kOn;
  common.autoPtt = static_cast<Int16>(d[kAutoPtt] + 1);
  common.firstDelay = static_cast<Int16>(d[kFirstDelay] * 10);
  common.aniTiming = static_cast<Int16>(d[kAniTimingAt] + 1);
  const int code = d[kToneTiming];
  const bool known = code >= 1 && code < kOtherToneTiming;
  common.toneOnTime = known ? kToneTimes[code - 1][0] : Int16{1200};
  common.toneOffTime = known ? kToneTimes[code - 1][1] : Int16{1200};
}

ImageBlock EncodeReceive(const ChannelRecord& channel, int groupChannel, double referenceStep,
                         int freqBand) {
  ImageBlock d{};
  d[kGroupChannel] = LowByte(groupChannel);
  if (!(channel.rxFrequency > 100.0)) {
    d[kNoFrequencyAt] = kNoFrequency;
    return d;
  }
  const double mhz = channel.rxFrequency;
  PutFrequencyField(d, kFrequencyField, mhz + kIfSinglePrecision, referenceStep,
                    [&](double step) { return ReceiveDivider(mhz, step, freqBand); });
  d[kBandFilter] = BandFilterCode(mhz);
  for (int i = 0; i < 3; ++i) {
    const char c = channel.alphabet[i];
    d[kAlphabet + i] = c == ' ' ? 0 : static_cast<std::uint8_t>(c);
  }
  PutTone(d, channel.rxToneType, channel.rxTone);
  return d;
}

bool DecodeReceive(const ImageBlock& d, double referenceStep, int freqBand,
                   ChannelRecord& channel) {
  if (d[kNoFrequencyAt] == kNoFrequency) return false;
  // A frequency without a step to count it in cannot be told: it reads as 0.
  const double step = StepOfField(d, kFrequencyField, referenceStep);
  if (step > 0) {
    const double lo =
        static_cast<double>(DividerOfField(d, kFrequencyField, freqBand)) * step / 1000.0;
    channel.rxFrequency =
        NormaliseFrequency(freqBand == kUhf ? lo + kIfSinglePrecision : lo - kIfSinglePrecision);
  }
  DecodeTone(d, channel.rxToneType, channel.rxTone);
  channel.alphabet =
      std::string{AlphabetCharacter(d[kAlphabet]), AlphabetCharacter(d[kAlphabet + 1]),
                  AlphabetCharacter(d[kAlphabet + 2])};
  return channel.rxFrequency != 0;
}

ImageBlock EncodeTransmit(const ChannelRecord& channel, double referenceStep, int freqBand) {
  ImageBlock d{};
  if (!(channel.txFrequency > 100.0)) {
    d[kNoFrequencyAt] = kNoFrequency;
    d[kReceiveField + kNoFrequencyAt] = kNoFrequency;
    return d;
  }
  const auto putField = [&](int at, double mhz) {
    PutFrequencyField(d, at, mhz, referenceStep,
                      [&](double step) { return TransmitDivider(mhz, step, freqBand); });
  };
  const bool simplex = channel.rxFrequency == channel.txFrequency;
  putField(kFrequencyField, channel.txFrequency);
  if (simplex) {
    d[kReceiveField + kNoFrequencyAt] = kNoFrequency;
  } else {
    putField(kReceiveField, channel.rxFrequency);
  }
  d[kChannelFlags] = LowByte((simplex ? kSimplexBit : 0) | EncodeFlags(kChannelFlagBits, channel));
  const bool dcs = IsDcs(channel.txToneType);
  d[kSignalFlags] = LowByte((dcs ? kDcsBit : 0) | EncodeFlags(kSignalFlagBits, channel));
  PutTone(d, channel.txToneType, channel.txTone);
  return d;
}

void DecodeTransmit(const ImageBlock& d, double referenceStep, int freqBand,
                    ChannelRecord& channel) {
  const double step = StepOfField(d, kFrequencyField, referenceStep);
  if (d[kNoFrequencyAt] != kNoFrequency && step > 0) {
    channel.txFrequency = NormaliseFrequency(
        step * static_cast<double>(DividerOfField(d, kFrequencyField, freqBand)) / 1000.0);
  }
  DecodeTone(d, channel.txToneType, channel.txTone);
  DecodeFlags(kChannelFlagBits, d[kChannelFlags], channel);
  DecodeFlags(kSignalFlagBits, d[kSignalFlags], channel);
}

namespace {

// The blocks no radio puts anything in, first and last of each run.
constexpr struct { int first, last; } kEmptyBlocks[] = {{3, 10}, {21, 40}, {45, 50}, {53, 84}};

bool IsModelCode(std::uint8_t code) {
  for (const RadioModelRow& row : RadioModels()) {
    if (code == row.vhfCode || code == row.uhfCode) return true;
  }
  return false;
}

}  // namespace

std::optional<ImageFault> FirstImpossibleByte(const RadioImage& image) {
  const auto at = [&image](int block, int index) {
    return image[static_cast<std::size_t>(AddressOfBlock(block) + index)];
  };
  const auto fault = [](int block, int index, const char* what) {
    return std::optional<ImageFault>(ImageFault{block, index + 1, what});
  };
  const auto emptyFrom = [&](int first, int last) -> std::optional<ImageFault> {
    for (int block = first; block <= last; ++block) {
      for (int index = 0; index < kImageBlockBytes; ++index) {
        if (at(block, index) != 0) return fault(block, index, "00h");
      }
    }
    return std::nullopt;
  };
  if (at(kHeaderBlock, kHeaderFixed) != 0x06) return fault(kHeaderBlock, kHeaderFixed, "06h");
  if (!IsModelCode(at(kHeaderBlock, kModelCode))) {
    return fault(kHeaderBlock, kModelCode, "a model and band code");
  }
  if (at(kHeaderBlock, kHeaderEnd) != 0xAA) return fault(kHeaderBlock, kHeaderEnd, "AAh");
  for (const auto& run : kEmptyBlocks) {
    if (run.first > kLayoutBlock) break;
    if (auto empty = emptyFrom(run.first, run.last)) return empty;
  }
  const int groups = at(kLayoutBlock, kGroupCount);
  if (groups < 1 || groups > kGroupMax) {
    return fault(kLayoutBlock, kGroupCount, "a group count of 1 to 9");
  }
  if (at(kLayoutBlock, kLayoutFixed) != 0x01) return fault(kLayoutBlock, kLayoutFixed, "01h");
  int total = 0;
  for (int g = 1; g <= groups; ++g) {
    const int block = kFirstGroupBlock + g - 1;
    const int now = at(block, kGroupTotal);
    if (now <= total || now > kChannelRecords) {
      return fault(block, kGroupTotal, "a running total of channels above the last, up to 200");
    }
    total = now;
  }
  for (const auto& run : kEmptyBlocks) {
    if (run.first < kLayoutBlock || run.first > kCodeLengthBlock) continue;
    if (auto empty = emptyFrom(run.first, run.last)) return empty;
  }
  for (const int index : {kAniLengthAt, kEmergencyLengthAt}) {
    if (at(kCodeLengthBlock, index) > 32) {
      return fault(kCodeLengthBlock, index, "a code length of 0 to 32");
    }
  }
  for (const auto& run : kEmptyBlocks) {
    if (run.first < kCodeLengthBlock) continue;
    if (auto empty = emptyFrom(run.first, run.last)) return empty;
  }
  return std::nullopt;
}

}  // namespace veldaru
