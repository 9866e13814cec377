/*
 * Checks the data file's text format in both directions: the written text is compared with the
 * exact lines expected, and ParseDataFile is fed good, odd and damaged variants of it. Two data
 * sets drive the tests, the start-up data with one group of 12 channels and a richer set with
 * three groups. Many variants come from swapping one line by its 1-based number, so the tests
 * depend on the fixed layout of 33 header lines followed by 14 lines for each channel in use.
 */
#include "files/data_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldaru {
namespace {

ProgrammingData StartUpData() {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  return data;
}

// Three groups, tones of every kind, an emergency channel and a priority channel.
ProgrammingData RichData() {
  ProgrammingData data = StartUpData();
  data.freqBand = kVhf;
  // The groups use 12 + 20 + 15 = 47 channels, so records 1 to 47 are written. Channel 14 is the
  // second of group 2, because group 1 takes 1 to 12.
  data.layout.groupCount = 3;
  data.layout.channelsInGroup[1] = 12;
  data.layout.channelsInGroup[2] = 20;
  data.layout.channelsInGroup[3] = 15;
  data.layout.channelsInGroup[7] = 99;  // beyond the groups in use, kept all the same
  data.emergencyGroup = 2;
  data.emergencyChannel = 14;
  data.common.batterySaveTimer = kOn;
  data.common.txTimeOutTime = 8.5;
  data.common.scanResumeTime = 0.2;
  data.common.aniTiming = 4;
  // The comma and the quote show that this line is read as plain text; a number would stop at the
  // comma.
  data.common.aniCode = "1234,\"56";
  data.common.priChDelayTime = 24.2;
  ChannelRecord& a = data.channel[1];
  a.rxFrequency = 150.00625;
  a.txFrequency = 151.0125;
  a.rxToneType = kCtcss;
  a.rxTone = 50;
  a.txToneType = kDcsInvert;
  a.txTone = 104;
  a.priority = kPriority1;
  a.alphabet = "AB1";
  ChannelRecord& e = data.channel[14];
  e.rxFrequency = 174.9875;
  e.aniEmergency = kEmergency;
  e.emergencyCode = "0123456789ABCDEF*#0123456789ABCDEF";  // one past 33: cut
  e.lockOut = kToneBusyLockOut;
  e.txToneType = kDcsNonInvert;
  e.txTone = 7;
  data.channel[47].rxFrequency = 138;
  data.channel[47].priority = kPriority2;
  data.channel[48].rxFrequency = 160;  // beyond the channels in use: not saved
  return data;
}

// Gives the lines without their ends and keeps empty ones. The text must end in \r\n, last line
// included, because the search goes on from the end just found.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Puts the end after the last line too, so with the default end it undoes SplitLines.
std::string JoinLines(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string text;
  for (const auto& line : lines) text += line + end;
  return text;
}

// The start-up file with line n (1-based) replaced.
std::string StartUpFileWith(int n, const std::string& line) {
  // Line n sits at index n - 1; at() throws for a number outside the file, so a wrong one cannot
  // pass unnoticed.
  auto lines = SplitLines(WriteDataFile(StartUpData()));
  lines.at(n - 1) = line;
  return JoinLines(lines);
}

TEST(DataFile, WritesTheStartUpDataAsTwoHundredAndOneLines) {
  const std::string header =
      "ZQ118\r\n 1 \r\n 0 \r\n 0 \r\n 1 \r\n"
      " 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n 12 \r\n"
      " 1 \r\n 800 \r\n 200 \r\n 6 \r\n 1 \r\n .5 \r\n 6 \r\n 2.4 \r\n 1 \r\n 1 \r\n"
      " 2 \r\n 1 \r\n 500 \r\n 160 \r\n 80 \r\n 1 \r\n \r\n 1 \r\n 10 \r\n";
  // One record: two frequencies, nine numbers, a text of 33 characters, one more number and a text
  // of 4. Twelve records after the header give 33 + 12 * 14 = 201 lines.
  std::string block = " 0 \r\n 0 \r\n";
  for (int i = 0; i < 9; ++i) block += " 1 \r\n";
  block += std::string(33, ' ') + "\r\n 1 \r\n    \r\n";
  std::string expected = header;
  for (int r = 0; r < 12; ++r) expected += block;

  const std::string text = WriteDataFile(StartUpData());
  EXPECT_EQ(text, expected);
  EXPECT_EQ(SplitLines(text).size(), 201u);
}

TEST(DataFile, WritesAnEmptyAniCodeAsOneBlankAndTheModelMarker) {
  ProgrammingData data = StartUpData();
  data.common.aniCode = "";
  data.radioModel = kWm5270;
  data.channel[1].rxFrequency = 450.0125;
  const auto lines = SplitLines(WriteDataFile(data));
  EXPECT_EQ(lines[0], "WM5270");
  EXPECT_EQ(lines[30], " ");
  EXPECT_EQ(lines[33], " 450.0125 ");
}

TEST(DataFile, SectionsJoinToTheFileAndSplitWhereSaveLooksForEsc) {
  const ProgrammingData data = RichData();
  const auto sections = DataFileSections(data);
  ASSERT_EQ(sections.size(), 7u + 47u);
  std::string joined;
  for (const auto& s : sections) joined += s;
  EXPECT_EQ(joined, WriteDataFile(data));
  // Lines per header section: 1-5, 6-14, 15-18, 19-21, 22-25, 26-31, 32-33; 14 a record.
  const std::size_t lineCounts[] = {5, 9, 4, 3, 4, 6, 2, 14};
  for (std::size_t i = 0; i < sections.size(); ++i) {
    EXPECT_EQ(SplitLines(sections[i]).size(), lineCounts[std::min<std::size_t>(i, 7)]) << i;
  }
}

TEST(DataFile, SavedDataLoadsBackUnchanged) {
  const ProgrammingData data = RichData();
  const DataFileResult result = ParseDataFile(WriteDataFile(data));
  ASSERT_EQ(result.status, kDataFileLoaded) << result.reason;

  // The 99 in channelsInGroup[7] must come back, because all nine counts are saved whatever
  // groupCount says.
  ProgrammingData expected = data;
  expected.channel[48] = ChannelRecord{};  // records beyond the channels in use are not saved
  EXPECT_EQ(result.data, expected);
  EXPECT_EQ(result.data.channel[14].emergencyCode.str(), "0123456789ABCDEF*#0123456789ABCDE");
  EXPECT_EQ(result.data.common.aniCode, "1234,\"56");
}

TEST(DataFile, StartUpDataLoadsBackWithAnEmptyAniCode) {
  const DataFileResult result = ParseDataFile(WriteDataFile(StartUpData()));
  ASSERT_EQ(result.status, kDataFileLoaded) << result.reason;
  ProgrammingData expected = StartUpData();
  // The file holds one blank for aniCode and reading drops leading blanks, so the code comes back
  // empty.
  expected.common.aniCode = "";
  EXPECT_EQ(result.data, expected);
}

// The marker must match in letter case and length, though blanks around it are dropped. The
// radioModel of 0 in the refused rows is a filler and is not compared.
TEST(DataFile, LoadsBothModelMarkersAndRefusesAnyOther) {
  const struct {
    const char* line;
    int status;
    Int16 radioModel;
  } cases[] = {
      {"ZQ118", kDataFileLoaded, kZq118},     {"WM5270", kDataFileLoaded, kWm5270},
      {"  ZQ118  ", kDataFileLoaded, kZq118}, {"zq118", kDataFileNotThisRadio, 0},
      {"ZQ1180", kDataFileNotThisRadio, 0},   {"", kDataFileNotThisRadio, 0},
      {" 1 ", kDataFileNotThisRadio, 0},
  };
  for (const auto& c : cases) {
    const DataFileResult result = ParseDataFile(StartUpFileWith(1, c.line));
    EXPECT_EQ(result.status, c.status) << '"' << c.line << '"';
    if (c.status == kDataFileLoaded) {
      EXPECT_EQ(result.data.radioModel, c.radioModel) << c.line;
    }
  }
}

// What follows the blank or comma is ignored, so " 2,7" gives 2. Both ends of the 16-bit range
// load, -32768 even as freqBand.
TEST(DataFile, ReadsNumbersUpToBlankCommaOrLineEnd) {
  const struct {
    int line;
    const char* text;
    int value;  // of freqBand (line 2) or batterySaveOnTime (line 16)
  } cases[] = {
      {2, "2", 2},       {2, "   2", 2},         {2, " 2,7", 2},
      {2, " 2 junk", 2}, {2, "-32768 ", -32768}, {16, " 32767 ", 32767},
      {16, "+50", 50},   {16, " 0,", 0},
  };
  for (const auto& c : cases) {
    const DataFileResult result = ParseDataFile(StartUpFileWith(c.line, c.text));
    ASSERT_EQ(result.status, kDataFileLoaded) << c.text << ": " << result.reason;
    const Int16 value = c.line == 2 ? result.data.freqBand : result.data.common.batterySaveOnTime;
    EXPECT_EQ(value, c.value) << c.text;
  }
  const DataFileResult real = ParseDataFile(StartUpFileWith(33, "  25.2,9"));
  ASSERT_EQ(real.status, kDataFileLoaded);
  EXPECT_EQ(real.data.common.priChDelayTime, 25.2);
}

// Blanks go first, then the cut is made: " ABCDE" becomes "ABCDE", then "ABCD". emergencyCode and
// alphabet are padded to 33 and 4 characters; aniCode is only cut, at 32, and keeps quotes and
// trailing blanks. An empty text line is valid, unlike an empty number line.
TEST(DataFile, CutsAndPadsTextsAfterTheirLeadingBlanks) {
  // Lines 31 (aniCode), 45 (emergencyCode of record 1) and 47 (its alphabet).
  const struct {
    int line;
    std::string text;
    std::string stored;
  } cases[] = {
      {31, " ", ""},
      {31, "   12,34 ", "12,34 "},
      {31, "\"QUOTED\"", "\"QUOTED\""},
      {31, std::string(40, '7'), std::string(32, '7')},
      {45, "  ABC", "ABC" + std::string(30, ' ')},
      {45, std::string(40, 'D'), std::string(33, 'D')},
      {47, "X", "X   "},
      {47, " ABCDE", "ABCD"},
      {47, "", "    "},
  };
  for (const auto& c : cases) {
    const DataFileResult result = ParseDataFile(StartUpFileWith(c.line, c.text));
    ASSERT_EQ(result.status, kDataFileLoaded) << c.text << ": " << result.reason;
    const std::string stored = c.line == 31   ? result.data.common.aniCode
                               : c.line == 45 ? result.data.channel[1].emergencyCode.str()
                                              : result.data.channel[1].alphabet.str();
    EXPECT_EQ(stored, c.stored) << c.line << " \"" << c.text << '"';
  }
}

TEST(DataFile, AcceptsLfLineEndsAnEndOfFileMarkAndTrailingLines) {
  const ProgrammingData data = RichData();
  const std::string text = WriteDataFile(data);
  const auto lines = SplitLines(text);
  std::string noLastEnd = text;
  // Drops only the last \r\n, so the final alphabet text stops at the end of the file and must
  // still be read.
  noLastEnd.resize(noLastEnd.size() - 2);
  const std::string variants[] = {
      JoinLines(lines, "\n"),
      text + "\x1a",
      text + "\x1a" + "garbage after the mark\r\n",
      text + "extra line\r\nanother\r\n",
      noLastEnd,
  };
  // The variants are compared with what the plain file loads, not with RichData, whose record 48
  // is not saved.
  const DataFileResult expected = ParseDataFile(text);
  ASSERT_EQ(expected.status, kDataFileLoaded);
  for (const auto& variant : variants) {
    const DataFileResult result = ParseDataFile(variant);
    ASSERT_EQ(result.status, kDataFileLoaded) << result.reason;
    EXPECT_EQ(result.data, expected.data);
  }
}

TEST(DataFile, RefusesDamagedFiles) {
  const std::string good = WriteDataFile(StartUpData());
  const std::string rich = WriteDataFile(RichData());
  auto richWith = [&](int n, const std::string& line) {
    auto lines = SplitLines(rich);
    lines.at(n - 1) = line;
    return JoinLines(lines);
  };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty file", ""},
      {"only the marker", "ZQ118\r\n"},
      {"ends in the header", good.substr(0, good.find(" 800 "))},
      {"ends in the last record", good.substr(0, good.size() - 8)},
      {"end-of-file mark inside", good.substr(0, 300) + "\x1a" + good.substr(300)},
      {"a letter for a number", StartUpFileWith(2, "U")},
      {"an empty number line", StartUpFileWith(16, "")},
      {"a number glued to text", StartUpFileWith(16, " 800ms")},
      {"a real that does not read", StartUpFileWith(20, " 1e3 ")},
      {"a real in an integer field", StartUpFileWith(16, " 80.5 ")},
      {"a real too large", StartUpFileWith(34, std::string(40, '9'))},
      {"a real rounded up too large",
       StartUpFileWith(34, std::string(15, '9') + std::string(24, '0'))},
      {"above 16 bits", StartUpFileWith(16, " 32768 ")},
      {"below 16 bits", StartUpFileWith(16, "-32769 ")},
      {"far above 16 bits", StartUpFileWith(16, " 99999999999 ")},
      {"no groups", StartUpFileWith(5, " 0 ")},
      {"ten groups", StartUpFileWith(5, " 10 ")},
      {"a negative count in use", StartUpFileWith(6, "-1 ")},
      {"a negative count beyond use", StartUpFileWith(14, "-12 ")},
      {"201 channels in use", richWith(8, " 169 ")},
      {"far more channels in use", richWith(7, " 32767 ")},
      {"emergency channel 201", StartUpFileWith(4, " 201 ")},
      {"emergency channel -1", StartUpFileWith(4, "-1 ")},
      {"an empty record line", richWith(40, "")},
  };
  // The parser hands its data back in the result, so a refused file must leave the global data as
  // it was.
  const ProgrammingData before = programmingData;
  for (const auto& c : cases) {
    const DataFileResult result = ParseDataFile(c.text);
    EXPECT_EQ(result.status, kDataFileDamaged) << c.what;
    EXPECT_FALSE(result.reason.empty()) << c.what;
  }
  EXPECT_EQ(programmingData, before);
}

TEST(DataFile, LoadsTheLimitsOfTheLayout) {
  auto lines = SplitLines(WriteDataFile(RichData()));
  lines[7] = " 168 ";  // 12 + 20 + 168 = 200 channels
  lines[3] = " 200 ";  // the emergency channel may be the last record
  std::string text = JoinLines(lines);
  const auto startUp = SplitLines(WriteDataFile(StartUpData()));
  const std::string defaultRecord = JoinLines({startUp.begin() + 33, startUp.begin() + 47});
  for (int r = 48; r <= 200; ++r) text += defaultRecord;
  const DataFileResult result = ParseDataFile(text);
  ASSERT_EQ(result.status, kDataFileLoaded) << result.reason;
  EXPECT_EQ(ChannelsInUse(result.data.layout), 200);
  EXPECT_EQ(result.data.emergencyChannel, 200);
}

}  // namespace
}  // namespace veldaru
