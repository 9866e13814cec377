#include "platform/serial_device.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/tick_clock.h"

namespace veldaru {

namespace {

// How long the bytes already written may take to leave before the device is closed.
constexpr int kDrainPolls = 20;
constexpr long kDrainPollNs = 5000000;
constexpr std::size_t kReadChunk = 256;

// The devices open now, with their own settings: a program that ends while one is open
// (a stop signal ends it from wherever it waits) gives them back on its way out. The
// ports of a fleet are opened and closed from several threads at once, and a signal
// handler reads the table, so it is a fixed table of slots whose descriptors are atomic:
// a slot is taken by setting its descriptor from kFree to kTaking, filled, then given
// the descriptor; it is freed by setting kFree again.
constexpr int kFree = -1;
constexpr int kTaking = -2;
constexpr std::size_t kRememberedDevices = 128;

struct OpenDevice {
  std::atomic<int> fd{kFree};
  termios saved{};
};
OpenDevice openDevices[kRememberedDevices];

// The settings given back to every device still open: tcsetattr and ioctl only, which a
// signal handler may call.
void GiveBack(bool flush) {
  for (OpenDevice& d : openDevices) {
    const int fd = d.fd.load();
    if (fd < 0) continue;
    if (flush) tcflush(fd, TCIOFLUSH);
    tcsetattr(fd, TCSANOW, &d.saved);
    ioctl(fd, TIOCNXCL);
  }
}

void RestoreOpenDevices() {
  GiveBack(true);
}

// A device beyond the table's slots is not remembered: it is still given back when it
// is closed, only not by a signal's handler.
void Remember(int fd, const termios& saved) {
  static const bool atExit = std::atexit(RestoreOpenDevices) == 0;
  (void)atExit;
  for (OpenDevice& d : openDevices) {
    int free = kFree;
    if (!d.fd.compare_exchange_strong(free, kTaking)) continue;
    d.saved = saved;
    d.fd.store(fd);
    return;
  }
}

void Forget(int fd) {
  for (OpenDevice& d : openDevices) {
    int held = fd;
    if (d.fd.compare_exchange_strong(held, kFree)) return;
  }
}

// Waits at most waitNs for the events; the events seen, 0 when none came, -1 on error.
int WaitFor(int fd, short events, std::int64_t waitNs) {
  pollfd p{fd, events, 0};
  const timespec t = TimespecOf(waitNs);
  const int n = ppoll(&p, 1, &t, nullptr);
  if (n < 0) return errno == EINTR ? 0 : -1;
  return n == 0 ? 0 : p.revents;
}

bool IsHangUp(int revents) {
  return (revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

std::string FirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The last part of where the link at path leads; "" when it is no link.
std::string LinkName(const std::string& path) {
  std::error_code error;
  const std::filesystem::path target = std::filesystem::read_symlink(path, error);
  return error ? "" : target.filename().string();
}

bool IsUart(const std::string& ttyDir) {
  const std::string type = FirstLine(ttyDir + "/type");
  return !type.empty() && type != "0";
}

bool IsCharacterDevice(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

void FillPermissionFacts(const std::string& path, DeviceOpenError& e) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return;
  if (const passwd* owner = getpwuid(st.st_uid); owner != nullptr) e.owner = owner->pw_name;
  e.groupMayUse = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
  const group* g = getgrgid(st.st_gid);
  if (g == nullptr) return;
  e.group = g->gr_name;
  const passwd* user = getpwuid(getuid());
  if (user != nullptr) {
    e.userListedInGroup = user->pw_gid == st.st_gid;
    for (char** m = g->gr_mem; m != nullptr && *m != nullptr && !e.userListedInGroup; ++m) {
      e.userListedInGroup = std::string(*m) == user->pw_name;
    }
  }
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
  const int n = getgroups(static_cast<int>(groups.size()), groups.data());
  e.processHasGroup = getegid() == st.st_gid;
  for (int i = 0; i < n && !e.processHasGroup; ++i) e.processHasGroup = groups[i] == st.st_gid;
}

}  // namespace

void GiveBackOpenDevices() {
  GiveBack(false);
}

DeviceOpenError DeviceOpenErrorOf(int errnoValue, const std::string& path) {
  DeviceOpenError e;
  e.error = errnoValue;
  switch (errnoValue) {
    case EBUSY:
    case EWOULDBLOCK:
      e.kind = kDeviceInUse;
      break;
    case EACCES:
    case EPERM:
      e.kind = kDeviceNoPermission;
      FillPermissionFacts(path, e);
      break;
    case ENOTTY:  // a file or /dev/null: it opens, but is no terminal
    case EISDIR:
      e.kind = kDeviceNotSerial;
      break;
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
      e.kind = kDeviceGone;
      break;
    default:
      e.kind = kDeviceFailed;
      break;
  }
  return e;
}

std::unique_ptr<SerialDevice> SerialDevice::Open(const std::string& path, DeviceOpenError& error) {
  error = DeviceOpenError{};
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = DeviceOpenErrorOf(errno, path);
    return nullptr;
  }
  // Another program with the device open and locked, or holding it exclusively, is
  // reported, not waited for, before anything of the device is changed.
  int exclusive = 0;
  if (ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0) {
    error = DeviceOpenErrorOf(EBUSY, path);
    close(fd);
    return nullptr;
  }
  termios saved{};
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || tcgetattr(fd, &saved) != 0) {
    error = DeviceOpenErrorOf(errno, path);
    close(fd);
    return nullptr;
  }
  Remember(fd, saved);
  std::unique_ptr<SerialDevice> device(new SerialDevice(fd, saved));
  if (!device->SetUp()) {
    error = DeviceOpenErrorOf(errno, path);
    return nullptr;
  }
  return device;
}

bool SerialDevice::SetUp() {
  ioctl(fd_, TIOCEXCL);
  SetModemLines();
  termios t = saved_;
  cfmakeraw(&t);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARODD | CRTSCTS);
  t.c_cflag |= CS8 | PARENB | CSTOPB | CLOCAL | CREAD;
  t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  if (tcsetattr(fd_, TCSANOW, &t) != 0) return false;
  termios now{};
  if (tcgetattr(fd_, &now) != 0) return false;
  keptParity_ = (now.c_cflag & PARENB) != 0;
  keptStopBits_ = (now.c_cflag & CSTOPB) != 0;
  SetModemLines();
  // Bytes that came in before the transfer began are no part of it.
  tcflush(fd_, TCIFLUSH);
  return true;
}

