#include "wriread/image_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "programming/decimal_text.h"
#include "programming/frequency.h"
#include "programming/value_tables.h"
#include "wriread/frames.h"
#include "wriread/radio_image.h"

namespace veldaru {

namespace {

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

// The character of a DTMF code; nothing for a code above 15.
void AppendCodeCharacter(std::string& text, int code) {
  static constexpr char kCharacters[] = " 123456789ABCD*#";
  if (code >= 0 && code <= 15) text += kCharacters[code];
}

std::string CodeText(const ImageBlock& first, const ImageBlock& second) {
  std::string text;
  for (const std::uint8_t code : first) AppendCodeCharacter(text, code);
  for (const std::uint8_t code : second) AppendCodeCharacter(text, code);
  return text;
}

// An alphabet character of its character code: a blank for 0 and for anything that is
// not a printable character, which would break the lines of a data file.
char AlphabetCharacter(std::uint8_t code) {
  return code >= 0x20 && code <= 0x7E ? static_cast<char>(code) : ' ';
}

int DcsIndexOfWord(int word) {
  for (int i = 1; i <= kDcsCodeCount; ++i) {
    if (DcsWord(i) == word) return i;
  }
  return 0;
}

// The squelch tone of d5 (CTCSS), else d15 and d16 (DCS), else none.
void DecodeTone(const ImageBlock& d, Int16& toneType, Int16& tone) {
  if (d[4] != 0) {
    toneType = kCtcss;
    tone = d[4];
  } else if (d[14] != 0 || d[15] != 0) {
    toneType = (d[14] & 0x80) ? kDcsInvert : kDcsNonInvert;
    tone = static_cast<Int16>(DcsIndexOfWord((d[14] & 0x0F) * 256 + d[15]));
  } else {
    toneType = kNoTone;
    tone = 1;
  }
}

// The step of one frequency field: the common step, or in the 2.5 kHz mode 12600 / R of
// the field's own reference word; 0 when there is none to divide by.
double StepOfField(const ImageBlock& d, double referenceStep) {
  if (referenceStep != 2.5) return referenceStep;
  const int r = (d[0] * 256 + d[1]) / 4;
  return r == 0 ? 0.0 : kReferenceOscillatorKhz / r;
}

// N' of a field as the image packs it, unpacked for the band.
std::int64_t DividerOfField(const ImageBlock& d, int freqBand) {
  const std::int64_t packed = (d[1] & 1) * 0x10000 + d[2] * 256 + d[3];
  if (freqBand == kUhf) return packed;
  return ((packed / 2) & 0xFFC0) | (packed & 0x3F);
}

ProgrammingData DecodeImage(const RadioImage& image, double& referenceStep) {
  ProgrammingData data;  // every field at its default
  CommonData& common = data.common;

  const ImageBlock header = BlockOfImage(image, kHeaderBlock);
  common.txScanClear = (header[0] & 0x02) ? kOn : kOff;
  common.dualWatchPause = (header[0] & 0x01) ? kPriorityChannelPause : kBusyChannelPause;
  referenceStep = StepOfWord(header[1] * 256 + header[2]);
  if (header[3] != 0) {
    common.batterySaveTimer = kOn;
    common.batterySaveOffTime = static_cast<Int16>(Round50(header[3]));
    common.batterySaveOnTime = static_cast<Int16>(Round50(header[4]));
    common.batterySaveResumeTime = static_cast<Int16>(header[5] * 2);
  } else {
    common.batterySaveTimer = kOff;
    common.batterySaveOnTime = 800;
    common.batterySaveOffTime = 200;
    common.batterySaveResumeTime = 6;
  }
  if (header[6] != 0) {
    common.timeOutTimer = kOn;
    common.txTimeOutTime = (header[6] * 2) / 60.0;
    common.txInhibitTime = static_cast<Int16>(header[7] * 2);
  } else {
    common.timeOutTimer = kOff;
    common.txTimeOutTime = 0.5;
    common.txInhibitTime = 6;
  }
  common.scanResumeTime = header[8] / 10.0;
  common.priChDelayTime = header[11] / 10.0;
  // The model and band code: 90h ZQ118 VHF, 91h ZQ118 UHF, 98h WM5270 VHF, else WM5270 UHF.
  const int code = header[14];
  data.radioModel = (code == 0x90 || code == 0x91) ? kZq118 : kWm5270;
  data.freqBand = (code == 0x90 || code == 0x98) ? kVhf : kUhf;

  common.ctcssReverseBurst = BlockOfImage(image, kReverseBurstBlock)[0] == 0x02 ? kOff : kOn;

  // The layout: a group count the data cannot hold is brought into 1..9; a group whose
  // running total falls below the one before it has no channels; totals stop at 200.
  const ImageBlock layoutBlock = BlockOfImage(image, kLayoutBlock);
  GroupLayout& layout = data.layout;
  layout.groupCount = static_cast<Int16>(std::clamp<int>(layoutBlock[0], 1, kGroupMax));
  std::vector<std::pair<int, Int16>> priorityMarks;
  int total = 0;
  for (int g = 1; g <= kGroupMax; ++g) {
    const ImageBlock d = BlockOfImage(image, kLayoutBlock + g);
    if (g > layout.groupCount) {
      layout.channelsInGroup[g] = 0;
      continue;
    }
    const int groupTotal = std::min<int>(d[0], kChannelRecords);
    layout.channelsInGroup[g] = static_cast<Int16>(std::max(groupTotal - total, 0));
    total = std::max(total, groupTotal);
    if (d[2] != 0) priorityMarks.emplace_back(d[2], kPriority1);
    if (d[4] != 0) priorityMarks.emplace_back(d[4], kPriority2);
  }
  const int channelsInUse = ChannelsInUse(layout);
  // Priority marks and the emergency channel count only on a channel in use.
  for (const auto& [record, priority] : priorityMarks) {
    if (record <= channelsInUse) data.channel[record].priority = priority;
  }
  const int emergencyRecord = layoutBlock[7];
  if (emergencyRecord >= 1 && emergencyRecord <= channelsInUse) {
    data.emergencyChannel = static_cast<Int16>(emergencyRecord);
    data.emergencyGroup = static_cast<Int16>(PositionOfRecord(layout, emergencyRecord).group);
  }

  common.aniCode =
      CodeText(BlockOfImage(image, kAniCodeBlock), BlockOfImage(image, kAniCodeBlock + 1));
  if (data.emergencyChannel != 0) {
    ChannelRecord& channel = data.channel[data.emergencyChannel];
    channel.emergencyCode = CodeText(BlockOfImage(image, kEmergencyCodeBlock),
                                     BlockOfImage(image, kEmergencyCodeBlock + 1));
    channel.aniEmergency = kEmergency;
  }

  const ImageBlock dtmf = BlockOfImage(image, kDtmfBlock);
  if (dtmf[1] != 0) {
    static constexpr Int16 kToneTimes[][2] = {{80, 40},   {80, 80},   {160, 80},
                                              {160, 160}, {300, 160}, {300, 300},
                                              {600, 300}, {600, 600}, {1200, 600}};
    common.dtmf = kOn;
    common.autoPtt = static_cast<Int16>(dtmf[0] + 1);
    common.firstDelay = static_cast<Int16>(dtmf[1] * 10);
    common.aniTiming = static_cast<Int16>(dtmf[4] + 1);
    const bool known = dtmf[2] >= 1 && dtmf[2] <= 9;
    common.toneOnTime = known ? kToneTimes[dtmf[2] - 1][0] : Int16{1200};
    common.toneOffTime = known ? kToneTimes[dtmf[2] - 1][1] : Int16{1200};
  } else {
    common.dtmf = kOff;
    common.autoPtt = kDisable;
    common.firstDelay = 500;
    common.toneOnTime = 160;
    common.toneOffTime = 80;
    common.aniTiming = kAniOff;
    common.aniCode = "   ";
  }

  const int band = data.freqBand;
  for (int m = 1; m <= channelsInUse; ++m) {
    ChannelRecord& channel = data.channel[m];
    const ImageBlock rx = BlockOfImage(image, ReceiveBlockOf(m));
    if (rx[1] == 0x02) continue;
    // A frequency without a step to count it in cannot be told: it reads as 0.
    const double rxStep = StepOfField(rx, referenceStep);
    if (rxStep > 0) {
      const double lo = static_cast<double>(DividerOfField(rx, band)) * rxStep / 1000.0;
      channel.rxFrequency =
          NormaliseFrequency(band == kUhf ? lo + kIfSinglePrecision : lo - kIfSinglePrecision);
    }
    DecodeTone(rx, channel.rxToneType, channel.rxTone);
    channel.alphabet = std::string{AlphabetCharacter(rx[10]), AlphabetCharacter(rx[11]),
                                   AlphabetCharacter(rx[12])};
    if (channel.rxFrequency == 0) continue;

    const ImageBlock tx = BlockOfImage(image, TransmitBlockOf(m));
    const double txStep = StepOfField(tx, referenceStep);
    if (tx[1] != 0x02 && txStep > 0) {
      channel.txFrequency =
          NormaliseFrequency(txStep * static_cast<double>(DividerOfField(tx, band)) / 1000.0);
    }
    DecodeTone(tx, channel.txToneType, channel.txTone);
    const int flags = tx[9];
    channel.txTimer = (flags & 0x02) ? kOn : kOff;
    channel.txInhibitTimer = (flags & 0x04) ? kOn : kOff;
    channel.lockOut = (flags & 0x10) ? kToneBusyLockOut : (flags & 0x08) ? kBusyLockOut : kOff;
    channel.lowPower = (flags & 0x40) ? kOn : kOff;
    channel.aniEmergency = (tx[10] & 0x04) ? kEmergency : (tx[10] & 0x08) ? kAni : kOff;
  }
  return data;
}

}  // namespace

int Round50(int units) {
  // 3 units make 24.576 ms, rounded to 25 and so down to 0; 4 units make 32.768 ms, rounded to 33
  // and so up to 50.
  const long long d = CheckedToInteger(units * kBatterySaveUnit + 0.5).value_or(0);
  const long long remainder = d % 50;
  return static_cast<int>(d - remainder + (remainder > 25 ? 50 : 0));
}

double NormaliseFrequency(double mhz) {
  return std::strtod(CorrectFourDecimals(DecimalText(mhz)).c_str(), nullptr);
}

DecodedImage DecodePass(std::span<const std::uint8_t> pass) {
  DecodedImage result;
  result.data = DecodeImage(ImageOfPass(pass), result.referenceStep);
  result.wellFormed = PassIsWellFormed(pass);
  return result;
}

}  // namespace veldaru
