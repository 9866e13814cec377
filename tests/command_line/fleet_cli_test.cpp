// Many radios at once against the simulated radio, on a short tick: four programmed by
// the one sender, one that hangs up failing alone, a stop that ends every port on a
// frame boundary with its settings given back; verify of radios that hold the data, one
// that holds other data and one whose pass comes garbled; and the ports listed.
#include "command_line/fleet_cli.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "command_line/ports_command.h"
#include "command_line/transfer_cli.h"
#include "files/data_file.h"
#include "files/image_backups.h"
#include "files/temp_directory.h"
#include "platform/tick_clock.h"
#include "radio_image/frames.h"
#include "radio_image/radio_image.h"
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

constexpr int kRadios = 4;

std::string ImageBytes(const RadioImage& image) {
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

class FleetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_STATE_HOME", dir.Path("state").c_str(), 1);
    data = StartUpData();
    SetFrequencies(data, 1, 450.0125, 455.0125);
    SetFrequencies(data, 2, 460.5, 0);
    data.channel[1].txToneType = kCtcss;
    data.channel[1].txTone = 7;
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
  // count more radios, each with these options and the tick, each saving its passes in a
  // directory of its own (radio-N, N its place among the radios).
  void StartRadios(int count, const std::vector<std::string>& options, int tickUs) {
    for (int i = 0; i < count; ++i) {
      const std::string saveDir = dir.Path("radio-" + std::to_string(radios.size()));
      std::filesystem::create_directory(saveDir);
      std::vector<std::string> o = options;
      o.insert(o.end(), {"--tick-us", std::to_string(tickUs), "--save-dir", saveDir});
      radios.push_back(std::make_unique<RadioSim>(o));
      ASSERT_FALSE(radios.back()->Device().empty());
    }
    Tick(tickUs);
  }
  TransferRequest Request() const {
    TransferRequest r;
    r.dataFile = dir.Path("FLEET.DAT");
    for (const auto& radio : radios) r.ports.push_back(radio->Device());
    r.yes = true;
    return r;
  }
  std::size_t Kept() { return KeptImages(dir.Path("state/veldaru/images")).size(); }

  TempDirectory dir;
  ProgrammingData data;
  std::vector<std::unique_ptr<RadioSim>> radios;
  std::ostringstream out;
  std::ostringstream err;

 private:
  std::unique_ptr<SystemClock> clock_;
};

// The four radios of one simulator started with --count 4.
TEST_F(FleetTest, FourRadiosAreProgrammedAtOnceEachWithEveryPassWhole) {
  RadioSim sim({"--count", std::to_string(kRadios), "--tick-us", std::to_string(kProgramTickUs),
                "--save-dir", dir.path()});
  std::vector<std::string> devices = {sim.Device()};
  for (int i = 1; i < kRadios; ++i) devices.push_back(sim.NextLine(5000));
  ASSERT_EQ(sim.NextLine(5000).rfind("program them all: veldaru program DATAFILE --port ", 0), 0u);
  Tick(kProgramTickUs);
  TransferRequest request = Request();
  request.ports = devices;
  std::istringstream none;
  ASSERT_EQ(ProgramCommand(request, none, err, {}), 0) << err.str();
  for (int closed = 0; closed < kRadios;) {
    const std::string line = sim.NextLine(5000);
    ASSERT_FALSE(line.empty()) << sim.Lines();
    if (line.find(": port closed") != std::string::npos) ++closed;
  }
  const std::string sent = ImageBytes(EncodeImage(data, 6.25));
  for (int i = 0; i < kRadios; ++i) {
    SCOPED_TRACE(devices[static_cast<std::size_t>(i)]);
    const std::string& device = devices[static_cast<std::size_t>(i)];
    EXPECT_NE(sim.Lines().find(device +
                               ": port closed: 7 complete passes, all identical and well-formed\n"),
              std::string::npos)
        << sim.Lines();
    EXPECT_EQ(dir.Get("radio-" + std::to_string(i + 1) + "-pass-7.img"), sent);
    EXPECT_NE(err.str().find("veldaru: " + device + ": sent; image kept in"), std::string::npos)
        << err.str();
  }
  EXPECT_EQ(Kept(), static_cast<std::size_t>(kRadios));
}

