// The transfers over a pseudo-terminal against the simulated radio, on a short tick:
// seven passes programmed, a transfer stopped part-way, a pass read back, and each way
// the simulator can fail a read.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "files/temp_directory.h"
#include "platform/serial_device.h"
#include "platform/tick_clock.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"
#include "radio_link/radio_transfer.h"
#include "radio_link/serial_link.h"
#include "support/fixtures.h"
#include "support/radio_sim.h"

namespace veldaru {
namespace {

using testing::Describe;
using testing::kProgramTickUs;
using testing::kReadTickUs;
using testing::RadioSim;
using testing::SameSettings;
using testing::SetFrequencies;
using testing::StartUpData;

ProgrammingData TwoChannels() {
  ProgrammingData data = StartUpData();
  SetFrequencies(data, 1, 450.0125, 455.0125);
  SetFrequencies(data, 2, 460.5, 0);
  data.channel[1].txToneType = kCtcss;
  data.channel[1].txTone = 7;
  return data;
}

std::string Bytes(const RadioImage& image) {
  return std::string(image.begin(), image.end());
}

// Opens the simulator's device as a transfer does.
std::unique_ptr<SerialDevice> OpenDevice(const RadioSim& sim) {
  DeviceOpenError error;
  auto device = SerialDevice::Open(sim.Device(), error);
  EXPECT_TRUE(device) << sim.Device() << ": " << error.kind << " " << error.error;
  return device;
}

TEST(RadioLink, SevenPassesArriveWholeIdenticalAndWellFormed) {
  TempDirectory dir;
  RadioSim sim({"--tick-us", std::to_string(kProgramTickUs), "--save-dir", dir.path()});
  ASSERT_FALSE(sim.Device().empty());
  SystemClock clock(kProgramTickUs * 1000);
  const ProgrammingData data = TwoChannels();
  int reports = 0;
  {
    auto device = OpenDevice(sim);
    ASSERT_TRUE(device);
    SerialLink link(*device, clock);
    EXPECT_EQ(ProgramPasses(link, data, 6.25, kProgramPasses,
                            [&](const TransferProgress&) { ++reports; }, {}),
              kTransferDone);
  }
  EXPECT_EQ(sim.WaitFor("port closed"),
            "port closed: 7 complete passes, all identical and well-formed")
      << sim.Lines();
  EXPECT_NE(sim.Lines().find("pass 7 complete: well-formed\n"), std::string::npos) << sim.Lines();
  EXPECT_EQ(reports, kProgramPasses * (kPassFrames + 1));
  std::ifstream saved(dir.Path("pass-7.img"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), Bytes(EncodeImage(data, 6.25)));
}

TEST(RadioLink, StopAfterBlockTenOfPassTwoLeavesOnePassAndTheSettingsRestored) {
  RadioSim sim({"--tick-us", std::to_string(kProgramTickUs)});
  ASSERT_FALSE(sim.Device().empty());
  const termios before = sim.Settings();
  SystemClock clock(kProgramTickUs * 1000);
  TransferProgress last;
  {
    auto device = OpenDevice(sim);
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->KeptParity());  // a pseudo-terminal drops it; the link goes on
    EXPECT_FALSE(device->HasModemLines());
    SerialLink link(*device, clock);
    const int result = ProgramPasses(
        link, TwoChannels(), 6.25, kProgramPasses, [&](const TransferProgress& p) { last = p; },
        [&] { return last.pass == 2 && last.bytes == 10 * kFrameBytes; });
    EXPECT_EQ(result, kTransferStopped);
  }
  EXPECT_EQ(
      sim.WaitFor("port closed"),
      "port closed: 1 complete pass, well-formed, pass 2 cut short after 10 frames (360 bytes)")
      << sim.Lines();
  EXPECT_TRUE(SameSettings(sim.Settings(), before));
}

// One pass read from the simulator started with these options (--monitor and the read
// tick added); the result, and pass and reports as the read left them.
int ReadFrom(std::vector<std::string> options, FramedPass& pass, int& reports) {
  options.insert(options.end(), {"--monitor", "--tick-us", std::to_string(kReadTickUs)});
  RadioSim sim(options);
  EXPECT_FALSE(sim.Device().empty());
  SystemClock clock(kReadTickUs * 1000);
  auto device = OpenDevice(sim);
  if (!device) return -1;
  SerialLink link(*device, clock);
  return ReceivePass(link, pass, [&](const TransferProgress&) { ++reports; }, {});
}

TEST(RadioLink, APassReadDecodesIntoTheDataTheRadioHolds) {
  TempDirectory dir;
  ProgrammingData data = TwoChannels();
  data.radioModel = kWm5270;
  dir.Put("radio.img", Bytes(EncodeImage(data, 6.25)));
  FramedPass pass{};
  int reports = 0;
  ASSERT_EQ(ReadFrom({"--image", dir.Path("radio.img")}, pass, reports), kTransferDone);
  EXPECT_EQ(reports, 1 + kPassFrames);  // the start bytes, then every frame
  const DecodedImage decoded = DecodePass(pass);
  EXPECT_EQ(decoded.referenceStep, 6.25);
  EXPECT_EQ(decoded.data.radioModel, kWm5270);
  EXPECT_EQ(decoded.data.channel[1].rxFrequency, 450.0125);
  EXPECT_EQ(decoded.data.channel[1].txFrequency, 455.0125);
  EXPECT_EQ(decoded.data.channel[2].rxFrequency, 460.5);
  EXPECT_EQ(decoded.data.channel[1].txTone, 7);
  EXPECT_EQ(Describe(decoded.data).substr(0, 12), Describe(data).substr(0, 12));
}

TEST(RadioLink, EachFaultOfTheRadioEndsTheReadWithItsResult) {
  const struct {
    std::vector<std::string> options;
    int result;
  } cases[] = {
      {{"--silent"}, kTransferNoStart},
      {{"--garbage"}, kTransferNotWellFormed},
      {{"--stop-early", "17423"}, kTransferCutShort},
      {{"--stop-early", "3"}, kTransferCutShort},  // nothing after the start bytes
      {{"--hang-up", "5000"}, kTransferLinkLost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    FramedPass pass{};
    int reports = 0;
    EXPECT_EQ(ReadFrom(c.options, pass, reports), c.result);
  }
}

TEST(RadioLink, AHangUpWhileProgrammingEndsTheTransferAtOnce) {
  RadioSim sim({"--tick-us", std::to_string(kProgramTickUs), "--hang-up", "1000"});
  ASSERT_FALSE(sim.Device().empty());
  SystemClock clock(kProgramTickUs * 1000);
  auto device = OpenDevice(sim);
  ASSERT_TRUE(device);
  SerialLink link(*device, clock);
  TransferProgress last;
  EXPECT_EQ(ProgramPasses(link, TwoChannels(), 6.25, kProgramPasses,
                          [&](const TransferProgress& p) { last = p; }, {}),
            kTransferLinkLost);
  // The radio hangs up after taking 1000 bytes; what the pseudo-terminal still holds unread
  // when the sender hears of it depends on how busy the machine is, but the pass ends there,
  // not at its end.
  EXPECT_EQ(last.pass, 1);
  EXPECT_GE(last.bytes, 1000);
  EXPECT_LT(last.bytes, kPassBytes);
}

}  // namespace
}  // namespace veldaru
