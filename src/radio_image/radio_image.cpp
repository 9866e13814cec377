#include "radio_image/radio_image.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "programming/decimal_text.h"
#include "programming/value_tables.h"
#include "radio_image/image_blocks.h"

namespace veldaru {

namespace {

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

std::int64_t UnpackForBand(std::int64_t packed, int freqBand) {
  if (freqBand == kUhf) return packed;
  return ((packed / 2) & 0xFFC0) | (packed & 0x3F);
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
  if (block == kHeaderBlock) return EncodeHeader(data_, referenceStep_);
  if (block == kReverseBurstBlock) return EncodeReverseBurst(common);
  if (block == kLayoutBlock) {
    channelsInUse_ = RecordsInUse(data_.layout);
    return EncodeLayout(data_, channelsInUse_);
  }
  if (block >= kFirstGroupBlock && block < kFirstGroupBlock + kGroupMax) {
    return EncodeGroup(data_, block - kLayoutBlock);
  }
  if (block == kAniCodeBlock || block == kAniCodeBlock + 1) {
    const bool aniOn = common.dtmf == kOn && common.aniTiming != kAniOff;
    if (block == kAniCodeBlock) aniFlag_ = aniOn && !common.aniCode.substr(0, 16).empty();
    return aniOn ? EncodeCodeBlock(common.aniCode, block - kAniCodeBlock) : ImageBlock{};
  }
  if (block == kEmergencyCodeBlock || block == kEmergencyCodeBlock + 1) {
    const int record = EmergencyRecord(data_);
    if (block == kEmergencyCodeBlock) emergencyFlag_ = record != 0;
    if (record == 0) return {};
    return EncodeCodeBlock(data_.channel[record].emergencyCode.str().substr(0, 32),
                           block - kEmergencyCodeBlock);
  }
  if (block == kCodeLengthBlock) return EncodeCodeLengths(data_);
  if (block == kDtmfBlock) return EncodeDtmf(common, aniFlag_, emergencyFlag_);
  if (block >= ReceiveBlockOf(1) && block <= TransmitBlockOf(kChannelRecords)) {
    const int record = (block - 83) / 2;
    if (record > channelsInUse_) return {};
    if (block % 2 == 1) return ReceiveBlock(record);
    return EncodeTransmit(data_.channel[record], referenceStep_, data_.freqBand);
  }
  return {};
}

ImageBlock ImageBuilder::ReceiveBlock(int record) {
  // The group position counter: skip groups that have no channel left for this record.
  while (group_ <= kGroupMax && groupChannel_ > data_.layout.channelsInGroup[group_]) {
    ++group_;
    groupChannel_ = 1;
  }
  return EncodeReceive(data_.channel[record], groupChannel_++, referenceStep_, data_.freqBand);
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
