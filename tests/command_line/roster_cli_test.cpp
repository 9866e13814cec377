// A fleet with a roster against the simulated radio, on a short tick: units programmed
// each with its own codes, codes counted by --ani-from, a fleet read into a directory
// with the roster of what the radios hold, a fleet reprogrammed with that roster keeping
// every code, verify with a roster, and rosters refused before any port is opened.
#include "command_line/roster_cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "command_line/commands.h"
#include "command_line/transfer_cli.h"
#include "files/data_file.h"
#include "files/temp_directory.h"
#include "platform/tick_clock.h"
#include "radio_image/frames.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"
#include "support/fixtures.h"
#include "support/radio_sim.h"

namespace veldaru {
namespace {

using testing::kProgramTickUs;
using testing::kReadTickUs;
using testing::RadioSim;
using testing::SetFrequencies;
using testing::StartUpData;

constexpr int kUnits = 4;
const char* const kCodes[kUnits] = {"0099", "0100", "0101", "0102"};

std::string ImageBytes(const RadioImage& image) {
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

RadioImage ImageOfBytes(const std::string& bytes) {
  RadioImage image{};
  if (bytes.size() == image.size()) std::copy(bytes.begin(), bytes.end(), image.begin());
  return image;
}

// The codes a data file or an image file holds.
UnitCodes CodesOfImage(const std::string& bytes) {
  return SentCodes(DecodePass(FramePass(ImageOfBytes(bytes))).data);
}

class RosterCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_STATE_HOME", dir.Path("state").c_str(), 1);
    fleet = StartUpData();
    SetFrequencies(fleet, 1, 450.0125, 455.0125);
    SetFrequencies(fleet, 2, 460.5, 465.5);
    fleet.common.aniTiming = 2;  // PTT ON
    fleet.common.aniCode = "1000";
    fleet.emergencyGroup = 1;
    fleet.emergencyChannel = 2;
    fleet.channel[2].aniEmergency = kEmergency;
    fleet.channel[2].emergencyCode = "911";
    dir.Put("FLEET.DAT", WriteDataFile(fleet));
    std::filesystem::create_directory(dir.Path("cables"));
  }
  void TearDown() override {
    SetTransferClock(nullptr);
    unsetenv("XDG_STATE_HOME");
  }
  // Radios on the cables, radio i with options[i] and the tick, saving its passes in
  // radio-(i+1); cable i is a link (in the place of a /dev/serial/by-id/ name) to its
  // device, taken over by the radio started on it next.
  void StartRadios(const std::vector<std::vector<std::string>>& options, int tickUs) {
    radios.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
      const std::string saveDir = dir.Path("radio-" + std::to_string(i + 1));
      std::filesystem::create_directories(saveDir);
      std::vector<std::string> o = options[i];
      o.insert(o.end(), {"--tick-us", std::to_string(tickUs), "--save-dir", saveDir});
      radios.push_back(std::make_unique<RadioSim>(o));
      ASSERT_FALSE(radios.back()->Device().empty());
      std::filesystem::remove(Cable(static_cast<int>(i)));
      std::filesystem::create_symlink(radios.back()->Device(), Cable(static_cast<int>(i)));
    }
    clock_ = std::make_unique<SystemClock>(tickUs * 1000);
    SetTransferClock(clock_.get());
  }
  void StartProgrammable(int count) {
    StartRadios(std::vector<std::vector<std::string>>(static_cast<std::size_t>(count)),
                kProgramTickUs);
  }
  // Radios switched on with Monitor held, radio i sending the image of held[i].
  void StartHolding(const std::vector<ProgrammingData>& held) {
    std::vector<std::vector<std::string>> options;
    for (std::size_t i = 0; i < held.size(); ++i) {
      const std::string image = "held-" + std::to_string(i) + ".img";
      dir.Put(image, ImageBytes(EncodeImage(held[i], 6.25)));
      options.push_back({"--monitor", "--image", dir.Path(image)});
    }
    StartRadios(options, kReadTickUs);
  }
  std::string Cable(int i) const {
    return dir.Path("cables/usb-Vendor_Cable_UNIT" + std::to_string(i + 1) + "-if00-port0");
  }
  std::vector<std::string> PortsOfCables() const {
    std::vector<std::string> ports;
    for (std::size_t i = 0; i < radios.size(); ++i) {
      ports.insert(ports.end(), {"--port", Cable(static_cast<int>(i))});
    }
    return ports;
  }
  // Unit i of the roster below.
  Unit UnitOf(int i) const {
    return {i + 2, Cable(i), kCodes[i], i == 1 ? "12*#" : "", "Van " + std::to_string(i + 1)};
  }
  // The roster of the cables: ANI kCodes[i], Label Van i+1; the second unit with its own
  // emergency code.
  std::string RosterCsv() const {
    std::vector<Unit> units;
    for (int i = 0; i < kUnits; ++i) units.push_back(UnitOf(i));
    return RosterText(units);
  }
  // The request of a command line, as the program makes it; the status of TakeUnits.
  int Request(const std::vector<std::string>& args, TransferRequest& request) {
    const CommandLine line = ParseCommandLine(args, Commands(), Options());
    EXPECT_NE(line.command, nullptr) << line.error;
    request.dataFile = line.File(0);
    request.ports = line.Values("--port");
    request.yes = true;
    request.force = line.Has("--force");
    return TakeUnits(line, request, err);
  }
  int Program(const std::string& file, const std::vector<std::string>& args) {
    TransferRequest request;
    std::vector<std::string> all = {"program", dir.Path(file)};
    all.insert(all.end(), args.begin(), args.end());
    if (const int refused = Request(all, request); refused != 0) return refused;
    std::istringstream none;
    return ProgramCommand(request, none, err, {});
  }
  int Verify(const std::vector<std::string>& args) {
    TransferRequest request;
    std::vector<std::string> all = {"verify", dir.Path("FLEET.DAT")};
    all.insert(all.end(), args.begin(), args.end());
    if (const int refused = Request(all, request); refused != 0) return refused;
    return VerifyCommand(request, out, err, {});
  }
  int Read(const std::string& directory, const std::vector<std::string>& args) {
    TransferRequest request;
    std::vector<std::string> all = {"read", dir.Path(directory)};
    all.insert(all.end(), args.begin(), args.end());
    if (const int refused = Request(all, request); refused != 0) return refused;
    return IsFleetRead(request) ? ReadFleetCommand(request, err, {})
                                : ReadCommand(request, err, {});
  }
  // Waits for every radio to say its port closed; the image of radio i's last pass.
  std::string Programmed(int i) {
    EXPECT_NE(radios[static_cast<std::size_t>(i)]->WaitFor("port closed"), "");
    return dir.Get("radio-" + std::to_string(i + 1) + "/pass-7.img");
  }
  // No radio saw its port opened.
  void ExpectNoPortOpened() {
    for (const auto& radio : radios) EXPECT_EQ(radio->WaitFor("port opened", 300), "");
  }

