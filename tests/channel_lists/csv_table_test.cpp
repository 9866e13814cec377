/*
 * Checks the CSV layer beneath the channel list, which deals in rows and fields and knows nothing
 * of channels. CsvLine writes one row; ReadCsvTable turns a text into numbered rows, or gives a
 * problem and no rows. The tests cover the way out and back, the numbering and the texts that are
 * refused.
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
  EXPECT_EQ(line,
            ",plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"lf\n\", blanks kept ,G1 C2 "
            "Emergency=1 2\r\n");
  // Reading two copies shows that the line breaks inside quotes do not end a row early and that
  // the second row starts in the right place.
  const CsvTable table = ReadCsvTable(line + line);
  ASSERT_EQ(table.problem, "");
  ASSERT_EQ(table.rows.size(), 2u);
  EXPECT_EQ(table.rows[0].fields, fields);
  EXPECT_EQ(table.rows[1].fields, fields);
}

TEST(CsvTable, RowsAreNumberedAsASpreadsheetShowsThemAndEmptyOnesLeftOut) {
  const CsvTable table = ReadCsvTable(
      "\xEF\xBB\xBF"
      "a,b\r\n,\r\n\r\n\"x\r\ny\",2\n3,4");
  ASSERT_EQ(table.problem, "");
  ASSERT_EQ(table.rows.size(), 3u);
  EXPECT_EQ(table.rows[0].row, 1);
  EXPECT_EQ(table.rows[0].fields, (std::vector<std::string>{"a", "b"}));
  // The row with just a comma is left out but counts as row 2, while the blank line takes no
  // number. The line break inside quotes does not start another row, so the next one is 4.
  EXPECT_EQ(table.rows[1].row, 3);
  EXPECT_EQ(table.rows[1].fields, (std::vector<std::string>{"x\r\ny", "2"}));
  EXPECT_EQ(table.rows[2].row, 4);
  EXPECT_EQ(table.rows[2].fields, (std::vector<std::string>{"3", "4"}));
}

TEST(CsvTable, RefusesWhatIsNoCsvText) {
  // The length of 8 keeps the zero byte in the text. A lone \xE9 is no whole UTF-8 character, and
  // \xED\xA0\x80 encodes a surrogate, which UTF-8 does not allow.
  const std::pair<std::string, std::string> cases[] = {
      {"", "is empty"},
      {"\xEF\xBB\xBF\r\n", "is empty"},
      {",,\r\n,\r\n", "is empty"},
      {"\"\"", "is empty"},
      {std::string("a,b\n1,\0\n", 8), "is not a text file (UTF-8)"},
      {"a,b\n1,\xE9t\xE9\n", "is not a text file (UTF-8)"},
      {"a,b\n1,\xED\xA0\x80\n", "is not a text file (UTF-8)"},
      {"a,b\n1,\"open\n",
       "row 2: a quote out of place (a quoted field is not closed, or text follows it)"},
      {"a,b\n\"x\"y,1\n",
       "row 2: a quote out of place (a quoted field is not closed, or text follows it)"},
  };
  for (const auto& [text, problem] : cases) {
    const CsvTable table = ReadCsvTable(text);
    EXPECT_EQ(table.problem, problem) << text;
    // Good rows before the fault are not handed out either.
    EXPECT_TRUE(table.rows.empty()) << text;
  }
  EXPECT_EQ(ReadCsvTable("Name\n\xC3\x89t\xC3\xA9\n").problem, "");  // UTF-8 is text
}

}  // namespace
}  // namespace veldaru