void SerialDevice::SetModemLines() {
  int dtr = TIOCM_DTR;
  int rts = TIOCM_RTS;
  if (ioctl(fd_, TIOCMBIS, &dtr) != 0 || ioctl(fd_, TIOCMBIC, &rts) != 0) modemLines_ = false;
}

SerialDevice::~SerialDevice() {
  // What was written goes out first: every byte is followed by its pause, so this is
  // at most the last one.
  int queued = 0;
  for (int i = 0; i < kDrainPolls && ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0; ++i) {
    const timespec t = TimespecOf(kDrainPollNs);
    nanosleep(&t, nullptr);
  }
  // What did not leave by then never will (a device that hung up, EIO then changes
  // nothing); what came in is no longer wanted.
  tcflush(fd_, queued > 0 ? TCIOFLUSH : TCIFLUSH);
  tcsetattr(fd_, TCSANOW, &saved_);
  ioctl(fd_, TIOCNXCL);
  Forget(fd_);
  close(fd_);
}

Written SerialDevice::Write(std::uint8_t byte) {
  if (lost_) return Written::kLost;
  for (;;) {
    // The descriptor is non-blocking: a full output buffer gives EAGAIN at once.
    const ssize_t n = write(fd_, &byte, 1);
    if (n == 1) return Written::kTaken;
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))) return Written::kNotTaken;
    lost_ = true;
    return Written::kLost;
  }
}

