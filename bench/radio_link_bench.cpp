// One programming pass into the simulated radio over a pseudo-terminal at the real pace
// (a byte every tenth of a timer tick): the gaps between the bytes as the driver sent
// them and as the radio received them, the time of the pass against its nominal
// 484 x 36 x 5.4925 ms, and the processor time the sending took. Beside it, for
// comparison, a plain loop that writes a byte and then sleeps a tenth of a tick. Each
// is run on an idle machine (busy:0) and with half the cores kept busy by spinning
// threads of the bench itself (busy:1). Then one pass into 1, 4, 8 and 16 simulated
// radios at once, idle, and 1 and 16 with half the cores busy: each port's pass and
// gaps, the sending thread's CPU (the one loop that serves every port), and the wall
// time against one radio's on an idle machine. Last, a fleet of 8 with one radio that
// stops reading, beside the same fleet without it.
//
// A byte the sender could not send within a tick of when it was due (the machine gave
// its processor to something else for that long) starts the schedule again from itself,
// so that such a stall lengthens the pass by its own length. Every case counts those
// stalls, the time they took, the pass without them, and the time the machine's
// hypervisor took from all its cores while the case ran ("stolen"): a pass far off the
// nominal with stalls counted is the machine's, not the sender's. They also give the
// median write call, as each byte makes up a late schedule by a hundredth of a pause
// less what its write cost (the link counts the shortest gap from the end of a write).
// Beside the plain loop stands one that only sleeps the pause, which shows what the
// wake-ups alone cost.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "busy_cores.h"
#include "platform/serial_device.h"
#include "platform/tick_clock.h"
#include "programming/programming_data.h"
#include "radio_image/frames.h"
#include "radio_link/fleet_sender.h"
#include "radio_link/radio_transfer.h"
#include "radio_link/serial_link.h"
#include "support/radio_sim.h"

namespace {

using namespace veldaru;

constexpr double kNominalPassMs = kPassBytes * (kTimerTickNs / 10) / 1e6;

// The device, with the time of every byte written.
class TimedPort : public SerialPort {
 public:
  TimedPort(SerialPort& port, TickClock& clock) : port_(port), clock_(clock) {
    times.reserve(kPassBytes);
    writeNs.reserve(kPassBytes);
  }
  Written Write(std::uint8_t byte) override {
    times.push_back(clock_.Now());
    const Written written = port_.Write(byte);
    writeNs.push_back(clock_.Now() - times.back());
    return written;
  }
  int Read(std::int64_t waitNs) override { return port_.Read(waitNs); }
  void DiscardInput() override { port_.DiscardInput(); }
  std::vector<std::int64_t> times;
  std::vector<std::int64_t> writeNs;  // how long each write call lasted

