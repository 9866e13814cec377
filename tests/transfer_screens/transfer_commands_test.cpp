// The Transfer and Port menus on the headless screen, against the simulated radio on a
// short tick: the refusals before anything is sent, the prompts, a read that replaces
// the data, and each way a read can fail ending with its alert and the data as it was.
#include "transfer_screens/transfer_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "files/image_backups.h"
#include "files/temp_directory.h"
#include "files/unsaved_data.h"
#include "history/sqlite_history.h"
#include "platform/tick_clock.h"
#include "radio_image/radio_image.h"
#include "support/fixtures.h"
#include "support/radio_sim.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {
namespace {

using namespace ui::headless;
using testing::Describe;
using testing::RadioSim;
using testing::SameSettings;
using testing::SetFrequencies;
using testing::StartUpData;

// One tick for both sides: the simulator gets it in microseconds, the transfer clock times 1000 in
// nanoseconds (2000 us is 2,000,000 ns). Changing it for one side only would set their timing
// apart.
constexpr int kTickUs = 2000;

// Rows first..last of the screen, one a line, trailing blanks removed.
std::string Rows(int first, int last) {
  std::string text;
  for (int r = first; r <= last; ++r) {
    std::string row = ScreenRow(r);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    row.erase(row.find_last_not_of(' ') + 1);
    text += row + "\n";
  }
  return text;
}

// What stands inside the box on each of the rows, between its side lines, as the box
// shows it.
std::string InBox(int first, int last) {
  // The double vertical line takes several bytes in UTF-8, so the cut below steps over side.size()
  // bytes rather than one.
  const std::string side = "\u2551";
  std::string text;
  for (int r = first; r <= last; ++r) {
    const std::string row = ScreenRow(r);
    const std::size_t left = row.find(side);
    const std::size_t right = row.rfind(side);
    // A row with no side line, or with just one, ends the search: the rows gathered so far come
    // back with "(no box)" after them. A screen without a box therefore gives exactly "(no
    // box)\n".
    if (left == std::string::npos || right == left) return text + "(no box)\n";
    text += row.substr(left + side.size(), right - left - side.size()) + "|\n";
  }
  return text;
}

// Each test starts with COM1 selected, empty programming data, a headless screen and a state
// directory of its own. Tests that go through a table call SetUp again for each case, so it has to
// put back everything a case may change.
class TransferCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    ui::MenuInitialise();
    // The Port menu is defined here as the commands expect to find it, with the check mark on COM1
    // to agree with the SelectedPort set below.
    ui::MenuDefineItem(7, 0, ui::kItemEnabled, " Port", 2);
    ui::MenuDefineItem(7, 1, ui::kItemChecked, " COM1   ", 5);
    ui::MenuDefineItem(7, 2, ui::kItemEnabled, " COM2   ", 5);
    ResetProgrammingData(programmingData, working);
    working.ReferenceStep = 0;
    ports = {};
    ports.com1Device =
        "/dev/veldaru-test-com1";  // COM1 found; the tests that open it name their own
    working.SelectedPort = kCom1;
    SetTransferClock(&clock);
    // Kept images and the transfer history go under this directory, so a test sees its own
    // transfers and leaves the user's state alone.
    setenv("XDG_STATE_HOME", state.path().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_STATE_HOME");
    // The clock is a member of the fixture; its pointer is taken back before the fixture is
    // destroyed, or it would dangle.
    SetTransferClock(nullptr);
    working.SelectedPort = kNoPort;
  }
  // Starts the simulator with these options and makes its device COM1.
  RadioSim& Radio(std::vector<std::string> options) {
    options.insert(options.end(), {"--tick-us", std::to_string(kTickUs)});
    // The new simulator is started before the assignment ends the former one, and a reference
    // returned by an earlier call is then no longer valid. A test that needs the old device's name
    // must copy it first.
    sim = std::make_unique<RadioSim>(options);
    ports.com1Device = sim->Device();
    return *sim;
  }
  // The images kept, newest first, with the bytes of each.
  std::vector<std::string> KeptBytes() {
    std::vector<std::string> bytes;
    for (const std::string& path : KeptImages(state.Path("veldaru/images"))) {
      // The kept paths are absolute while Get takes a name inside the directory, so the directory
      // and the slash after it are cut off.
      bytes.push_back(state.Get(path.substr(state.path().size() + 1)));
    }
    return bytes;
  }
  // Outlives each transfer of the test, since the transfer code holds only its address.
  SystemClock clock{kTickUs * 1000};
  std::unique_ptr<RadioSim> sim;
  TempDirectory state;  // the state directory, where the transfers' images are kept
  SerialPorts ports;    // the ports as start-up found them
};

