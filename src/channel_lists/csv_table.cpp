/*
 * Reads a whole CSV text into rows through libcsv and writes single lines by hand. ReadCsvTable
 * turns away empty, NUL-holding and non-UTF-8 text before the parser sees it; after that libcsv
 * calls TakeField for a field and EndRow for a row end. Both callbacks share one Reading, passed
 * as the user pointer. A failure is reported in the table's problem text, with no rows beside it.
 */
#include "channel_lists/csv_table.h"

#include <csv.h>

#include <algorithm>

namespace veldaru {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence at text[i], 0 when none starts there (overlong forms,
// surrogates and code points above 10FFFF included).
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
  // The cast keeps bytes from 0x80 up positive where char is signed; the range tests below rely on
  // it.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(i);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    // Only the second byte has narrowed limits: E0 80 would be overlong, ED A0 would start
    // surrogate D800, and F4 90 would be 110000, one past the last code point.
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the continuation bytes are read, as a sequence cut off by the end of the text
  // would be read past its end.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

bool IsUtf8Text(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\0') return false;
    const std::size_t length = Utf8SequenceAt(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

struct Reading {
  CsvTable table;
  CsvRow current;
  int rowsSeen = 0;
};

void TakeField(void* bytes, std::size_t size, void* reading) {
  auto& r = *static_cast<Reading*>(reading);
  r.current.fields.emplace_back(static_cast<const char*>(bytes), size);
}

void EndRow(int, void* reading) {
  auto& r = *static_cast<Reading*>(reading);
  // Counted before the empty test, so a left-out row keeps its number: "a", ",", "b" on three
  // lines gives rows 1 and 3.
  r.current.row = ++r.rowsSeen;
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
  if (!IsUtf8Text(text)) {
    reading.table.problem = "is not a text file (UTF-8)";
    return reading.table;
  }
  csv_parser parser;
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    reading.table.problem = "cannot be read: out of memory";
    return reading.table;
  }
  csv_set_space_func(&parser, NoSpace);
  // csv_fini delivers a last row that has no line end, and with CSV_STRICT_FINI fails on a quoted
  // field still open. It runs only when csv_parse took every byte.
  const bool parsed =
      csv_parse(&parser, text.data(), text.size(), TakeField, EndRow, &reading) == text.size() &&
      csv_fini(&parser, TakeField, EndRow, &reading) == 0;
  if (!parsed) {
    const int error = csv_error(&parser);
    // Rows completed before the error are dropped, so a caller never gets half a table. rowsSeen
    // counts completed rows: after two, the message names row 3.
    reading.table.rows.clear();
    reading.table.problem =
        error == CSV_EPARSE
            ? "row " + std::to_string(reading.rowsSeen + 1) +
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
