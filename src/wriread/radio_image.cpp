#include "wriread/radio_image.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "programming/decimal_text.h"
#include "programming/radio_models.h"
#include "programming/value_tables.h"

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

// FIX: truncated toward zero; 0 when the value is beyond any integer.
std::int64_t Fix(double x) {
  return CheckedToInteger(x).value_or(0);
}

// The low 6 bits stay in place, bits 6 to 15 move one place up, bit 6 stays 0.
std::int64_t PackForBand(std::int64_t n, int freqBand) {
  if (freqBand == kUhf) return n & 0x1FFFF;
  return (n & 0x3F) | ((n & 0xFFC0) << 1);
}

// Within 1 Hz of a multiple: the single-precision intermediate frequency puts every
// local oscillator frequency 0.76 Hz off the raster it was chosen on.
bool NearMultipleOf(double hz, double stepHz) {
  return std::fabs(hz - stepHz * std::nearbyint(hz / stepHz)) <= 1.0;
}

// The receive filter of each VHF range; a range excludes its lower end and includes
// its upper end.
struct FilterRange {
  double above, upTo;
  std::uint8_t code;
};
constexpr FilterRange kFilterRanges[] = {
    {149, 151.5, 0x7F},   {151.5, 154, 0xBF}, {146.5, 149, 0xDF}, {154, 157.5, 0xDF},
    {143.5, 146.5, 0xEF}, {157.5, 161, 0xEF}, {142, 143.5, 0xF7}, {161, 164, 0xF7},
    {140.5, 142, 0xFB},   {164, 167, 0xFB},   {139, 140.5, 0xFD}, {167, 171, 0xFD},
};

// The tone timing code of block 52 from the dialling tone-on and tone-off times.
int ToneTimingCode(int onTime, int offTime) {
  switch (onTime) {
    case 80:
      return offTime == 40 ? 1 : 2;
    case 160:
      return offTime == 80 ? 3 : 4;
    case 300:
      return offTime == 160 ? 5 : 6;
    case 600:
      return offTime == 300 ? 7 : 8;
    default:
      return offTime == 600 ? 9 : 10;
  }
}

// Sixteen DTMF codes of a code text from character `first` (0-based) on; positions
// beyond the end of the text get code 0.
ImageBlock CodeBlock(const std::string& code, std::size_t first) {
  ImageBlock block{};
  for (std::size_t i = 0; i < block.size() && first + i < code.size(); ++i) {
    block[i] = LowByte(DtmfCode(code[first + i]));
  }
  return block;
}

// The two DCS bytes of a tone type and tone: the word's high byte (plus 80h for DCS
// INVERT) and its low byte; 00h 00h without DCS.
void PutDcsBytes(ImageBlock& block, int toneType, int tone) {
  if (toneType != kDcsInvert && toneType != kDcsNonInvert) return;
  const int word = DcsWord(tone);
  block[14] = LowByte((word >> 8) | (toneType == kDcsInvert ? 0x80 : 0));
  block[15] = LowByte(word);
}

// A reference word (2.5 kHz mode, else 0) and a divider, as a block field holds them:
// R-word high byte, R-word low byte with bit 16 of N', bits 8-15 of N', bits 0-7.
void PutDividerField(ImageBlock& block, int at, int referenceWord, std::int64_t divider) {
  block[at] = LowByte(referenceWord >> 8);
  block[at + 1] = LowByte(referenceWord | ((divider >> 16) & 1));
  block[at + 2] = LowByte(divider >> 8);
  block[at + 3] = LowByte(divider);
}

// A record number that points at a channel record, or 0.
int RecordOrNone(int record) {
  return record >= 1 && record <= kChannelRecords ? record : 0;
}

}  // namespace

bool InTwoAndAHalfKhzMode(double referenceStep) {
  return referenceStep > 2.49 && referenceStep < 2.51;
}

