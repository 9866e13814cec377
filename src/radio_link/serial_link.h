// The driver of the programming cable: the ports found at start-up, the port opened for
// a transfer, and the byte-level operations of the link, timed in timer ticks by the
// clock it is given. The link is one-way at any time: programming only sends, reading
// only waits and receives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/serial_device.h"
#include "platform/tick_clock.h"
#include "programming/programming_data.h"

namespace veldaru {

// Which ports the probe found.
enum PortState : Int16 { kNoPortFound = 0, kCom1Found = 1, kCom2Found = 2, kBothPortsFound = 3 };

// The serial ports of the machine as start-up finds them: filled once by ProbePorts and
// given to the commands that use a port.
struct SerialPorts {
  // The devices the user named for COM1 and COM2 (--com1, --com2, VELDARU_COM1,
  // VELDARU_COM2); "" leaves the port to the probe.
  std::string com1Named;
  std::string com2Named;
  // The devices used as COM1 and COM2; "" where the probe found none.
  std::string com1Device;
  std::string com2Device;
  PortState State() const {
    return static_cast<PortState>((com1Device.empty() ? kNoPortFound : kCom1Found) +
                                  (com2Device.empty() ? kNoPortFound : kCom2Found));
  }

  // The device of port (kCom1 or kCom2); "" for any other.
  std::string Device(int port) const;
};

// Asked between the waits of a long operation: true ends it (Esc, or the program told
// to stop).
using StopRequest = std::function<bool()>;

// The two pauses of the driver, in ns of the clock.
struct DelayTimes {
  std::int64_t eighthTick = 0;  // after a port is opened
  std::int64_t tenthTick = 0;   // after every byte sent
};
// The pauses on the clock: an eighth and a tenth of its tick.
DelayTimes DelayTimesOf(const TickClock& clock);

// Finds the devices of COM1 and COM2 (the named ones, else the serial ports of the
// machine) and the state they make.
SerialPorts ProbePorts(const std::string& com1Named, const std::string& com2Named);

// Results of WaitForStart.
constexpr int kStartTimedOut = 0;  // no 60h 70h 80h within 1501 tick edges
constexpr int kStartReceived = 1;
constexpr int kStartStopped = 2;  // the stop request said to stop
constexpr int kStartLinkLost = 3;

// ReceiveByte's result when the stop request said to stop.
constexpr int kReadStopped = -3;

// The limits of the waits, in tick edges.
constexpr int kStartLimitTicks = 1501;
constexpr int kByteLimitTicks = 101;

// What SerialLink::SendNow did.
enum class Sent {
  kSent,
  kNotTaken,       // the device did not take the byte: give it again at WakeAt
  kLinkLost,       // the device hung up or went away
  kStoppedTaking,  // the device has taken no byte for kPausesNotTaken pauses
};

// How many pauses a device may go on refusing the byte before it counts as one that
// stopped taking data (a radio that stopped reading, its port's buffer full).
constexpr int kPausesNotTaken = 5;

// The byte-level link over an opened port. Byte results are 0..255, or kNoByte after a
// time-out, or kLineLost once the device has hung up.
class SerialLink {
 public:
  SerialLink(SerialPort& port, TickClock& clock);

  // Sends the low 8 bits of value now, without the pause after it (the caller sleeps
  // until WakeAt), and sets when the next byte is due. The bytes keep a schedule of their
  // own: byte n is due n pauses (a tenth of a tick) after the first, so the pace does not
  // drift with what each write and wake-up costs, and a byte late by a wake-up's delay is
  // made up by the ones after it; but no byte is due sooner than 99 % of the pause after
  // the one before. Only a byte later than a whole tick (the process was stopped, the
  // machine suspended) starts the schedule again from itself, instead of a burst to catch
  // up. Called before the shortest gap is over, it first waits until it is. A schedule
  // that has fallen behind is made up by at most a hundredth of a pause a byte, less
  // what the write itself costs, so a pass runs long where writes are slow;
  // bench/radio_link_bench.cpp measures the gaps, the pass and the processor time
  // against the real pace. The write never waits: a byte the device does not take is
  // given again a pause later (the schedule starting again from it), and after
  // kPausesNotTaken such pauses the link has stopped taking data.
  Sent SendNow(int value);
  // When the next byte is due, on the clock; 0 before the first.
  std::int64_t NextByteAt() const { return nextByteAt_; }
  // When to wake for it: earlier by the clock's wake-up delay as it was when the byte
  // before went, so that the byte goes out on time and the schedule is kept instead of
  // each byte being a wake-up's delay late.
  std::int64_t WakeAt() const { return wakeAt_; }
  TickClock& Clock() { return clock_; }

  // Waits for the radio's start bytes 60h 70h 80h, dropping every other byte; a 60h
  // read while looking for 70h sends the search back to the start without being looked
  // at again. At most 1501 tick edges in all; stop is asked once a tick.
  int WaitForStart(const StopRequest& stop = {});

  // The next byte, waiting at most 101 tick edges; kReadStopped when stop, asked once a
  // tick, said to stop.
  int ReceiveByte(const StopRequest& stop = {});

  // Throws away what was received before now.
  void DiscardInput() { port_.DiscardInput(); }

 private:
  // The next byte before the deadline (a time of the clock), asking stop once a tick; a
  // byte waiting when the deadline has passed is still taken.
  int ReadBefore(std::int64_t deadline, const StopRequest& stop, bool& stopped);

  SerialPort& port_;
  TickClock& clock_;
  DelayTimes delays_;
  bool scheduled_ = false;
  std::int64_t scheduleStart_ = 0;   // when the first byte of the schedule went
  std::int64_t bytesScheduled_ = 0;  // bytes sent since then
  std::int64_t nextByteAt_ = 0;      // when the next byte is due
  std::int64_t shortestGapEnd_ = 0;  // the soonest the next byte may go
  std::int64_t wakeAt_ = 0;
  std::int64_t nextStopQuestion_ = 0;
  int notTaken_ = 0;  // the pauses the byte has been refused in a row
};

// A port opened for a transfer: the device, or why it did not open. The device is
// closed and its settings restored when this goes.
struct OpenedPort {
  int port = kNoPort;  // kCom1 or kCom2
  std::unique_ptr<SerialDevice> device;
  DeviceOpenError error;
  std::string path;
};

// Opens the device of port (kCom1 or kCom2) and pauses an eighth of a tick.
OpenedPort OpenPort(int port, const SerialPorts& ports, TickClock& clock);

// The same for the device at path, whichever port it stands for (port kNoPort).
OpenedPort OpenPortAt(const std::string& path, TickClock& clock);

}  // namespace veldaru
