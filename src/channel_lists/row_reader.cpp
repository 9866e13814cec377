#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "channel_lists/channel_row.h"
#include "channel_lists/list_models.h"
#include "channel_lists/list_text.h"
#include "platform/files.h"
#include "programming/alert.h"
#include "programming/frequency.h"
#include "ui/printable.h"

namespace veldaru {

using namespace list_text;

namespace {

// Every step the data check tries is a whole multiple of one of these (Hz).
constexpr long long kFinestSteps[] = {2500, 6250};

bool OnSomeStep(long long hz) {
  for (const long long step : kFinestSteps) {
    if (hz % step == 0) return true;
  }
  return false;
}

// The column where a refused setting of the editor's checks stands.
ListColumn ColumnOfSetting(int setting) {
  switch (setting) {
    case kRxFrequencySetting:
      return kFrequencyColumn;
    case kTxFrequencySetting:
      return kOffsetColumn;
    case kRxToneTypeSetting:
    case kTxToneTypeSetting:
      return kToneColumn;
    case kAlphabetSetting:
      return kNameColumn;
    default:
      return kCommentColumn;
  }
}

// "Frequency: ..." the column and the reason.
std::string Refusal(ListColumn column, const std::string& reason) {
  return std::string(kListColumnNames[column]) + ": " + reason;
}

struct ToneSide {
  Int16 type = kNoTone;
  Int16 tone = 1;
};

struct Tones {
  ToneSide tx;
  ToneSide rx;
  std::string problem;
};

// One side of a tone: kind "Tone" reads a CTCSS column, "DTCS" a DCS column with the
// polarity letter, "" none.
std::string ReadSide(std::string_view kind, const ListRow& row, ListColumn toneColumn,
                     ListColumn dcsColumn, char polarity, ToneSide& side) {
  if (kind.empty()) return {};
  if (kind == kCtcssWord) {
    const std::string& text = row[toneColumn];
    side = {kCtcss, static_cast<Int16>(CtcssEntryOf(text))};
    if (side.tone == 0) return Refusal(toneColumn, Quoted(text) + " is no CTCSS tone of the radio");
    return {};
  }
  const std::string& text = row[dcsColumn];
  side = {polarity == 'R' ? kDcsInvert : kDcsNonInvert, static_cast<Int16>(DcsEntryOf(text))};
  if (side.tone == 0) return Refusal(dcsColumn, Quoted(text) + " is no DCS code of the radio");
  return {};
}

// Whether Tone asks for a DCS code on either side; DtcsPolarity counts only then.
bool UsesDcs(const ListRow& row) {
  const std::string_view tone = Trimmed(row[kToneColumn]);
  std::string cross(Trimmed(row[kCrossModeColumn]));
  for (char& c : cross) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return IsWord(tone, kDcsWord) ||
         (IsWord(tone, "Cross") && cross.find(kDcsWord) != std::string::npos);
}

// DtcsPolarity in upper case, "NN" when empty: the letters of transmit and receive.
std::string PolarityLetters(const ListRow& row) {
  std::string polarity(Trimmed(row[kDtcsPolarityColumn]));
  for (char& c : polarity) c = c == 'n' ? 'N' : c == 'r' ? 'R' : c;
  if (polarity.empty()) polarity = "NN";
  return polarity;
}

// What the Tone column asks of each side: its kind ("" for none) and the columns it reads.
struct ToneKinds {
  std::string_view tx;
  std::string_view rx;
  ListColumn txCtcss = kRToneFreqColumn;
  ListColumn rxCtcss = kCToneFreqColumn;
  ListColumn rxDcs = kRxDtcsCodeColumn;
};

struct ToneWord {
  std::string_view word;
  ToneKinds kinds;
};

// The Tone words but Cross, whose kinds come from CrossMode.
constexpr ToneWord kToneWords[] = {
    {"", {}},
    {kCtcssWord, {kCtcssWord, ""}},
    {"TSQL", {kCtcssWord, kCtcssWord, kCToneFreqColumn}},
    {kDcsWord, {kDcsWord, kDcsWord, kRToneFreqColumn, kCToneFreqColumn, kDtcsCodeColumn}},
};

// One side of CrossMode in any letter case as its kind: kCtcssWord, kDcsWord or "";
// nothing for another word.
std::optional<std::string_view> ToneKindNamed(std::string_view side) {
  for (const std::string_view kind : {std::string_view(), kCtcssWord, kDcsWord}) {
    if (IsWord(side, kind)) return kind;
  }
  return std::nullopt;
}

// CrossMode "Tone->DTCS": the kinds of transmit and receive; the refusal or "".
std::string ReadCrossMode(const ListRow& row, ToneKinds& kinds) {
  const std::string_view cross = Trimmed(row[kCrossModeColumn]);
  const auto arrow = cross.find("->");
  const auto tx = ToneKindNamed(cross.substr(0, arrow));
  const auto rx =
      arrow == std::string_view::npos ? std::nullopt : ToneKindNamed(cross.substr(arrow + 2));
  if (tx && rx) {
    kinds.tx = *tx;
    kinds.rx = *rx;
  }
  if (!tx || !rx || (kinds.tx.empty() && kinds.rx.empty()))
    return Refusal(kCrossModeColumn, Quoted(row[kCrossModeColumn]) +
                                         " is none of Tone->Tone, Tone->DTCS, DTCS->Tone, ->Tone, "
                                         "->DTCS, DTCS->, DTCS->DTCS, Tone->");
  return {};
}

// The kinds the Tone column asks for; the refusal or "".
std::string ReadToneKinds(const ListRow& row, ToneKinds& kinds) {
  const std::string_view tone = Trimmed(row[kToneColumn]);
  if (IsWord(tone, "Cross")) return ReadCrossMode(row, kinds);
  for (const ToneWord& word : kToneWords) {
    if (IsWord(tone, word.word)) {
      kinds = word.kinds;
      return {};
    }
  }
  return Refusal(kToneColumn,
                 Quoted(row[kToneColumn]) + " is none of \"\", Tone, TSQL, DTCS, Cross");
}

Tones ReadTones(const ListRow& row) {
  Tones tones;
  const std::string polarity = UsesDcs(row) ? PolarityLetters(row) : "NN";
  if (polarity.size() != 2 || polarity.find_first_not_of("NR") != std::string::npos) {
    tones.problem =
        Refusal(kDtcsPolarityColumn, Quoted(row[kDtcsPolarityColumn]) +
                                         " is not two letters N or R (transmit, receive)");
    return tones;
  }
  ToneKinds kinds;
  tones.problem = ReadToneKinds(row, kinds);
  if (tones.problem.empty())
    tones.problem = ReadSide(kinds.tx, row, kinds.txCtcss, kDtcsCodeColumn, polarity[0], tones.tx);
  if (tones.problem.empty())
    tones.problem = ReadSide(kinds.rx, row, kinds.rxCtcss, kinds.rxDcs, polarity[1], tones.rx);
  return tones;
}

}  // namespace

std::optional<long long> FrequencyHz(std::string_view text) {
  text = Trimmed(text);
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.size() > 5 || (whole.empty() && decimals.empty())) return std::nullopt;
  if (!whole.empty() && !AllDigits(whole)) return std::nullopt;
  if (!decimals.empty() && !AllDigits(decimals)) return std::nullopt;
  if (decimals.size() > 6 && decimals.substr(6).find_first_not_of('0') != std::string_view::npos)
    return std::nullopt;
  std::string micro(decimals.substr(0, 6));
  micro.resize(6, '0');
  return std::atoll(std::string(whole.empty() ? "0" : whole).c_str()) * 1000000 +
         std::atoll(micro.c_str());
}

