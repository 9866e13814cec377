/*
 * Builds the row of one channel from the programming data, the counterpart of ChannelOfRow.
 * RowOfChannel finds the channel's record and fills the columns from it; the helpers for
 * frequencies and tones write straight into the row, while the settings without a column are
 * gathered in a CommentForm and become the Comment text. Nothing is checked or refused here, and
 * the data is only read.
 */
#include <cstdio>
#include <cstdlib>

#include "channel_lists/channel_row.h"
#include "channel_lists/list_models.h"
#include "channel_lists/list_text.h"

namespace veldaru {

using namespace list_text;

// Indexed by ListColumn, so the names must stay in the order of its values.
const std::array<std::string_view, kListColumnCount> kListColumnNames = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE",
};

namespace {

constexpr char kUnusedCrossMode[] = "Tone->Tone";

// Frequency, Duplex and Offset.
void WriteFrequencies(const ChannelRecord& r, ListRow& row) {
  const long long rx = HzOfMhz(r.rxFrequency);
  const long long tx = HzOfMhz(r.txFrequency);
  row[kFrequencyColumn] = MhzText(rx);
  // Both sides are compared in whole Hz, so floating-point noise makes no offset. RX 451.125 with
  // TX 456.125 gives "+" and an Offset of "5.000000"; the sign stands in Duplex alone, as Offset
  // is a plain distance. A TX frequency of 0.0 means no transmitting and gives "off" with a zero
  // Offset.
  row[kDuplexColumn] = tx == rx ? "" : r.txFrequency == 0.0 ? "off" : tx > rx ? "+" : "-";
  row[kOffsetColumn] = MhzText(tx == rx || r.txFrequency == 0.0 ? 0 : std::llabs(tx - rx));
}

std::string_view ToneKindOf(int toneType) {
  return toneType == kCtcss ? kCtcssWord : IsDcs(toneType) ? kDcsWord : "";
}

// Cross: CrossMode and the column of each side's tone.
void WriteCrossTones(const ChannelRecord& r, ListRow& row) {
  row[kToneColumn] = "Cross";
  // A side without a tone leaves its half empty: receive CTCSS alone gives "->Tone". Columns not
  // set below keep the unused values from WriteTones.
  row[kCrossModeColumn] =
      std::string(ToneKindOf(r.txToneType)) + "->" + std::string(ToneKindOf(r.rxToneType));
  if (r.txToneType == kCtcss) row[kRToneFreqColumn] = CtcssText(r.txTone);
  if (IsDcs(r.txToneType)) row[kDtcsCodeColumn] = DcsText(r.txTone);
  if (r.rxToneType == kCtcss) row[kCToneFreqColumn] = CtcssText(r.rxTone);
  if (IsDcs(r.rxToneType)) row[kRxDtcsCodeColumn] = DcsText(r.rxTone);
}

// Tone and the columns it reads; the others say an unused tone.
void WriteTones(const ChannelRecord& r, ListRow& row) {
  row[kRToneFreqColumn] = row[kCToneFreqColumn] = kUnusedCtcss;
  row[kDtcsCodeColumn] = row[kRxDtcsCodeColumn] = kUnusedDcs;
  row[kCrossModeColumn] = kUnusedCrossMode;
  const int txType = r.txToneType;
  const int rxType = r.rxToneType;
  // Transmit comes first: an inverted transmit code with a normal receive code gives "RN".
  row[kDtcsPolarityColumn] = {txType == kDcsInvert ? 'R' : 'N', rxType == kDcsInvert ? 'R' : 'N'};
  if (ToneKindOf(txType).empty() && ToneKindOf(rxType).empty()) {
    row[kToneColumn] = "";
  } else if (txType == kCtcss && ToneKindOf(rxType).empty()) {
    row[kToneColumn] = "Tone";
    row[kRToneFreqColumn] = CtcssText(r.txTone);
  } else if (txType == kCtcss && rxType == kCtcss && r.txTone == r.rxTone) {
    row[kToneColumn] = "TSQL";
    // The reader takes both sides of TSQL from cToneFreq, so rToneFreq stays at the unused tone.
    row[kCToneFreqColumn] = CtcssText(r.txTone);
  } else if (IsDcs(txType) && IsDcs(rxType) && r.txTone == r.rxTone) {
    row[kToneColumn] = "DTCS";
    // One code serves both sides even when their polarities differ, since DtcsPolarity has a
    // letter for each.
    row[kDtcsCodeColumn] = DcsText(r.txTone);
  } else {
    // What remains is a tone on receive only, a DCS code on transmit only, CTCSS mixed with DCS,
    // or two different tones or codes.
    WriteCrossTones(r, row);
  }
}

// The Comment form of record, a channel of group.
CommentForm FormOfChannel(const ProgrammingData& data, int group, int record, bool withGroups) {
  const ChannelRecord& r = data.channel[record];
  // Its group and channel stay 0, so the Comment is written without the "G2 C5" beginning.
  CommentForm form;
  if (withGroups) {
    for (int g = 1; g <= data.layout.groupCount && g <= kGroupMax; ++g)
      form.groupSizes.push_back(data.layout.channelsInGroup[g]);
  }
  form.lockOut = r.lockOut;
  form.priority = r.priority;
  form.txTimer = r.txTimer;
  form.txInhibitTimer = r.txInhibitTimer;
  form.emergencyChannel = data.emergencyGroup == group && data.emergencyChannel == record;
  form.aniEmergency = r.aniEmergency;
  // EMERGENCY is kept only on the emergency channel itself; on another channel it is written as
  // off, and its code is left out.
  if (r.aniEmergency == kEmergency && !form.emergencyChannel) form.aniEmergency = kOff;
  if (form.aniEmergency == kEmergency)
    form.emergencyCode = TrailingBlanksRemoved(r.emergencyCode.str());
  return form;
}

}  // namespace

std::string StepText(double referenceStep) {
  char step[16] = "";
  // 12.5 gives "12.50"; a step of zero or less leaves the column empty.
  if (referenceStep > 0) std::snprintf(step, sizeof step, "%.2f", referenceStep);
  return step;
}

ListRow RowOfChannel(const ProgrammingData& data, int group, int channel, double referenceStep,
                     bool withGroups) {
  // The record is used as an index unchecked, so group and channel must name a channel of the
  // layout.
  const int record = RecordOf(data.layout, group, channel);
  const ChannelRecord& r = data.channel[record];
  ListRow row;
  row[kLocationColumn] = std::to_string(record);
  row[kNameColumn] = TrailingBlanksRemoved(r.alphabet.str());
  WriteFrequencies(r, row);
  WriteTones(r, row);
  row[kModeColumn] = "FM";
  row[kTStepColumn] = StepText(referenceStep);
  row[kPowerColumn] = PowerText(data.radioModel, r.lowPower);
  row[kCommentColumn] = CommentText(FormOfChannel(data, group, record, withGroups));
  return row;
}

}  // namespace veldaru
