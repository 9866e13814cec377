// Export and import of a full channel list: 200 programmed channels in nine groups,
// every tone column and the Comment form in use.
#include <benchmark/benchmark.h>

#include <string>

#include "channel_lists/channel_list.h"
#include "files/data_file.h"

namespace {

using namespace veldaru;

// Both benchmarks call this before their timed loops, so building the data and the round trip
// through the data file's text cost them nothing.
ProgrammingData FullList() {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.common.timeOutTimer = kOn;
  data.layout.groupCount = 9;
  // Eight groups of 22 make 176, and the 24 of the ninth bring the sum to 200.
  for (int g = 1; g <= 8; ++g) data.layout.channelsInGroup[g] = 22;
  data.layout.channelsInGroup[9] = 24;
  for (int r = 1; r <= kChannelRecords; ++r) {
    ChannelRecord& c = data.channel[r];
    c.rxFrequency = 450.0 + r * 0.025;
    c.txFrequency = 455.0 + r * 0.025;
    // The receive type changes with every record and the transmit type with every fourth, so any
    // 16 records in a row hold all 16 pairs. Record 6 gets types 3 and 2.
    c.rxToneType = static_cast<Int16>(1 + r % 4);
    c.rxTone = static_cast<Int16>(c.rxToneType == kNoTone ? 1 : 1 + r % 50);
    c.txToneType = static_cast<Int16>(1 + (r / 4) % 4);
    c.txTone = static_cast<Int16>(c.txToneType == kNoTone ? 1 : 1 + r % 50);
    c.txTimer = kOn;
    c.lockOut = kBusyLockOut;
    c.alphabet = "C" + std::to_string(r % 100);
  }
  data.emergencyGroup = 9;
  data.emergencyChannel = 200;
  data.channel[200].aniEmergency = kEmergency;
  data.channel[200].emergencyCode = "0123456789ABCD*#0123456789ABCD*#";
  // As a data file holds it: each frequency the double nearest its decimal text.
  return ParseDataFile(WriteDataFile(data)).data;
}

void BM_ExportChannelList(benchmark::State& state) {
  const ProgrammingData data = FullList();
  for (auto _ : state) benchmark::DoNotOptimize(*ChannelListText(data));
}
BENCHMARK(BM_ExportChannelList)->Unit(benchmark::kMicrosecond);

void BM_ImportChannelList(benchmark::State& state) {
  const ProgrammingData data = FullList();
  const std::string list = *ChannelListText(data);
  for (auto _ : state) {
    const ListImport imported = ImportChannelList(list, data, {});
    // The comparison is part of the measured time. It needs equal frequencies, which is why
    // FullList returns parsed values and not its own sums, whose last bits may differ.
    if (imported.refused || !(imported.data == data)) {
      state.SkipWithError(imported.lines.empty() ? "the list did not read back"
                                                 : imported.lines.front().c_str());
      // SkipWithError does not leave the loop by itself.
      break;
    }
    benchmark::DoNotOptimize(imported);
  }
}
BENCHMARK(BM_ImportChannelList)->Unit(benchmark::kMicrosecond);

}  // namespace
