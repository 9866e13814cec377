#include "printing/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace veldaru {
namespace {

// The report's lines without their CR LF; a line end that is not CR LF fails the test.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "a last line without CR LF: " << text.substr(start);
      break;
    }
    const std::string line = text.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::string> Empty(int n) {
  return std::vector<std::string>(static_cast<std::size_t>(n), "");
}

void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
    EXPECT_EQ(i < actual.size() ? actual[i] : "<none>",
              i < expected.size() ? expected[i] : "<none>")
        << "line " << i + 1;
  }
}

// The twelve lines of the block of channel k of group 1 (record k) on a ZQ118 at the
// defaults but for its RX frequency.
std::vector<std::string> Block(int k) {
  return {
      "     Group 1, Channel " + std::to_string(k) + " :",
      "",
      "         RX Frequency       : 450.0125",
      "         RX Tone Type       : NO TONE",
      "         TX Frequency       : 0.0000",
      "         TX Tone Type       : NO TONE",
      "         TX Timer           : OFF              TX INH Timer  : OFF ",
      "         Lock Out           : OFF",
      "         Priority           : OFF              Alphabet      :     ",
      "         Emergency Channel  : NO               TX Low Power  : OFF ",
      "         ANI/Emergency      : OFF",
      "",
  };
}

// The start-up data with one channel at 450.0125 MHz on a ZQ118.
TEST(Report, StartUpDataLineByLine) {
  ProgrammingData data;
  data.channel[1].rxFrequency = 450.0125;
  const std::vector<std::string> expected = Concat({
      {
          "    ",
          "                  ************ ZQ118 U ************",
          "",
          "     Number of channels : ",
          "            Group  1 :  12  channels",
          "",
          "     Battery Save Timer  : OFF",
          "     Time Out Timer      : OFF",
          "     Scan Resume Time    : 2.4 sec.",
          "     TX Scan Clear       : OFF ",
          "     CTCSS Reverse Burst : OFF ",
          "     DTMF                : ON",
          "             Auto Ptt            : DISABLE",
          "             First Delay         : 500 msec.",
          "             Dialing DTMF Timing",
          "                 Tone On         : 160 msec.",
          "                 Tone Off        : 80 msec.",
          "             ANI Transmit Timing : ANI OFF",
          "",
          "     Dual Watch Pause    : Priority Channel",
      },
      Empty(61 - 17),  // counted: 4, group 1, battery 2, time-out 1, DTMF 3 + 6
      Block(1),
  });
  ExpectLines(Lines(ReportText(data)), expected);
}

