// The serial devices behind COM1 and COM2: which device a port is, and the device
// opened for a transfer (exclusive, 9600 baud, 8 data bits, even parity, 2 stop bits,
// DTR on and RTS off), read and written without blocking, and given back with its own
// settings when the transfer ends.
#pragma once

#include <termios.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veldaru {

// What SerialPort::Read gives besides a byte 0..255.
constexpr int kNoByte = -1;    // nothing came in the time given
constexpr int kLineLost = -2;  // the device hung up or went away

// What SerialPort::Write did with the byte.
enum class Written {
  kTaken,     // the device took it
  kNotTaken,  // its output buffer is full: nothing was sent, the byte may be given again
  kLost,      // the device hung up or went away
};

// A byte-wide line: the opened device, or a test's stand-in for it.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Sends one byte, never waiting: a device that cannot take it now does not hold up
  // the caller (nor the other ports of a fleet).
  virtual Written Write(std::uint8_t byte) = 0;
  // The next byte received, waiting at most waitNs: 0..255, kNoByte or kLineLost.
  virtual int Read(std::int64_t waitNs) = 0;
  // Throws away what has been received and not read yet.
  virtual void DiscardInput() = 0;
};

// Why a device did not open.
constexpr int kDeviceOpened = 0;
constexpr int kDeviceInUse = 1;         // another program holds it (lock, TIOCEXCL, EBUSY)
constexpr int kDeviceNoPermission = 2;  // EACCES, EPERM
constexpr int kDeviceGone = 3;          // ENOENT, ENXIO, ENODEV: unplugged, or never there
constexpr int kDeviceFailed = 4;        // anything else, the errno says what
constexpr int kDeviceNotSerial = 5;     // no terminal device: a file, /dev/null, a directory

struct DeviceOpenError {
  int kind = kDeviceOpened;
  int error = 0;  // errno
  // For kDeviceNoPermission: the user and the group that own the device ("root",
  // "dialout"), whether its mode lets that group read and write it, whether the user is
  // a member in the group database, and whether this process already has it.
  std::string owner;
  std::string group;
  bool groupMayUse = false;
  bool userListedInGroup = false;
  bool processHasGroup = false;
};

class SerialDevice : public SerialPort {
 public:
  // Opens and sets up the device at path; nothing and the reason when it will not. A
  // device that another program holds (its lock, or its exclusive flag, which root could
  // open through) is left as it was found: not flushed, its settings and flag untouched.
  static std::unique_ptr<SerialDevice> Open(const std::string& path, DeviceOpenError& error);
  // Restores the device's own settings, gives up the lock and closes it.
  ~SerialDevice() override;
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;

  Written Write(std::uint8_t byte) override;
  int Read(std::int64_t waitNs) override;
  void DiscardInput() override;

  // Facts of a device that is no UART, such as a pseudo-terminal: it has no modem lines
  // to set, or it did not keep the parity bit. The link works without both.
  bool HasModemLines() const { return modemLines_; }
  bool KeptParity() const { return keptParity_; }
  // Whether it kept the two stop bits; some USB adapters send one whatever is asked.
  bool KeptStopBits() const { return keptStopBits_; }

 private:
  SerialDevice(int fd, const termios& saved) : fd_(fd), saved_(saved) {}
  bool SetUp();
  void SetModemLines();

  int fd_;
  termios saved_;
  bool modemLines_ = true;
  bool keptParity_ = true;
  bool keptStopBits_ = true;
  bool lost_ = false;
  std::vector<std::uint8_t> received_;
  std::size_t next_ = 0;
};

// Puts back the settings and clears the exclusive flag of every device open now, with
// only the calls a signal handler may make: for a fatal signal, before the process
// ends without its clean-up (the lock goes with the process).
void GiveBackOpenDevices();

// The reason for a failed open, from errno and the device's path.
DeviceOpenError DeviceOpenErrorOf(int errnoValue, const std::string& path);

// The device used as COM1 (port 1) or COM2 (port 2), "" when there is none. A device
// named for the port (--com1, VELDARU_COM1) is used when it exists and is a character
// device. Otherwise COM1 is ttyS0, else ttyS2, and COM2 ttyS1, else ttyS3, each when
// sysRoot/ttySn/type names a UART (not 0) and sysRoot/ttySn/console is not "Y"; the probe
// never opens a device.
std::string ProbeComDevice(int port, const std::string& named,
                           const std::string& sysRoot = "/sys/class/tty",
                           const std::string& devRoot = "/dev");

// A serial device of the machine as the kernel lists it.
struct SerialDeviceEntry {
  std::string device;    // "/dev/ttyUSB0"
  std::string byId;      // its name in /dev/serial/by-id/, "" when it has none
  std::string driver;    // the driver's module: ftdi_sio, ch341, pl2303, cp210x, 8250, ...
  bool console = false;  // the system's console is on it: never a port of the program
};

// The serial devices present, by name: every sysRoot/ttyNAME with a device behind it (a
// ttyS only when its type names a UART, as the COM probe takes them), with the by-id
// link in byIdRoot that leads to it. Nothing is opened.
std::vector<SerialDeviceEntry> ListSerialDevices(const std::string& sysRoot = "/sys/class/tty",
                                                 const std::string& devRoot = "/dev",
                                                 const std::string& byIdRoot = "/dev/serial/by-id");

}  // namespace veldaru
