/*
 * Turns the programming data into the text of the printed report, cut into pieces at the places
 * where the printout looks for Esc. ReportSections makes one writer and passes it through the
 * common data and then the channel blocks, so the order of the calls is the order on paper. Lines
 * collect in the writer's last piece until an Esc check opens the next one. Two separate counts
 * make the pages: the counter returned by WriteCommonData sets the empty lines after it, and the
 * writer's own step counter runs on from block to block.
 */
#include "printing/report.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "programming/decimal_text.h"
#include "programming/radio_models.h"
#include "programming/value_tables.h"
#include "ui/printable.h"

namespace veldaru {

namespace {

// The heading and the common data are counted up to this line; the empty lines after
// them fill up to it, so that the channel blocks start on a new page.
constexpr int kCommonDataLines = 61;
// The channel blocks are counted in steps; after this many the page is ended with
// kPageEndLines empty lines.
constexpr int kChannelPageSteps = 50;
constexpr int kPageEndLines = 14;

constexpr std::string_view kStars = "************";

// A text chosen by a setting: index 1 the first text, and so on; any other index the
// last one.
template <std::size_t N>
std::string_view Choice(const std::array<std::string_view, N>& texts, int index) {
  // The list settings count from 1 and the array from 0. With three texts, index 2 gives texts[1],
  // and 0 or 4 gives texts[2], so a value out of range still prints and never reads past the
  // array.
  return texts[(index >= 1 && index <= static_cast<int>(N)) ? index - 1 : N - 1];
}

constexpr std::array<std::string_view, 2> kOffOnWords = {"OFF", "ON"};
// Both texts are four characters wide, so whatever follows them on the same line keeps its column.
constexpr std::array<std::string_view, 2> kOffOnFields = {" OFF", " ON "};
constexpr std::array<std::string_view, 2> kAutoPttWords = {"DISABLE", "ENABLE"};
constexpr std::array<std::string_view, 4> kAniTimingWords = {"ANI OFF", "PTT ON", "PTT OFF",
                                                             "PTT ON/OFF"};
constexpr std::array<std::string_view, 2> kDualWatchWords = {"Priority Channel", "Busy Channel"};
constexpr std::array<std::string_view, 4> kToneTypeFields = {
    " NO TONE", " CTCSS            ", " DCS INVERT       ", " DCS NONINVERT    "};
constexpr std::array<std::string_view, 3> kLockOutFields = {" OFF", " BUSY LOCK OUT",
                                                            " TONE BUSY LOCK OUT"};
// Padded to one width, because the alphabet is printed after the priority on the same line.
constexpr std::array<std::string_view, 3> kPriorityFields = {" OFF        ", " Priority 1 ",
                                                             " Priority 2 "};
constexpr std::array<std::string_view, 3> kAniEmergencyFields = {" OFF", " ANI", " EMERGENCY "};

std::string OnOff(int x) {
  return std::string(Choice(kOffOnFields, x));
}

// The pieces of the report as they are written: each Esc check starts a new piece.
class ReportWriter {
 public:
  // Starts with one empty piece, so that Line has a last piece to append to before the first Esc
  // check.
  ReportWriter() : sections_(1) {}

  // The line end is added after PrintableText has run, so a text passes through it without its CR
  // LF. Callers pass one line at a time and no line ends.
  void Line(std::string_view text) { sections_.back() += ui::PrintableText(text) + "\r\n"; }
  void EmptyLines(int n) {
    for (int i = 0; i < n; ++i) Line("");
  }
  void EscCheck() { sections_.emplace_back(); }
  // The step of the channel blocks' line counter, which ends a page every 50 steps.
  void LineStep() {
    // The counter is not reset between blocks, so a page can end inside a block. The empty lines
    // go into the piece that is open at that moment and are not counted as steps themselves.
    if (++steps_ == kChannelPageSteps) {
      steps_ = 0;
      EmptyLines(kPageEndLines);
    }
  }
  // Moves the pieces out, so it is the last call on a writer: Line needs a piece to append to.
  std::vector<std::string> Take() { return std::move(sections_); }

