// The transfers of the command line against the simulated radio, on a short tick: a
// data file programmed, read back and compared equal; a garbled read refused; a
// transfer stopped part-way; the images kept, and a state directory that cannot take
// them.
#include "command_line/transfer_cli.h"
#include "command_line/compare_command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "files/data_file.h"
#include "files/image_backups.h"
#include "files/temp_directory.h"
#include "platform/tick_clock.h"
#include "radio_image/image_compare.h"
#include "support/fixtures.h"
#include "support/radio_sim.h"

namespace veldaru {
namespace {

using testing::kProgramTickUs;
using testing::kReadTickUs;
using testing::RadioSim;
using testing::SameSettings;
using testing::SetFrequencies;
using testing::StartUpData;

// Each test with its own directory for the data files and as the state directory, and
// the transfers on a short tick.
class TransferCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_STATE_HOME", dir.Path("state").c_str(), 1);
    ProgrammingData data = StartUpData();
    SetFrequencies(data, 1, 450.0125, 455.0125);
    SetFrequencies(data, 2, 460.5, 0);
    data.channel[1].txToneType = kCtcss;
    data.channel[1].txTone = 7;
    data.channel[2].alphabet = "B2";
    dir.Put("FLEET.DAT", WriteDataFile(data));
  }
  void TearDown() override {
    SetTransferClock(nullptr);
    unsetenv("XDG_STATE_HOME");
  }
  void Tick(int us) {
    clock_ = std::make_unique<SystemClock>(us * 1000);
    SetTransferClock(clock_.get());
  }
  TransferRequest Request(const std::string& file, const RadioSim& sim) {
    TransferRequest r;
    r.dataFile = dir.Path(file);
    r.ports = {sim.Device()};
    r.yes = true;
    return r;
  }
  std::vector<std::string> Kept() { return KeptImages(dir.Path("state/veldaru/images")); }

  TempDirectory dir;
  std::ostringstream err;

 private:
  std::unique_ptr<SystemClock> clock_;
};

TEST_F(TransferCliTest, ProgramThenReadBackComparesEqualAndKeepsBothImages) {
  {
    RadioSim radio({"--tick-us", std::to_string(kProgramTickUs), "--save-dir", dir.path()});
    ASSERT_FALSE(radio.Device().empty());
    Tick(kProgramTickUs);
    std::istringstream none;
    ASSERT_EQ(ProgramCommand(Request("FLEET.DAT", radio), none, err, {}), 0) << err.str();
    EXPECT_EQ(radio.WaitFor("port closed"),
              "port closed: 7 complete passes, all identical and well-formed");
  }
  {
    RadioSim radio(
        {"--monitor", "--image", dir.Path("pass-7.img"), "--tick-us", std::to_string(kReadTickUs)});
    ASSERT_FALSE(radio.Device().empty());
    Tick(kReadTickUs);
    ASSERT_EQ(ReadCommand(Request("BACK.DAT", radio), err, {}), 0) << err.str();
  }
  std::ostringstream out;
  EXPECT_EQ(CompareCommand(dir.Path("FLEET.DAT"), dir.Path("BACK.DAT"), out, err), 0) << out.str();
  const std::vector<std::string> kept = Kept();
  ASSERT_EQ(kept.size(), 2u) << err.str();
  EXPECT_NE(kept[0].find("-received-ZQ118-UHF"), std::string::npos);
  EXPECT_NE(kept[1].find("-sent-ZQ118-UHF"), std::string::npos);
  EXPECT_EQ(dir.Get("state/veldaru/images/" + kept[0].substr(kept[0].rfind('/') + 1)),
            dir.Get("pass-7.img"));

  // A second read does not replace the file unless forced.
  RadioSim radio({"--monitor", "--tick-us", std::to_string(kReadTickUs)});
  EXPECT_EQ(ReadCommand(Request("BACK.DAT", radio), err, {}), 1);
  EXPECT_NE(err.str().find("exists already (--force replaces it)"), std::string::npos);
}

