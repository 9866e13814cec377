#include "radio_link/serial_link.h"

#include <algorithm>

namespace veldaru {

namespace {

constexpr std::uint8_t kStart1 = 0x60;
constexpr std::uint8_t kStart2 = 0x70;
constexpr std::uint8_t kStart3 = 0x80;

// The shortest gap between two bytes: the pause less a hundredth of it.
constexpr int kShortestGapDivisor = 100;
// The longest the rest of the shortest gap is waited out on the clock, in ns.
constexpr std::int64_t kLongestSpin = 100000;

}  // namespace

DelayTimes DelayTimesOf(const TickClock& clock) {
  return {clock.TickLength() / 8, clock.TickLength() / 10};
}

std::string SerialPorts::Device(int port) const {
  return port == kCom1 ? com1Device : port == kCom2 ? com2Device : "";
}

SerialPorts ProbePorts(const std::string& com1Named, const std::string& com2Named) {
  SerialPorts ports;
  ports.com1Named = com1Named;
  ports.com2Named = com2Named;
  ports.com1Device = ProbeComDevice(kCom1, com1Named);
  ports.com2Device = ProbeComDevice(kCom2, com2Named);
  return ports;
}

SerialLink::SerialLink(SerialPort& port, TickClock& clock)
    : port_(port), clock_(clock), delays_(DelayTimesOf(clock)) {}

Sent SerialLink::SendNow(int value) {
  std::int64_t now = clock_.Now();
  // Woken before the shortest gap is over, by no more than the wake-up delay: the rest is
  // waited out on the clock, as another sleep would make the byte a wake-up's delay late
  // again and a late byte could not be made up; but not for long.
  const std::int64_t spinLimit = std::min(clock_.WakeUpDelay(), kLongestSpin);
  while (scheduled_ && now < shortestGapEnd_ && shortestGapEnd_ - now <= spinLimit) {
    now = clock_.Now();
  }
  if (scheduled_ && now < shortestGapEnd_) {
    clock_.SleepUntil(shortestGapEnd_);
    now = clock_.Now();
  }
  if (!scheduled_ || now - nextByteAt_ > clock_.TickLength()) {
    scheduleStart_ = now;
    bytesScheduled_ = 0;
  }
  scheduled_ = true;
  const std::int64_t pause = delays_.tenthTick;
  switch (port_.Write(static_cast<std::uint8_t>(value & 0xFF))) {
    case Written::kTaken:
      notTaken_ = 0;
      break;
    case Written::kLost:
      return Sent::kLinkLost;
    case Written::kNotTaken:
      if (++notTaken_ >= kPausesNotTaken) return Sent::kStoppedTaking;
      // Nothing went: the byte is tried again a pause from now, the first of a new
      // schedule, with no shortest gap to keep.
      scheduled_ = false;
      nextByteAt_ = clock_.Now() + pause;
      wakeAt_ = nextByteAt_ - clock_.WakeUpDelay();
      return Sent::kNotTaken;
  }
  ++bytesScheduled_;
  // From the end of the write: when within the call the byte went is not known, and
  // the process may have been held up before it went, so a gap counted from the start
  // of the write could be shorter than the shortest. Each byte therefore makes up a late
  // schedule by a hundredth of a pause less what its write cost.
  shortestGapEnd_ = clock_.Now() + pause - pause / kShortestGapDivisor;
  nextByteAt_ = std::max(scheduleStart_ + bytesScheduled_ * pause, shortestGapEnd_);
  wakeAt_ = nextByteAt_ - clock_.WakeUpDelay();
  return Sent::kSent;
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

OpenedPort OpenPort(int port, const SerialPorts& ports, TickClock& clock) {
  OpenedPort opened = OpenPortAt(ports.Device(port), clock);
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
  if (opened.device) clock.SleepUntil(clock.Now() + DelayTimesOf(clock).eighthTick);
  return opened;
}

}  // namespace veldaru
