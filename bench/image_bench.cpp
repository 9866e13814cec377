// A full pass in the 2.5 kHz mode: 200 channels whose receive, transmit and local
// oscillator frequencies all lie off the 5 and 6.25 kHz rasters, so that every one of the
// 600 reference dividers is searched. Building the pass, decoding it, and the check.
#include <benchmark/benchmark.h>

#include "programming/programming_data.h"
#include "radio_image/data_check.h"
#include "radio_image/frames.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"

namespace {

using namespace veldaru;

ProgrammingData TwoHundredSearchedChannels() {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.freqBand = kVhf;
  data.layout.groupCount = 3;
  data.layout.channelsInGroup[1] = 99;
  data.layout.channelsInGroup[2] = 99;
  data.layout.channelsInGroup[3] = 2;
  for (int r = 1; r <= kChannelRecords; ++r) {
    // 138.0025 MHz + 25 kHz steps: an odd multiple of 2.5 kHz that no multiple of 5
    // divides, and so are the transmit frequency 5 kHz above and the local oscillator.
    const double rx = (138002.5 + 25.0 * (r - 1)) / 1000.0;
    data.channel[r].rxFrequency = rx;
    data.channel[r].txFrequency = (138007.5 + 25.0 * (r - 1)) / 1000.0;
    data.channel[r].rxToneType = kCtcss;
    data.channel[r].rxTone = static_cast<Int16>(1 + r % 50);
    data.channel[r].txToneType = kDcsInvert;
    data.channel[r].txTone = static_cast<Int16>(1 + r % 104);
  }
  return data;
}

void BM_BuildPass(benchmark::State& state) {
  const ProgrammingData data = TwoHundredSearchedChannels();
  if (CheckProgrammingData(data, 0).referenceStep != 2.5) state.SkipWithError("not 2.5 kHz mode");
  for (auto _ : state) {
    FramedPass pass = FramePass(EncodeImage(data, 2.5));
    benchmark::DoNotOptimize(pass);
  }
}
BENCHMARK(BM_BuildPass)->Unit(benchmark::kMillisecond);

void BM_BuildPassBlockByBlock(benchmark::State& state) {
  const ProgrammingData data = TwoHundredSearchedChannels();
  ImageBuilder builder(data, 2.5);
  for (auto _ : state) {
    builder.StartPass();
    for (int b = 1; b <= kImageBlocks; ++b) {
      Frame frame = FrameBlock(builder.BuildImageBlock(b), AddressOfBlock(b));
      benchmark::DoNotOptimize(frame);
    }
  }
}
BENCHMARK(BM_BuildPassBlockByBlock)->Unit(benchmark::kMillisecond);

void BM_DecodePass(benchmark::State& state) {
  const FramedPass pass = FramePass(EncodeImage(TwoHundredSearchedChannels(), 2.5));
  for (auto _ : state) {
    DecodedImage read = DecodePass(pass);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_DecodePass)->Unit(benchmark::kMillisecond);

void BM_CheckProgrammingData(benchmark::State& state) {
  const ProgrammingData data = TwoHundredSearchedChannels();
  for (auto _ : state) {
    DataCheck check = CheckProgrammingData(data, 0);
    benchmark::DoNotOptimize(check);
  }
}
BENCHMARK(BM_CheckProgrammingData)->Unit(benchmark::kMillisecond);

}  // namespace
