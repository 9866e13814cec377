// A fleet of simulated radios at the real pace through the command bodies: a fleet read
// of 1 and 16 radios into a directory (each radio switched on with Monitor held, each
// holding its own unit's codes) with the roster of what they hold, and a program of 1
// and 16 units from a roster, each radio with its own codes. The wall time of the whole
// command (ports opened, the images kept, the data files and the roster written) against
// one radio's: a fleet should take the time of one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "busy_cores.h"
#include "command_line/roster.h"
#include "command_line/roster_cli.h"
#include "command_line/transfer_cli.h"
#include "files/data_file.h"
#include "platform/tick_clock.h"
#include "radio_image/radio_image.h"
#include "support/radio_sim.h"

namespace {

using namespace veldaru;

// A directory of the bench's own, removed afterwards; the kept images go below it.
class BenchDirectory {
 public:
  BenchDirectory() {
    char pattern[] = "/tmp/veldaru-bench-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path_ = pattern;
    setenv("XDG_STATE_HOME", (path_ + "/state").c_str(), 1);
  }
  ~BenchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

ProgrammingData Fleet() {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  for (int r = 1; r <= 12; ++r) {
    data.channel[r].rxFrequency = 450.0125 + 0.025 * r;
    data.channel[r].txFrequency = 455.0125 + 0.025 * r;
  }
  data.common.aniTiming = 2;  // PTT ON
  data.common.aniCode = "1000";
  return data;
}

// A unit for each port, with the ANI codes 0100 up.
std::vector<Unit> Units(const std::vector<std::string>& ports) {
  return CountedRoster(ports, "0100").units;
}

// oneRadioMs: one radio's time idle and busy, each fleet compared with one radio under
// the same load.
void Report(benchmark::State& state, double wallMs, double (&oneRadioMs)[2], int status) {
  double& one = oneRadioMs[state.range(1) != 0 ? 1 : 0];
  if (state.range(0) == 1) one = wallMs;
  state.counters["wall_ms"] = wallMs;
  if (one > 0) state.counters["wall_vs_one_radio"] = wallMs / one;
  state.SetLabel(status == 0 ? "every radio done"
                             : "a radio failed: exit " + std::to_string(status));
}

double oneRadioReadMs[2] = {};

void BM_ReadAFleetIntoADirectory(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  BusyCores busy(state.range(1) != 0);
  for (auto _ : state) {
    BenchDirectory dir;
    std::filesystem::create_directories(dir.Path("fleet"));
    // Each radio holding its own unit's code.
    const std::vector<Unit> units = Units(std::vector<std::string>(count, ""));
    std::vector<std::unique_ptr<testing::RadioSim>> sims;
    std::vector<std::string> ports;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string image = dir.Path("held-" + std::to_string(i) + ".img");
      const RadioImage held = EncodeImage(UnitData(Fleet(), units[i]), 6.25);
      std::ofstream(image, std::ios::binary)
          .write(reinterpret_cast<const char*>(held.data()), held.size());
      sims.push_back(std::make_unique<testing::RadioSim>(
          std::vector<std::string>{"--monitor", "--image", image}));
      ports.push_back(sims.back()->Device());
    }
    TransferRequest request;
    request.dataFile = dir.Path("fleet");
    request.ports = ports;
    request.rosterOut = dir.Path("UNITS.CSV");
    std::ostringstream err;
    SystemClock clock;
    const std::int64_t start = clock.Now();
    const int status = ReadFleetCommand(request, err, {});
    const double wallMs = static_cast<double>(clock.Now() - start) / 1e6;
    Report(state, wallMs, oneRadioReadMs, status);
  }
}
BENCHMARK(BM_ReadAFleetIntoADirectory)
    ->ArgNames({"ports", "busy"})
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({1, 1})
    ->Args({16, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

double oneRadioProgramMs[2] = {};

void BM_ProgramTheUnitsOfARoster(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  BusyCores busy(state.range(1) != 0);
  for (auto _ : state) {
    BenchDirectory dir;
    { std::ofstream(dir.Path("FLEET.DAT"), std::ios::binary) << WriteDataFile(Fleet()); }
    std::vector<std::unique_ptr<testing::RadioSim>> sims;
    std::vector<std::string> ports;
    for (std::size_t i = 0; i < count; ++i) {
      sims.push_back(std::make_unique<testing::RadioSim>(std::vector<std::string>{}));
      ports.push_back(sims.back()->Device());
    }
    TransferRequest request;
    request.dataFile = dir.Path("FLEET.DAT");
    request.units = Units(ports);
    request.ports = ports;
    request.yes = true;
    std::istringstream none;
    std::ostringstream err;
    SystemClock clock;
    const std::int64_t start = clock.Now();
    const int status = ProgramCommand(request, none, err, {});
    const double wallMs = static_cast<double>(clock.Now() - start) / 1e6;
    Report(state, wallMs, oneRadioProgramMs, status);
  }
}
BENCHMARK(BM_ProgramTheUnitsOfARoster)
    ->ArgNames({"ports", "busy"})
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({1, 1})
    ->Args({16, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
