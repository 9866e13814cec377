/*
 * Checks how two sets of programming data are compared and how the differences are worded for the
 * user. Fleet builds the base set afresh for each use; a test changes a copy and compares the two.
 * Later tests take the data through the radio's image form, in memory or by way of files, and
 * compare it with its source. Encoding needs the reference step that the data check works out, so
 * the check runs first.
 */
#include "wriread/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "files/data_file.h"
#include "files/temp_directory.h"
#include "platform/files.h"
#include "wriread/data_check.h"
#include "wriread/fixtures.h"
#include "wriread/frames.h"
#include "wriread/image_decoder.h"
#include "wriread/radio_image.h"

namespace veldaru {

// googletest finds this through the namespace of its argument, so it has to stand outside the
// unnamed namespace below. A failed expectation then prints the differences as readable text.
void PrintTo(const Difference& d, std::ostream* os) {
  *os << d.place << ", " << d.field << ": " << d.first << " -> " << d.second;
}

namespace {

using testing::SetFrequencies;
using testing::SetLayout;
using testing::StartUpData;

// Two groups, three channels with tones, one of them receive-only.
ProgrammingData Fleet() {
  ProgrammingData d = StartUpData();
  SetLayout(d, {12, 12});
  SetFrequencies(d, 1, 451.125, 456.125);
  d.channel[1].rxToneType = kCtcss;
  d.channel[1].rxTone = 1;
  d.channel[1].txToneType = kCtcss;
  d.channel[1].txTone = 5;
  SetFrequencies(d, 2, 451.25, 456.25);
  d.channel[2].alphabet = "AB";
  // Channels are numbered straight through the groups: with 12 in each, group 1 holds 1 to 12 and
  // group 2 starts at 13, so channel[14] is Group 2 Channel 2.
  SetFrequencies(d, 14, 460.0, 0);
  return d;
}

TEST(CompareProgrammingData, NamesEachDifferenceInTheScreensTerms) {
  struct Case {
    const char* what;
    void (*change)(ProgrammingData&);
    // Whole vectors are compared, so the order of the differences counts as well.
    std::vector<Difference> expected;
  };
  const Case cases[] = {
      {"identical", [](ProgrammingData&) {}, {}},
      {"one channel's frequency",
       [](ProgrammingData& d) { d.channel[14].rxFrequency = 460.0125; },
       {{"Group 2 Channel 2", "RX Frequency", "460.0000", "460.0125"}}},
      {"a tone",
       [](ProgrammingData& d) {
         // A tone is held as a number within its type and reported as its value: CTCSS 5 reads
         // 77.0, DCS 104 reads 754.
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
         // Two fields change, yet one difference is expected, placed at the channel they point to.
         d.emergencyGroup = 1;
         d.emergencyChannel = 2;
       },
       {{"Group 1 Channel 2", "Emergency Channel", "NO", "YES"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgrammingData changed = Fleet();
    c.change(changed);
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
  file.common.batterySaveOnTime = 810;
  const DataCheck check = CheckProgrammingData(file, 0);
  ASSERT_EQ(check.result, kDataValid);
  const ProgrammingData readBack =
      DecodePass(FramePass(EncodeImage(file, check.referenceStep))).data;

  const std::vector<Difference> asTheyStand = CompareProgrammingData(file, readBack);
  // Channel 14 was set to ANI above and comes back OFF. Other fields may differ too, so this one
  // entry is searched for instead of matching the whole list.
  EXPECT_NE(std::find(asTheyStand.begin(), asTheyStand.end(),
                      Difference{"Group 2 Channel 2", "ANI/Emergency", "ANI", "OFF"}),
            asTheyStand.end());
  // Bringing the file to the values the radio keeps leaves nothing to report against the same
  // image.
  EXPECT_EQ(CompareProgrammingData(AsTheRadioHoldsIt(file), readBack), std::vector<Difference>{});
  // Data the check refuses could not be programmed, and is compared as it stands.
  ProgrammingData empty = StartUpData();
  EXPECT_EQ(AsTheRadioHoldsIt(empty), empty);
}

TEST(CompareCommand, ADataFileAndTheImageOfItCompareEqual) {
  TempDirectory dir;
  const ProgrammingData data = Fleet();
  dir.Put("FLEET.DAT", WriteDataFile(data));
  const RadioImage image = EncodeImage(data, CheckProgrammingData(data, 0).referenceStep);
  dir.Put("radio.img", std::string(image.begin(), image.end()));
  ProgrammingData other = data;
  other.channel[2].alphabet = "XY";
  dir.Put("OTHER.DAT", WriteDataFile(other));

  std::ostringstream out, err;
  EXPECT_EQ(CompareCommand(dir.Path("FLEET.DAT"), dir.Path("radio.img"), out, err), 0);
  EXPECT_EQ(out.str(), "No differences.\n");

  out.str("");
  // The image may stand on either side. A result of 1 means differences here but an unreadable
  // file below, where the message goes to the error stream and the output stays empty.
  EXPECT_EQ(CompareCommand(dir.Path("radio.img"), dir.Path("OTHER.DAT"), out, err), 1);
  EXPECT_NE(out.str().find("Group 1 Channel 2, Alphabet: AB -> XY\n1 difference.\n"),
            std::string::npos)
      << out.str();

  for (const char* bad : {"MISSING.DAT", "short.img"}) {
    SCOPED_TRACE(bad);
    if (std::string(bad) == "short.img") dir.Put(bad, std::string(100, '\0'));
    std::ostringstream o, e;
    EXPECT_EQ(CompareCommand(dir.Path("FLEET.DAT"), dir.Path(bad), o, e), 1);
    EXPECT_EQ(e.str().rfind("veldaru: ", 0), 0u) << e.str();
    EXPECT_EQ(o.str(), "");
  }
}

}  // namespace
}  // namespace veldaru