// Both commands, program (item 1) and read (item 2), must stop at the same alert. The screen is
// started afresh for each, so that the second cannot pass on the box left by the first.
TEST_F(TransferCommandTest, WithoutAPortNothingIsCheckedOrSent) {
  working.SelectedPort = kNoPort;
  for (const int item : {1, 2}) {
    StartHeadless();
    ASSERT_TRUE(RunUntilInputWait([&] { TransferCommand(6, item, ports); }));
    EXPECT_EQ(InBox(6, 9),
              "       COM port is unavailable       |\n"
              "                                     |\n"
              "                                     |\n"
              "               Cancel                |\n")
        << Rows(1, 25);
  }
}

// The data are as SetUp reset them, with no frequency set. The position starts at group 2, channel
// 20, so that the move to group 1, channel 1 shows; the one Enter answers the check.
TEST_F(TransferCommandTest, NothingProgrammedShowsTheCheckAndAsksForTheEditorAtChannelOne) {
  working.currentGroup = 2;
  working.currentChannel = 20;
  Keys("Enter");
  EXPECT_EQ(TransferCommand(6, 1, ports), kOpenChannelEditor);
  EXPECT_EQ(working.currentGroup, 1);
  EXPECT_EQ(working.currentGroupChannel, 1);
  EXPECT_EQ(working.currentChannel, 1);
}

// portState is a set of bits: 1 for COM1 found, 2 for COM2 found, so 3 is both and 2 is COM2
// alone. A port not found has an empty device name.
TEST_F(TransferCommandTest, PortMenuChoosesOnlyAPortThatWasFound) {
  const struct {
    int portState;
    int item;
    Int16 selected;
    int com1State;
    int com2State;
    int bells;
  } cases[] = {
      {3, 2, kCom2, ui::kItemEnabled, ui::kItemChecked, 0},
      {3, 1, kCom1, ui::kItemChecked, ui::kItemEnabled, 0},
      {2, 2, kCom2, ui::kItemDisabled, ui::kItemChecked, 0},
      {2, 1, kCom1, ui::kItemChecked, ui::kItemEnabled, 1},  // unchanged, with the bell
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "PortState " << c.portState << " item " << c.item);
    // Back to COM1 selected and checked. Without it a case would start from the port the case
    // before had chosen.
    SetUp();
    ports.com1Device = (c.portState & 1) != 0 ? "/dev/veldaru-test-com1" : "";
    ports.com2Device = (c.portState & 2) != 0 ? "/dev/veldaru-test-com2" : "";
    EXPECT_EQ(TransferCommand(7, c.item, ports), kCommandOver);
    EXPECT_EQ(working.SelectedPort, c.selected);
    EXPECT_EQ(ui::MenuItemState(7, 1), c.com1State);
    EXPECT_EQ(ui::MenuItemState(7, 2), c.com2State);
    EXPECT_EQ(Headless().Bells(), c.bells);
  }
}

TEST_F(TransferCommandTest, PromptsNameTheModelAndCancelClosesThePortUnused) {
  SetFrequencies(programmingData, 1, 450.0125, 455.0125);
  programmingData.radioModel = kWm5270;
  RadioSim& radio = Radio({});
  // Taken through the test's own descriptor before the command opens the device, as the measure
  // for the settings after the cancel.
  const termios before = radio.Settings();
  ASSERT_TRUE(RunUntilInputWait([this] { TransferCommand(6, 1, ports); }));
  EXPECT_EQ(InBox(9, 10),
            "   1. Turn On the WM5270 radio.               |\n"
            "   2. Press Enter to continue.                |\n")
      << Rows(1, 25);
  // The first command was left standing at its prompt, so the screen is started again before the
  // read's prompt is looked for.
  StartHeadless();
  ASSERT_TRUE(RunUntilInputWait([this] { TransferCommand(6, 2, ports); }));
  EXPECT_EQ(InBox(9, 11),
            "   1. Press the Monitor button while     |\n"
            "      turning on the WM5270 radio.       |\n"
            "   2. Press Enter to continue.           |\n")
      << Rows(1, 25);

  StartHeadless();
  Keys("Esc");
  EXPECT_EQ(TransferCommand(6, 1, ports), kCommandOver);
  EXPECT_TRUE(SameSettings(radio.Settings(), before));
  EXPECT_EQ(radio.Lines().find("pass"), std::string::npos) << radio.Lines();
}