int ReferenceDividerFor(double mhz) {
  const double hz = mhz * 1000000.0;
  if (!std::isfinite(hz)) return 0;
  if (NearMultipleOf(hz, 5000.0)) return 2520;
  if (NearMultipleOf(hz, 6250.0)) return 2016;
  // h is the frequency in hertz as it stands, not rounded: on the receive side it lies
  // 0.76 Hz off a whole hertz (the single-precision 44.95), and rounding it would move
  // r x h across a multiple of the oscillator for the very dividers that fit best.
  // Beyond 10 THz the quotient m would no longer fit the 32 bits the search counts in.
  if (!(std::fabs(hz) < 1.0e13)) return 0;
  constexpr double kOscillatorHz = 12600000.0;
  // m and e are whole numbers well inside a double's exact range.
  double best = 5000.0;
  int divider = 0;
  for (int r = 1261; r <= 2571; ++r) {
    const double m = std::trunc(r * hz / kOscillatorHz);
    const double e = std::nearbyint(std::fabs(hz - (m / r) * kOscillatorHz));
    if (e < best) {
      best = e;
      divider = r;
    }
  }
  return divider;
}

std::int64_t ReceiveDivider(double mhz, double stepKhz, int freqBand) {
  if (!(stepKhz > 0)) return 0;
  const double c =
      freqBand == kUhf ? ((mhz - 44.95) / stepKhz) * 1000.0 : (mhz * 1000.0 + 44950.0) / stepKhz;
  return PackForBand(Fix(c + 0.5), freqBand);
}

std::int64_t TransmitDivider(double mhz, double stepKhz, int freqBand) {
  if (!(stepKhz > 0)) return 0;
  const double c = (mhz / stepKhz) * 1000.0;
  return PackForBand(Fix(c + 0.5), freqBand);
}

int DcsWord(int dcsIndex) {
  if (dcsIndex < 1 || dcsIndex > kDcsCodeCount) return 0;
  const int digits = kDcsOctalDigits[dcsIndex - 1];
  return 0x800 + (digits / 100) * 64 + (digits / 10 % 10) * 8 + digits % 10;
}

std::uint8_t BandFilterCode(double mhz) {
  for (const auto& range : kFilterRanges) {
    if (mhz > range.above && mhz <= range.upTo) return range.code;
  }
  return 0xFE;
}

int DtmfCode(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'D') return c - 'A' + 10;
  if (c == '*') return 14;
  if (c == '#') return 15;
  return 0;
}

ImageBuilder::ImageBuilder(const ProgrammingData& data, double referenceStep)
    : data_(data), referenceStep_(referenceStep) {}

void ImageBuilder::StartPass() {
  channelsInUse_ = 0;
  aniFlag_ = false;
  emergencyFlag_ = false;
  group_ = 1;
  groupChannel_ = 1;
}

