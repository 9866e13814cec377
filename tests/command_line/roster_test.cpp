// The roster of a fleet: read by its header names and checked whole, counted from a first
// ANI code, written back; each unit's data and the codes its radio sends; the data file
// a port of a fleet read goes into.
#include "command_line/roster.h"

#include <gtest/gtest.h>

#include "radio_image/frames.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"
#include "support/fixtures.h"

namespace veldaru {

// Feeds the roster code header-named CSV text, port lists and fleet data held in memory, and
// compares whole results, problem lists included. A roster read or counted gives units; a unit's
// codes are laid over the fleet data, encoded to an image, and decoded again to see what the radio
// would send. SendingFleet gives the tests of sent codes a fleet that sends both kinds, which they
// then switch off piece by piece. PrintTo has to stand in the namespace of Unit, outside the
// unnamed one, for GoogleTest to find it; its brackets make empty fields and stray spaces visible.
void PrintTo(const Unit& u, std::ostream* out) {
  *out << "{" << u.row << " [" << u.port << "] [" << u.ani << "] [" << u.emergency << "] ["
       << u.label << "]}";
}

namespace {

using testing::SetFrequencies;
using testing::StartUpData;

// A fleet that sends an ANI code and an emergency code: DTMF ON, ANI timing PTT ON,
// channel 2 the emergency channel.
ProgrammingData SendingFleet() {
  ProgrammingData data = StartUpData();
  SetFrequencies(data, 1, 450.0125, 455.0125);
  SetFrequencies(data, 2, 460.5, 465.5);
  data.common.aniTiming = 2;
  data.common.aniCode = "1000";
  // The emergency channel's number is also the index of the entry that holds 911 below. Tests that
  // expect 911 as the fleet's own code need both, and setting the channel to 0 silences the code
  // although it is still stored.
  data.emergencyGroup = 1;
  data.emergencyChannel = 2;
  data.channel[2].aniEmergency = kEmergency;
  data.channel[2].emergencyCode = "911";
  return data;
}

TEST(Roster, IsReadByItsHeaderNamesWithAByteOrderMarkCrLfAndQuotes) {
  // The columns stand in another order than the fields of Unit, and header names match whatever
  // their case or outer spaces. Notes is a column the roster has no use for, so its x must appear
  // nowhere in the units.
  const Roster roster = ReadRoster(
      "\xEF\xBB\xBF"
      "label, Emergency ,Notes,PORT,ani\r\n"
      "\"Van 12, north\",  12*#,x,/dev/ttyUSB0 ,0099\r\n"
      "\"Car \"\"7\"\"\",,,/dev/ttyUSB1,  0100  \r\n"
      "Base,,,/dev/ttyUSB2,abcd\r\n");
  // The streamed part runs only when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(roster.problems.empty()) << roster.problems.front();
  // Rows count the header as row 1, so the first unit is row 2. Unquoted fields lose their outer
  // spaces, a quoted comma stays, a doubled quote becomes one, and abcd is raised to ABCD.
  const std::vector<Unit> expected = {
      {2, "/dev/ttyUSB0", "0099", "12*#", "Van 12, north"},
      {3, "/dev/ttyUSB1", "0100", "", "Car \"7\""},
      {4, "/dev/ttyUSB2", "ABCD", "", "Base"},
  };
  EXPECT_EQ(roster.units, expected);
  // Emergency and Label may be left out.
  const Roster bare = ReadRoster("Port,ANI\n/dev/ttyUSB0,7\n");
  ASSERT_TRUE(bare.problems.empty());
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(bare.units, (std::vector<Unit>{{2, "/dev/ttyUSB0", "7", "", ""}}));
}

TEST(Roster, IsRefusedWholeWithALineNamingEachBadRow) {
  struct Case {
    std::string csv;
    std::vector<std::string> problems;
  };
  // One character over the limit of 32. The round brackets matter: braces would make a string of
  // two characters, the one with code 33 and a '1'.
  const std::string tooLong(33, '1');
  // A good row between two bad ones goes unmentioned, and each bad row has its own line. Ports are
  // compared after trimming, so " /dev/a " in row 4 repeats row 2. With semicolons the header is a
  // single unknown column, hence both names are missing.
  const Case cases[] = {
      {"Port,ANI\n/dev/a,12E\n/dev/b,1\n/dev/c,1-2\n",
       {"row 2: ANI: \"12E\" holds \"E\", which a DTMF code refuses (0-9, A-D, *, #)",
        "row 4: ANI: \"1-2\" holds \"-\", which a DTMF code refuses (0-9, A-D, *, #)"}},
      {"Port,ANI,Emergency\n/dev/a,1,9.1\n",
       {"row 2: Emergency: \"9.1\" holds \".\", which a DTMF code refuses (0-9, A-D, *, #)"}},
      {"Port,ANI\n/dev/a," + tooLong + "\n",
       {"row 2: ANI: \"" + tooLong + "\" is longer than 32 characters"}},
      {"Port,ANI\n/dev/a,1\n/dev/b,2\n /dev/a ,3\n",
       {"row 4: Port: /dev/a is named twice (row 2 names it too)"}},
      {"Port,ANI,Label\n,1,Van 3\n", {"row 2: Port: no device named"}},
      {"Device,ANI\n/dev/a,1\n",
       {"row 1: has no Port column (its header line names Port,ANI,Emergency,Label)"}},
      {"Port;ANI\n/dev/a;1\n",
       {"row 1: has no Port column (its header line names Port,ANI,Emergency,Label)",
        "row 1: has no ANI column (its header line names Port,ANI,Emergency,Label)"}},
      {"Port,ANI\r\n", {"holds no unit: only a header line"}},
      {"", {"is empty"}},
      {"Port,ANI\n\"/dev/a,1\n",
       {"row 2: a quote out of place (a quoted field is not closed, "
        "or text follows it)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.csv);
    EXPECT_EQ(ReadRoster(c.csv).problems, c.problems);
  }
}

TEST(Roster, TheNextCodeCountsItsLastDigitsUpKeepingTheirWidth) {
  // Only the run of digits at the end counts: 0099 carries into its zeros and stays four wide,
  // while 99 has no room and grows to 100. A letter, * or # stops the carry, so A99 becomes A100.
  const std::pair<const char*, const char*> cases[] = {
      {"0099", "0100"}, {"0100", "0101"}, {"9", "10"},      {"0999", "1000"},
      {"99", "100"},    {"A99", "A100"},  {"12*0", "12*1"}, {"#909", "#910"},
  };
  for (const auto& [code, next] : cases) EXPECT_EQ(NextAniCode(code), next) << code;

  EXPECT_EQ(CountFromProblem("0099"), "");
  EXPECT_EQ(CountFromProblem("12#"), "\"12#\" does not end in a digit to count up");
  EXPECT_EQ(CountFromProblem(""), "\"\" does not end in a digit to count up");
  // 12E does not end in a digit either, but the refused character is what gets reported.
  EXPECT_EQ(CountFromProblem("12E"),
            "\"12E\" holds \"E\", which a DTMF code refuses (0-9, A-D, *, #)");

  // The first port takes the starting code itself; counting begins with the second.
  const Roster counted = CountedRoster({"/dev/a", "/dev/b", "/dev/c", "/dev/d"}, "0099");
  ASSERT_TRUE(counted.problems.empty());
  std::vector<std::string> codes;
  for (const Unit& u : counted.units) codes.push_back(u.ani);
  EXPECT_EQ(codes, (std::vector<std::string>{"0099", "0100", "0101", "0102"}));
  // A code that outgrows the longest one, and a port given twice.
  EXPECT_EQ(CountedRoster({"/dev/a", "/dev/b"}, std::string(32, '9')).problems,
            std::vector<std::string>{"--port /dev/b: ANI: \"1" + std::string(32, '0') +
                                     "\" is longer than 32 characters"});
  // Without a file there is no row to name, so the problem names the port option instead. The
  // codes 1 and 2 are fine, which leaves the repeated port as the one problem.
  EXPECT_EQ(CountedRoster({"/dev/a", "/dev/a"}, "1").problems,
            std::vector<std::string>{"--port /dev/a: given twice"});
}

TEST(Roster, ACodeTheFleetFileWouldNotSendIsRefused) {
  // One unit has only an ANI code, one only an emergency code and one neither, so each refusal
  // below can name just the row whose own code would be lost.
  const std::vector<Unit> units = {
      {2, "/dev/a", "0099", "", ""}, {3, "/dev/b", "", "911", ""}, {4, "/dev/c", "", "", ""}};
  ProgrammingData fleet = SendingFleet();
  EXPECT_TRUE(UnsentCodeProblems(units, fleet).empty());

  fleet.common.aniTiming = kAniOff;
  EXPECT_EQ(
      UnsentCodeProblems(units, fleet),
      std::vector<std::string>{"row 2: ANI: the fleet file sends no ANI code: ANI timing is OFF"});
  // ANI timing is still off here, yet one problem comes back, not two: DTMF being off is named in
  // its place.
  fleet.common.dtmf = kOff;
  EXPECT_EQ(UnsentCodeProblems(units, fleet),
            std::vector<std::string>{"row 2: ANI: the fleet file sends no ANI code: DTMF is OFF"});
  // Starts afresh, as the changes above pile up in the same fleet.
  fleet = SendingFleet();
  fleet.emergencyGroup = 0;
  fleet.emergencyChannel = 0;
  EXPECT_EQ(UnsentCodeProblems(units, fleet),
            std::vector<std::string>{"row 3: Emergency: the fleet file sends no emergency code: it "
                                     "has no emergency channel"});
}

// A unit's image is the fleet's with its codes: only the blocks of the codes and their
// lengths differ, and the radio sends the unit's codes back when read.
TEST(Roster, AUnitsDataIsTheFleetsWithItsOwnCodes) {
  const ProgrammingData fleet = SendingFleet();
  const RadioImage fleetImage = EncodeImage(fleet, 6.25);
  const Unit unit = {2, "/dev/a", "0099", "12*#", "Van 12"};
  const RadioImage unitImage = EncodeImage(UnitData(fleet, unit), 6.25);
  std::vector<int> differing;
  // Blocks are numbered from 1, and the last number is included.
  for (int b = 1; b <= kImageBlocks; ++b) {
    if (BlockOfImage(fleetImage, b) != BlockOfImage(unitImage, b)) differing.push_back(b);
  }
  // The ANI code stays four characters long, but the emergency code grows from 911 to 12*#, three
  // to four, and that is what changes the length block.
  EXPECT_EQ(differing, (std::vector<int>{kAniCodeBlock, kEmergencyCodeBlock, kCodeLengthBlock}));
  const ProgrammingData held = DecodePass(FramePass(unitImage)).data;
  EXPECT_EQ(SentCodes(held), (UnitCodes{"0099", "12*#"}));
  // A unit without codes of its own takes the fleet's.
  EXPECT_EQ(UnitData(fleet, {2, "/dev/a", "", "", ""}), fleet);
  EXPECT_EQ(SentCodes(fleet), (UnitCodes{"1000", "911"}));
  // The codes 1000 and 911 remain in the data; only what makes the radio send them is switched
  // off.
  ProgrammingData silent = fleet;
  silent.common.aniTiming = kAniOff;
  silent.emergencyChannel = 0;
  EXPECT_EQ(SentCodes(silent), UnitCodes{});
}

TEST(Roster, ARadioHoldingAnotherUnitsCodeIsNamedWithBothCodes) {
  const ProgrammingData fleet = SendingFleet();
  const std::vector<Unit> units = {{2, "/dev/a", "0099", "", "Van 12"},
                                   {3, "/dev/b", "0100", "", "Van 13"},
                                   {4, "/dev/c", "0101", "555", ""}};
  // The second argument is an index into the units, not a row: 0 is the unit of row 2. The held
  // 911 is the fleet's code, which this unit uses as its own, so only the ANI code is named.
  EXPECT_EQ(OtherUnitsCode(units, 0, fleet, {"0100", "911"}),
            "holds the ANI code 0100 of Van 13 (row 3), not its own 0099");
  // Unit 2 has no label, so its port stands in for the name. Unit 1 has no emergency code, so its
  // own is the fleet's 911.
  EXPECT_EQ(OtherUnitsCode(units, 1, fleet, {"0101", "555"}),
            "holds the ANI code 0101 of /dev/c (row 4), not its own 0100 and the emergency code "
            "555 of /dev/c (row 4), not its own 911");
  EXPECT_EQ(OtherUnitsCode(units, 0, fleet, {"0099", "911"}), "");
  // 7777 belongs to no unit and is not the data file's code, so there is nobody to name.
  EXPECT_EQ(OtherUnitsCode(units, 0, fleet, {"7777", "911"}), "");
  // A radio programmed with the data file alone holds its codes, which the units without
  // codes of their own share: it is the data file's code that is named.
  EXPECT_EQ(OtherUnitsCode(units, 2, fleet, {"1000", "911"}),
            "holds the data file's ANI code 1000, not its own 0101 and the data file's emergency "
            "code 911, not its own 555");
}

TEST(Roster, IsWrittenAsItIsRead) {
  const std::vector<Unit> units = {{2, "/dev/a", "0099", "12*#", "Van 12, north"},
                                   {3, "/dev/b", "", "", "Car \"7\""}};
  // The columns come out in a fixed order, and quotes appear only around the fields that hold a
  // comma or a quote.
  const std::string text = RosterText(units);
  EXPECT_EQ(text,
            "Port,ANI,Emergency,Label\r\n"
            "/dev/a,0099,12*#,\"Van 12, north\"\r\n"
            "/dev/b,,,\"Car \"\"7\"\"\"\r\n");
  const Roster read = ReadRoster(text);
  EXPECT_TRUE(read.problems.empty());
  EXPECT_EQ(read.units, units);
}

TEST(Roster, APortsDataFileIsNamedAfterItsSerialOrItsDevice) {
  // From a by-id name comes the serial, in capitals. Interface 00 is dropped but 01 is kept, so
  // that two ports of one adapter get different files. Under /dev a slash becomes a dash;
  // elsewhere the last part of the path is used, with its dot turned into an underscore.
  const std::pair<const char*, const char*> cases[] = {
      {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0", "A1B2C3D4.DAT"},
      {"/dev/serial/by-id/usb-FTDI_Quad_RS232-HS_FT4ABC-if01-port0", "FT4ABC-IF01.DAT"},
      {"/dev/serial/by-id/usb-Silicon_Labs_CP2105_Dual_0042ab-if00", "0042AB.DAT"},
      {"/dev/ttyUSB0", "TTYUSB0.DAT"},
      {"/dev/pts/7", "PTS-7.DAT"},
      {"/home/tech/cable.1", "CABLE_1.DAT"},
  };
  for (const auto& [port, name] : cases) EXPECT_EQ(PortDataFileName(port), name) << port;
}

}  // namespace
}  // namespace veldaru