  TempDirectory dir;
  ProgrammingData fleet;
  std::vector<std::unique_ptr<RadioSim>> radios;
  std::ostringstream out;
  std::ostringstream err;

 private:
  std::unique_ptr<SystemClock> clock_;
};

// Four units from a roster: each radio holds the fleet file's image with its unit's
// codes, differing from the others only in the blocks of the codes and their lengths.
TEST_F(RosterCliTest, EachUnitOfARosterIsProgrammedWithItsOwnCodes) {
  StartProgrammable(kUnits);
  dir.Put("UNITS.CSV", RosterCsv());
  ASSERT_EQ(Program("FLEET.DAT", {"--roster", dir.Path("UNITS.CSV")}), 0) << err.str();
  std::vector<RadioImage> images;
  for (int i = 0; i < kUnits; ++i) {
    SCOPED_TRACE(i);
    const std::string programmed = Programmed(i);
    EXPECT_EQ(programmed, ImageBytes(EncodeImage(UnitData(fleet, UnitOf(i)), 6.25)));
    EXPECT_EQ(CodesOfImage(programmed), (UnitCodes{kCodes[i], i == 1 ? "12*#" : "911"}));
    images.push_back(ImageOfBytes(programmed));
    EXPECT_NE(
        err.str().find(Cable(i) + " (Van " + std::to_string(i + 1) + "): sent; image kept in"),
        std::string::npos)
        << err.str();
  }
  for (int i = 1; i < kUnits; ++i) {
    std::vector<int> differing;
    for (int b = 1; b <= kImageBlocks; ++b) {
      if (BlockOfImage(images[0], b) != BlockOfImage(images[static_cast<std::size_t>(i)], b))
        differing.push_back(b);
    }
    const std::vector<int> codeBlocks =
        i == 1 ? std::vector<int>{kAniCodeBlock, kEmergencyCodeBlock, kCodeLengthBlock}
               : std::vector<int>{kAniCodeBlock};
    EXPECT_EQ(differing, codeBlocks) << i;
  }
  // The verify it points to reads each radio back against its own unit's codes.
  EXPECT_NE(err.str().find("(veldaru verify " + dir.Path("FLEET.DAT") + " --roster " +
                           dir.Path("UNITS.CSV") + " reads them back)"),
            std::string::npos)
      << err.str();
}

