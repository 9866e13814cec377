// The toolkit's own share of a frame: drawing into the screen model, with the headless
// back end standing in for the terminal.
#include <benchmark/benchmark.h>

#include <string>

#include "dialogs/help_screens.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace {

using namespace veldaru;

// The largest box: help topic 1 opened over the desktop, shown, and closed by Enter.
void BM_HelpBoxOpenAndClose(benchmark::State& state) {
  ui::headless::StartHeadless();
  ui::ClearScreen(15, 1);
  for (auto _ : state) {
    ui::headless::Keys("Enter");
    benchmark::DoNotOptimize(ShowHelp(HelpTopic::kMainMenu));
  }
}
BENCHMARK(BM_HelpBoxOpenAndClose);

// Every cell of the screen written anew through PutText.
void BM_FullScreenText(benchmark::State& state) {
  ui::headless::StartHeadless();
  const std::string row(ui::kScreenCols, 'x');
  int colour = 0;
  for (auto _ : state) {
    ui::SetTextColours(colour++ & 15, 1);
    for (int r = 1; r <= ui::kScreenRows; ++r) {
      ui::PlaceText(r, 1);
      ui::PutText(ui::kPutCut, row);
    }
    ui::RefreshScreen();
  }
}
BENCHMARK(BM_FullScreenText);

}  // namespace