ImageBlock ImageBuilder::BuildImageBlock(int block) {
  const CommonData& common = data_.common;
  const GroupLayout& layout = data_.layout;
  const int emergencyRecord = RecordOrNone(data_.emergencyChannel);
  ImageBlock d{};
  if (block == kHeaderBlock) {
    d[0] = LowByte(0x70 + (common.txScanClear == kOn ? 0x02 : 0) +
                   (common.dualWatchPause == kPriorityChannelPause ? 0x01 : 0));
    std::int64_t word = 0;
    if (InTwoAndAHalfKhzMode(referenceStep_)) {
      word = 0x2701;
    } else if (referenceStep_ > 0) {
      word = 4 * Fix(kReferenceOscillatorKhz / referenceStep_ + 0.5);
    }
    d[1] = LowByte(word >> 8);
    d[2] = LowByte(word);
    if (common.batterySaveTimer == kOn) {
      d[3] = LowByte(Cint(common.batterySaveOffTime / kBatterySaveUnit));
      d[4] = LowByte(Cint(common.batterySaveOnTime / kBatterySaveUnit));
      d[5] = LowByte(common.batterySaveResumeTime / 2);
    }
    if (common.timeOutTimer == kOn) {
      d[6] = LowByte(Cint(common.txTimeOutTime * 60) / 2);
      d[7] = LowByte(common.txInhibitTime / 2);
    }
    d[8] = LowByte(Cint(common.scanResumeTime * 10));
    d[9] = 0x06;
    if (common.dualWatchPause == kBusyChannelPause)
      d[11] = LowByte(Cint(common.priChDelayTime * 10));
    d[14] = ImageCode(data_.radioModel, data_.freqBand);
    d[15] = 0xAA;
  } else if (block == kReverseBurstBlock) {
    d[0] = common.ctcssReverseBurst == kOn ? 0x03 : 0x02;
    d[1] = 0x3C;
    d[2] = 0x01;
  } else if (block == kLayoutBlock) {
    channelsInUse_ = RecordsInUse(layout);
    int priority1 = 0;
    int priority2 = 0;
    for (int r = 1; r <= channelsInUse_; ++r) {
      if (data_.channel[r].priority == kPriority1) ++priority1;
      if (data_.channel[r].priority == kPriority2) ++priority2;
    }
    d[0] = LowByte(layout.groupCount);
    d[1] = 0x01;
    d[2] = LowByte(priority1);
    d[4] = LowByte(priority2);
    d[6] = LowByte(data_.emergencyGroup);
    d[7] = LowByte(data_.emergencyChannel);
  } else if (block >= kFirstGroupBlock && block < kFirstGroupBlock + kGroupMax) {
    const int g = block - kLayoutBlock;
    if (g > layout.groupCount) return d;
    const int first = ChannelsInGroups(layout, 1, g - 1) + 1;
    const int last = ChannelsInGroups(layout, 1, g);
    int priority1 = 0;
    int priority2 = 0;
    for (int r = std::max(first, 1); r <= std::min(last, kChannelRecords); ++r) {
      if (data_.channel[r].priority == kPriority1) priority1 = r;
      if (data_.channel[r].priority == kPriority2) priority2 = r;
    }
    d[0] = LowByte(last);
    d[1] = LowByte(first);
    d[2] = LowByte(priority1);
    d[4] = LowByte(priority2);
    d[6] = LowByte((priority1 != 0 ? 0x01 : 0) | (priority2 != 0 ? 0x04 : 0));
  } else if (block == kAniCodeBlock || block == kAniCodeBlock + 1) {
    const bool aniOn = common.dtmf == kOn && common.aniTiming != kAniOff;
    if (block == kAniCodeBlock) aniFlag_ = aniOn && !common.aniCode.substr(0, 16).empty();
    if (aniOn) d = CodeBlock(common.aniCode, block == kAniCodeBlock ? 0 : 16);
  } else if (block == kEmergencyCodeBlock || block == kEmergencyCodeBlock + 1) {
    if (block == kEmergencyCodeBlock) emergencyFlag_ = emergencyRecord != 0;
    if (emergencyRecord != 0) {
      d = CodeBlock(data_.channel[emergencyRecord].emergencyCode.str().substr(0, 32),
                    block == kEmergencyCodeBlock ? 0 : 16);
    }
  } else if (block == kCodeLengthBlock) {
    d[10] = LowByte(static_cast<std::int64_t>(TrimBlanks(common.aniCode).size()));
    if (emergencyRecord != 0) {
      d[11] = LowByte(static_cast<std::int64_t>(
          TrimBlanks(data_.channel[emergencyRecord].emergencyCode.str()).size()));
    }
  } else if (block == kDtmfBlock) {
    if (common.dtmf != kOn) return d;
    d[0] = common.autoPtt == kEnable ? 0x01 : 0x00;
    d[1] = LowByte(common.firstDelay / 10);
    d[2] = LowByte(ToneTimingCode(common.toneOnTime, common.toneOffTime));
    d[3] = 0x02;
    d[4] = LowByte(common.aniTiming - 1);
    d[9] = LowByte((aniFlag_ ? 0x04 : 0) | (emergencyFlag_ ? 0x08 : 0));
  } else if (block >= ReceiveBlockOf(1) && block <= TransmitBlockOf(kChannelRecords)) {
    const int record = (block - 83) / 2;
    if (record > channelsInUse_) return d;
    return block % 2 == 1 ? ReceiveBlock(record) : TransmitBlock(record);
  }
  return d;
}

