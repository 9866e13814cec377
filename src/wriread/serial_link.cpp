#include "wriread/serial_link.h"

#include <algorithm>

namespace veldaru {

Int16 PortState = 0;
std::string Com1Device;
std::string Com2Device;
std::string Com1Named;
std::string Com2Named;

namespace {

constexpr std::uint8_t kStart1 = 0x60;
constexpr std::uint8_t kStart2 = 0x70;
constexpr std::uint8_t kStart3 = 0x80;

// How far past its time a byte may go out and the schedule still stand: the ordinary
// lateness of a wake-up (some microseconds) keeps it, so the pace does not drift;
// a hold-up beyond a hundredth of the pause starts it again, so that no two bytes
// follow closer than 99 % of the pause.
constexpr int kLateLimitDivisor = 100;

}  // namespace

DelayTimes CalibrateDelay(const TickClock& clock) {
  return {clock.TickLength() / 8, clock.TickLength() / 10};
}

void ProbePorts(Int16& portState, std::string& com1Device, std::string& com2Device) {
  com1Device = ProbeComDevice(kCom1, Com1Named);
  com2Device = ProbeComDevice(kCom2, Com2Named);
  portState = static_cast<Int16>((com1Device.empty() ? 0 : 1) + (com2Device.empty() ? 0 : 2));
}

SerialLink::SerialLink(SerialPort& port, TickClock& clock)
    : port_(port), clock_(clock), delays_(CalibrateDelay(clock)) {}

bool SerialLink::SendByte(int value) {
  const std::int64_t now = clock_.Now();
  if (!scheduled_ || now - nextByteAt_ > delays_.tenthTick / kLateLimitDivisor) nextByteAt_ = now;
  scheduled_ = true;
  if (!port_.Write(static_cast<std::uint8_t>(value & 0xFF))) return false;
  nextByteAt_ += delays_.tenthTick;
  clock_.SleepUntil(nextByteAt_);
  return true;
}

int SerialLink::ReadBefore(std::int64_t deadline, const StopRequest& stop, bool& stopped) {
  for (;;) {
    // Asked once a tick however fast other bytes come: the question may cost a screen
    // refresh.
    if (stop && clock_.Now() >= nextStopQuestion_) {
      nextStopQuestion_ = clock_.Now() + clock_.TickLength();
      if (stop()) {
        stopped = true;
        return kNoByte;
      }
    }
    // What came while the process could not look (held up, or suspended past the
    // deadline) is taken before the time-out is declared.
    const std::int64_t left = deadline - clock_.Now();
    const int b = port_.Read(std::clamp<std::int64_t>(left, 0, clock_.TickLength()));
    if (b != kNoByte || left <= 0) return b;
  }
}

int SerialLink::WaitForStart(const StopRequest& stop) {
  // The limit counts tick edges from the tick the wait began in.
  const std::int64_t deadline = clock_.StartOfTick(clock_.Ticks() + kStartLimitTicks);
  int state = 0;  // bytes of the start sequence seen
  nextStopQuestion_ = 0;
  bool stopped = false;
  for (;;) {
    const int b = ReadBefore(deadline, stop, stopped);
    if (stopped) return kStartStopped;
    if (b == kLineLost) return kStartLinkLost;
    if (b == kNoByte) return kStartTimedOut;
    if (state == 0) {
      state = b == kStart1 ? 1 : 0;
    } else if (state == 1) {
      state = b == kStart2 ? 2 : 0;
    } else {
      if (b == kStart3) return kStartReceived;
      state = 0;
    }
  }
}

int SerialLink::ReceiveByte(const StopRequest& stop) {
  const std::int64_t deadline = clock_.StartOfTick(clock_.Ticks() + kByteLimitTicks);
  bool stopped = false;
  const int b = ReadBefore(deadline, stop, stopped);
  return stopped ? kReadStopped : b;
}

OpenedPort OpenPort(int port, TickClock& clock) {
  OpenedPort opened = OpenPortAt(port == kCom1   ? Com1Device
                                 : port == kCom2 ? Com2Device
                                                 : "",
                                 clock);
  opened.port = port;
  return opened;
}

OpenedPort OpenPortAt(const std::string& path, TickClock& clock) {
  OpenedPort opened;
  opened.path = path;
  if (opened.path.empty()) {
    opened.error.kind = kDeviceGone;
    return opened;
  }
  opened.device = SerialDevice::Open(opened.path, opened.error);
  if (opened.device) clock.SleepUntil(clock.Now() + CalibrateDelay(clock).eighthTick);
  return opened;
}

}  // namespace veldaru
