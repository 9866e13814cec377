#include "channel_lists/channel_row.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "channel_lists/list_models.h"
#include "platform/files.h"
#include "programming/alert.h"
#include "programming/frequency.h"
#include "programming/value_tables.h"

namespace veldaru {

const std::array<std::string_view, kListColumnCount> kListColumnNames = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE",
};

namespace {

// What the columns say of a tone that is not used.
constexpr char kUnusedCtcss[] = "88.5";
constexpr char kUnusedDcs[] = "023";
constexpr char kUnusedCrossMode[] = "Tone->Tone";
// The list's value of the CTCSS table's entry 2, whose common value is 69.3 Hz.
constexpr int kCtcss693Entry = 2;
constexpr int kTenths693 = 693;
// Every step the data check tries is a whole multiple of one of these (Hz).
constexpr long long kFinestSteps[] = {2500, 6250};

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

std::string TrailingBlanksRemoved(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? "" : std::string(text.substr(0, last + 1));
}

bool IsDcs(int toneType) {
  return toneType == kDcsInvert || toneType == kDcsNonInvert;
}

long long HzOfMhz(double mhz) {
  return std::llround(mhz * 1e6);
}

std::string MhzText(long long hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", hz / 1000000, hz % 1000000);
  return text;
}

std::string CtcssText(int index) {
  if (index == kCtcss693Entry) return "69.3";
  if (index < 1 || index > kCtcssToneCount) return kUnusedCtcss;
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", kCtcssHz[index - 1]);
  return text;
}

std::string DcsText(int index) {
  if (index < 1 || index > kDcsCodeCount) return kUnusedDcs;
  char text[16];
  std::snprintf(text, sizeof text, "%03d", kDcsOctalDigits[index - 1]);
  return text;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// A whole number of 1 to 6 digits.
std::optional<int> SmallNumber(std::string_view text) {
  if (!AllDigits(text) || text.size() > 6) return std::nullopt;
  return std::atoi(std::string(text).c_str());
}

// The CTCSS table entry of a tone in Hz ("88.5", "100", "69.3"); 0 for none.
int CtcssEntryOf(std::string_view text) {
  text = Trimmed(text);
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (!AllDigits(whole) || whole.size() > 3) return 0;
  if (!decimals.empty() && !AllDigits(decimals)) return 0;
  if (decimals.size() > 1 && decimals.substr(1).find_first_not_of('0') != std::string_view::npos)
    return 0;
  const int tenths =
      std::atoi(std::string(whole).c_str()) * 10 + (decimals.empty() ? 0 : decimals[0] - '0');
  if (tenths == kTenths693) return kCtcss693Entry;
  for (int i = 0; i < kCtcssToneCount; ++i) {
    if (std::lround(kCtcssHz[i] * 10) == tenths) return i + 1;
  }
  return 0;
}

// The DCS table entry of a code written in its octal digits ("023", "23"); 0 for none.
int DcsEntryOf(std::string_view text) {
  text = Trimmed(text);
  if (!AllDigits(text) || text.size() > 4) return 0;
  const int digits = std::atoi(std::string(text).c_str());
  for (int i = 0; i < kDcsCodeCount; ++i) {
    if (kDcsOctalDigits[i] == digits) return i + 1;
  }
  return 0;
}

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

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// "Frequency: ..." the column and the reason.
std::string Refusal(ListColumn column, const std::string& reason) {
  return std::string(kListColumnNames[column]) + ": " + reason;
}

// The tone words of the lists: Tone, TSQL, DTCS, Cross and the sides of CrossMode.
constexpr std::string_view kCtcssWord = "Tone";
constexpr std::string_view kDcsWord = "DTCS";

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
  return tone == kDcsWord || (tone == "Cross" && Trimmed(row[kCrossModeColumn]).find(kDcsWord) !=
                                                     std::string_view::npos);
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

bool IsToneKind(std::string_view kind) {
  return kind.empty() || kind == kCtcssWord || kind == kDcsWord;
}

// CrossMode "Tone->DTCS": the kinds of transmit and receive; the refusal or "".
std::string ReadCrossMode(const ListRow& row, ToneKinds& kinds) {
  const std::string_view cross = Trimmed(row[kCrossModeColumn]);
  const auto arrow = cross.find("->");
  if (arrow != std::string_view::npos) {
    kinds.tx = cross.substr(0, arrow);
    kinds.rx = cross.substr(arrow + 2);
  }
  if (arrow == std::string_view::npos || !IsToneKind(kinds.tx) || !IsToneKind(kinds.rx) ||
      (kinds.tx.empty() && kinds.rx.empty()))
    return Refusal(kCrossModeColumn, Quoted(row[kCrossModeColumn]) +
                                         " is none of Tone->Tone, Tone->DTCS, DTCS->Tone, ->Tone, "
                                         "->DTCS, DTCS->, DTCS->DTCS, Tone->");
  return {};
}

// The kinds the Tone column asks for; the refusal or "".
std::string ReadToneKinds(const ListRow& row, ToneKinds& kinds) {
  const std::string_view tone = Trimmed(row[kToneColumn]);
  if (tone == "Cross") return ReadCrossMode(row, kinds);
  for (const ToneWord& word : kToneWords) {
    if (tone == word.word) {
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

bool IsWord(std::string_view word, std::string_view name) {
  return SameNameIgnoringCase(word, name);
}

// "Key=VALUE": the value when word begins with key and "=".
std::optional<std::string_view> ValueOf(std::string_view word, std::string_view key) {
  if (word.size() <= key.size() || word[key.size()] != '=' ||
      !SameNameIgnoringCase(word.substr(0, key.size()), key))
    return std::nullopt;
  return word.substr(key.size() + 1);
}

// "G2" or "C15": the number after the letter.
std::optional<int> NumberAfter(std::string_view word, char letter) {
  if (word.size() < 2 || (word[0] != letter && word[0] != letter - 'A' + 'a')) return std::nullopt;
  return SmallNumber(word.substr(1));
}

// The words of the Comment form that each set one setting to one value, in the order
// CommentText writes them.
struct SettingWord {
  std::string_view word;
  Int16 CommentForm::*setting;
  Int16 value;
};

constexpr SettingWord kSettingWords[] = {
    {"LockOut=Busy", &CommentForm::lockOut, kBusyLockOut},
    {"LockOut=ToneBusy", &CommentForm::lockOut, kToneBusyLockOut},
    {"Priority=1", &CommentForm::priority, kPriority1},
    {"Priority=2", &CommentForm::priority, kPriority2},
    {"TXTimer", &CommentForm::txTimer, kOn},
    {"TXInhibit", &CommentForm::txInhibitTimer, kOn},
    {"ANI", &CommentForm::aniEmergency, kAni},
};

// The keys of those words, and what a value they do not have is refused as.
struct KeyRefusal {
  std::string_view key;
  std::string_view refusal;
};

constexpr KeyRefusal kKeyRefusals[] = {
    {"LockOut", " is neither LockOut=Busy nor LockOut=ToneBusy"},
    {"Priority", " is neither Priority=1 nor Priority=2"},
};

// Groups=12/12/24, sizes what follows "=": the refusal or "".
std::string ReadGroupSizes(std::string_view word, std::string_view sizes, CommentForm& form) {
  form.groupSizes.clear();
  std::size_t from = 0;
  while (from <= sizes.size()) {
    const auto slash = std::min(sizes.find('/', from), sizes.size());
    const auto size = SmallNumber(sizes.substr(from, slash - from));
    if (!size || *size < kFewestInGroup || *size > kMostInGroup ||
        form.groupSizes.size() == kGroupMax) {
      return std::string(word) +
             " is not the channel counts of 1 to 9 groups of 12 to 99 channels (12/12/24)";
    }
    form.groupSizes.push_back(*size);
    from = slash + 1;
  }
  return {};
}

// The next blank-separated word of the comment from at, and at past it; "" at the end.
std::string_view NextWord(std::string_view comment, std::size_t& at) {
  at = comment.find_first_not_of(' ', at);
  if (at == std::string_view::npos) {
    at = comment.size();
    return {};
  }
  const auto end = std::min(comment.find(' ', at), comment.size());
  const std::string_view word = comment.substr(at, end - at);
  at = end;
  return word;
}

// A word after G and C but Emergency=: the refusal or "".
std::string ReadWord(std::string_view word, CommentForm& form) {
  for (const SettingWord& known : kSettingWords) {
    if (IsWord(word, known.word)) {
      form.*known.setting = known.value;
      return {};
    }
  }
  if (const auto sizes = ValueOf(word, "Groups")) return ReadGroupSizes(word, *sizes, form);
  for (const KeyRefusal& key : kKeyRefusals) {
    if (ValueOf(word, key.key)) return std::string(word) + std::string(key.refusal);
  }
  if (IsWord(word, "EmergencyChannel")) {
    form.emergencyChannel = true;
    return {};
  }
  return Quoted(word) + " is no word of the Comment form";
}

// The group and channel of the form: the refusal of one out of range, the channel's
// first, or "".
std::string PlaceProblem(const CommentForm& form) {
  if (form.channel < 1 || form.channel > kMostInGroup)
    return "there is no channel C" + std::to_string(form.channel) + " (C1 to C99)";
  if (form.group < 1 || form.group > kGroupMax)
    return "there is no group G" + std::to_string(form.group) + " (G1 to G9)";
  return {};
}

}  // namespace

std::string GroupSizesText(const std::vector<int>& sizes) {
  std::string text;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (i > 0) text += "/";
    text += std::to_string(sizes[i]);
  }
  return text;
}

std::string CommentText(const CommentForm& form) {
  std::string text = "G" + std::to_string(form.group) + " C" + std::to_string(form.channel);
  if (!form.groupSizes.empty()) text += " Groups=" + GroupSizesText(form.groupSizes);
  // A lock-out beyond the last of its list is written as the last, ToneBusy.
  CommentForm written = form;
  written.lockOut = std::min(form.lockOut, kToneBusyLockOut);
  for (const SettingWord& known : kSettingWords) {
    if (written.*known.setting == known.value) text += " " + std::string(known.word);
  }
  if (form.aniEmergency == kEmergency) {
    text += " Emergency=" + form.emergencyCode;
  } else if (form.emergencyChannel) {
    text += " EmergencyChannel";
  }
  return text;
}

CommentRead ReadComment(std::string_view comment) {
  CommentRead read;
  CommentForm& form = read.form;
  std::size_t at = 0;
  const auto group = NumberAfter(NextWord(comment, at), 'G');
  const auto channel = NumberAfter(NextWord(comment, at), 'C');
  if (!group || !channel) return read;
  form.group = *group;
  form.channel = *channel;
  read.problem = PlaceProblem(form);
  while (read.problem.empty()) {
    const std::string_view word = NextWord(comment, at);
    if (word.empty()) break;
    if (const auto code = ValueOf(word, "Emergency")) {
      // The code runs to the end of the Comment, blanks and all.
      form.emergencyChannel = true;
      form.aniEmergency = kEmergency;
      form.emergencyCode = TrailingBlanksRemoved(comment.substr(at - code->size()));
      break;
    }
    read.problem = ReadWord(word, form);
  }
  return read;
}

namespace {

// Frequency, Duplex and Offset.
void WriteFrequencies(const ChannelRecord& r, ListRow& row) {
  const long long rx = HzOfMhz(r.rxFrequency);
  const long long tx = HzOfMhz(r.txFrequency);
  row[kFrequencyColumn] = MhzText(rx);
  row[kDuplexColumn] = tx == rx ? "" : r.txFrequency == 0.0 ? "off" : tx > rx ? "+" : "-";
  row[kOffsetColumn] = MhzText(tx == rx || r.txFrequency == 0.0 ? 0 : std::llabs(tx - rx));
}

std::string_view ToneKindOf(int toneType) {
  return toneType == kCtcss ? kCtcssWord : IsDcs(toneType) ? kDcsWord : "";
}

// Cross: CrossMode and the column of each side's tone.
void WriteCrossTones(const ChannelRecord& r, ListRow& row) {
  row[kToneColumn] = "Cross";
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
  row[kDtcsPolarityColumn] = {txType == kDcsInvert ? 'R' : 'N', rxType == kDcsInvert ? 'R' : 'N'};
  if (ToneKindOf(txType).empty() && ToneKindOf(rxType).empty()) {
    row[kToneColumn] = "";
  } else if (txType == kCtcss && ToneKindOf(rxType).empty()) {
    row[kToneColumn] = "Tone";
    row[kRToneFreqColumn] = CtcssText(r.txTone);
  } else if (txType == kCtcss && rxType == kCtcss && r.txTone == r.rxTone) {
    row[kToneColumn] = "TSQL";
    row[kCToneFreqColumn] = CtcssText(r.txTone);
  } else if (IsDcs(txType) && IsDcs(rxType) && r.txTone == r.rxTone) {
    row[kToneColumn] = "DTCS";
    row[kDtcsCodeColumn] = DcsText(r.txTone);
  } else {
    WriteCrossTones(r, row);
  }
}

// The reference step in kHz ("6.25"), "" for none.
std::string StepText(double referenceStep) {
  char step[16] = "";
  if (referenceStep > 0) std::snprintf(step, sizeof step, "%.2f", referenceStep);
  return step;
}

// The Comment form of channel of group, which is record.
CommentForm FormOfChannel(const ProgrammingData& data, int group, int channel, int record,
                          bool withGroups) {
  const ChannelRecord& r = data.channel[record];
  CommentForm form;
  form.group = group;
  form.channel = channel;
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
  if (r.aniEmergency == kEmergency && !form.emergencyChannel) form.aniEmergency = kOff;
  if (form.aniEmergency == kEmergency)
    form.emergencyCode = TrailingBlanksRemoved(r.emergencyCode.str());
  return form;
}

}  // namespace

ListRow RowOfChannel(const ProgrammingData& data, int group, int channel, double referenceStep,
                     bool withGroups) {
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
  row[kCommentColumn] = CommentText(FormOfChannel(data, group, channel, record, withGroups));
  return row;
}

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
  if (duplex == "off") {
    tx = 0;
    return {};
  }
  if (duplex != "+" && duplex != "-" && duplex != "split")
    return Refusal(kDuplexColumn,
                   Quoted(row[kDuplexColumn]) + " is none of \"\", +, -, split, off");
  const std::string& offsetText = row[kOffsetColumn];
  const auto offset = FrequencyHz(offsetText);
  if (!offset || (duplex == "split" && *offset == 0))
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
  if (mode.empty() || mode == "FM" || mode == "NFM") return {};
  return Refusal(kModeColumn, Quoted(row[kModeColumn]) + " is neither FM nor NFM");
}

// Name in capitals, cut to the alphabet's length with a note.
std::string ReadName(const ListRow& row, WorkingChannel& w, std::vector<std::string>& notes) {
  std::string name = TrailingBlanksRemoved(row[kNameColumn]);
  for (char& c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  constexpr std::size_t kNameLength = AlphabetText::size() - 1;
  if (name.size() > kNameLength) {
    const std::string kept = TrailingBlanksRemoved(name.substr(0, kNameLength));
    notes.push_back("name " + row[kNameColumn] + " kept as " + kept);
    name = kept;
  }
  if (const int bad = AlphabetHasBadChar(name); bad != 0)
    return Refusal(kNameColumn, Quoted(row[kNameColumn]) + " holds " +
                                    Quoted(name.substr(bad - 1, 1)) +
                                    ", which the alphabet refuses (0-9, A-Z, *, #)");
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