 private:
  std::vector<std::string> sections_;
  int steps_ = 0;
};

// The heading, its counter 4 after the third line: the test line counts too.
int WriteHeading(ReportWriter& w, const ProgrammingData& data) {
  std::string model = ModelRow(data.radioModel).name;
  // Pads a short model name to six characters so that the band and the stars keep their place: a
  // name of five gets one blank. The larger of the two sizes is taken, so a longer name is not
  // cut.
  model.resize(std::max<std::size_t>(model.size(), 6), ' ');
  const std::string band = data.freqBand == kUhf ? "U " : "V ";
  w.Line("                  " + std::string(kStars) + " " + model + band + std::string(kStars));
  w.Line("");
  w.Line("     Number of channels : ");
  int counter = 4;
  // The group count is clamped because it comes with the data and is used as an index here.
  for (int g = 1; g <= std::clamp<int>(data.layout.groupCount, 0, kGroupMax); ++g) {
    const int count = data.layout.channelsInGroup[g];
    // The second blank stands in for the third digit: " 99  channels" and " 100 channels" end in
    // the same column.
    w.Line("            Group " + ReportNumber(g) + " : " + ReportNumber(count) +
           (count >= 100 ? " channels" : "  channels"));
    ++counter;
  }
  return counter;
}

// Writes the common settings and returns the counter carried on from the heading. A part that is
// printed only under a condition adds to the counter under the same condition, so a line added
// here needs its share of the counter too, or the first channel block moves on the paper.
int WriteCommonData(ReportWriter& w, const ProgrammingData& data) {
  const CommonData& c = data.common;
  int counter = WriteHeading(w, data);

  // On a model without battery save the whole part drops out, including its Esc check, so the
  // number of pieces depends on the model.
  if (ModelRow(data.radioModel).batterySave) {
    w.EscCheck();
    w.Line("");
    w.Line("     Battery Save Timer  : " + std::string(Choice(kOffOnWords, c.batterySaveTimer)));
    counter += 2;
    if (c.batterySaveTimer != kOff) {
      w.Line("             ON     time :" + ReportNumber(c.batterySaveOnTime) + " msec.");
      w.Line("             OFF    time :" + ReportNumber(c.batterySaveOffTime) + " msec.");
      w.Line("             RESUME time :" + ReportNumber(c.batterySaveResumeTime) + " sec.");
      w.Line("");
      counter += 4;
    }
  }

  w.EscCheck();
  w.Line("     Time Out Timer      : " + std::string(Choice(kOffOnWords, c.timeOutTimer)));
  counter += 1;
  if (c.timeOutTimer != kOff) {
    w.Line("             TX TOT time :" + ReportReal(c.txTimeOutTime) + " min.");
    w.Line("             TX INH time :" + ReportNumber(c.txInhibitTime) + " sec.");
    w.Line("");
    counter += 3;
  }

  w.EscCheck();
  w.Line("     Scan Resume Time    :" + ReportReal(c.scanResumeTime) + " sec.");
  w.Line("     TX Scan Clear       :" + OnOff(c.txScanClear) + " ");
  w.Line("     CTCSS Reverse Burst :" + OnOff(c.ctcssReverseBurst) + " ");

  w.EscCheck();
  w.Line("     DTMF                : " + std::string(Choice(kOffOnWords, c.dtmf)));
  counter += 3;
  if (c.dtmf != kOff) {
    counter += 6;
    w.Line("             Auto Ptt            : " + std::string(Choice(kAutoPttWords, c.autoPtt)));
    w.Line("             First Delay         :" + ReportNumber(c.firstDelay) + " msec.");
    w.Line("             Dialing DTMF Timing");
    w.Line("                 Tone On         :" + ReportNumber(c.toneOnTime) + " msec.");
    w.Line("                 Tone Off        :" + ReportNumber(c.toneOffTime) + " msec.");
    w.Line("             ANI Transmit Timing : " +
           std::string(Choice(kAniTimingWords, c.aniTiming)));
    // The code is printed only when a timing other than ANI OFF sends it.
    if (c.aniTiming > kAniOff) {
      w.Line("             ANI code            : " + c.aniCode);
      counter += 1;
    }
    w.Line("");
  }

  w.EscCheck();
  w.Line("     Dual Watch Pause    : " + std::string(Choice(kDualWatchWords, c.dualWatchPause)));
  if (c.dualWatchPause != kPriorityChannelPause) {
    w.Line("     PRI.CH.Delay Time   :" + ReportReal(c.priChDelayTime) + " sec.");
    counter += 1;
  }
  return counter;
}

// " NO TONE" alone, else the type, the tone's label and its text.
std::string ToneLine(int type, int tone, std::string_view ctcssLabel) {
  // A type outside the list takes the last text, DCS NONINVERT, and then falls through to the DCS
  // code below, so the text and the code agree.
  std::string text(Choice(kToneTypeFields, type));
  if (type == kNoTone) return text;
  if (type == kCtcss) return text + std::string(ctcssLabel) + CtcssTone(tone);
  return text + "DCS Code      :" + DcsCode(tone);
}

// Writes one channel in four pieces. The group and channel numbers are only printed; the record
// number selects the data. Steps are not the same as lines: a block without an emergency code
// makes 13 steps for 12 lines, so the fourth block reaches step 50 at its eleventh step.
void WriteChannelBlock(ReportWriter& w, const ProgrammingData& data, int group, int channel,
                       int record) {
  const ChannelRecord& c = data.channel[record];
  w.EscCheck();
  w.Line("     Group" + ReportNumber(group) + ", Channel" + ReportNumber(channel) + " :");
  w.LineStep();
  w.Line("");
  w.LineStep();
  w.LineStep();
  w.Line("         RX Frequency       :" + ReportFrequency(c.rxFrequency));
  w.LineStep();
  w.Line("         RX Tone Type       :" + ToneLine(c.rxToneType, c.rxTone, "RX Tone       :"));
  w.LineStep();
  w.Line("         TX Frequency       :" + ReportFrequency(c.txFrequency));
  w.LineStep();
  w.Line("         TX Tone Type       :" + ToneLine(c.txToneType, c.txTone, "TX Tone       :"));
  w.LineStep();
  w.EscCheck();
  w.Line("         TX Timer           :" + OnOff(c.txTimer) +
         "              TX INH Timer  :" + OnOff(c.txInhibitTimer) + " ");
  w.LineStep();
  w.Line("         Lock Out           :" + std::string(Choice(kLockOutFields, c.lockOut)));
  w.LineStep();
  w.Line("         Priority           :" + std::string(Choice(kPriorityFields, c.priority)) +
         "      Alphabet      : " + c.alphabet.str());
  w.LineStep();
  // Record numbers start at 1, so an emergency channel of 0 matches no block. The low power column
  // appears only for a model that has the setting.
  w.Line("         Emergency Channel  :" +
         std::string(data.emergencyChannel == record ? " YES" : " NO ") +
         (ModelRow(data.radioModel).txLowPower ? "              TX Low Power  :" + OnOff(c.lowPower)
                                               : "") +
         " ");
  w.LineStep();
  w.EscCheck();
  w.Line("         ANI/Emergency      :" +
         std::string(Choice(kAniEmergencyFields, c.aniEmergency)));
  // Names the two values without a code instead of testing for EMERGENCY, which matches Choice
  // above: any other value prints as EMERGENCY and gets its code line.
  if (c.aniEmergency != kOff && c.aniEmergency != kAni) {
    w.LineStep();
    w.Line("         Emergency Code     :" + c.emergencyCode.str());
  }
  w.LineStep();
  w.EscCheck();
  w.Line("");
  w.LineStep();
}

void WriteChannels(ReportWriter& w, const ProgrammingData& data) {
  const int records = RecordsInUse(data.layout);
  int record = 0;
  for (int g = 1; g <= std::clamp<int>(data.layout.groupCount, 0, kGroupMax); ++g) {
    for (int k = 1; k <= data.layout.channelsInGroup[g] && record < records; ++k) {
      // Counts on for an unprogrammed channel too, since records are numbered through the groups
      // without gaps. With groups of 12 and 20, channel 1 of group 2 is record 13 even if group 1
      // is empty.
      ++record;
      if (data.channel[record].rxFrequency > 0) WriteChannelBlock(w, data, g, k, record);
    }
  }
}

}  // namespace

std::string ReportNumber(int x) {
  // The blank takes the place of the minus sign, which to_string supplies itself.
  return (x < 0 ? "" : " ") + std::to_string(x);
}

std::string ReportReal(double x) {
  const std::string text = DecimalText(x);
  return text[0] == '-' ? text : " " + text;
}

std::string ReportFrequency(double mhz) {
  std::string text = ReportReal(mhz);
  const auto point = text.find('.');
  if (point == std::string::npos) return text + ".0000";
  // For " 450.025" the size is 8 and the point is at 4, which leaves 3 decimals, so one zero is
  // added.
  const std::size_t decimals = text.size() - point - 1;
  if (decimals < 4) text.append(4 - decimals, '0');
  return text;
}

std::vector<std::string> ReportSections(const ProgrammingData& data) {
  ReportWriter w;
  w.Line(kReportTestLine);
  w.EscCheck();  // not looked at: the heading follows the printer check at once
  const int counter = WriteCommonData(w, data);
  // A counter of 40 gives 21 empty lines; one past 61 gives none. They join the last piece of the
  // common data, because a channel block opens its own piece first.
  w.EmptyLines(std::max(0, kCommonDataLines - counter));
  WriteChannels(w, data);
  return w.Take();
}

std::string ReportText(const ProgrammingData& data) {
  std::string text;
  for (const std::string& section : ReportSections(data)) text += section;
  return text;
}

}  // namespace veldaru
