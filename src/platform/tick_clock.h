// The clock of the radio link: monotonic time counted in timer ticks of 1/18.2065 s, and
// pauses that sleep to an absolute deadline. The driver takes its clock as an argument,
// so that tests run its time-outs on a clock of their own and a whole transfer on a
// short tick.
#pragma once

#include <time.h>

#include <atomic>
#include <cstdint>

namespace veldaru {

constexpr std::int64_t kNsPerSecond = 1000000000;

// A time or a span of ns as the system's time calls take it; a negative one as 0.
timespec TimespecOf(std::int64_t ns);

// The PC timer tick: 65536 / 1193182 s, 54.925 ms.
constexpr std::int64_t kTimerTickNs = 54925494;

class TickClock {
 public:
  explicit TickClock(std::int64_t tickNs = kTimerTickNs) : tickNs_(tickNs) {}
  virtual ~TickClock() = default;

  // Monotonic time in nanoseconds.
  virtual std::int64_t Now() = 0;
  // Sleeps until Now() has reached deadline (returns at once when it has already).
  virtual void SleepUntil(std::int64_t deadline) = 0;
  // How late a sleep of SleepUntil ends, as measured on the sleeps so far: a deadline
  // this much earlier wakes on time. 0 unless the clock measures it.
  virtual std::int64_t WakeUpDelay() const { return 0; }

  std::int64_t TickLength() const { return tickNs_; }
  // The tick count: how many whole ticks lie between the clock's zero and now.
  std::int64_t Ticks() { return Now() / tickNs_; }
  // When tick count t begins.
  std::int64_t StartOfTick(std::int64_t t) const { return t * tickNs_; }

 private:
  std::int64_t tickNs_;
};

// CLOCK_MONOTONIC, with clock_nanosleep to absolute deadlines. The process's timer slack
// is brought down to 1 ns on the first use, so that a pause of a tenth of a tick is not
// stretched by the kernel's default 50 us. What remains, the time the kernel takes to
// wake the process, is measured on every sleep as a running average, each delay counted
// as at most 0.5 ms. It may be used from several threads at once.
class SystemClock : public TickClock {
 public:
  explicit SystemClock(std::int64_t tickNs = kTimerTickNs);
  std::int64_t Now() override;
  void SleepUntil(std::int64_t deadline) override;
  std::int64_t WakeUpDelay() const override { return wakeUpDelay_.load(std::memory_order_relaxed); }

 private:
  std::atomic<std::int64_t> wakeUpDelay_{0};
};

// The environment variable of the tests' short tick, in microseconds (at most the timer
// tick's): the program's transfers then keep the pace of the simulated radio started
// with the same --tick-us. For the tests only.
constexpr const char* kTestTickVariable = "VELDARU_TEST_TICK_US";

// The clock the program's transfers use: a SystemClock of the timer tick (or the tests'
// short tick) unless one was set (a test's own clock). The clock set must outlive its
// use.
TickClock& TransferClock();
void SetTransferClock(TickClock* clock);

}  // namespace veldaru
