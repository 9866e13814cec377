// The serial device on a pseudo-terminal of the test's own: what is received before a
// transfer is thrown away, a hang-up is seen at once, a device in use or not there is
// refused with its reason, and the probe's choice of devices.
#include "platform/serial_device.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "files/temp_directory.h"

namespace veldaru {
namespace {

constexpr std::int64_t kMs = 1000000;

// The master side held by the test, the device side opened by the code under test.
class Pty {
 public:
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    grantpt(master);
    unlockpt(master);
    device = ptsname(master);
    // Held open so that the line does not read as hung up between the code's opens.
    own = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    tcgetattr(own, &t);
    cfmakeraw(&t);
    tcsetattr(own, TCSANOW, &t);
  }
  ~Pty() {
    if (own >= 0) close(own);
    if (master >= 0) close(master);
  }
  void Send(const std::string& bytes) const {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int master = -1;
  int own = -1;
  std::string device;
};

std::unique_ptr<SerialDevice> OpenOk(const std::string& path) {
  DeviceOpenError error;
  auto device = SerialDevice::Open(path, error);
  EXPECT_TRUE(device) << error.kind << " " << error.error;
  return device;
}

TEST(SerialDevice, BytesReceivedBeforeTheOpenOrTheDiscardAreThrownAway) {
  Pty pty;
  pty.Send("\x11\x22");
  usleep(20000);
  auto device = OpenOk(pty.device);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Read(20 * kMs), kNoByte);
  pty.Send("\x33");
  usleep(20000);
  device->DiscardInput();
  EXPECT_EQ(device->Read(20 * kMs), kNoByte);
  pty.Send("\x60\x70");
  EXPECT_EQ(device->Read(200 * kMs), 0x60);
  EXPECT_EQ(device->Read(200 * kMs), 0x70);
}

TEST(SerialDevice, SettingsAreThoseOfTheLinkWhileOpenAndTheDevicesOwnAfter) {
  Pty pty;
  termios before{};
  tcgetattr(pty.own, &before);
  {
    auto device = OpenOk(pty.device);
    ASSERT_TRUE(device);
    termios t{};
    tcgetattr(pty.own, &t);
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & (CSIZE | CSTOPB | CLOCAL | CREAD | CRTSCTS),
              CS8 | CSTOPB | CLOCAL | CREAD);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_cc[VMIN], 0);
    // A pseudo-terminal has no modem lines and keeps no parity: facts, not failures.
    EXPECT_FALSE(device->HasModemLines());
    EXPECT_FALSE(device->KeptParity());
    ASSERT_EQ(device->Write(0x41), Written::kTaken);
    char got = 0;
    usleep(20000);
    EXPECT_EQ(read(pty.master, &got, 1), 1);
    EXPECT_EQ(got, 0x41);
  }
  termios after{};
  tcgetattr(pty.own, &after);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  // And it opens again: nothing of the first transfer is left holding it.
  EXPECT_TRUE(OpenOk(pty.device));
}

TEST(SerialDevice, AProgramThatEndsWithTheDeviceOpenGivesItsSettingsBack) {
  Pty pty;
  termios before{};
  tcgetattr(pty.own, &before);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DeviceOpenError error;
    static SerialDevice* kept = nullptr;  // never closed: the program just ends
    kept = SerialDevice::Open(pty.device, error).release();
    std::exit(kept != nullptr ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_EQ(status, 0);
  termios after{};
  tcgetattr(pty.own, &after);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

// The ports of a fleet are opened and closed from several threads at once; every one is
// still given back when the program ends with some of them open.
TEST(SerialDevice, DevicesOpenedAndClosedFromSeveralThreadsAtOnce) {
  constexpr int kThreads = 8;
  std::vector<std::unique_ptr<Pty>> ptys;
  for (int i = 0; i < kThreads; ++i) ptys.push_back(std::make_unique<Pty>());
  termios before{};
  tcgetattr(ptys[0]->own, &before);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&ptys, i] {
        for (int n = 0; n < 100; ++n) {
          DeviceOpenError error;
          if (!SerialDevice::Open(ptys[i]->device, error)) std::_Exit(2);
        }
      });
    }
    for (std::thread& t : threads) t.join();
    DeviceOpenError error;
    static SerialDevice* kept = nullptr;  // left open: the program just ends
    kept = SerialDevice::Open(ptys[0]->device, error).release();
    std::exit(kept != nullptr ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);
  termios after{};
  tcgetattr(ptys[0]->own, &after);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST(SerialDevice, AHangUpIsSeenAtOnceByReadAndWrite) {
  Pty pty;
  auto device = OpenOk(pty.device);
  ASSERT_TRUE(device);
  close(pty.master);
  pty.master = -1;
  EXPECT_EQ(device->Read(5000 * kMs), kLineLost);
  EXPECT_EQ(device->Write(0x41), Written::kLost);
}

