// CSV text as RFC 4180 has it: comma-separated fields, a field quoted when it holds a
// comma, a quote or a line end, a quote inside a quoted field doubled. Reading goes
// through libcsv; writing is done here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace veldaru {

struct CsvRow {
  int row = 0;  // its number as a spreadsheet shows it: the first line of the text is row 1,
                // a blank line is a row, a quoted field spanning lines stays in its row
  std::vector<std::string> fields;
};

struct CsvTable {
  std::string problem;  // why the text is no CSV table; empty when it read
  std::string note;     // how it was read, when not as UTF-8
  std::vector<CsvRow> rows;
};

// Reads the whole text: a UTF-8 byte order mark at its start is skipped, lines end with
// CR LF or LF, blank lines and rows whose fields are all empty are left out (and
// counted). A text that is not UTF-8 is read as Windows-1252 (what spreadsheets save as
// CSV on Windows), its fields given in UTF-8. Refused: an empty text, one that holds a
// NUL byte or is neither (a binary file), and a quoted field that is not closed.
CsvTable ReadCsvTable(std::string_view text);

// One line of CSV: the fields quoted where they need it, ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace veldaru