TEST_F(TransferCliTest, AShortOrGarbledReadWritesNothing) {
  for (const std::vector<std::string>& fault :
       {std::vector<std::string>{"--garbage"}, {"--stop-early", "17000"}, {"--hang-up", "5000"}}) {
    SCOPED_TRACE(fault[0]);
    std::vector<std::string> options = {"--monitor", "--tick-us", std::to_string(kReadTickUs)};
    options.insert(options.end(), fault.begin(), fault.end());
    RadioSim radio(options);
    Tick(kReadTickUs);
    std::ostringstream says;
    EXPECT_EQ(ReadCommand(Request("BAD.DAT", radio), says, {}), 1);
    EXPECT_NE(says.str().find("nothing written"), std::string::npos) << says.str();
    EXPECT_FALSE(std::filesystem::exists(dir.Path("BAD.DAT")));
  }
  EXPECT_TRUE(Kept().empty());
}

// Ctrl-C while programming: the transfer ends on a frame boundary, status 130, and the
// device's settings are as they were.
TEST_F(TransferCliTest, AStopMidTransferGivesThePortBack) {
  RadioSim radio({"--tick-us", std::to_string(kProgramTickUs)});
  ASSERT_FALSE(radio.Device().empty());
  const termios before = radio.Settings();
  Tick(kProgramTickUs);
  int asked = 0;
  std::istringstream none;
  EXPECT_EQ(ProgramCommand(Request("FLEET.DAT", radio), none, err, [&] { return ++asked > 100; }),
            kExitInterrupted);
  EXPECT_NE(radio.WaitFor("port closed").find("cut short after"), std::string::npos)
      << radio.Lines();
  EXPECT_TRUE(SameSettings(radio.Settings(), before));
}

// The question before programming: Enter goes ahead, no answer sends nothing.
TEST_F(TransferCliTest, AsksBeforeProgrammingUnlessTold) {
  RadioSim radio({"--tick-us", std::to_string(kProgramTickUs)});
  Tick(kProgramTickUs);
  TransferRequest request = Request("FLEET.DAT", radio);
  request.yes = false;
  std::istringstream none;
  EXPECT_EQ(ProgramCommand(request, none, err, {}), 1);
  EXPECT_NE(err.str().find("Turn on the ZQ118 radio, then press Enter"), std::string::npos);
  EXPECT_NE(err.str().find("not programmed"), std::string::npos);
  EXPECT_TRUE(Kept().empty());
  // Ctrl-C at the question: stopped, not a question left unanswered.
  std::istringstream interrupted;
  std::ostringstream says;
  EXPECT_EQ(ProgramCommand(request, interrupted, says, [] { return true; }), kExitInterrupted);
  EXPECT_NE(says.str().find("FLEET.DAT: stopped\n"), std::string::npos) << says.str();
  EXPECT_EQ(says.str().find("not programmed"), std::string::npos) << says.str();
  std::istringstream enter("\n");
  EXPECT_EQ(ProgramCommand(request, enter, err, {}), 0) << err.str();
}

// Without --port the port is COM1 as start-up finds it; the end says how to read the
// radio back, as nothing was read back while programming.
TEST_F(TransferCliTest, WithoutAPortComOneIsProgrammedAndVerifyIsNamed) {
  RadioSim radio({"--tick-us", std::to_string(kProgramTickUs)});
  Tick(kProgramTickUs);
  TransferRequest request = Request("FLEET.DAT", radio);
  request.ports.clear();
  request.found.com1Device = radio.Device();
  std::istringstream none;
  EXPECT_EQ(ProgramCommand(request, none, err, {}), 0) << err.str();
  EXPECT_NE(err.str().find("veldaru: " + radio.Device() + ": sent; image kept in "),
            std::string::npos)
      << err.str();
  EXPECT_NE(
      err.str().find("veldaru: if the radio's LED is blinking, programming was successful "
                     "(veldaru verify " +
                     dir.Path("FLEET.DAT") + " --port " + radio.Device() + " reads it back)\n"),
      std::string::npos)
      << err.str();
}