int SerialDevice::Read(std::int64_t waitNs) {
  if (next_ < received_.size()) return received_[next_++];
  if (lost_) return kLineLost;
  received_.clear();
  next_ = 0;
  const int revents = WaitFor(fd_, POLLIN, waitNs);
  if (revents == 0) return kNoByte;
  if (revents > 0 && (revents & POLLIN) == 0 && !IsHangUp(revents)) return kNoByte;
  if (revents > 0 && (revents & POLLIN) != 0) {
    std::uint8_t chunk[kReadChunk];
    const ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      received_.assign(chunk, chunk + n);
      next_ = 1;
      return received_[0];
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return kNoByte;
  }
  // A hang-up, an error, or end of file: the device is gone.
  lost_ = true;
  return kLineLost;
}

void SerialDevice::DiscardInput() {
  received_.clear();
  next_ = 0;
  if (!lost_) tcflush(fd_, TCIFLUSH);
}

std::string ProbeComDevice(int port, const std::string& named, const std::string& sysRoot,
                           const std::string& devRoot) {
  if (!named.empty()) return IsCharacterDevice(named) ? named : "";
  const char* const candidates[2][2] = {{"ttyS0", "ttyS2"}, {"ttyS1", "ttyS3"}};
  if (port != 1 && port != 2) return "";
  for (const char* name : candidates[port - 1]) {
    const std::string dir = sysRoot + "/" + name;
    if (!IsUart(dir)) continue;
    if (FirstLine(dir + "/console") == "Y") continue;
    return devRoot + "/" + name;
  }
  return "";
}

// The driver of the device behind a tty: its module's name, else the driver's own. A
// newer kernel puts a serial-base "port" device (and its "ctrl") between the tty and the
// UART's device: the driver is that of the first device above them.
std::string DriverOf(const std::string& device) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path at = fs::canonical(device, error);
  for (int up = 0; up < 3 && !error; ++up, at = at.parent_path()) {
    const fs::path driver = fs::read_symlink(at / "driver", error);
    if (error) return "";
    if (fs::canonical(at / "driver", error).parent_path().parent_path().filename() ==
        "serial-base") {
      continue;
    }
    const std::string module = LinkName((at / "driver" / "module").string());
    return module.empty() ? driver.filename().string() : module;
  }
  return "";
}

std::vector<SerialDeviceEntry> ListSerialDevices(const std::string& sysRoot,
                                                 const std::string& devRoot,
                                                 const std::string& byIdRoot) {
  namespace fs = std::filesystem;
  std::error_code error;
  std::map<std::string, std::string> byId;  // device name to its by-id link
  for (const fs::directory_entry& e : fs::directory_iterator(byIdRoot, error)) {
    const std::string name = LinkName(e.path().string());
    if (!name.empty()) byId.emplace(name, e.path().string());
  }
  std::vector<SerialDeviceEntry> found;
  for (const fs::directory_entry& e : fs::directory_iterator(sysRoot, error)) {
    const std::string name = e.path().filename().string();
    const std::string dir = e.path().string();
    if (!fs::exists(dir + "/device", error)) continue;
    if (name.rfind("ttyS", 0) == 0 && !IsUart(dir)) continue;
    SerialDeviceEntry entry;
    entry.device = devRoot + "/" + name;
    const auto link = byId.find(name);
    if (link != byId.end()) entry.byId = link->second;
    entry.driver = DriverOf(dir + "/device");
    entry.console = FirstLine(dir + "/console") == "Y";
    found.push_back(entry);
  }
  std::sort(found.begin(), found.end(), [](const SerialDeviceEntry& a, const SerialDeviceEntry& b) {
    return a.device < b.device;
  });
  return found;
}

}  // namespace veldaru
