// Typing into the CHANNEL DATA editor through the headless back end: a key script of
// two channels set up (frequencies typed, tones stepped, the focus moved, Page Down to
// store each) run through the real editor, reported as the time one key takes to be
// handled and drawn into the screen model.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editors/editors.h"
#include "programming/programming_data.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace {

using namespace veldaru;

// One channel: RX typed and copied to TX, a CTCSS tone stepped and copied, the timers,
// the alphabet typed, then Page Down stores it and loads the next.
const std::vector<std::string> kChannelKeys = {
    "4",    "5",    "1",    "1", "2",    "5", "Down", "+", "Right", "+",  "+",  "Down", "Down",
    "Down", "Down", "Down", "+", "Down", "A", "B",    "1", "Up",    "Up", "Up", "Up",   "PgDn"};

int KeysOfScript(int channels) {
  return static_cast<int>(kChannelKeys.size()) * channels + 1;  // and the closing Esc
}

void BM_TypingIntoTheChannelEditor(benchmark::State& state) {
  const int channels = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    ui::headless::StartHeadless();
    ui::ClearScreen(15, 1);
    ResetProgrammingData(programmingData, working);
    programmingData.common.timeOutTimer = kOn;
    for (int c = 0; c < channels; ++c) ui::headless::QueueKeyList(kChannelKeys);
    ui::headless::Keys("Esc");
    state.ResumeTiming();
    EditChannels();
  }
  const int keys = KeysOfScript(channels);
  state.counters["keys"] = keys;
  state.counters["per_key"] = benchmark::Counter(
      keys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypingIntoTheChannelEditor)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

// Opening the editor on a channel with every optional field shown, and Esc.
void BM_OpenTheChannelEditor(benchmark::State& state) {
  ui::headless::StartHeadless();
  ResetProgrammingData(programmingData, working);
  ChannelRecord& r = programmingData.channel[1];
  r.rxFrequency = r.txFrequency = 451.125;
  r.rxToneType = r.txToneType = kDcsInvert;
  r.aniEmergency = kEmergency;
  for (auto _ : state) {
    ui::headless::Keys("Esc");
    EditChannels();
  }
}
BENCHMARK(BM_OpenTheChannelEditor)->Unit(benchmark::kMicrosecond);

}  // namespace