TEST_F(RosterCliTest, AniFromCountsTheCodeUpOverThePortsAndTheRosterUsedIsWritten) {
  StartProgrammable(kUnits);
  std::vector<std::string> args = PortsOfCables();
  args.insert(args.end(), {"--ani-from", "0099", "--roster-out", dir.Path("USED.CSV")});
  ASSERT_EQ(Program("FLEET.DAT", args), 0) << err.str();
  std::string used = "Port,ANI,Emergency,Label\r\n";
  for (int i = 0; i < kUnits; ++i) {
    EXPECT_EQ(CodesOfImage(Programmed(i)), (UnitCodes{kCodes[i], "911"})) << i;
    used += Cable(i) + "," + kCodes[i] + ",,\r\n";
  }
  EXPECT_EQ(dir.Get("USED.CSV"), used);
  EXPECT_NE(err.str().find(" with the same ports and --ani-from 0099 reads them back)"),
            std::string::npos)
      << err.str();
  // Not replaced without --force, before any port is opened.
  err.str("");
  EXPECT_EQ(Program("FLEET.DAT", args), 1);
  EXPECT_NE(err.str().find("USED.CSV: exists already (--force replaces it)"), std::string::npos)
      << err.str();
  ExpectNoPortOpened();
}

// The fleet is read into a directory, a data file a cable named after its serial part,
// with the roster of the codes the radios hold; a new plan programmed with that roster
// gives every radio its code back.
TEST_F(RosterCliTest, ReadThenProgramWithTheRosterReadKeepsEveryRadiosCode) {
  std::vector<ProgrammingData> held;
  for (int i = 0; i < kUnits; ++i) held.push_back(UnitData(fleet, UnitOf(i)));
  StartHolding(held);
  std::filesystem::create_directory(dir.Path("old"));
  std::vector<std::string> args = PortsOfCables();
  args.insert(args.end(), {"--roster-out", dir.Path("UNITS.CSV")});
  ASSERT_EQ(Read("old", args), 0) << err.str();
  for (int i = 0; i < kUnits; ++i) {
    SCOPED_TRACE(i);
    const DataFileResult file = ParseDataFile(dir.Get("old/UNIT" + std::to_string(i + 1) + ".DAT"));
    ASSERT_EQ(file.status, kDataFileLoaded);
    EXPECT_EQ(SentCodes(file.data), SentCodes(held[static_cast<std::size_t>(i)]));
  }
  const Roster roster = ReadRoster(dir.Get("UNITS.CSV"));
  ASSERT_TRUE(roster.problems.empty());
  ASSERT_EQ(roster.units.size(), static_cast<std::size_t>(kUnits));
  for (int i = 0; i < kUnits; ++i) {
    const Unit& u = roster.units[static_cast<std::size_t>(i)];
    EXPECT_EQ(u, (Unit{i + 2, Cable(i), kCodes[i], i == 1 ? "12*#" : "911", ""}));
  }

  ProgrammingData plan = fleet;
  SetFrequencies(plan, 3, 470.25, 475.25);
  plan.common.aniCode = "7777";
  dir.Put("NEWPLAN.DAT", WriteDataFile(plan));
  StartProgrammable(kUnits);  // the same cables, the radios now taking a program
  ASSERT_EQ(Program("NEWPLAN.DAT", {"--roster", dir.Path("UNITS.CSV")}), 0) << err.str();
  for (int i = 0; i < kUnits; ++i) {
    SCOPED_TRACE(i);
    const std::string programmed = Programmed(i);
    EXPECT_EQ(programmed, ImageBytes(EncodeImage(
                              UnitData(plan, roster.units[static_cast<std::size_t>(i)]), 6.25)));
    EXPECT_EQ(CodesOfImage(programmed).ani, kCodes[i]);
  }
}

