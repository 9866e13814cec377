// One programming pass into the simulated radio over a pseudo-terminal at the real pace
// (a byte every tenth of a timer tick): the gaps between the bytes as the driver sent
// them and as the radio received them, the time of the pass against its nominal
// 484 x 36 x 5.4925 ms, and the processor time the sending took. Beside it, for
// comparison, a plain loop that writes a byte and then sleeps a tenth of a tick.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/serial_device.h"
#include "platform/tick_clock.h"
#include "programming/programming_data.h"
#include "wriread/frames.h"
#include "wriread/radio_sim.h"
#include "wriread/radio_transfer.h"
#include "wriread/serial_link.h"

namespace {

using namespace veldaru;

constexpr double kNominalPassMs = kPassBytes * (kTimerTickNs / 10) / 1e6;

// The device, with the time of every byte written.
class TimedPort : public SerialPort {
 public:
  TimedPort(SerialPort& port, TickClock& clock) : port_(port), clock_(clock) {}
  bool Write(std::uint8_t byte) override {
    times.push_back(clock_.Now());
    return port_.Write(byte);
  }
  int Read(std::int64_t waitNs) override { return port_.Read(waitNs); }
  void DiscardInput() override { port_.DiscardInput(); }
  std::vector<std::int64_t> times;

 private:
  SerialPort& port_;
  TickClock& clock_;
};

std::int64_t CpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

ProgrammingData SomeChannels() {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.channel[1].rxFrequency = 450.0125;
  data.channel[1].txFrequency = 455.0125;
  return data;
}

void ReportGaps(benchmark::State& state, const std::vector<std::int64_t>& times,
                std::int64_t cpuNs) {
  std::vector<std::int64_t> gaps;
  for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  std::sort(gaps.begin(), gaps.end());
  // The pass lasts from its first byte to the end of the pause after its last.
  const double passMs = static_cast<double>(times.back() - times.front()) / 1e6 +
                        static_cast<double>(kTimerTickNs / 10) / 1e6;
  state.counters["median_gap_ms"] = static_cast<double>(gaps[gaps.size() / 2]) / 1e6;
  state.counters["p99_gap_ms"] = static_cast<double>(gaps[gaps.size() * 99 / 100]) / 1e6;
  state.counters["min_gap_ms"] = static_cast<double>(gaps.front()) / 1e6;
  state.counters["pass_ms"] = passMs;
  state.counters["pass_vs_nominal_pct"] = (passMs / kNominalPassMs - 1.0) * 100.0;
  state.counters["cpu_pct_of_a_core"] = static_cast<double>(cpuNs) / 1e6 / passMs * 100.0;
}

// One pass sent by send into the simulator, timed.
void RunPass(benchmark::State& state, const std::function<void(SerialPort&, TickClock&)>& send) {
  testing::RadioSim sim({"--timing"});
  SystemClock clock;
  DeviceOpenError error;
  auto device = SerialDevice::Open(sim.Device(), error);
  if (!device) {
    state.SkipWithError("the simulator's device did not open");
    return;
  }
  TimedPort port(*device, clock);
  const std::int64_t cpu = CpuNs();
  send(port, clock);
  const std::int64_t cpuUsed = CpuNs() - cpu;
  device.reset();
  ReportGaps(state, port.times, cpuUsed);
  const std::string closed = sim.WaitFor("port closed", 5000);
  state.SetLabel(closed + "; radio " + sim.WaitFor("timing:", 5000));
}

void BM_ProgramOnePassAtTheRealPace(benchmark::State& state) {
  const ProgrammingData data = SomeChannels();
  for (auto _ : state) {
    RunPass(state, [&](SerialPort& port, TickClock& clock) {
      SerialLink link(port, clock);
      ProgramPasses(link, data, 6.25, 1, {}, {});
    });
  }
}
BENCHMARK(BM_ProgramOnePassAtTheRealPace)->Iterations(1)->Unit(benchmark::kSecond);

// What the driver's schedule is measured against: write, then sleep the pause.
void BM_PlainWriteThenSleepForComparison(benchmark::State& state) {
  const FramedPass pass = FramePass(EncodeImage(SomeChannels(), 6.25));
  for (auto _ : state) {
    RunPass(state, [&](SerialPort& port, TickClock&) {
      const timespec pause{0, kTimerTickNs / 10};
      for (const std::uint8_t b : pass) {
        port.Write(b);
        nanosleep(&pause, nullptr);
      }
    });
  }
}
BENCHMARK(BM_PlainWriteThenSleepForComparison)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