// A WM5270 on VHF with every section switched on: no battery save lines and no TX Low
// Power; the channel of group 2 is found by its record number, past the empty group 1.
TEST(Report, Wm5270DataSet) {
  ProgrammingData data;
  data.radioModel = kWm5270;
  data.freqBand = kVhf;
  data.layout.groupCount = 2;
  data.layout.channelsInGroup[2] = 20;
  CommonData& c = data.common;
  c.batterySaveTimer = kOn;
  c.timeOutTimer = kOn;
  c.txTimeOutTime = 2.5;
  c.txInhibitTime = 30;
  c.scanResumeTime = 0.2 * 12;  // 2.4000000000000004, as the dialog steps it
  c.txScanClear = kOn;
  c.ctcssReverseBurst = kOn;
  c.autoPtt = kEnable;
  c.aniTiming = 4;
  c.aniCode = "1234";
  c.dualWatchPause = kBusyChannelPause;
  c.priChDelayTime = 0.5;
  data.emergencyGroup = 2;
  data.emergencyChannel = 15;
  ChannelRecord& r = data.channel[15];
  r.rxFrequency = 151.0125;
  r.txFrequency = 151.025;
  r.rxToneType = kCtcss;
  r.rxTone = 13;
  r.txToneType = kDcsInvert;
  r.txTone = 17;
  r.txTimer = kOn;
  r.lockOut = kToneBusyLockOut;
  r.priority = kPriority2;
  r.alphabet = "AB1";
  r.lowPower = kOn;
  r.aniEmergency = kEmergency;
  r.emergencyCode = "9876";
  data.channel[40].rxFrequency = 150.0;  // beyond the 32 channels in use
  const std::vector<std::string> expected = Concat({
      {
          "    ",
          "                  ************ WM5270V ************",
          "",
          "     Number of channels : ",
          "            Group  1 :  12  channels",
          "            Group  2 :  20  channels",
          "     Time Out Timer      : ON",
          "             TX TOT time : 2.5 min.",
          "             TX INH time : 30 sec.",
          "",
          "     Scan Resume Time    : 2.4 sec.",
          "     TX Scan Clear       : ON  ",
          "     CTCSS Reverse Burst : ON  ",
          "     DTMF                : ON",
          "             Auto Ptt            : ENABLE",
          "             First Delay         : 500 msec.",
          "             Dialing DTMF Timing",
          "                 Tone On         : 160 msec.",
          "                 Tone Off        : 80 msec.",
          "             ANI Transmit Timing : PTT ON/OFF",
          "             ANI code            : 1234",
          "",
          "     Dual Watch Pause    : Busy Channel",
          "     PRI.CH.Delay Time   : .5 sec.",
      },
      Empty(61 - 21),  // 4, groups 2, time-out 1 + 3, DTMF 3 + 6 + 1, delay 1
      {
          "     Group 2, Channel 3 :",
          "",
          "         RX Frequency       : 151.0125",
          "         RX Tone Type       : CTCSS            RX Tone       : 100.0 ",
          "         TX Frequency       : 151.0250",
          "         TX Tone Type       : DCS INVERT       DCS Code      : 114 ",
          "         TX Timer           : ON               TX INH Timer  : OFF ",
          "         Lock Out           : TONE BUSY LOCK OUT",
          "         Priority           : Priority 2       Alphabet      : AB1 ",
          "         Emergency Channel  : YES ",
          "         ANI/Emergency      : EMERGENCY ",
          "         Emergency Code     :9876" + std::string(29, ' '),
          "",
      },
  });
  ExpectLines(Lines(ReportText(data)), expected);
}

std::vector<std::string> Part(const std::vector<std::string>& lines, int first, int end) {
  return {lines.begin() + first, lines.begin() + end};
}

// A block counts 13 steps (its empty line after the heading counts two, and so does its
// last line). After 50 steps the page ends with 14 empty lines at once: inside block 4,
// after its Emergency Channel line, and again inside block 8, after its Lock Out line,
// so that blocks 5 to 7 and block 8 up to there lie beyond the first 50 counted lines.
TEST(Report, FourteenEmptyLinesAfterFiftyCountedLines) {
  ProgrammingData data;
  for (int r = 1; r <= 8; ++r) data.channel[r].rxFrequency = 450.0125;
  const std::vector<std::string> lines = Lines(ReportText(data));
  const std::vector<std::string> channels(lines.begin() + 20 + 44, lines.end());
  const std::vector<std::string> expected = Concat({
      Block(1),
      Block(2),
      Block(3),
      Part(Block(4), 0, 10),
      Empty(14),
      Part(Block(4), 10, 12),
      Block(5),
      Block(6),
      Block(7),
      Part(Block(8), 0, 8),
      Empty(14),
      Part(Block(8), 8, 12),
  });
  ExpectLines(channels, expected);
}

TEST(Report, EmergencyCodeLineIsCountedToo) {
  // With the code line, each block counts 14 steps: the page of 50 ends after 3 blocks
  // and 8 steps of the fourth, after its TX Timer line.
  ProgrammingData data;
  for (int r = 1; r <= 4; ++r) {
    data.channel[r].rxFrequency = 450.0125;
    data.channel[r].aniEmergency = kEmergency;
  }
  const std::vector<std::string> lines = Lines(ReportText(data));
  const std::size_t fourth = 20 + 44 + 3 * 13;
  ASSERT_GT(lines.size(), fourth + 20);
  EXPECT_EQ(lines[fourth], "     Group 1, Channel 4 :");
  EXPECT_EQ(lines[fourth + 6],
            "         TX Timer           : OFF              TX INH Timer  : OFF ");
  EXPECT_EQ(Part(lines, fourth + 7, fourth + 21), Empty(14));
  EXPECT_EQ(lines[fourth + 21], "         Lock Out           : OFF");
}

