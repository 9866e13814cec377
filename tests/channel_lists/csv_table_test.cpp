/*
 * Checks CsvLine, which writes one row, and ReadCsvTable, which splits a whole text into rows. The
 * first test joins the two in a round trip; the others feed the reader raw bytes to pin down row
 * numbers, refusals and the choice of encoding. A refused text gives a problem and no rows, while
 * a note can come with a good table.
 */
#include "channel_lists/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldaru {
namespace {

TEST(CsvTable, FieldsAreQuotedOnlyWhereTheyNeedItAndReadBackAsWritten) {
  const std::vector<std::string> fields = {"",
                                           "plain",
                                           "a,b",
                                           "say \"hi\"",
                                           "two\r\nlines",
                                           "lf\n",
                                           " blanks kept ",
                                           "G1 C2 Emergency=1 2"};
  const std::string line = CsvLine(fields);
  // A comma, a quote or a line end brings quotes; outer blanks and = do not. The empty first field
  // shows only as the leading comma.
  EXPECT_EQ(line,
            ",plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"lf\n\", blanks kept ,G1 C2 "
            "Emergency=1 2\r\n");
  const CsvTable table = ReadCsvTable(line + line);
  ASSERT_EQ(table.problem, "");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].fields, fields);
  EXPECT_EQ(table.rows[1].fields, fields);
}

TEST(CsvTable, RowsAreNumberedAsASpreadsheetShowsThemAndEmptyOnesLeftOut) {
  // The byte order mark is a literal of its own, because the hex escape \xBF would otherwise run
  // on into the a after it.
  const CsvTable table = ReadCsvTable(
      "\xEF\xBB\xBF"
      "a,b\r\n,\r\n\r\n\"x\r\ny\",2\n3,4");
  ASSERT_EQ(table.problem, "");
  // Five rows are counted but three kept: row 2 has only empty fields and row 3 has nothing. The
  // last row needs no line end.
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0].row, 1);
  EXPECT_EQ(table.rows[0].fields, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(table.rows[1].row, 4);  // the blank line is row 3
  EXPECT_EQ(table.rows[1].fields, (std::vector<std::string>{"x\r\ny", "2"}));
  EXPECT_EQ(table.rows[2].row, 5);  // the quoted line end stays in row 4
  EXPECT_EQ(table.rows[2].fields, (std::vector<std::string>{"3", "4"}));
}

TEST(CsvTable, RefusesWhatIsNoCsvText) {
  // The text with a NUL is given its length, 8, since a plain literal would end at the NUL. E9
  // followed by t is not UTF-8, and Windows-1252 has no character for 81, so neither reading is
  // left.
  const std::pair<std::string, std::string> cases[] = {
      {"", "is empty"},
      {"\xEF\xBB\xBF\r\n", "is empty"},
      {",,\r\n,\r\n", "is empty"},
      {"\"\"", "is empty"},
      {std::string("a,b\n1,\0\n", 8), "is not a text file (UTF-8 or Windows-1252)"},
      {"a,b\n1,\xE9t\x81\n", "is not a text file (UTF-8 or Windows-1252)"},
      {"a,b\n1,\xE9t\x01\n", "is not a text file (UTF-8 or Windows-1252)"},
      {"a,b\n1,\"open\n",
       "row 2: a quote out of place (a quoted field is not closed, or text follows it)"},
      {"a,b\n\"x\"y,1\n",
       "row 2: a quote out of place (a quoted field is not closed, or text follows it)"},
  };
  for (const auto& [text, problem] : cases) {
    const CsvTable table = ReadCsvTable(text);
    EXPECT_EQ(table.problem, problem) << text;
    EXPECT_TRUE(table.rows.empty()) << text;
  }
  EXPECT_EQ(ReadCsvTable("Name\n\xC3\x89t\xC3\xA9\n").problem, "");  // UTF-8 is text
}

TEST(CsvTable, WhatIsNotUtf8IsReadAsWindows1252AndSaidSo) {
  const CsvTable utf8 = ReadCsvTable("Name\n\xC3\x89t\xC3\xA9\n");
  EXPECT_EQ(utf8.note, "");
  // A surrogate's bytes are no UTF-8, but "i acute, no-break space, euro" in Windows-1252.
  const CsvTable table = ReadCsvTable("Name,Comment\n\xC9t\xE9,\x80 \x93x\x94\n1,\xED\xA0\x80\n");
  ASSERT_EQ(table.problem, "");
  EXPECT_EQ(table.note, "is not UTF-8: read as Windows-1252");
  ASSERT_EQ(table.rows.size(), 3u);
  // Fields come out as UTF-8 whichever encoding was read: byte 80 is the euro sign, U+20AC, hence
  // E2 82 AC.
  EXPECT_EQ(
      table.rows[1].fields,
      (std::vector<std::string>{"\xC3\x89t\xC3\xA9", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"}));
  EXPECT_EQ(table.rows[2].fields, (std::vector<std::string>{"1", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}));
}

}  // namespace
}  // namespace veldaru
