#include "platform/tick_clock.h"

#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace veldaru {

namespace {

TickClock* transferClock = nullptr;

// The wake-up delay: each sleep's counted as at most this, averaged over about this many.
constexpr std::int64_t kLongestWakeUpDelay = 500000;
constexpr std::int64_t kWakeUpDelaySamples = 16;

// The tick of the program's transfers: the timer tick, unless the tests set a short one
// in the environment (kTestTickVariable, in microseconds) to run whole transfers against
// the simulated radio's short tick.
std::int64_t TransferTick() {
  const char* const text = std::getenv(kTestTickVariable);
  if (text == nullptr || *text == '\0') return kTimerTickNs;
  char* end = nullptr;
  const long long us = std::strtoll(text, &end, 10);
  if (*end != '\0' || us <= 0 || us * 1000 > kTimerTickNs) return kTimerTickNs;
  return us * 1000;
}

}  // namespace

timespec TimespecOf(std::int64_t ns) {
  if (ns < 0) ns = 0;
  timespec t{};
  t.tv_sec = static_cast<time_t>(ns / kNsPerSecond);
  t.tv_nsec = static_cast<long>(ns % kNsPerSecond);
  return t;
}

SystemClock::SystemClock(std::int64_t tickNs) : TickClock(tickNs) {
  static const bool slackSet = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
  (void)slackSet;
}

std::int64_t SystemClock::Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * kNsPerSecond + t.tv_nsec;
}

void SystemClock::SleepUntil(std::int64_t deadline) {
  if (Now() >= deadline) return;
  const timespec t = TimespecOf(deadline);
  // The deadline is absolute, so a sleep cut short by a signal resumes with the same t and ends no
  // later for it.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
  }
  const std::int64_t late = std::clamp<std::int64_t>(Now() - deadline, 0, kLongestWakeUpDelay);
  const std::int64_t average = wakeUpDelay_.load(std::memory_order_relaxed);
  // From an average of 0, a sleep 80000 ns late moves it to 5000.
  wakeUpDelay_.store(average + (late - average) / kWakeUpDelaySamples, std::memory_order_relaxed);
}

TickClock& TransferClock() {
  static SystemClock timerTick(TransferTick());
  return transferClock != nullptr ? *transferClock : timerTick;
}

void SetTransferClock(TickClock* clock) {
  transferClock = clock;
}

}  // namespace veldaru