TEST(Report, TextForms) {
  const struct {
    double value;
    const char* real;
    const char* freq;
  } reals[] = {
      {450.0125, " 450.0125", " 450.0125"},
      {450.025, " 450.025", " 450.0250"},
      {451.1, " 451.1", " 451.1000"},
      {450, " 450", " 450.0000"},
      {0, " 0", " 0.0000"},
      {150.00625, " 150.00625", " 150.00625"},
      {0.5, " .5", " .5000"},
      {0.2 * 12, " 2.4", " 2.4000"},
      {-0.5, "-.5", "-.5000"},
  };
  for (const auto& c : reals) {
    EXPECT_EQ(ReportReal(c.value), c.real) << c.value;
    EXPECT_EQ(ReportFrequency(c.value), c.freq) << c.value;
  }
  EXPECT_EQ(ReportNumber(12), " 12");
  EXPECT_EQ(ReportNumber(0), " 0");
  EXPECT_EQ(ReportNumber(-3), "-3");
}

// The line of the report that starts with prefix, or "<none>".
std::string LineStartingWith(const ProgrammingData& data, const std::string& prefix) {
  for (const std::string& line : Lines(ReportText(data))) {
    if (line.starts_with(prefix)) return line;
  }
  return "<none>";
}

// Values outside their lists print the last text; a tone outside its table prints
// nothing.
TEST(Report, ChannelSettingsOutsideTheirLists) {
  const struct {
    void (*set)(ChannelRecord&);
    const char* prefix;
    const char* line;
  } cases[] = {
      {[](ChannelRecord& r) { r.rxToneType = 0; }, "         RX Tone Type",
       "         RX Tone Type       : DCS NONINVERT    DCS Code      : 23 "},
      {[](ChannelRecord& r) { r.rxToneType = kDcsNonInvert, r.rxTone = 104; },
       "         RX Tone Type",
       "         RX Tone Type       : DCS NONINVERT    DCS Code      : 754 "},
      {[](ChannelRecord& r) { r.txToneType = kCtcss, r.txTone = 51; }, "         TX Tone Type",
       "         TX Tone Type       : CTCSS            TX Tone       :"},
      {[](ChannelRecord& r) { r.txToneType = kDcsInvert, r.txTone = 0; }, "         TX Tone Type",
       "         TX Tone Type       : DCS INVERT       DCS Code      :"},
      {[](ChannelRecord& r) { r.lockOut = kBusyLockOut; }, "         Lock Out",
       "         Lock Out           : BUSY LOCK OUT"},
      {[](ChannelRecord& r) { r.priority = kPriority1; }, "         Priority",
       "         Priority           : Priority 1       Alphabet      :     "},
      {[](ChannelRecord& r) { r.priority = 9, r.alphabet = "ABCD"; }, "         Priority",
       "         Priority           : Priority 2       Alphabet      : ABCD"},
      {[](ChannelRecord& r) { r.aniEmergency = kAni; }, "         ANI/Emergency",
       "         ANI/Emergency      : ANI"},
      {[](ChannelRecord& r) { r.txInhibitTimer = 0, r.lowPower = kOn; }, "         TX Timer",
       "         TX Timer           : OFF              TX INH Timer  : ON  "},
      {[](ChannelRecord& r) { r.lowPower = kOn; }, "         Emergency Channel",
       "         Emergency Channel  : NO               TX Low Power  : ON  "},
  };
  for (const auto& c : cases) {
    ProgrammingData data;
    data.channel[1].rxFrequency = 450.0125;
    c.set(data.channel[1]);
    EXPECT_EQ(LineStartingWith(data, c.prefix), c.line);
  }
}