// The one Enter passes the prompt. That the command then waits for input shows it has reached an
// alert without any further key, and the data must be unchanged.
TEST_F(TransferCommandTest, AHangUpWhileProgrammingEndsItAtOnceWithItsAlert) {
  SetFrequencies(programmingData, 1, 450.0125, 455.0125);
  const std::string before = Describe(programmingData);
  Radio({"--hang-up", "1000"});
  Keys("Enter");
  ASSERT_TRUE(RunUntilInputWait([this] { TransferCommand(6, 1, ports); }));
  EXPECT_EQ(InBox(6, 6), "            The connection to COM1 was lost:            |\n")
      << Rows(1, 25);
  EXPECT_EQ(Describe(programmingData), before);
}

TEST_F(TransferCommandTest, APortThatDoesNotOpenSaysWhy) {
  ports.com1Device = "/dev/veldaru-no-such-device";
  ASSERT_TRUE(RunUntilInputWait([this] { TransferCommand(6, 2, ports); }));
  EXPECT_EQ(InBox(6, 8),
            "                   COM1 is not there:                   |\n"
            "              /dev/veldaru-no-such-device               |\n"
            "     Check that the cable or adapter is plugged in.     |\n")
      << Rows(1, 25);

  // This path exists and can be opened but is no terminal, so it reaches a different refusal from
  // the missing device above.
  ports.com1Device = "/dev/null";
  ASSERT_TRUE(RunUntilInputWait([this] { TransferCommand(6, 2, ports); }));
  EXPECT_EQ(InBox(6, 8),
            "              COM1 is not a serial device:              |\n"
            "                       /dev/null                        |\n"
            "     Name a serial port (ls -l /dev/serial/by-id/).     |\n")
      << Rows(1, 25);
}

// The radio's content differs from the start-up state in what is checked: VHF band, frequencies on
// channels 1 and 5, and a reference step of 5.0 where SetUp left 0. The values found afterwards
// can thus only come from the image read.
TEST_F(TransferCommandTest, AReadReplacesTheDataWithTheRadiosAndRingsTheBell) {
  TempDirectory dir;
  ProgrammingData radio = StartUpData(kVhf);
  SetFrequencies(radio, 1, 150.0, 155.0);
  SetFrequencies(radio, 5, 160.0, 0);
  const RadioImage image = EncodeImage(radio, 5.0);
  dir.Put("radio.img", std::string(image.begin(), image.end()));
  Radio({"--monitor", "--image", dir.Path("radio.img")});
  working.currentGroup = 2;
  Keys("Enter");
  EXPECT_EQ(TransferCommand(6, 2, ports), kCommandOver);
  EXPECT_EQ(programmingData.freqBand, kVhf);
  EXPECT_EQ(programmingData.channel[1].rxFrequency, 150.0);
  EXPECT_EQ(programmingData.channel[1].txFrequency, 155.0);
  EXPECT_EQ(programmingData.channel[5].rxFrequency, 160.0);
  EXPECT_EQ(working.ReferenceStep, 5.0);
  EXPECT_FALSE(DataDiffersFromKept(programmingData));  // read is not unsaved
  EXPECT_EQ(working.currentGroup, 1);
  EXPECT_EQ(Headless().Bells(), 1);
  // One image is kept, and it equals the simulator's image file byte for byte.
  EXPECT_EQ(KeptBytes(), std::vector<std::string>{dir.Get("radio.img")});
}

