/*
 * Turns programming data into the text of a data file and back. HeaderFields and RecordFields list
 * the fields in line order for both directions, so a field moved there moves alike in writing and
 * reading. Writing appends each field as one line and cuts the text into sections. Reading takes
 * the lines one by one into a fresh result: marker, header, a check of the layout, and only then
 * the channel records, because the layout says how many there are.
 */
#include "files/data_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

#include "programming/decimal_text.h"
#include "programming/radio_models.h"

namespace veldaru {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kEndOfFileMark = '\x1a';
// The marker line plus the 32 entries of HeaderFields.
constexpr int kHeaderLines = 33;
constexpr int kRecordLines = 14;
// A real this large would be written back with more digits than the reader takes.
constexpr double kRealLimit = 1e39;

// One line of the file, as a pointer to the field it holds; const for writing.
template <class Data>
using FieldRef = std::conditional_t<
    std::is_const_v<Data>,
    std::variant<const Int16*, const double*, const std::string*, const EmergencyCodeText*,
                 const AlphabetText*>,
    std::variant<Int16*, double*, std::string*, EmergencyCodeText*, AlphabetText*>>;

// Lines 2 to 33, in file order.
template <class Data>
std::array<FieldRef<Data>, kHeaderLines - 1> HeaderFields(Data& d) {
  auto& c = d.common;
  // Groups count from 1; element 0 has no line in the file.
  auto& n = d.layout.channelsInGroup;
  return {{&d.freqBand,
           &d.emergencyGroup,
           &d.emergencyChannel,
           &d.layout.groupCount,
           &n[1],
           &n[2],
           &n[3],
           &n[4],
           &n[5],
           &n[6],
           &n[7],
           &n[8],
           &n[9],
           &c.batterySaveTimer,
           &c.batterySaveOnTime,
           &c.batterySaveOffTime,
           &c.batterySaveResumeTime,
           &c.timeOutTimer,
           &c.txTimeOutTime,
           &c.txInhibitTime,
           &c.scanResumeTime,
           &c.txScanClear,
           &c.ctcssReverseBurst,
           &c.dtmf,
           &c.autoPtt,
           &c.firstDelay,
           &c.toneOnTime,
           &c.toneOffTime,
           &c.aniTiming,
           &c.aniCode,
           &c.dualWatchPause,
           &c.priChDelayTime}};
}

// The 14 lines of one channel record, in file order.
template <class Record>
std::array<FieldRef<Record>, kRecordLines> RecordFields(Record& r) {
  return {{&r.rxFrequency, &r.txFrequency, &r.rxToneType, &r.txToneType, &r.rxTone, &r.txTone,
           &r.txTimer, &r.txInhibitTimer, &r.lockOut, &r.lowPower, &r.aniEmergency,
           &r.emergencyCode, &r.priority, &r.alphabet}};
}

// Header lines before which Save looks for Esc (besides line 1).
constexpr int kSectionStarts[] = {6, 15, 19, 22, 26, 32};

// FieldRef depends only on whether its type is const, so this one signature takes header fields
// and record fields alike.
void AppendField(std::string& out, const FieldRef<const ProgrammingData>& field) {
  if (auto p = std::get_if<const Int16*>(&field)) {
    out += NumberField(**p);
  } else if (auto p = std::get_if<const double*>(&field)) {
    out += RealField(**p);
  } else if (auto p = std::get_if<const std::string*>(&field)) {
    // aniCode is the one variable-length text: an empty one is written as one blank.
    out += (*p)->empty() ? std::string(" ") : **p;
  } else if (auto p = std::get_if<const EmergencyCodeText*>(&field)) {
    out += (*p)->str();
  } else if (auto p = std::get_if<const AlphabetText*>(&field)) {
    out += (*p)->str();
  }
  out += kLineEnd;
}

// Hands out the lines of a file's text one by one.
class LineReader {
 public:
  // Without the mark, find gives npos and substr keeps the whole text. The reader holds a view, so
  // the text must outlive it.
  explicit LineReader(std::string_view text) : rest_(text.substr(0, text.find(kEndOfFileMark))) {}