TEST(Report, CommonDataVariants) {
  ProgrammingData data;
  data.common.batterySaveTimer = kOn;
  data.common.dtmf = kOff;
  data.common.aniTiming = 2;
  data.layout.groupCount = 1;
  data.layout.channelsInGroup[1] = 150;  // only a file can hold it
  const std::vector<std::string> lines = Lines(ReportText(data));
  const std::vector<std::string> expected = Concat({
      {
          "    ",
          "                  ************ ZQ118 U ************",
          "",
          "     Number of channels : ",
          "            Group  1 :  150 channels",
          "",
          "     Battery Save Timer  : ON",
          "             ON     time : 800 msec.",
          "             OFF    time : 200 msec.",
          "             RESUME time : 6 sec.",
          "",
          "     Time Out Timer      : OFF",
          "     Scan Resume Time    : 2.4 sec.",
          "     TX Scan Clear       : OFF ",
          "     CTCSS Reverse Burst : OFF ",
          "     DTMF                : OFF",
          "     Dual Watch Pause    : Priority Channel",
      },
      Empty(61 - 15),  // 4, group 1, battery 2 + 4, time-out 1, DTMF 3
  });
  ExpectLines(lines, expected);
}

TEST(Report, NoChannelsInUseNoBlocks) {
  ProgrammingData data;
  data.layout.groupCount = 0;
  data.channel[1].rxFrequency = 450.0125;
  const std::vector<std::string> lines = Lines(ReportText(data));
  ASSERT_EQ(lines.size(), 4u + 2 + 1 + 3 + 8 + 1 + (61 - 16));
  EXPECT_EQ(lines[3], "     Number of channels : ");
  EXPECT_EQ(lines[4], "");
}

// Texts read from a file reach the printer as printable characters only, one for one.
TEST(Report, ControlCharactersOfTextsArePrintedAsQuestionMarks) {
  ProgrammingData data;
  data.common.aniTiming = 2;
  data.common.aniCode = std::string("1\x1b[2J\x07\r\n\x7f\x80\x9b\xff", 12);
  data.channel[1].rxFrequency = 450.0125;
  data.channel[1].alphabet = std::string("\x00\x08\x09\x0a", 4);
  data.channel[1].aniEmergency = kEmergency;
  data.channel[1].emergencyCode =
      "\x1b"
      "c12";
  const std::string text = ReportText(data);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == '\r') {
      EXPECT_EQ(text.substr(i, 2), "\r\n");
      ++i;
      continue;
    }
    EXPECT_TRUE(byte >= 0x20 && byte <= 0x7e) << "byte " << int(byte) << " at " << i;
  }
  EXPECT_EQ(LineStartingWith(data, "             ANI code"),
            "             ANI code            : 1?[2J???????");
  EXPECT_EQ(LineStartingWith(data, "         Priority"),
            "         Priority           : OFF              Alphabet      : ????");
  EXPECT_EQ(LineStartingWith(data, "         Emergency Code").substr(0, 33),
            "         Emergency Code     :?c12");
}

// The pieces are cut where the printout looks for Esc: the test line, the heading, each
// section of the common data, the dual watch with the page's empty lines, and four
// pieces for each channel block.
TEST(Report, SectionsJoinToTheReport) {
  ProgrammingData data;
  data.channel[1].rxFrequency = 450.0125;
  data.channel[5].rxFrequency = 451.0125;
  const std::vector<std::string> sections = ReportSections(data);
  ASSERT_EQ(sections.size(), 2u + 5 + 2 * 4);
  EXPECT_EQ(sections[0], "    \r\n");
  EXPECT_TRUE(sections[1].starts_with("                  ************ ZQ118 U"));
  EXPECT_TRUE(sections[1].ends_with("Group  1 :  12  channels\r\n"));
  EXPECT_EQ(sections[2], "\r\n     Battery Save Timer  : OFF\r\n");
  EXPECT_TRUE(sections[7].starts_with("     Group 1, Channel 1 :\r\n"));
  EXPECT_TRUE(sections[8].starts_with("         TX Timer "));
  EXPECT_TRUE(sections[9].starts_with("         ANI/Emergency "));
  EXPECT_EQ(sections[10], "\r\n");
  std::string joined;
  for (const std::string& s : sections) joined += s;
  EXPECT_EQ(joined, ReportText(data));

  data.radioModel = kWm5270;
  EXPECT_EQ(ReportSections(data).size(), 2u + 4 + 2 * 4);
}

}  // namespace
}  // namespace veldaru
