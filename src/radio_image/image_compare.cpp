/*
 * Compares two sets of programming data, or two memory images, and lists what differs as text
 * pairs, each with the place and field it belongs to. Each side is first brought to a
 * ComparedSide: its data, and where there is an image, also the image, the image encoded again
 * from the decoded data, and the reference step. Fields are compared first: common data, then
 * layout, then channels. Bytes come last, because the byte comparison needs to know whether a
 * field has already differed. Data that fails the check has no image, so a comparison with it
 * stops at the fields.
 */
#include "radio_image/image_compare.h"

#include <optional>

#include "programming/decimal_text.h"
#include "programming/frequency.h"
#include "programming/radio_models.h"
#include "programming/value_tables.h"
#include "radio_image/data_check.h"
#include "radio_image/frames.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"

namespace veldaru {

namespace {

// Trimming keeps the padding of a list text from counting as a difference.
std::string Value(int kind, int index) {
  return TrimBlanks(ValueText(kind, index, 0, 0));
}

std::string Tenths(double x) {
  return DecimalText(x);
}

// A reference step as the candidate steps are named: "2.5 kHz", "5.0 kHz", "6.25 kHz".
std::string StepText(double kHz) {
  std::string text = DecimalText(kHz);
  if (text.find('.') == std::string::npos) text += ".0";
  return text + " kHz";
}

std::string Number(int x) {
  return std::to_string(x);
}

// A type that is neither CTCSS nor DCS gives an empty text whatever the index, so a tone index
// left behind on a channel without a tone is not reported.
std::string Tone(int toneType, int index) {
  if (toneType == kCtcss) return TrimBlanks(CtcssTone(index));
  if (IsDcs(toneType)) return TrimBlanks(DcsCode(index));
  return "";
}

// Adds a Difference only when the two texts differ, so callers pass every field without testing it
// first. It holds a reference to the list, which must outlive it. Group and channel stay 0 for a
// difference that belongs to no channel.
struct Collector {
  std::vector<Difference>& out;
  std::string place;
  int group = 0;
  int channel = 0;
  void operator()(const std::string& field, const std::string& a, const std::string& b) const {
    if (a != b) out.push_back({place, field, a, b, group, channel});
  }
};

// Times are compared even when the timer they belong to is off on both sides, so a changed ON Time
// shows up although Battery Save Timer is equal.
void CompareCommon(const ProgrammingData& a, const ProgrammingData& b,
                   std::vector<Difference>& out) {
  const Collector d{out, "Common Data"};
  d("Radio Model", ModelName(a.radioModel), ModelName(b.radioModel));
  d("Freq.Band", BandName(a.freqBand), BandName(b.freqBand));
  const CommonData& x = a.common;
  const CommonData& y = b.common;
  d("Battery Save Timer", Value(kOffOnList, x.batterySaveTimer),
    Value(kOffOnList, y.batterySaveTimer));
  d("ON Time", Number(x.batterySaveOnTime), Number(y.batterySaveOnTime));
  d("OFF Time", Number(x.batterySaveOffTime), Number(y.batterySaveOffTime));
  d("RESUME Time", Number(x.batterySaveResumeTime), Number(y.batterySaveResumeTime));
  d("Time Out Timer", Value(kOffOnList, x.timeOutTimer), Value(kOffOnList, y.timeOutTimer));
  d("TX Time Out Time", Tenths(x.txTimeOutTime), Tenths(y.txTimeOutTime));
  d("TX Inhibit Time", Number(x.txInhibitTime), Number(y.txInhibitTime));
  d("Scan Resume Time", Tenths(x.scanResumeTime), Tenths(y.scanResumeTime));
  d("TX Scan Clear", Value(kOffOnList, x.txScanClear), Value(kOffOnList, y.txScanClear));
  d("CTCSS Reverse Burst", Value(kOffOnList, x.ctcssReverseBurst),
    Value(kOffOnList, y.ctcssReverseBurst));
  d("DTMF", Value(kOffOnList, x.dtmf), Value(kOffOnList, y.dtmf));
  d("Auto PTT", Value(kDisableEnableList, x.autoPtt), Value(kDisableEnableList, y.autoPtt));
  d("First Delay", Number(x.firstDelay), Number(y.firstDelay));
  d("Tone On", Number(x.toneOnTime), Number(y.toneOnTime));
  d("Tone Off", Number(x.toneOffTime), Number(y.toneOffTime));
  d("ANI Transmit Timing", Value(kAniTimingList, x.aniTiming), Value(kAniTimingList, y.aniTiming));
  d("ANI code", TrimBlanks(x.aniCode), TrimBlanks(y.aniCode));
  d("Dual Watch Pause", Value(kDualWatchPauseList, x.dualWatchPause),
    Value(kDualWatchPauseList, y.dualWatchPause));
  d("PRI CH Delay Time", Tenths(x.priChDelayTime), Tenths(y.priChDelayTime));
}

void CompareLayout(const GroupLayout& a, const GroupLayout& b, std::vector<Difference>& out) {
  const Collector d{out, "Grp/Ch"};
  d("Number Of Groups", std::to_string(a.groupCount), std::to_string(b.groupCount));
  for (int g = 1; g <= kGroupMax; ++g) {
    // Counts above groupCount may be leftovers, so such a group reads as empty. With 2 groups
    // against 3, group 3 gives "" against its count; a group neither side has gives two empty
    // texts and no difference.
    const std::string x = g <= a.groupCount ? std::to_string(a.channelsInGroup[g]) : "";
    const std::string y = g <= b.groupCount ? std::to_string(b.channelsInGroup[g]) : "";
    d("Channels In Group " + std::to_string(g), x, y);
  }
}

// A channel's fields as the CHANNEL DATA window names and shows them, in its order; an
// empty text is a field the channel does not have.
std::vector<std::pair<std::string, std::string>> ChannelFields(const ProgrammingData& data,
                                                               int record) {
  // The record indexes the channel array directly, so the caller must have checked that it lies in
  // 1..kChannelRecords.
  const ChannelRecord& c = data.channel[record];
  // The emergency channel's code is sent whatever its ANI/Emergency setting.
  const bool emergency = c.aniEmergency == kEmergency || data.emergencyChannel == record;
  // The list has the same length and order for every channel. CompareChannels pairs two lists by
  // index and relies on this, so a field that does not apply must stay in as an empty text, not be
  // left out.
  return {
      {"RX Frequency", FormatFrequency(c.rxFrequency)},
      {"RX Tone Type", Value(kToneTypeList, c.rxToneType)},
      {"RX Tone", Tone(c.rxToneType, c.rxTone)},
      {"TX Frequency", FormatFrequency(c.txFrequency)},
      {"TX Tone Type", Value(kToneTypeList, c.txToneType)},
      {"TX Tone", Tone(c.txToneType, c.txTone)},
      {"TX Timer", Value(kOffOnList, c.txTimer)},
      {"TX Inhibit Timer", Value(kOffOnList, c.txInhibitTimer)},
      {"LockOut", Value(kLockOutList, c.lockOut)},
      {"Priority", Value(kPriorityList, c.priority)},
      {"Alphabet", TrimBlanks(c.alphabet.str())},
      {"Emergency Channel", data.emergencyChannel == record ? "YES" : "NO"},
      // Sent on every model, though only a model with TX low power shows it.
      {"TX Low Power", Value(kOffOnList, c.lowPower)},
      {"ANI/Emergency", Value(kAniEmergencyList, c.aniEmergency)},
      {"Emergency Code", emergency ? TrimBlanks(c.emergencyCode.str()) : ""},
  };
}

// Channels are paired by group and position, not by record, since the same position can lie in
// different records when the layouts differ.
void CompareChannels(const ProgrammingData& a, const ProgrammingData& b,
                     std::vector<Difference>& out) {
  const int groups = std::max(a.layout.groupCount, b.layout.groupCount);
  // The limit keeps a group count that is too large from reading past the groups of the layout.
  for (int g = 1; g <= std::min(groups, kGroupMax); ++g) {
    const int inA = g <= a.layout.groupCount ? a.layout.channelsInGroup[g] : 0;
    const int inB = g <= b.layout.groupCount ? b.layout.channelsInGroup[g] : 0;
    for (int ch = 1; ch <= std::max(inA, inB); ++ch) {
      const Collector d{out, "Group " + std::to_string(g) + " Channel " + std::to_string(ch), g,
                        ch};
      const int ra = ch <= inA ? RecordOf(a.layout, g, ch) : 0;
      const int rb = ch <= inB ? RecordOf(b.layout, g, ch) : 0;
      // A channel present on one side only gives a single "Channel" line instead of one for each
      // field. Record 0 marks a position past the group's end; if neither side has a usable
      // record, both texts are "none" and nothing is added.
      if (ra < 1 || ra > kChannelRecords || rb < 1 || rb > kChannelRecords) {
        d("Channel", ra >= 1 && ra <= kChannelRecords ? "in use" : "none",
          rb >= 1 && rb <= kChannelRecords ? "in use" : "none");
        continue;
      }
      const auto fa = ChannelFields(a, ra);
      const auto fb = ChannelFields(b, rb);
      for (std::size_t i = 0; i < fa.size(); ++i) d(fa[i].first, fa[i].second, fb[i].second);
    }
  }
}

std::string HexByte(std::uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return {kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

}  // namespace

ComparedSide SideOfImage(const RadioImage& image) {
  const DecodedImage decoded = DecodeMemoryImage(image);
  // The second encoding holds just what the decoded data carries. A byte where it departs from the
  // image is one that no field can tell.
  return {decoded.data, image, EncodeImage(decoded.data, decoded.referenceStep),
          decoded.referenceStep};
}

ComparedSide SideOfData(const ProgrammingData& data) {
  // Data that cannot be encoded stays as given, with no image.
  const DataCheck check = CheckProgrammingData(data, 0.0);
  if (check.result != kDataValid) return {data, std::nullopt};
  // The data goes through an image and back, so the side carries the values as decoded, not as
  // entered.
  return SideOfImage(EncodeImage(data, check.referenceStep));
}

// Data that fails the check comes back unchanged.
ProgrammingData AsTheRadioHoldsIt(const ProgrammingData& data) {
  return SideOfData(data).data;
}

std::vector<Difference> CompareProgrammingData(const ProgrammingData& first,
                                               const ProgrammingData& second) {
  std::vector<Difference> out;
  CompareCommon(first, second, out);
  CompareLayout(first.layout, second.layout, out);
  CompareChannels(first, second, out);
  return out;
}

std::vector<Difference> CompareImageBytes(const RadioImage& first, const RadioImage& second,
                                          const RadioImage& firstHeld, const RadioImage& secondHeld,
                                          bool fieldsDiffer) {
  std::vector<Difference> out;
  for (int i = 0; i < kImageBytes; ++i) {
    if (first[i] == second[i]) continue;
    // The fields tell a byte that the data as decoded gives back on both sides.
    if (fieldsDiffer && first[i] == firstHeld[i] && second[i] == secondHeld[i]) continue;
    // Blocks and bytes count from 1: with 16 bytes to a block, index 35 is block 3, byte 4.
    const int block = i / kImageBlockBytes + 1;
    const int byte = i % kImageBlockBytes + 1;
    out.push_back({"Memory image block " + std::to_string(block), "byte " + std::to_string(byte),
                   HexByte(first[i]), HexByte(second[i]), 0, 0, block, byte});
  }
  return out;
}

std::vector<Difference> CompareSides(const ComparedSide& a, const ComparedSide& b) {
  std::vector<Difference> differences = CompareProgrammingData(a.data, b.data);
  // Without an image on both sides, neither the reference step nor the bytes can be compared.
  if (a.image && b.image) {
    // The step every frequency is counted in: a field of no screen, but of every divider.
    Collector{differences, "Common Data"}("Reference Step", StepText(a.referenceStep),
                                          StepText(b.referenceStep));
    // The emptiness test must follow the reference step line, so that a differing step also counts
    // as a field that accounts for changed bytes.
    const std::vector<Difference> bytes =
        CompareImageBytes(*a.image, *b.image, a.held, b.held, !differences.empty());
    differences.insert(differences.end(), bytes.begin(), bytes.end());
  }
  return differences;
}

std::vector<Difference> CompareImages(const RadioImage& first, const RadioImage& second) {
  return CompareSides(SideOfImage(first), SideOfImage(second));
}

}  // namespace veldaru