int BandOfFrequency(long long hz) {
  for (const int band : {kUhf, kVhf}) {
    const BandLimits& limits = LimitsOfBand(band);
    if (hz >= std::llround(limits.lowest * 1e6) && hz <= std::llround(limits.highest * 1e6))
      return band;
  }
  return 0;
}

namespace {

constexpr char kOnNoStep[] = " lies on no channel step (2.5, 5, 6.25, 12.5 or 25 kHz)";

// Duplex and Offset: tx the transmit frequency in Hz, 0 for none; the refusal or "".
std::string ReadTxFrequency(const ListRow& row, long long rx, long long& tx) {
  const std::string_view duplex = Trimmed(row[kDuplexColumn]);
  tx = rx;
  if (duplex.empty()) return {};
  if (IsWord(duplex, "off")) {
    tx = 0;
    return {};
  }
  const bool split = IsWord(duplex, "split");
  if (duplex != "+" && duplex != "-" && !split)
    return Refusal(kDuplexColumn,
                   Quoted(row[kDuplexColumn]) + " is none of \"\", +, -, split, off");
  const std::string& offsetText = row[kOffsetColumn];
  const auto offset = FrequencyHz(offsetText);
  if (!offset || (split && *offset == 0))
    return Refusal(kOffsetColumn, Quoted(offsetText) + " is no frequency in MHz");
  tx = duplex == "+" ? rx + *offset : duplex == "-" ? rx - *offset : *offset;
  if (tx <= 0) return Refusal(kOffsetColumn, offsetText + " puts the TX frequency below 0 MHz");
  if (!OnSomeStep(tx)) return Refusal(kOffsetColumn, "the TX frequency " + MhzText(tx) + kOnNoStep);
  return {};
}

// Frequency, Duplex and Offset; tx the transmit frequency in Hz, 0 for none.
std::string ReadFrequencies(const ListRow& row, WorkingChannel& w, long long& tx) {
  const std::string& frequency = row[kFrequencyColumn];
  const auto rx = FrequencyHz(frequency);
  if (!rx || *rx == 0)
    return Refusal(kFrequencyColumn, Quoted(frequency) + " is no frequency in MHz");
  if (!OnSomeStep(*rx)) return Refusal(kFrequencyColumn, frequency + kOnNoStep);
  if (std::string problem = ReadTxFrequency(row, *rx, tx); !problem.empty()) return problem;
  w.rxFrequency = MhzText(*rx);
  w.txFrequency = tx == 0 ? "0.0" : MhzText(tx);
  return {};
}

// Tone and its columns; a channel that does not transmit has no transmit tone.
std::string ReadToneColumns(const ListRow& row, bool transmits, WorkingChannel& w) {
  const Tones tones = ReadTones(row);
  if (!tones.problem.empty()) return tones.problem;
  w.rxToneType = tones.rx.type;
  w.rxTone = tones.rx.tone;
  if (transmits) {
    w.txToneType = tones.tx.type;
    w.txTone = tones.tx.tone;
  }
  return {};
}

std::string ModeProblem(const ListRow& row) {
  const std::string_view mode = Trimmed(row[kModeColumn]);
  if (mode.empty() || IsWord(mode, "FM") || IsWord(mode, "NFM")) return {};
  return Refusal(kModeColumn, Quoted(row[kModeColumn]) + " is neither FM nor NFM");
}

// Name in capitals, cut to the alphabet's length with a note.
std::string ReadName(const ListRow& row, WorkingChannel& w, std::vector<std::string>& notes) {
  std::string name(Trimmed(row[kNameColumn]));
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // Cut after the alphabet's length in characters, a UTF-8 character being one.
  constexpr std::size_t kNameLength = AlphabetText::size() - 1;
  std::size_t end = 0;
  for (std::size_t n = 0; n < kNameLength && end < name.size(); ++n)
    end += std::max<std::size_t>(1, ui::Utf8SequenceAt(name, end));
  if (end < name.size()) {
    const std::string kept = TrailingBlanksRemoved(name.substr(0, end));
    notes.push_back("name " + Echoed(Trimmed(row[kNameColumn])) + " kept as " + kept);
    name = kept;
  }
  if (const int bad = AlphabetHasBadChar(name); bad != 0) {
    const std::size_t at = static_cast<std::size_t>(bad - 1);
    return Refusal(
        kNameColumn,
        Quoted(row[kNameColumn]) + " holds " +
            Quoted(name.substr(at, std::max<std::size_t>(1, ui::Utf8SequenceAt(name, at)))) +
            ", which the alphabet refuses (0-9, A-Z, *, #)");
  }
  w.alphabet = name.empty() ? " " : name;
  return {};
}

// Power High or Low; Low with a note on a model without low power.
std::string ReadPower(const ListRow& row, int radioModel, WorkingChannel& w,
                      std::vector<std::string>& notes) {
  const std::string_view power = Trimmed(row[kPowerColumn]);
  if (IsWord(power, "Low")) {
    if (ModelHasLowPower(radioModel)) {
      w.lowPower = kOn;
    } else {
      notes.push_back(std::string("Power Low not kept: the ") + ModelName(radioModel) +
                      " has no TX low power");
    }
  } else if (!power.empty() && !IsWord(power, "High")) {
    return Refusal(kPowerColumn, Quoted(row[kPowerColumn]) + " is neither High nor Low");
  }
  return {};
}

// The settings of the Comment form.
std::string ReadFormSettings(const CommentForm& form, WorkingChannel& w) {
  constexpr std::size_t kEmergencyCodeLength = EmergencyCodeText::size() - 1;
  if (form.emergencyCode.size() > kEmergencyCodeLength)
    return Refusal(kCommentColumn, "the emergency code " + form.emergencyCode + " is longer than " +
                                       std::to_string(kEmergencyCodeLength) + " characters");
  w.lockOut = form.lockOut;
  w.priority = form.priority;
  w.txTimer = form.txTimer;
  w.txInhibitTimer = form.txInhibitTimer;
  w.aniEmergency = form.aniEmergency;
  w.emergencyChannel = form.emergencyChannel ? kYes : kNo;
  w.emergencyCode = form.emergencyCode.empty() ? " " : form.emergencyCode;
  return {};
}

// The editor's checks, in the column of the setting they refuse.
std::string EditorProblem(const WorkingChannel& w, const ProgrammingData& data) {
  const ChannelCheck check = ValidateChannel(w, data);
  if (check.setting == 0) return {};
  return Refusal(ColumnOfSetting(check.setting), AlertAsLine(check.alert.text));
}

}  // namespace

// Each step reads its columns into the channel and gives the refusal or ""; the first
// refusal ends the row.
RowChannel ChannelOfRow(const ListRow& row, const CommentForm& form, const ProgrammingData& data) {
  RowChannel out;
  WorkingChannel& w = out.channel;
  long long tx = 0;
  out.problem = ReadFrequencies(row, w, tx);
  if (out.problem.empty()) out.problem = ReadToneColumns(row, tx != 0, w);
  if (out.problem.empty()) out.problem = ModeProblem(row);
  if (out.problem.empty()) out.problem = ReadName(row, w, out.notes);
  if (out.problem.empty()) out.problem = ReadPower(row, data.radioModel, w, out.notes);
  if (out.problem.empty()) out.problem = ReadFormSettings(form, w);
  if (out.problem.empty()) out.problem = EditorProblem(w, data);
  return out;
}

}  // namespace veldaru