TEST(SerialDevice, ADeviceInUseOrNotThereIsRefusedWithItsReason) {
  Pty pty;
  const int other = open(pty.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  DeviceOpenError error;
  EXPECT_FALSE(SerialDevice::Open(pty.device, error));
  EXPECT_EQ(error.kind, kDeviceInUse);
  close(other);

  EXPECT_FALSE(SerialDevice::Open("/dev/veldaru-no-such-device", error));
  EXPECT_EQ(error.kind, kDeviceGone);

  // No terminal at all: a file, a fifo, a directory, the null device.
  TempDirectory dir;
  dir.Put("plain", "x");
  ASSERT_TRUE(dir.MakeFifo("fifo"));
  for (const std::string& path :
       {dir.Path("plain"), dir.Path("fifo"), dir.path(), std::string("/dev/null")}) {
    EXPECT_FALSE(SerialDevice::Open(path, error)) << path;
    EXPECT_EQ(error.kind, kDeviceNotSerial) << path;
    EXPECT_EQ(error.error, path == dir.path() ? EISDIR : ENOTTY) << path;
  }
  EXPECT_EQ(dir.Get("plain"), "x");
}

TEST(SerialDevice, NoPermissionNamesTheDevicesOwnerGroupAndWhetherTheGroupMayUseIt) {
  TempDirectory dir;
  dir.Put("tty", "");
  for (const mode_t mode : {0600, 0640, 0660}) {
    SCOPED_TRACE(mode);
    chmod(dir.Path("tty").c_str(), mode);
    const DeviceOpenError e = DeviceOpenErrorOf(EACCES, dir.Path("tty"));
    EXPECT_EQ(e.kind, kDeviceNoPermission);
    EXPECT_FALSE(e.owner.empty());  // this user, who made the file
    EXPECT_FALSE(e.group.empty());  // the group of the file, which this user is in
    EXPECT_TRUE(e.processHasGroup);
    EXPECT_EQ(e.groupMayUse, mode == 0660);
  }
}

TEST(ProbeComDevice, NamedDevicesFirstThenTheUartsThatAreNoConsole) {
  TempDirectory sys;
  const auto port = [&](const char* name, const char* type, const char* console) {
    std::filesystem::create_directory(sys.Path(name));
    sys.Put(std::string(name) + "/type", type);
    if (console != nullptr) sys.Put(std::string(name) + "/console", console);
  };
  port("ttyS0", "4\n", "Y\n");  // the system console
  port("ttyS2", "4\n", "N\n");
  port("ttyS1", "0\n", nullptr);  // no UART there
  port("ttyS3", "4\n", nullptr);
  EXPECT_EQ(ProbeComDevice(1, "", sys.path(), "/dev"), "/dev/ttyS2");
  EXPECT_EQ(ProbeComDevice(2, "", sys.path(), "/dev"), "/dev/ttyS3");
  Pty pty;
  EXPECT_EQ(ProbeComDevice(1, pty.device, sys.path(), "/dev"), pty.device);
  EXPECT_EQ(ProbeComDevice(2, sys.Path("ttyS1/type"), sys.path(), "/dev"), "");  // no device
  EXPECT_EQ(ProbeComDevice(1, "/dev/veldaru-no-such-device", sys.path(), "/dev"), "");
  TempDirectory empty;
  EXPECT_EQ(ProbeComDevice(1, "", empty.path(), "/dev"), "");
}

}  // namespace
}  // namespace veldaru