ImageBlock ImageBuilder::ReceiveBlock(int record) {
  const ChannelRecord& channel = data_.channel[record];
  // The group position counter: skip groups that have no channel left for this record.
  while (group_ <= kGroupMax && groupChannel_ > data_.layout.channelsInGroup[group_]) {
    ++group_;
    groupChannel_ = 1;
  }
  ImageBlock d{};
  d[6] = LowByte(groupChannel_++);
  if (!(channel.rxFrequency > 100.0)) {
    d[1] = 0x02;
    return d;
  }
  int referenceWord = 0;
  double step = referenceStep_;
  if (InTwoAndAHalfKhzMode(referenceStep_)) {
    const int r = ReferenceDividerFor(channel.rxFrequency + kIfSinglePrecision);
    referenceWord = 4 * r;
    step = r > 0 ? kReferenceOscillatorKhz / r : 0.0;
  }
  PutDividerField(d, 0, referenceWord, ReceiveDivider(channel.rxFrequency, step, data_.freqBand));
  if (channel.rxToneType == kCtcss) d[4] = LowByte(channel.rxTone);
  d[5] = BandFilterCode(channel.rxFrequency);
  for (int i = 0; i < 3; ++i) {
    const char c = channel.alphabet[i];
    d[10 + i] = c == ' ' ? 0 : static_cast<std::uint8_t>(c);
  }
  PutDcsBytes(d, channel.rxToneType, channel.rxTone);
  return d;
}

ImageBlock ImageBuilder::TransmitBlock(int record) const {
  const ChannelRecord& channel = data_.channel[record];
  ImageBlock d{};
  if (!(channel.txFrequency > 100.0)) {
    d[1] = 0x02;
    d[6] = 0x02;
    return d;
  }
  // The reference word and the transmit divider of one frequency.
  const auto putTransmitField = [&](int at, double mhz) {
    int referenceWord = 0;
    double step = referenceStep_;
    if (InTwoAndAHalfKhzMode(referenceStep_)) {
      const int r = ReferenceDividerFor(mhz);
      referenceWord = 4 * r;
      step = r > 0 ? kReferenceOscillatorKhz / r : 0.0;
    }
    PutDividerField(d, at, referenceWord, TransmitDivider(mhz, step, data_.freqBand));
  };
  const bool simplex = channel.rxFrequency == channel.txFrequency;
  putTransmitField(0, channel.txFrequency);
  if (channel.txToneType == kCtcss) d[4] = LowByte(channel.txTone);
  if (simplex) {
    d[6] = 0x02;
  } else {
    putTransmitField(5, channel.rxFrequency);
  }
  d[9] = LowByte(
      (simplex ? 0x01 : 0) | (channel.txTimer == kOn ? 0x02 : 0) |
      (channel.txInhibitTimer == kOn ? 0x04 : 0) | (channel.lockOut == kBusyLockOut ? 0x08 : 0) |
      (channel.lockOut == kToneBusyLockOut ? 0x10 : 0) | (channel.lowPower == kOn ? 0x40 : 0));
  const bool dcs = channel.txToneType == kDcsInvert || channel.txToneType == kDcsNonInvert;
  d[10] = LowByte((dcs ? 0x01 : 0) | (channel.aniEmergency == kEmergency ? 0x04
                                      : channel.aniEmergency == kAni     ? 0x08
                                                                         : 0));
  PutDcsBytes(d, channel.txToneType, channel.txTone);
  return d;
}

RadioImage EncodeImage(const ProgrammingData& data, double referenceStep) {
  RadioImage image{};
  ImageBuilder builder(data, referenceStep);
  builder.StartPass();
  for (int b = 1; b <= kImageBlocks; ++b) {
    const ImageBlock block = builder.BuildImageBlock(b);
    std::copy(block.begin(), block.end(), image.begin() + AddressOfBlock(b));
  }
  return image;
}

ImageBlock BlockOfImage(const RadioImage& image, int block) {
  ImageBlock d{};
  if (block < 1 || block > kImageBlocks) return d;
  std::copy_n(image.begin() + AddressOfBlock(block), kImageBlockBytes, d.begin());
  return d;
}

}  // namespace veldaru