// The image sent is kept before the passes go; one that cannot be kept is said once the
// transfer is over, and only the first time.
TEST_F(TransferCommandTest, TheImageSentIsKeptOrItsFailureSaidOnce) {
  SetFrequencies(programmingData, 1, 450.0125, 455.0125);
  Radio({});
  Keys("Enter", "Esc", "Enter");  // the prompt, a stop after the first frame, the LED alert
  EXPECT_EQ(TransferCommand(6, 1, ports), kCommandOver);
  // Encoded again from the same data and step, which the stopped transfer has not changed. The
  // whole image is expected although only the beginning was sent.
  const RadioImage image = EncodeImage(programmingData, working.ReferenceStep);
  EXPECT_EQ(KeptBytes(), std::vector<std::string>{std::string(image.begin(), image.end())});

  // A plain file stands where the state directory should be, so no directory can be made beneath
  // it and keeping the image fails.
  state.Put("blocked", "x");
  setenv("XDG_STATE_HOME", state.Path("blocked").c_str(), 1);
  Radio({});
  StartHeadless();
  Keys("Enter", "Esc", "Enter");
  // The three keys are used up by the prompt, the stop and the LED alert, so the wait is at a
  // further alert, the one about the image.
  ASSERT_TRUE(RunUntilInputWait([this] { TransferCommand(6, 1, ports); }));
  EXPECT_EQ(InBox(6, 6), "        The image of this transfer was not kept:        |\n")
      << Rows(1, 25);
  Radio({});
  StartHeadless();
  Keys("Enter", "Esc", "Enter");
  // The same keys and the same failure, but the command now returns: the alert is not shown a
  // second time.
  EXPECT_EQ(TransferCommand(6, 1, ports), kCommandOver);
}

// F6 and F7 leave their record: a program stopped after its first frames, a read whole;
// a history that cannot be written is said once.
TEST_F(TransferCommandTest, ProgramAndReadEachLeaveTheirRecord) {
  TempDirectory dir;
  SetFrequencies(programmingData, 1, 450.0125, 455.0125);
  dir.Put("FLEET.DAT", WriteDataFile(programmingData));
  // The record takes the data file's path and hash from this name, so the file is written before
  // the transfer.
  working.fileName = dir.Path("FLEET.DAT");
  Radio({});
  Keys("Enter", "Esc", "Enter");
  EXPECT_EQ(TransferCommand(6, 1, ports), kCommandOver);
  const RadioImage sent = EncodeImage(programmingData, working.ReferenceStep);
  ProgrammingData radio = StartUpData(kVhf);
  SetFrequencies(radio, 1, 150.0, 155.0);
  const RadioImage image = EncodeImage(radio, 5.0);
  dir.Put("radio.img", std::string(image.begin(), image.end()));
  Radio({"--monitor", "--image", dir.Path("radio.img")});
  Keys("Enter");
  EXPECT_EQ(TransferCommand(6, 2, ports), kCommandOver);

  std::string why;
  std::vector<TransferRecord> records;
  {
    // The block closes the store once the records are read, before the database file is
    // overwritten further down.
    const auto store = SqliteHistory::Open(state.Path("veldaru/history.sqlite3"), why);
    ASSERT_TRUE(store && store->Find({}, records, why)) << why;
  }
  ASSERT_EQ(records.size(), 2u);
  const std::vector<std::string> kept = KeptImages(state.Path("veldaru/images"));
  // Records and kept images both come newest first, so the program, which ran before the read, is
  // at index 1 in each.
  const TransferRecord& program = records[1];
  EXPECT_EQ(program.command, kByScreenProgram);
  // Only the start is compared, as the simulator that gave this port has since been replaced; the
  // read's port can be compared whole, with the one still running.
  EXPECT_TRUE(program.port.starts_with("/dev/pts/")) << program.port;
  EXPECT_EQ(program.dataFile, dir.Path("FLEET.DAT"));
  EXPECT_EQ(program.dataFileSha256, Sha256Hex(dir.Get("FLEET.DAT")));
  EXPECT_EQ(program.imageSha256, Sha256Hex(std::string(sent.begin(), sent.end())));
  EXPECT_EQ(program.result, kResultStopped);
  // Which frame the stop falls on depends on timing, so its number is left open.
  EXPECT_TRUE(program.detail.starts_with("pass 1, frame ")) << program.detail;
  EXPECT_EQ(program.keptImage, kept[1]);
  const TransferRecord& read = records[0];
  EXPECT_EQ(read.command, kByScreenRead);
  EXPECT_EQ(read.port, sim->Device());
  // Empty although working.fileName was set before the read: the data came from the radio, not
  // from a file.
  EXPECT_EQ(read.dataFile, "");
  EXPECT_EQ(read.model, "ZQ118");
  EXPECT_EQ(read.band, "VHF");
  EXPECT_EQ(read.imageSha256, Sha256Hex(dir.Get("radio.img")));
  EXPECT_EQ(read.result, kResultRead);
  EXPECT_EQ(read.keptImage, kept[0]);

  // SQLite's write-ahead log and its index are removed too, so that nothing of the old database
  // remains beside the new content. Removing a file that is not there is no error.
  std::filesystem::remove(state.Path("veldaru/history.sqlite3-wal"));
  std::filesystem::remove(state.Path("veldaru/history.sqlite3-shm"));
  // 4096 bytes without SQLite's header are not a database, so the next record cannot be written.
  state.Put("veldaru/history.sqlite3", std::string(4096, 'x'));
  Radio({});
  StartHeadless();
  Keys("Enter", "Esc", "Enter");
  ASSERT_TRUE(RunUntilInputWait([this] { TransferCommand(6, 1, ports); }));
  EXPECT_EQ(InBox(6, 6), "              The record of this transfer:              |\n")
      << Rows(1, 25);
  Radio({});
  StartHeadless();
  Keys("Enter", "Esc", "Enter");
  // The history still cannot be written, yet the command returns without waiting: its alert was
  // shown once already.
  EXPECT_EQ(TransferCommand(6, 1, ports), kCommandOver);
}