 private:
  SerialPort& port_;
  TickClock& clock_;
};

std::int64_t CpuNs(clockid_t id) {
  timespec t{};
  clock_gettime(id, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The sending thread's own processor time: the busy threads are not counted.
std::int64_t CpuNs() {
  return CpuNs(CLOCK_THREAD_CPUTIME_ID);
}

// The time the hypervisor took from all the machine's cores since it started, in ms; 0
// where the kernel does not count it.
double StolenMs() {
  std::ifstream stat("/proc/stat");
  std::string cpu;
  long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
  stat >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
  return static_cast<double>(steal) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

ProgrammingData SomeChannels() {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.channel[1].rxFrequency = 450.0125;
  data.channel[1].txFrequency = 455.0125;
  return data;
}

struct Gaps {
  double passMs = 0;
  double medianMs = 0;
  double p99Ms = 0;
  double minMs = 0;
  int stalls = 0;        // gaps longer than a tick
  double stalledMs = 0;  // what those gaps took beyond a pause
  // The median write call: a late byte is made up by a hundredth of a pause less this.
  double medianWriteUs = 0;
};

double MedianUs(std::vector<std::int64_t> ns) {
  std::sort(ns.begin(), ns.end());
  return static_cast<double>(ns[ns.size() / 2]) / 1e3;
}

Gaps GapsOf(const TimedPort& port) {
  const std::vector<std::int64_t>& times = port.times;
  std::vector<std::int64_t> gaps;
  for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
  std::sort(gaps.begin(), gaps.end());
  Gaps g;
  // The pass lasts from its first byte to the end of the pause after its last.
  g.passMs = static_cast<double>(times.back() - times.front()) / 1e6 +
             static_cast<double>(kTimerTickNs / 10) / 1e6;
  g.medianMs = static_cast<double>(gaps[gaps.size() / 2]) / 1e6;
  g.p99Ms = static_cast<double>(gaps[gaps.size() * 99 / 100]) / 1e6;
  g.minMs = static_cast<double>(gaps.front()) / 1e6;
  g.medianWriteUs = MedianUs(port.writeNs);
  for (const std::int64_t gap : gaps) {
    if (gap <= kTimerTickNs) continue;
    ++g.stalls;
    g.stalledMs += static_cast<double>(gap - kTimerTickNs / 10) / 1e6;
  }
  return g;
}

constexpr double kPauseMs = static_cast<double>(kTimerTickNs / 10) / 1e6;

double PassVsNominalPct(double passMs) {
  return (passMs / kNominalPassMs - 1.0) * 100.0;
}

void ReportStalls(benchmark::State& state, const Gaps& g, double stolenMs) {
  state.counters["stalls"] = g.stalls;
  state.counters["stalled_ms"] = g.stalledMs;
  state.counters["pass_less_stalls_vs_nominal_pct"] = PassVsNominalPct(g.passMs - g.stalledMs);
  state.counters["stolen_ms"] = stolenMs;
}

void ReportGaps(benchmark::State& state, const TimedPort& port, std::int64_t cpuNs,
                double stolenMs) {
  const Gaps g = GapsOf(port);
  state.counters["median_write_us"] = g.medianWriteUs;
  ReportStalls(state, g, stolenMs);
  state.counters["median_gap_ms"] = g.medianMs;
  state.counters["median_vs_pause_pct"] = (g.medianMs / kPauseMs - 1.0) * 100.0;
  state.counters["p99_gap_ms"] = g.p99Ms;
  state.counters["min_gap_ms"] = g.minMs;
  state.counters["min_gap_of_pause"] = g.minMs / kPauseMs;
  state.counters["pass_ms"] = g.passMs;
  state.counters["pass_vs_nominal_pct"] = PassVsNominalPct(g.passMs);
  state.counters["cpu_pct_of_a_core"] = static_cast<double>(cpuNs) / 1e6 / g.passMs * 100.0;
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
  BusyCores busy(state.range(0) != 0);
  const double stolen = StolenMs();
  const std::int64_t cpu = CpuNs();
  send(port, clock);
  const std::int64_t cpuUsed = CpuNs() - cpu;
  device.reset();
  ReportGaps(state, port, cpuUsed, StolenMs() - stolen);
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
BENCHMARK(BM_ProgramOnePassAtTheRealPace)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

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
BENCHMARK(BM_PlainWriteThenSleepForComparison)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// What waking alone costs: the plain loop's sleeps without the writes, for a fifth of a
// pass.
void BM_SleepOnlyForComparison(benchmark::State& state) {
  for (auto _ : state) {
    BusyCores busy(state.range(0) != 0);
    const timespec pause{0, kTimerTickNs / 10};
    const std::int64_t cpu = CpuNs();
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (std::size_t i = 0; i < kPassBytes / 5; ++i) nanosleep(&pause, nullptr);
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double wallNs = static_cast<double>(end.tv_sec - start.tv_sec) * 1e9 +
                          static_cast<double>(end.tv_nsec - start.tv_nsec);
    state.counters["cpu_pct_of_a_core"] = static_cast<double>(CpuNs() - cpu) / wallNs * 100.0;
  }
}
BENCHMARK(BM_SleepOnlyForComparison)
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The wall time of one pass into one radio, for the fleets to be measured against.
// Simulated radios on pseudo-terminals, each port's writes timed, and the links the
// fleet sender drives; the radio i started with options(i).
struct SimulatedFleet {
  std::vector<std::unique_ptr<testing::RadioSim>> sims;
  std::vector<std::unique_ptr<SerialDevice>> devices;
  std::vector<std::unique_ptr<TimedPort>> ports;
  std::vector<std::unique_ptr<SerialLink>> links;
  std::vector<SerialLink*> fleet;

  template <typename Options>
  bool Open(std::size_t count, SystemClock& clock, const Options& options) {
    for (std::size_t i = 0; i < count; ++i) {
      sims.push_back(std::make_unique<testing::RadioSim>(options(i)));
      DeviceOpenError error;
      devices.push_back(SerialDevice::Open(sims.back()->Device(), error));
      if (!devices.back()) return false;
      ports.push_back(std::make_unique<TimedPort>(*devices.back(), clock));
      links.push_back(std::make_unique<SerialLink>(*ports.back(), clock));
      fleet.push_back(links.back().get());
    }
    return true;
  }
};

double oneRadioWallMs = 0;

// One pass into range(0) simulated radios at once, by the fleet sender: the worst port's
// figures, the process's CPU, and the wall time against one radio's.
void BM_ProgramAFleetAtTheRealPace(benchmark::State& state) {
  const ProgrammingData data = SomeChannels();
  const auto count = static_cast<std::size_t>(state.range(0));
  BusyCores busy(state.range(1) != 0);
  for (auto _ : state) {
    SystemClock clock;
    SimulatedFleet f;
    if (!f.Open(count, clock, [](std::size_t) { return std::vector<std::string>{}; })) {
      state.SkipWithError("a simulator's device did not open");
      return;
    }
    auto& devices = f.devices;
    auto& ports = f.ports;
    auto& fleet = f.fleet;
    const double stolen = StolenMs();
    const std::int64_t cpu = CpuNs();
    const std::int64_t start = clock.Now();
    const std::vector<int> results = ProgramFleet(fleet, data, 6.25, 1, {}, {});
    const double wallMs = static_cast<double>(clock.Now() - start) / 1e6;
    const std::int64_t cpuUsed = CpuNs() - cpu;
    devices.clear();
    double worstPass = 0;
    double worstMedian = 0;
    double shortest = 1e9;
    Gaps mostStalled;
    double slowestWriteUs = 0;
    // Each port's pass against the nominal, in %, and its shortest gap, of the pause.
    std::string eachPort;
    for (const auto& port : ports) {
      const Gaps g = GapsOf(*port);
      slowestWriteUs = std::max(slowestWriteUs, g.medianWriteUs);
      const double pass = PassVsNominalPct(g.passMs);
      worstPass = std::max(worstPass, std::abs(pass));
      worstMedian = std::max(worstMedian, std::abs(g.medianMs / kPauseMs - 1.0) * 100.0);
      shortest = std::min(shortest, g.minMs);
      if (g.stalledMs >= mostStalled.stalledMs) mostStalled = g;
      char one[48];
      std::snprintf(one, sizeof one, " %+.4f%%/%.4f", pass, g.minMs / kPauseMs);
      eachPort += one;
    }
    if (count == 1 && state.range(1) == 0) oneRadioWallMs = wallMs;
    // The stalls of the port that lost most to them.
    ReportStalls(state, mostStalled, StolenMs() - stolen);
    state.counters["slowest_median_write_us"] = slowestWriteUs;
    state.counters["worst_pass_vs_nominal_pct"] = worstPass;
    state.counters["worst_median_vs_pause_pct"] = worstMedian;
    state.counters["shortest_gap_of_pause"] = shortest / kPauseMs;
    state.counters["cpu_pct_of_a_core"] = static_cast<double>(cpuUsed) / 1e6 / wallMs * 100.0;
    state.counters["wall_ms"] = wallMs;
    if (oneRadioWallMs > 0) state.counters["wall_vs_one_radio"] = wallMs / oneRadioWallMs;
    const bool allDone =
        std::all_of(results.begin(), results.end(), [](int r) { return r == kTransferDone; });
    state.SetLabel(std::string(allDone ? "every port done" : "a port failed") +
                   "; each port's pass/shortest gap:" + eachPort);
  }
}
BENCHMARK(BM_ProgramAFleetAtTheRealPace)
    ->ArgNames({"ports", "busy"})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({8, 0})
    ->Args({16, 0})
    ->Args({1, 1})
    ->Args({16, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Two passes into a fleet of 8 at once, one of whose radios stops reading at its first
// byte (stuck:1), beside the same fleet where all 8 read (stuck:0). Its port's buffer
// fills in the second pass (a pty takes about 20 KB unread); from then on its bytes are
// not taken, and it fails alone a few pauses later. The other seven's two passes against
// the nominal, their longest gap, and when and how the stuck port ended.
void BM_AFleetOf8WithAPortThatStopsReading(benchmark::State& state) {
  constexpr std::size_t kCount = 8;
  constexpr int kPasses = 2;
  const ProgrammingData data = SomeChannels();
  const bool stuck = state.range(0) != 0;
  BusyCores busy(state.range(1) != 0);
  for (auto _ : state) {
    SystemClock clock;
    SimulatedFleet f;
    const auto options = [&](std::size_t i) {
      return stuck && i == kCount - 1 ? std::vector<std::string>{"--stop-reading", "0"}
                                      : std::vector<std::string>{};
    };
    if (!f.Open(kCount, clock, options)) {
      state.SkipWithError("a simulator's device did not open");
      return;
    }
    auto& devices = f.devices;
    auto& ports = f.ports;
    auto& fleet = f.fleet;
    const std::int64_t start = clock.Now();
    double endedAtS = 0;
    const std::vector<int> results =
        ProgramFleet(fleet, data, 6.25, kPasses,
                     [&](std::size_t i, const TransferProgress& p) {
                       if (i == kCount - 1 && p.result != kTransferUnderWay) {
                         endedAtS = static_cast<double>(clock.Now() - start) / 1e9;
                       }
                     },
                     {});
    devices.clear();
    double worstPass = 0;
    std::int64_t longestGap = 0;
    std::string eachPort;
    for (std::size_t i = 0; i + 1 < kCount; ++i) {
      const std::vector<std::int64_t>& times = ports[i]->times;
      for (std::size_t k = 1; k < times.size(); ++k) {
        longestGap = std::max(longestGap, times[k] - times[k - 1]);
      }
      const double passesMs =
          static_cast<double>(times.back() - times.front() + kTimerTickNs / 10) / 1e6;
      const double pct = (passesMs / (kPasses * kNominalPassMs) - 1.0) * 100.0;
      worstPass = std::max(worstPass, std::abs(pct));
      char one[24];
      std::snprintf(one, sizeof one, " %+.4f%%", pct);
      eachPort += one;
    }
    state.counters["other_seven_worst_vs_nominal_pct"] = worstPass;
    state.counters["other_seven_longest_gap_of_pause"] =
        static_cast<double>(longestGap) / static_cast<double>(kTimerTickNs / 10);
    state.counters["eighth_bytes_taken"] = static_cast<double>(ports.back()->times.size());
    state.counters["eighth_ended_at_s"] = endedAtS;
    const bool sevenDone =
        std::all_of(results.begin(), results.end() - 1, [](int r) { return r == kTransferDone; });
    state.SetLabel(std::string(sevenDone ? "seven done" : "one of the seven failed") +
                   "; the eighth " +
                   (results.back() == kTransferDone            ? "done"
                    : results.back() == kTransferStoppedTaking ? "stopped taking data"
                                                               : "failed otherwise") +
                   "; the seven's passes:" + eachPort);
  }
}
BENCHMARK(BM_AFleetOf8WithAPortThatStopsReading)
    ->ArgNames({"stuck", "busy"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