  std::optional<std::string_view> Next() {
    // Tested before the count goes up, so number() stays at the last line handed out. A text
    // ending in LF gives no extra empty line, while a last line without LF is still handed out.
    if (rest_.empty()) return std::nullopt;
    ++number_;
    const auto end = rest_.find('\n');
    std::string_view line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
  int number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

std::string_view SkipLeadingBlanks(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : line.substr(first);
}

// Reads one line into its field; an empty text when it is fine, else what was wrong.
std::string ReadField(std::string_view line, const FieldRef<ProgrammingData>& field) {
  // Trailing blanks stay, since they may belong to a text field. A line of blanks alone becomes an
  // empty item: an empty text, but damage for a number.
  const std::string_view item = SkipLeadingBlanks(line);
  if (auto p = std::get_if<Int16*>(&field)) {
    const auto n = ReadLeadingInteger(item);
    if (!n) return "a number that does not read";
    // Must come before the cast, which would turn 40000 into -25536.
    if (*n < std::numeric_limits<Int16>::min() || *n > std::numeric_limits<Int16>::max()) {
      return "a number outside -32768 to 32767";
    }
    **p = static_cast<Int16>(*n);
  } else if (auto p = std::get_if<double*>(&field)) {
    const auto x = ReadLeadingReal(item);
    if (!x) return "a number that does not read";
    // Near the limit, judged by the value as Save writes it: 14 digits may round it up.
    if (std::fabs(*x) >= kRealLimit / 10) {
      // 9.99999999999999e38 is below the limit, but rounded to 14 digits it becomes 1e39 and is
      // refused.
      const auto back = ReadLeadingReal(DecimalText(*x));
      if (!back || std::fabs(*back) >= kRealLimit) return "a number too large";
    }
    **p = *x;
  } else if (auto p = std::get_if<std::string*>(&field)) {
    **p = std::string(item.substr(0, kAniCodeLength));
  } else if (auto p = std::get_if<EmergencyCodeText*>(&field)) {
    **p = item;
  } else if (auto p = std::get_if<AlphabetText*>(&field)) {
    **p = item;
  }
  return {};
}

// Starts from a new result, so fields read before the fault do not reach the caller.
DataFileResult Damaged(std::string reason) {
  DataFileResult result;
  result.status = kDataFileDamaged;
  result.reason = std::move(reason);
  return result;
}

// Stops at the first fault, leaving the fields before it already filled.
template <std::size_t N>
std::string ReadFields(LineReader& lines, const std::array<FieldRef<ProgrammingData>, N>& fields) {
  for (const auto& field : fields) {
    const auto line = lines.Next();
    if (!line) return "the file ends early, at line " + std::to_string(lines.number() + 1);
    const std::string fault = ReadField(*line, field);
    if (!fault.empty()) return "line " + std::to_string(lines.number()) + ": " + fault;
  }
  return {};
}

// What makes a layout unusable: the records it names must lie within the 200.
std::string LayoutFault(const ProgrammingData& data) {
  const GroupLayout& layout = data.layout;
  if (layout.groupCount < 1 || layout.groupCount > kGroupMax) {
    return "the group count " + std::to_string(layout.groupCount) + " is outside 1 to 9";
  }
  for (int g = 1; g <= kGroupMax; ++g) {
    // Checked for groups beyond groupCount too. In a sum, a negative count could hide an excess:
    // 250 and -100 come to 150, which is under the limit.
    if (layout.channelsInGroup[g] < 0) {
      return "group " + std::to_string(g) + " has a negative channel count";
    }
  }
  const int inUse = ChannelsInUse(layout);
  if (inUse > kChannelRecords) {
    return "the groups in use hold " + std::to_string(inUse) + " channels, more than 200";
  }
  if (data.emergencyChannel < 0 || data.emergencyChannel > kChannelRecords) {
    return "the emergency channel " + std::to_string(data.emergencyChannel) +
           " is outside 0 to 200";
  }
  return {};
}

}  // namespace

std::vector<std::string> DataFileSections(const ProgrammingData& data) {
  std::vector<std::string> sections(1);
  sections.back() = ModelRow(data.radioModel).fileMarker;
  sections.back() += kLineEnd;
  const auto header = HeaderFields(data);
  // Walks kSectionStarts alongside the lines, so that table must stay in ascending order; a start
  // out of order would never be met, nor those after it.
  const int* nextStart = std::begin(kSectionStarts);
  for (std::size_t i = 0; i < header.size(); ++i) {
    const int line = static_cast<int>(i) + 2;
    if (nextStart != std::end(kSectionStarts) && line == *nextStart) {
      sections.emplace_back();
      ++nextStart;
    }
    AppendField(sections.back(), header[i]);
  }
  // Data in memory has not passed LayoutFault here, so the count used is the one held to the 200
  // records.
  const int records = RecordsInUse(data.layout);
  for (int r = 1; r <= records; ++r) {
    sections.emplace_back();
    for (const auto& field : RecordFields(data.channel[r])) AppendField(sections.back(), field);
  }
  return sections;
}

std::string WriteDataFile(const ProgrammingData& data) {
  std::string text;
  // Only an estimate to spare reallocations; a longer text still fits.
  text.reserve(kHeaderLines * 8 + RecordsInUse(data.layout) * 80);
  for (const auto& section : DataFileSections(data)) text += section;
  return text;
}

DataFileResult ParseDataFile(std::string_view text) {
  LineReader lines(text);
  const auto markerLine = lines.Next();
  if (!markerLine) return Damaged("the file is empty");
  DataFileResult result;
  // Settled before any field is read, so another radio's file is reported as such and not as
  // damaged.
  if (const RadioModelRow* model = ModelOfMarker(TrimBlanks(*markerLine))) {
    result.data.radioModel = model->radioModel;
  } else {
    result.status = kDataFileNotThisRadio;
    result.reason = "the first line is not a radio model marker";
    return result;
  }

  if (auto fault = ReadFields(lines, HeaderFields(result.data)); !fault.empty()) {
    return Damaged(std::move(fault));
  }
  // Has to precede the record loop, which indexes channel[r] up to the count this check limits.
  if (auto fault = LayoutFault(result.data); !fault.empty()) return Damaged(std::move(fault));

  const int records = ChannelsInUse(result.data.layout);
  for (int r = 1; r <= records; ++r) {
    if (auto fault = ReadFields(lines, RecordFields(result.data.channel[r])); !fault.empty()) {
      return Damaged("channel record " + std::to_string(r) + ", " + fault);
    }
  }
  // Set last: until every record is read, the status stays at its default, kDataFileDamaged.
  result.status = kDataFileLoaded;
  return result;
}

}  // namespace veldaru
