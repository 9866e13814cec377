/*
 * Checks how two sets of programming data are compared, first as structures and then as files
 * given to the compare command. Small builders make a valid fleet, and each test changes a copy of
 * it, so an expected difference comes from that change alone. Data reaches a comparison either
 * directly, through a written data file, or encoded into a memory image with the reference step
 * that the data check returned. The command tests read three results together: the exit status,
 * the text on the output stream and the text on the error stream. Files live in a temporary
 * directory belonging to the test.
 */
#include "command_line/compare_command.h"
#include "radio_image/image_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "files/data_file.h"
#include "files/temp_directory.h"
#include "platform/files.h"
#include "radio_image/data_check.h"
#include "radio_image/frames.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"
#include "support/fixtures.h"

namespace veldaru {

// GoogleTest finds this through argument-dependent lookup when an expectation on a Difference
// fails. It therefore stands outside the unnamed namespace below, where that lookup would not see
// it.
void PrintTo(const Difference& d, std::ostream* os) {
  *os << d.place << ", " << d.field << ": " << d.first << " -> " << d.second;
}

namespace {

// What compare adds when both sides are data files.
constexpr char kNoStepNote[] =
    "(Data files hold no reference step: a radio's step shows in its memory image; compare the "
    "image kept from its read, as verify does.)\n";

using testing::SetFrequencies;
using testing::SetLayout;
using testing::StartUpData;

// Two groups, three channels with tones, one of them receive-only.
ProgrammingData Fleet() {
  // Channels are numbered through the groups: with 12 channels in group 1, channel 14 is Group 2
  // Channel 2 (14 - 12). The expected texts below depend on this layout. A transmit frequency of 0
  // is what makes channel 14 receive-only.
  ProgrammingData d = StartUpData();
  SetLayout(d, {12, 12});
  SetFrequencies(d, 1, 451.125, 456.125);
  d.channel[1].rxToneType = kCtcss;
  d.channel[1].rxTone = 1;
  d.channel[1].txToneType = kCtcss;
  d.channel[1].txTone = 5;
  SetFrequencies(d, 2, 451.25, 456.25);
  d.channel[2].alphabet = "AB";
  SetFrequencies(d, 14, 460.0, 0);
  return d;
}

TEST(CompareProgrammingData, NamesEachDifferenceInTheScreensTerms) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing and must work on
    // the data handed to them.
    void (*change)(ProgrammingData&);
    std::vector<Difference> expected;
  };
  const Case cases[] = {
      {"identical", [](ProgrammingData&) {}, {}},
      {"one channel's frequency",
       [](ProgrammingData& d) { d.channel[14].rxFrequency = 460.0125; },
       {{"Group 2 Channel 2", "RX Frequency", "460.0000", "460.0125"}}},
      {"a tone",
       [](ProgrammingData& d) {
         // Tones are stored as a type and a number but reported as the user reads them: CTCSS
         // number 5 appears as 77.0 and inverted DCS number 104 as 754. Changing both members
         // gives two differences, type first.
         d.channel[1].txToneType = kDcsInvert;
         d.channel[1].txTone = 104;
       },
       {{"Group 1 Channel 1", "TX Tone Type", "CTCSS", "DCS INVERT"},
        {"Group 1 Channel 1", "TX Tone", "77.0", "754"}}},
      {"a common setting",
       [](ProgrammingData& d) { d.common.scanResumeTime = 3.2; },
       {{"Common Data", "Scan Resume Time", "2.4", "3.2"}}},
      {"the layout",
       [](ProgrammingData& d) { d.layout.channelsInGroup[2] = 13; },
       {{"Grp/Ch", "Channels In Group 2", "12", "13"},
        {"Group 2 Channel 13", "Channel", "none", "in use"}}},
      {"the emergency channel",
       [](ProgrammingData& d) {
         // Two members change here, yet one difference is expected, placed at the channel they
         // point to together.
         d.emergencyGroup = 1;
         d.emergencyChannel = 2;
       },
       {{"Group 1 Channel 2", "Emergency Channel", "NO", "YES"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fleet for each case keeps one change from leaking into the next.
    ProgrammingData changed = Fleet();
    c.change(changed);
    // Vectors compare element by element, so the order of the differences is checked as well as
    // their content.
    EXPECT_EQ(CompareProgrammingData(Fleet(), changed), c.expected);
  }
}

// What the radio cannot hold exactly comes back changed from a read: a data file
// compared as the radio holds it equals the image read back; as it stands, it does not.
TEST(CompareProgrammingData, ReadBackDifferencesAreNoDifference) {
  ProgrammingData file = Fleet();
  file.common.aniCode = "123";
  file.channel[14].aniEmergency = kAni;  // receive-only: the radio keeps no ANI for it
  file.channel[2].rxFrequency = 451.00625;
  file.common.batterySaveTimer = kOn;
  // 810 lies between 800 and 850 on the 50 ms grid; the timer is switched on along with it.
  file.common.batterySaveOnTime = 810;
  const DataCheck check = CheckProgrammingData(file, 0);
  // An assertion rather than an expectation, because the encoding below relies on the step from
  // this check.
  ASSERT_EQ(check.result, kDataValid);
  // Stands in for programming a radio and reading it back: the data is encoded, cut into the
  // frames of a pass and decoded again.
  const ProgrammingData readBack =
      DecodePass(FramePass(EncodeImage(file, check.referenceStep))).data;

  // Only the ANI entry is looked for, so the other values set above may add differences of their
  // own without failing this.
  const std::vector<Difference> asTheyStand = CompareProgrammingData(file, readBack);
  EXPECT_NE(std::find(asTheyStand.begin(), asTheyStand.end(),
                      Difference{"Group 2 Channel 2", "ANI/Emergency", "ANI", "OFF"}),
            asTheyStand.end());
  // Only the file's side is converted; the data read back already went through the image.
  EXPECT_EQ(CompareProgrammingData(AsTheRadioHoldsIt(file), readBack), std::vector<Difference>{});
  // Data the check refuses could not be programmed, and is compared as it stands.
  ProgrammingData empty = StartUpData();
  EXPECT_EQ(AsTheRadioHoldsIt(empty), empty);
}

TEST(CompareCommand, ADataFileAndTheImageOfItCompareEqual) {
  TempDirectory dir;
  const ProgrammingData data = Fleet();
  dir.Put("FLEET.DAT", WriteDataFile(data));
  // The image must be encoded with the step the check finds. Another step alone would count as a
  // difference, as a case further down shows.
  const RadioImage image = EncodeImage(data, CheckProgrammingData(data, 0).referenceStep);
  dir.Put("radio.img", std::string(image.begin(), image.end()));
  ProgrammingData other = data;
  other.channel[2].alphabet = "XY";
  dir.Put("OTHER.DAT", WriteDataFile(other));

  std::ostringstream out, err;
  // The literal 0 here and 1 below pin the numbers a calling script sees, where the table test
  // uses the named constants.
  EXPECT_EQ(CompareCommand(dir.Path("FLEET.DAT"), dir.Path("radio.img"), out, err), 0);
  EXPECT_EQ(out.str(), "No differences.\n");

  // The stream keeps what was written, so it is emptied before the second run.
  out.str("");
  // The image is now the first file and the data file the second, so both orders of the two kinds
  // are covered.
  EXPECT_EQ(CompareCommand(dir.Path("radio.img"), dir.Path("OTHER.DAT"), out, err), 1);
  EXPECT_NE(out.str().find("Group 1 Channel 2, Alphabet: AB -> XY\n1 difference.\n"),
            std::string::npos)
      << out.str();

  for (const char* bad : {"MISSING.DAT", "short.img"}) {
    SCOPED_TRACE(bad);
    // MISSING.DAT is deliberately never written; short.img exists but holds only 100 bytes.
    if (std::string(bad) == "short.img") dir.Put(bad, std::string(100, '\0'));
    std::ostringstream o, e;
    EXPECT_EQ(CompareCommand(dir.Path("FLEET.DAT"), dir.Path(bad), o, e), kCompareTrouble);
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the program's name.
    EXPECT_EQ(e.str().rfind("veldaru: ", 0), 0u) << e.str();
    EXPECT_EQ(o.str(), "");
  }
}

// Fleet with DTMF and ANI on, ANI code "1" and channel 2 the emergency channel of group 1
// with code "5".
ProgrammingData Signalling() {
  // The emergency channel is recorded twice, in the emergency group and channel of the whole data
  // and in the channel's own setting. Both are set to agree here; cases below break that agreement
  // on purpose.
  ProgrammingData d = Fleet();
  d.common.dtmf = kOn;
  d.common.aniTiming = 2;
  d.common.aniCode = "1";
  d.emergencyGroup = 1;
  d.emergencyChannel = 2;
  d.channel[2].aniEmergency = kEmergency;
  d.channel[2].emergencyCode = "5";
  return d;
}

std::string ImageFile(const ProgrammingData& data) {
  const RadioImage image = EncodeImage(data, CheckProgrammingData(data, 0).referenceStep);
  return std::string(image.begin(), image.end());
}

// Each pair as compare sees it: what the second file is, the exit status and the lines
// after the heading. "No differences." means the radio would receive the same image.
TEST(CompareCommand, TellsEveryDifferenceTheRadioWouldReceive) {
  // Expected lines are of two kinds. A difference that a field can express is named by place and
  // field; one that shows only in the encoded bytes is given as block and byte, with both values
  // in hexadecimal.
  struct Case {
    const char* what;
    std::string (*second)();  // the second file's bytes; the first is Signalling()
    int status;
    std::vector<std::string> lines;  // after the heading line; empty for "No differences."
    const char* error = "";
  };
  const Case cases[] = {
      {"the same data", [] { return WriteDataFile(Signalling()); }, kCompareEqual, {}},
      {"the image programming sends", [] { return ImageFile(Signalling()); }, kCompareEqual, {}},
      {"an ANI code with a trailing 0",
       [] {
         // The trailing 0 is a digit of the code, so "1" and "10" must not compare equal.
         ProgrammingData d = Signalling();
         d.common.aniCode = "10";
         return WriteDataFile(d);
       },
       kCompareDifferent,
       {"Common Data, ANI code: 1 -> 10", "1 difference."}},
      {"an emergency code with a trailing 0",
       [] {
         ProgrammingData d = Signalling();
         d.channel[2].emergencyCode = "50";
         return WriteDataFile(d);
       },
       kCompareDifferent,
       {"Group 1 Channel 2, Emergency Code: 5 -> 50", "1 difference."}},
      {"the code of an emergency channel set to ANI, beside another difference",
       [] {
         // The emergency group and channel still point to channel 2, and its changed code is
         // expected as a line of its own beside the changed setting.
         ProgrammingData d = Signalling();
         d.channel[2].aniEmergency = kAni;
         d.channel[2].emergencyCode = "6";
         return WriteDataFile(d);
       },
       kCompareDifferent,
       {"Group 1 Channel 2, ANI/Emergency: EMERGENCY -> ANI",
        "Group 1 Channel 2, Emergency Code: 5 -> 6", "2 differences."}},
      {"TX low power on a WM5270",
       [] {
         ProgrammingData d = Signalling();
         d.radioModel = kWm5270;
         d.channel[1].lowPower = kOn;
         return WriteDataFile(d);
       },
       kCompareDifferent,
       {"Common Data, Radio Model: ZQ118 -> WM5270", "Group 1 Channel 1, TX Low Power: OFF -> ON",
        "2 differences."}},
      {"an emergency group not the emergency channel's own",
       [] {
         // Channel 2 belongs to group 1, so the group now contradicts it. No field line is
         // expected, only the byte that goes from 01 to 02.
         ProgrammingData d = Signalling();
         d.emergencyGroup = 2;
         return WriteDataFile(d);
       },
       kCompareDifferent,
       {"Memory image block 11, byte 7: 01 -> 02", "1 difference."}},
      {"two channels of a group with the same priority",
       [] {
         // Both channels get the priority, yet only channel 2 is expected to be reported with it.
         ProgrammingData d = Signalling();
         d.channel[1].priority = kPriority1;
         d.channel[2].priority = kPriority1;
         return WriteDataFile(d);
       },
       kCompareDifferent,
       {"Group 1 Channel 2, Priority: OFF -> PRIORITY 1", "Memory image block 11, byte 3: 00 -> 02",
        "2 differences."}},
      {"a battery save time off the 50 ms grid",
       [] {
         ProgrammingData d = Signalling();
         d.common.batterySaveTimer = kOn;
         // The timer is reported by name, but the time of 810 shows only as an image byte.
         d.common.batterySaveOnTime = 810;
         return WriteDataFile(d);
       },
       kCompareDifferent,
       {"Common Data, Battery Save Timer: OFF -> ON", "Memory image block 1, byte 5: 00 -> 63",
        "2 differences."}},
      {"the same frequencies counted in another step",
       [] {
         // All of these frequencies are multiples of both steps: 451.125 MHz is 72180 steps of
         // 6.25 kHz or 90225 of 5 kHz. The frequencies thus stay equal and only the step differs.
         const RadioImage image = EncodeImage(Signalling(), 5.0);
         return std::string(image.begin(), image.end());
       },
       kCompareDifferent,
       {"Common Data, Reference Step: 6.25 kHz -> 5.0 kHz", "1 difference."}},
      {"an image byte that no field holds",
       [] {
         std::string image = ImageFile(Signalling());
         // Offsets count from 0 and reported bytes from 1, so offset 5 is byte 6 in the expected
         // line.
         image[AddressOfBlock(ReceiveBlockOf(1)) + 5] = 0x05;
         return image;
       },
       kCompareDifferent,
       {"Memory image block 85, byte 6: FE -> 05", "1 difference."}},
      {"an image byte that no radio holds",
       [] {
         std::string image = ImageFile(Signalling());
         // Unlike the byte in the case before, this one makes the command refuse the file instead
         // of listing a difference.
         image[AddressOfBlock(3)] = 0x05;
         return image;
       },
       kCompareTrouble,
       {},
       "is no memory image a radio holds: block 3, byte 1 is 05h where every radio holds 00h"},
      {"a file of the wrong size",
       [] { return std::string(kImageBytes - 1, '\0'); },
       kCompareTrouble,
       {},
       "is neither a data file nor a 7744-byte memory image"},
      {"an empty file",
       [] { return std::string(); },
       kCompareTrouble,
       {},
       "is neither a data file nor a 7744-byte memory image"},
      {"a damaged data file",
       [] { return std::string("ZQ118\r\nx\r\n"); },
       kCompareTrouble,
       {},
       "Data file is damaged"},
  };
  TempDirectory dir;
  dir.Put("A.DAT", WriteDataFile(Signalling()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string second = c.second();
    // The name B has no extension and is reused for data files, images and damaged files alike, so
    // their kind has to be told from the content.
    dir.Put("B", second);
    std::ostringstream out, err;
    EXPECT_EQ(CompareCommand(dir.Path("A.DAT"), dir.Path("B"), out, err), c.status) << out.str();
    if (c.status == kCompareTrouble) {
      EXPECT_EQ(out.str(), "");
      // The message must name the second file, the one at fault. Only its beginning is compared,
      // so text may follow the expected error.
      EXPECT_EQ(err.str().rfind("veldaru: " + dir.Path("B") + ": " + c.error, 0), 0u) << err.str();
      continue;
    }
    std::string expected = "No differences.\n";
    if (!c.lines.empty()) {
      expected = "Differences, " + dir.Path("A.DAT") + " -> " + dir.Path("B") + ":\n";
      for (const std::string& line : c.lines) expected += line + "\n";
    }
    // Two data files: the reference step is in neither.
    if (second.size() != static_cast<std::size_t>(kImageBytes)) expected += kNoStepNote;
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(err.str(), "");
  }
}

// A band value other than 1 is VHF, in compare as in the image and everywhere else.
TEST(CompareCommand, ABandOtherThanOneIsVhf) {
  TempDirectory dir;
  ProgrammingData vhf = StartUpData(kVhf);
  SetFrequencies(vhf, 1, 150.0, 155.0);
  ProgrammingData band3 = vhf;
  // The raw value 3 differs from the one in the other file, so equality here shows that the band
  // is compared by meaning.
  band3.freqBand = 3;
  dir.Put("VHF.DAT", WriteDataFile(vhf));
  dir.Put("BAND3.DAT", WriteDataFile(band3));
  std::ostringstream out, err;
  EXPECT_EQ(CompareCommand(dir.Path("VHF.DAT"), dir.Path("BAND3.DAT"), out, err), kCompareEqual);
  EXPECT_EQ(out.str(), std::string("No differences.\n") + kNoStepNote);
  // Compared as they stand: a channel in no band's range makes the data unprogrammable.
  vhf.channel[2].rxFrequency = 600.0;
  band3.channel[2].rxFrequency = 600.0;
  EXPECT_EQ(CompareProgrammingData(vhf, band3), std::vector<Difference>{});
}

}  // namespace
}  // namespace veldaru
