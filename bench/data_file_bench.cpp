// Save and Load of a full data set: 200 programmed channels in nine groups.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/data_file.h"
#include "files/data_file_io.h"

namespace {

using namespace veldaru;

// Builds the set that the four benchmarks below share: the groups hold 8 x 22 + 24 = 200 channels,
// and every record has both frequencies, both tones, a code and a name, so no record is cheap to
// write or parse.
ProgrammingData FullData() {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.layout.groupCount = 9;
  for (int g = 1; g <= 8; ++g) data.layout.channelsInGroup[g] = 22;
  data.layout.channelsInGroup[9] = 24;
  data.emergencyGroup = 9;
  data.emergencyChannel = 200;
  data.common.aniCode = "12345678901234567890123456789012";
  for (int r = 1; r <= kChannelRecords; ++r) {
    ChannelRecord& c = data.channel[r];
    c.rxFrequency = 450.0125 + r * 0.025;
    c.txFrequency = 455.0125 + r * 0.025;
    c.rxToneType = kCtcss;
    c.rxTone = 1 + r % 50;
    c.txToneType = kDcsInvert;
    // The remainder runs from 0 to 103, so the index stays within 1 to 104; record 104 gets 1.
    c.txTone = 1 + r % 104;
    c.emergencyCode = "0123456789ABCDEF*#0123456789ABCDE";
    c.alphabet = "CH" + std::to_string(r % 100);
  }
  data.channel[200].aniEmergency = kEmergency;
  return data;
}

// Owns a fresh directory for as long as the benchmark runs and deletes it with all it holds, also
// on an early return.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/veldaru-bench-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path = pattern;
  }
  ~TempDir() {
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

void BM_WriteDataFile(benchmark::State& state) {
  const ProgrammingData data = FullData();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = WriteDataFile(data);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  // The size of the last text stands for all of them, since each iteration writes the same data.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteDataFile);

void BM_ParseDataFile(benchmark::State& state) {
  const std::string text = WriteDataFile(FullData());
  for (auto _ : state) {
    const DataFileResult result = ParseDataFile(text);
    if (result.status != kDataFileLoaded) state.SkipWithError("the file did not load");
    benchmark::DoNotOptimize(&result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDataFile);

// The whole Save: replacing file, Esc looked for before every group of lines, fsync of
// the file and of the directory, rename over the earlier file.
void BM_SaveDataFile(benchmark::State& state) {
  const ProgrammingData data = FullData();
  TempDir dir;
  const std::string path = dir.path + "/TEST.DAT";
  int escChecks = 0;
  for (auto _ : state) {
    // The callback counts how often the save asks for Esc and answers false each time, as a count
    // that starts at 1 is not below 0.
    const DataFileSave save = SaveDataFileTo(path, data, [&] { return ++escChecks < 0; });
    if (save.status != kSaved) state.SkipWithError("the save failed");
  }
  state.counters["esc_checks_per_save"] =
      static_cast<double>(escChecks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMicrosecond);

// The file is saved once before the loop, with no Esc callback, so that only reading and parsing
// are timed.
void BM_LoadDataFile(benchmark::State& state) {
  TempDir dir;
  const std::string path = dir.path + "/TEST.DAT";
  if (SaveDataFileTo(path, FullData(), nullptr).status != kSaved) {
    state.SkipWithError("the save failed");
    return;
  }
  for (auto _ : state) {
    const DataFileRead read = ReadDataFileAt(path);
    if (read.parsed.status != kDataFileLoaded) state.SkipWithError("the file did not load");
    benchmark::DoNotOptimize(&read);
  }
}
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMicrosecond);

}  // namespace