// On a terminal, a row a port redrawn in place: each row within 79 columns however long
// the port's name (a by-id name is shown by its end), and after the first drawing only
// the row that changed is written again.
TEST_F(FleetTest, TheStatusRowsFitTheLineAndOnlyTheChangedOneIsRedrawn) {
  StartRadios(2, {}, kProgramTickUs);
  const std::string longName =
      dir.Path("usb-Vendor_USB_Serial_Adapter_With_A_Long_Name_A1B2C3D4-if00-port0");
  std::filesystem::create_symlink(radios[0]->Device(), longName);
  TransferRequest request = Request();
  request.ports[0] = longName;
  request.showProgress = true;
  std::istringstream none;
  ASSERT_EQ(ProgramCommand(request, none, err, {}), 0) << err.str();
  const std::string said = err.str();
  std::size_t redrawn = 0;
  std::size_t drawnWhole = 0;  // rows written not by going up to them: the first drawing
  for (std::size_t at = said.find("\x1b[2K"); at != std::string::npos;
       at = said.find("\x1b[2K", at + 1)) {
    const std::size_t start = at + 4;
    const std::size_t end = said.find_first_of("\n\x1b", start);
    EXPECT_LE(end - start, 79u) << said.substr(start, end - start);
    const bool up = at >= 2 && said.compare(at - 2, 2, "A\r") == 0;
    ++(up ? redrawn : drawnWhole);
  }
  // The long name by its last 37 characters.
  EXPECT_NE(said.find("\x1b[2K..." + longName.substr(longName.size() - 37) + "  "),
            std::string::npos)
      << said.substr(0, 300);
  EXPECT_EQ(drawnWhole, 2u);
  EXPECT_GT(redrawn, 14u);  // at least one a port and pass
}

