#include "channel_lists/csv_table.h"

#include <csv.h>

#include <algorithm>
#include <optional>

#include "ui/printable.h"

namespace veldaru {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kNoText[] = "is not a text file (UTF-8 or Windows-1252)";

bool IsUtf8Text(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = ui::Utf8SequenceAt(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// The characters of Windows-1252's bytes 80h to 9Fh; 0 for the five it leaves undefined.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The text read as Windows-1252, in UTF-8; nothing when it holds a byte no text of it
// holds (a control character but tab and the line ends, or one of the undefined bytes).
std::optional<std::string> Windows1252AsUtf8(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    char32_t code = byte;
    if (byte >= 0x80 && byte < 0xA0) code = kWindows1252High[byte - 0x80];
    if (code == 0 || (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n'))
      return std::nullopt;
    ui::EncodeUtf8(code, out);
  }
  return out;
}

// The row number, as a spreadsheet counts rows, of each record that the CSV reader
// gives: a line end outside quotes ends a row, a blank line is a row of its own (which
// the reader does not give), and a quoted field may span lines within its row.
std::vector<int> RowsOfRecords(std::string_view text) {
  std::vector<int> rows;
  int row = 1;
  bool quoted = false;
  bool atStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (atStart && c != '\r' && c != '\n') rows.push_back(row);
    atStart = false;
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted &&
               (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))) {
      ++row;
      atStart = true;
    }
  }
  return rows;
}

struct Reading {
  CsvTable table;
  CsvRow current;
  std::vector<int> rowOfRecord;
  int recordsSeen = 0;

  // The row the next record begins on.
  int NextRow() const {
    const auto seen = static_cast<std::size_t>(recordsSeen);
    return seen < rowOfRecord.size() ? rowOfRecord[seen] : recordsSeen + 1;
  }
};

void TakeField(void* bytes, std::size_t size, void* reading) {
  auto& r = *static_cast<Reading*>(reading);
  r.current.fields.emplace_back(static_cast<const char*>(bytes), size);
}

void EndRow(int, void* reading) {
  auto& r = *static_cast<Reading*>(reading);
  r.current.row = r.NextRow();
  ++r.recordsSeen;
  const bool empty = std::all_of(r.current.fields.begin(), r.current.fields.end(),
                                 [](const std::string& f) { return f.empty(); });
  if (!empty) r.table.rows.push_back(std::move(r.current));
  r.current = CsvRow{};
}

// The fields keep their blanks: RFC 4180 counts them as part of the field.
int NoSpace(unsigned char) {
  // Without this function libcsv trims spaces and tabs around unquoted fields.
  return 0;
}

}  // namespace

CsvTable ReadCsvTable(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  Reading reading;
  if (text.find_first_not_of("\r\n") == std::string_view::npos) {
    reading.table.problem = "is empty";
    return reading.table;
  }
  std::optional<std::string> converted;
  if (text.find('\0') != std::string_view::npos) {
    reading.table.problem = kNoText;
    return reading.table;
  }
  if (!IsUtf8Text(text)) {
    converted = Windows1252AsUtf8(text);
    if (!converted) {
      reading.table.problem = kNoText;
      return reading.table;
    }
    text = *converted;
    reading.table.note = "is not UTF-8: read as Windows-1252";
  }
  reading.rowOfRecord = RowsOfRecords(text);
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    reading.table.problem = "cannot be read: out of memory";
    return reading.table;
  }
  csv_set_space_func(&parser, NoSpace);
  const bool parsed =
      csv_parse(&parser, text.data(), text.size(), TakeField, EndRow, &reading) == text.size() &&
      csv_fini(&parser, TakeField, EndRow, &reading) == 0;
  if (!parsed) {
    const int error = csv_error(&parser);
    reading.table.rows.clear();
    reading.table.problem =
        error == CSV_EPARSE
            ? "row " + std::to_string(reading.NextRow()) +
                  ": a quote out of place (a quoted field is not closed, or text follows it)"
            : std::string("cannot be read: ") + csv_strerror(error);
  } else if (reading.table.rows.empty()) {
    // Rows of empty fields only (",,", "\"\"") are no rows: there is not even a header.
    reading.table.problem = "is empty";
  }
  csv_free(&parser);
  return reading.table;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    const std::string& field = fields[i];
    // Blanks alone do not cause quoting. The field a"b,c is written as "a""b,c", and an empty
    // field as nothing between its commas.
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      line += field;
      continue;
    }
    line += '"';
    for (const char c : field) {
      if (c == '"') line += '"';
      line += c;
    }
    line += '"';
  }
  return line + "\r\n";
}

}  // namespace veldaru