// One radio read into a data file gives a roster of one; a fleet read of which no radio
// was read writes none.
TEST_F(RosterCliTest, AReadWritesTheRosterOfTheRadiosReadAndNoneWhenNoneWasRead) {
  StartHolding({UnitData(fleet, UnitOf(1))});
  ASSERT_EQ(Read("ONE.DAT", {"--port", Cable(0), "--roster-out", dir.Path("ONE.CSV")}), 0)
      << err.str();
  EXPECT_EQ(SentCodes(ParseDataFile(dir.Get("ONE.DAT")).data), (UnitCodes{"0100", "12*#"}));
  EXPECT_EQ(dir.Get("ONE.CSV"), "Port,ANI,Emergency,Label\r\n" + Cable(0) + ",0100,12*#,\r\n");

  std::filesystem::create_directory(dir.Path("none"));
  err.str("");
  EXPECT_EQ(Read("none", {"--port", "/dev/veldaru-no-such-a", "--port", "/dev/veldaru-no-such-b",
                          "--roster-out", dir.Path("NONE.CSV")}),
            1);
  EXPECT_NE(err.str().find("/dev/veldaru-no-such-b: failed: no such serial device (ls -l "
                           "/dev/serial/by-id/); nothing written"),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("NONE.CSV: not written: no radio was read"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("NONE.CSV")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path("none")));
}

TEST_F(RosterCliTest, VerifyWithARosterNamesTheRadioThatHoldsAnotherUnitsCode) {
  dir.Put("UNITS.CSV", RosterCsv());
  std::vector<ProgrammingData> held;
  for (int i = 0; i < kUnits; ++i) held.push_back(UnitData(fleet, UnitOf(i)));
  StartHolding(held);
  EXPECT_EQ(Verify({"--roster", dir.Path("UNITS.CSV")}), 0) << out.str() << err.str();
  for (int i = 0; i < kUnits; ++i) {
    EXPECT_NE(out.str().find(Cable(i) + " (Van " + std::to_string(i + 1) + "): holds"),
              std::string::npos)
        << out.str();
  }
  out.str("");
  held[2] = UnitData(fleet, UnitOf(3));
  StartHolding(held);
  EXPECT_EQ(Verify({"--roster", dir.Path("UNITS.CSV")}), 1);
  EXPECT_NE(out.str().find(Cable(2) + " (Van 3): differs from " + dir.Path("FLEET.DAT")),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("  holds the ANI code 0102 of Van 4 (row 5), not its own 0101\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find(Cable(3) + " (Van 4): holds"), std::string::npos) << out.str();
}

// A bad code, a port named twice, a code the fleet file would not send: one line naming
// the row, exit 2, and no port opened.
TEST_F(RosterCliTest, ARosterRefusedOpensNoPort) {
  StartProgrammable(2);
  ProgrammingData silent = fleet;
  silent.common.aniTiming = kAniOff;
  silent.emergencyChannel = 0;
  silent.emergencyGroup = 0;
  silent.channel[2].aniEmergency = kOff;
  dir.Put("SILENT.DAT", WriteDataFile(silent));
  struct Case {
    std::string file;
    std::string roster;
    std::string said;
  };
  const std::string header = "Port,ANI,Emergency\n";
  const Case cases[] = {
      {"FLEET.DAT", header + Cable(0) + ",0099\n" + Cable(1) + ",01E0\n",
       "row 3: ANI: \"01E0\" holds \"E\", which a DTMF code refuses (0-9, A-D, *, #)"},
      {"FLEET.DAT", header + Cable(0) + ",0099\n" + Cable(0) + ",0100\n",
       "row 3: Port: " + Cable(0) + " is named twice (row 2 names it too)"},
      {"SILENT.DAT", header + Cable(0) + ",0099\n",
       "row 2: ANI: the fleet file sends no ANI code: ANI timing is OFF"},
      {"SILENT.DAT", header + Cable(0) + ",,12\n",
       "row 2: Emergency: the fleet file sends no emergency code: it has no emergency "
       "channel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    err.str("");
    dir.Put("BAD.CSV", c.roster);
    EXPECT_EQ(Program(c.file, {"--roster", dir.Path("BAD.CSV")}), 2);
    EXPECT_EQ(err.str(), "veldaru: " + dir.Path("BAD.CSV") + ": " + c.said + "\n");
  }
  ExpectNoPortOpened();
}

}  // namespace
}  // namespace veldaru