// The first three cases end at the alert with Retry and Cancel, the hang-up at one that names the
// port. No case answers its alert, so the command is left waiting there.
TEST_F(TransferCommandTest, EachFailedReadEndsWithItsAlertAndTheDataAsItWas) {
  const std::string failed =
      "       Communication failed        |\n"
      "                                   |\n"
      "                                   |\n"
      "         Retry     Cancel          |\n";
  const struct {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> keys;  // after the prompt's Enter
    std::string alert;              // rows 7 to 9
  } cases[] = {
      {"silent", {"--silent"}, {}, failed},
      {"garbage", {"--garbage"}, {}, failed},
      {"one byte short", {"--stop-early", "17423"}, {}, failed},
      {"hung up",
       {"--hang-up", "2000"},
       {},
       "            The connection to COM1 was lost:            |\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the data, screen and menu anew, so it must come before the frequencies are set and the
    // description is taken.
    SetUp();
    SetFrequencies(programmingData, 3, 451.0, 456.0);
    const std::string before = Describe(programmingData);
    std::vector<std::string> options = {"--monitor"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    Radio(options);
    Keys("Enter");
    for (const std::string& k : c.keys) Keys(k);
    ASSERT_TRUE(RunUntilInputWait([this] { TransferCommand(6, 2, ports); }));
    // Only as much as the case gives is compared: all four rows for a failed communication, the
    // first row alone for the hang-up.
    EXPECT_EQ(InBox(6, 9).substr(0, c.alert.size()), c.alert) << Rows(1, 25);
    EXPECT_EQ(Describe(programmingData), before);
  }
}

// Esc while the radio is waited for ends the read quietly: no alert, the port given
// back, the data as it was.
TEST_F(TransferCommandTest, EscDuringAReadEndsItQuietly) {
  SetFrequencies(programmingData, 3, 451.0, 456.0);
  const std::string before = Describe(programmingData);
  RadioSim& radio = Radio({"--monitor", "--silent"});
  const termios settings = radio.Settings();
  Keys("Enter", "Esc");
  // False means that the command returned; an alert would have kept it waiting for a key.
  EXPECT_FALSE(RunUntilInputWait([this] { TransferCommand(6, 2, ports); }));
  EXPECT_EQ(InBox(6, 9), "(no box)\n") << Rows(1, 25);
  EXPECT_EQ(ui::CurrentWindow(), 0);
  EXPECT_EQ(Describe(programmingData), before);
  // The command has put back the settings it found when it opened the port.
  EXPECT_TRUE(SameSettings(radio.Settings(), settings));
}

}  // namespace
}  // namespace veldaru