// A state directory that cannot take the image is said once; the transfer goes on.
TEST_F(TransferCliTest, AnImageThatCannotBeKeptStopsNothing) {
  dir.Put("blocked", "a file where the state directory should be");
  setenv("XDG_STATE_HOME", dir.Path("blocked").c_str(), 1);
  RadioSim radio({"--tick-us", std::to_string(kProgramTickUs)});
  Tick(kProgramTickUs);
  std::istringstream none;
  EXPECT_EQ(ProgramCommand(Request("FLEET.DAT", radio), none, err, {}), 0) << err.str();
  const std::string said = err.str();
  const std::string notKept = "veldaru: " + radio.Device() + ": sent; the image was not kept: ";
  const std::size_t at = said.find(notKept);
  EXPECT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find("the image was not kept", at + notKept.size()), std::string::npos) << said;
}

// A read whose data file cannot be written is refused before the port is opened (a
// port that is not there would say so first otherwise).
TEST_F(TransferCliTest, AReadIntoWhereNothingCanBeWrittenIsRefusedBeforeTheWait) {
  dir.Put("blocked", "a file where a directory should be");
  ASSERT_TRUE(dir.MakeFifo("FIFO.DAT"));
  const struct {
    std::string file;
    std::string says;
  } cases[] = {
      {"missing/BACK.DAT", "cannot be written: no such directory " + dir.Path("missing")},
      {"blocked/BACK.DAT", "cannot be written: " + dir.Path("blocked") + " is not a directory"},
      {"FIFO.DAT", "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TransferRequest request;
    request.dataFile = dir.Path(c.file);
    request.ports = {"/nonexistent/ttyUSB9"};
    request.force = true;
    std::ostringstream says;
    EXPECT_EQ(ReadCommand(request, says, {}), 1);
    EXPECT_EQ(says.str(), "veldaru: " + dir.Path(c.file) + ": " + c.says + "\n");
  }
  EXPECT_TRUE(dir.NodeOf("FIFO.DAT").starts_with(std::to_string(S_IFIFO)));
}

TEST_F(TransferCliTest, RefusesWhatItCannotSend) {
  dir.Put("EMPTY.DAT", WriteDataFile(StartUpData()));
  const struct {
    const char* file;
    const char* port;
    const char* says;
  } cases[] = {
      {"EMPTY.DAT", "/dev/null", "At least one channel must be programmed"},
      {"NONE.DAT", "/dev/null", "cannot be read"},
      {"FLEET.DAT", "/nonexistent/ttyUSB9", "no such serial device"},
      {"FLEET.DAT", "/dev/null", "/dev/null: is not a serial device"},
      {"FLEET.DAT", "FLEET.DAT", "FLEET.DAT: is not a serial device"},
      {"FLEET.DAT", "", ": is not a serial device"},  // the directory itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TransferRequest request;
    request.dataFile = dir.Path(c.file);
    request.ports = {c.port[0] == '/' ? c.port : dir.Path(c.port)};
    request.yes = true;
    std::istringstream none;
    std::ostringstream says;
    EXPECT_EQ(ProgramCommand(request, none, says, {}), 1);
    EXPECT_NE(says.str().find(c.says), std::string::npos) << says.str();
  }
}

// What a transfer and the list of ports say of an adapter that drops the radio's framing;
// a pseudo-terminal, which keeps neither, has no UART to ask and says nothing.
TEST(FramingProblem, NamesWhatTheAdapterDoesNotKeep) {
  const struct {
    bool uart, parity, stopBits;
    std::string says;
  } cases[] = {
      {true, true, true, ""},
      {false, false, false, ""},
      {true, false, false,
       "keeps neither even parity nor two stop bits: the radio will not take its bytes; use "
       "another adapter"},
      {true, false, true,
       "does not keep even parity: the radio will not take its bytes; use another adapter"},
      {true, true, false,
       "does not keep two stop bits: the radio may not take its bytes; use another adapter"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FramingProblem(c.uart, c.parity, c.stopBits), c.says)
        << c.uart << c.parity << c.stopBits;
  }
}

}  // namespace
}  // namespace veldaru