TEST_F(FleetTest, ARadioThatHangsUpAndAPortThatDoesNotOpenFailAlone) {
  StartRadios(1, {}, kProgramTickUs);
  radios.push_back(std::make_unique<RadioSim>(
      std::vector<std::string>{"--tick-us", std::to_string(kProgramTickUs), "--hang-up", "20000"}));
  StartRadios(2, {}, kProgramTickUs);
  TransferRequest request = Request();
  request.ports.push_back("/dev/veldaru-no-such-device");
  request.yes = false;
  std::istringstream enter("\n");
  EXPECT_EQ(ProgramCommand(request, enter, err, {}), 1);
  EXPECT_NE(err.str().find("Turn on the 4 ZQ118 radios, then press Enter"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find(radios[1]->Device() + ": failed: the device hung up or was unplugged"),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("/dev/veldaru-no-such-device: failed: no such serial device"),
            std::string::npos);
  for (const int i : {0, 2, 3}) {
    EXPECT_EQ(radios[i]->WaitFor("port closed"),
              "port closed: 7 complete passes, all identical and well-formed");
  }
  const std::string said = err.str();
  // The port that does not open says why at the start.
  EXPECT_LT(said.find("veldaru: /dev/veldaru-no-such-device: no such serial device"),
            said.find("veldaru: programming ZQ118 on 4 ports"))
      << said;
  // The radio that hung up says so when it does, with where it got to, while the others
  // go on; its image is kept as part of one.
  const std::size_t failedAt =
      said.find("veldaru: " + radios[1]->Device() +
                ": failed: the device hung up or was unplugged; pass 2, frame ");
  EXPECT_LT(failedAt, said.find("veldaru: " + radios[0]->Device() + "  pass 3 of 7")) << said;
  EXPECT_NE(
      said.find(" reached: the radio may now hold part of an image; image kept in ", failedAt),
      std::string::npos)
      << said;
  EXPECT_NE(said.find("-partial-ZQ118-UHF"), std::string::npos) << said;
  EXPECT_NE(said.find("veldaru: sent to 3 of 5 radios; if a radio's LED is blinking, its "
                      "programming was successful (veldaru verify "),
            std::string::npos)
      << said;
}

// On a terminal the row of a radio that hangs up says so at once, while the other's
// row goes on being redrawn.
TEST_F(FleetTest, TheRowOfARadioThatHangsUpSaysSoAtOnce) {
  StartRadios(1, {}, kProgramTickUs);
  radios.push_back(std::make_unique<RadioSim>(
      std::vector<std::string>{"--tick-us", std::to_string(kProgramTickUs), "--hang-up", "20000"}));
  TransferRequest request = Request();
  request.showProgress = true;
  std::istringstream none;
  EXPECT_EQ(ProgramCommand(request, none, err, {}), 1);
  const std::string said = err.str();
  const std::size_t failed =
      said.find("\x1b[2K" + radios[1]->Device() + "  failed: the device hung up or was unplugged");
  ASSERT_NE(failed, std::string::npos) << said;
  EXPECT_LT(failed, said.rfind("\x1b[2K" + radios[0]->Device() + "  Pass 7 of 7")) << said;
}

// A radio that stops reading: its port's buffer fills and takes no more; it fails
// alone, as one that stopped taking data, and the others are programmed whole.
TEST_F(FleetTest, ARadioThatStopsReadingFailsAloneAsOneThatStoppedTakingData) {
  StartRadios(1, {}, kProgramTickUs);
  StartRadios(1, {"--stop-reading", "3000"}, kProgramTickUs);
  StartRadios(1, {}, kProgramTickUs);
  std::istringstream none;
  EXPECT_EQ(ProgramCommand(Request(), none, err, {}), 1);
  EXPECT_NE(err.str().find("veldaru: " + radios[1]->Device() + ": failed: stopped taking data"),
            std::string::npos)
      << err.str();
  for (const int i : {0, 2}) {
    EXPECT_EQ(radios[i]->WaitFor("port closed"),
              "port closed: 7 complete passes, all identical and well-formed");
  }
  EXPECT_NE(err.str().find("veldaru: sent to 2 of 3 radios"), std::string::npos) << err.str();
}

// The same radio twice, by one path or by a link to its device: refused as a bad
// command line before anything is sent.
TEST_F(FleetTest, TheSameRadioTwiceIsRefusedBeforeAnythingIsSent) {
  StartRadios(2, {}, kProgramTickUs);
  const std::string link = dir.Path("by-id-link");
  std::filesystem::create_symlink(radios[1]->Device(), link);
  const struct {
    std::string second;
    std::string says;
  } cases[] = {
      {radios[0]->Device(),
       radios[0]->Device() + ": given twice (--port " + radios[0]->Device() + " again)"},
      {link, link + ": given twice (the same device as " + radios[1]->Device() + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second);
    TransferRequest request = Request();
    request.ports.push_back(c.second);
    std::ostringstream says;
    std::istringstream none;
    EXPECT_EQ(ProgramCommand(request, none, says, {}), 2);
    EXPECT_EQ(says.str(), "veldaru: " + c.says + "\nTry 'veldaru --help'.\n");
    EXPECT_EQ(VerifyCommand(request, out, says, {}), 2);
  }
  for (const auto& radio : radios) EXPECT_EQ(radio->WaitFor("port opened", 300), "");
  EXPECT_EQ(Kept(), 0u);
}

// The built program with the tests' short tick in its environment (VELDARU_TEST_TICK_US,
// the simulator's --tick-us) programs two radios in seconds, not in eleven minutes.
TEST_F(FleetTest, TheBuiltProgramTakesTheTestsShortTickFromItsEnvironment) {
  StartRadios(2, {}, kProgramTickUs);
  SetTransferClock(nullptr);
  setenv(kTestTickVariable, std::to_string(kProgramTickUs).c_str(), 1);
  std::vector<std::string> args = {std::string(VELDARU_BINARY_DIR) + "/veldaru", "program",
                                   dir.Path("FLEET.DAT"), "--yes"};
  for (const auto& radio : radios) args.insert(args.end(), {"--port", radio->Device()});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
  unsetenv(kTestTickVariable);
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (const auto& radio : radios) {
    EXPECT_EQ(radio->WaitFor("port closed"),
              "port closed: 7 complete passes, all identical and well-formed");
  }
}

// As root a port that another program holds exclusively would open: it is refused as
// in use, its exclusive flag still set and its pending input still there, and ports
// says it is in use.
TEST(ExclusivePort, APortHeldByAnotherProgramIsLeftAsItWasFound) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string device = ptsname(master);
  const int held = open(device.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(held, 0);
  termios raw{};
  tcgetattr(held, &raw);
  cfmakeraw(&raw);
  tcsetattr(held, TCSANOW, &raw);
  ASSERT_EQ(write(master, "xyz", 3), 3);
  // The bytes reach the device side in their own time.
  int pending = 0;
  for (int i = 0; i < 200 && pending < 3; ++i) {
    pollfd p{held, POLLIN, 0};
    poll(&p, 1, 10);
    ASSERT_EQ(ioctl(held, FIONREAD, &pending), 0);
  }
  ASSERT_EQ(pending, 3);
  ASSERT_EQ(ioctl(held, TIOCEXCL), 0);
  TempDirectory dir;
  ProgrammingData data = StartUpData();
  SetFrequencies(data, 1, 450.0125, 455.0125);
  dir.Put("FLEET.DAT", WriteDataFile(data));
  TransferRequest request;
  request.dataFile = dir.Path("FLEET.DAT");
  request.ports = {device};
  request.yes = true;
  std::istringstream none;
  std::ostringstream err;
  EXPECT_EQ(ProgramCommand(request, none, err, {}), 1);
  EXPECT_EQ(err.str(), "veldaru: " + device + ": in use by another program\n");
  int exclusive = 0;
  ASSERT_EQ(ioctl(held, TIOCGEXCL, &exclusive), 0);
  EXPECT_NE(exclusive, 0);
  ASSERT_EQ(ioctl(held, FIONREAD, &pending), 0);
  EXPECT_EQ(pending, 3);
  std::ostringstream listed;
  EXPECT_EQ(PortsCommand({}, listed, {{device, "", "pty"}}), 0);
  EXPECT_EQ(listed.str(), device + " (pty)\n  does not open: in use by another program\n");
  close(held);
  close(master);
}

// Ctrl-C: every port ends after its frame in progress, and every device's settings are
// as they were.
TEST_F(FleetTest, AStopEndsEveryPortOnAFrameBoundaryAndGivesEveryPortBack) {
  StartRadios(kRadios, {}, kProgramTickUs);
  std::vector<termios> before;
  for (const auto& radio : radios) before.push_back(radio->Settings());
  int asked = 0;
  std::istringstream none;
  EXPECT_EQ(ProgramCommand(Request(), none, err, [&] { return ++asked > 200; }), kExitInterrupted);
  for (int i = 0; i < kRadios; ++i) {
    SCOPED_TRACE(i);
    const std::string closed = radios[i]->WaitFor("port closed");
    const std::size_t bytesAt = closed.find(" frames (");
    ASSERT_NE(bytesAt, std::string::npos) << closed;
    EXPECT_EQ(std::stoi(closed.substr(bytesAt + 9)) % kFrameBytes, 0) << closed;
    EXPECT_TRUE(SameSettings(radios[i]->Settings(), before[static_cast<std::size_t>(i)]));
    EXPECT_NE(err.str().find(radios[i]->Device() + ": stopped"), std::string::npos) << err.str();
  }
}

TEST_F(FleetTest, VerifyOfRadiosThatHoldTheDataSaysSoAndKeepsTheirImages) {
  dir.Put("sent.img", ImageBytes(EncodeImage(data, 6.25)));
  StartRadios(2, {"--monitor", "--image", dir.Path("sent.img")}, kReadTickUs);
  EXPECT_EQ(VerifyCommand(Request(), out, err, {}), 0) << out.str() << err.str();
  for (const auto& radio : radios) {
    EXPECT_NE(out.str().find(radio->Device() + ": holds " + dir.Path("FLEET.DAT") + " exactly"),
              std::string::npos)
        << out.str();
  }
  EXPECT_EQ(Kept(), 2u);
}

TEST_F(FleetTest, VerifyOfARadioThatHoldsOtherDataOrAnotherStepOrAGarbledPassFails) {
  ProgrammingData other = data;
  SetFrequencies(other, 2, 461.5, 0);
  dir.Put("sent.img", ImageBytes(EncodeImage(data, 6.25)));
  dir.Put("other.img", ImageBytes(EncodeImage(other, 6.25)));
  // The same frequencies counted in another step: every divider differs, no field does.
  dir.Put("step.img", ImageBytes(EncodeImage(data, 2.5)));
  StartRadios(1, {"--monitor", "--image", dir.Path("sent.img")}, kReadTickUs);
  StartRadios(1, {"--monitor", "--image", dir.Path("other.img")}, kReadTickUs);
  StartRadios(1, {"--monitor", "--garbage"}, kReadTickUs);
  StartRadios(1, {"--monitor", "--image", dir.Path("step.img")}, kReadTickUs);
  EXPECT_EQ(VerifyCommand(Request(), out, err, {}), 1);
  const std::string said = out.str();
  EXPECT_NE(said.find(radios[0]->Device() + ": holds"), std::string::npos) << said;
  EXPECT_NE(said.find(radios[1]->Device() + ": differs from"), std::string::npos) << said;
  EXPECT_NE(said.find("  Group 1 Channel 2, RX Frequency: 460.5"), std::string::npos) << said;
  EXPECT_NE(said.find(radios[2]->Device() + ": failed: the image came garbled; nothing compared"),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find(radios[2]->Device() + ": holds"), std::string::npos) << said;
  EXPECT_EQ(said.find(radios[2]->Device() + ": differs"), std::string::npos) << said;
  EXPECT_NE(said.find(radios[3]->Device() + ": differs from"), std::string::npos) << said;
  EXPECT_NE(said.find("  Common Data, Reference Step: 6.25 kHz -> 2.5 kHz"), std::string::npos)
      << said;
}

TEST(PortsCommand, ListsEachDeviceWithWhetherItOpens) {
  RadioSim radio({});
  ASSERT_FALSE(radio.Device().empty());
  SerialPorts found;
  found.com2Device = radio.Device();
  std::ostringstream out;
  EXPECT_EQ(PortsCommand(found, out, {{"/dev/veldaru-no-such-device", "", "ch341"}}), 0);
  EXPECT_EQ(out.str(),
            "/dev/veldaru-no-such-device (ch341)\n"
            "  does not open: no such serial device (ls -l /dev/serial/by-id/)\n" +
                radio.Device() +
                ", COM2\n"
                "  opens; no UART (a pseudo-terminal?), nothing to check\n");
  // The console is named, never opened: its settings stay as they are.
  const termios settings = radio.Settings();
  std::ostringstream console;
  EXPECT_EQ(PortsCommand({}, console, {{radio.Device(), "", "serial", true}}), 0);
  EXPECT_EQ(console.str(),
            radio.Device() + " (serial)\n  the system's console: not used for a radio\n");
  EXPECT_TRUE(SameSettings(radio.Settings(), settings));
  std::ostringstream none;
  EXPECT_EQ(PortsCommand({}, none, {}), 0);
  EXPECT_EQ(none.str(), "No serial device found.\n");
  // A device named for COM1 or COM2 (--com1, VELDARU_COM2) that start-up could not take.
  SerialPorts named;
  named.com1Named = "/dev/veldaru-no-such-device";
  named.com2Named = VELDARU_SOURCE_DIR "/README.md";
  std::ostringstream notTaken;
  EXPECT_EQ(PortsCommand(named, notTaken, {}), 0);
  EXPECT_EQ(notTaken.str(),
            "/dev/veldaru-no-such-device (named for COM1)\n"
            "  does not open: no such serial device (ls -l /dev/serial/by-id/)\n"
            "" VELDARU_SOURCE_DIR
            "/README.md (named for COM2)\n"
            "  does not open: is not a serial device (ls -l /dev/serial/by-id/)\n");
}

}  // namespace
}  // namespace veldaru
