// The terminal back end on a pseudo-terminal of the benchmark's own: the processor time
// it uses while it waits for a key, and the time to redraw the screen.
#include <benchmark/benchmark.h>
#include <pty.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "ui/terminal/terminal_backend.h"

namespace {

using veldaru::ui::ScreenGrid;
using veldaru::ui::TerminalBackend;

// A pseudo-terminal of 80 x 25 with a reader that takes everything written to it.
class Pty {
 public:
  // Opens the pair, starts the reader and only then the back end, so that whatever the back end
  // writes at its start is already being taken. If openpty fails, backend() stays null, which each
  // benchmark tests before it goes on.
  Pty() {
    std::setlocale(LC_ALL, "C.UTF-8");
    winsize size{25, 80, 0, 0};
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    // Each stream gets a duplicate of its own, because fclose closes the descriptor under it;
    // slave_ is closed separately.
    out_ = fdopen(dup(slave_), "w");
    in_ = fdopen(dup(slave_), "r");
    // Without a reader the pseudo-terminal's buffer would fill up and a write to the slave side
    // would block.
    reader_ = std::thread([this] {
      char buffer[65536];
      ssize_t n;
      while ((n = read(master_, buffer, sizeof buffer)) > 0) received_ += n;
    });
    std::string error;
    backend_ = TerminalBackend::Start(out_, in_, "xterm-256color", &error);
  }
  // The order matters. The back end goes while its streams are still open; then every slave
  // descriptor is closed, which makes the blocked read on the master fail and ends the reader. The
  // master is closed only after the join, when no thread reads from it.
  ~Pty() {
    backend_.reset();
    if (out_) std::fclose(out_);
    if (in_) std::fclose(in_);
    close(slave_);
    if (reader_.joinable()) reader_.join();
    close(master_);
  }
  TerminalBackend* backend() { return backend_.get(); }
  long received() const { return received_.load(); }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::thread reader_;
  // Added to by the reader thread and read by the benchmark's, hence atomic. It is declared after
  // reader_, but the thread starts in the constructor's body, when all members are initialised.
  std::atomic<long> received_{0};
  std::unique_ptr<TerminalBackend> backend_;
};

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// User and system time of all threads together, so the reader's share is in it, unlike the thread
// clock given to CpuMs.
double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// NextEvent(5000) with no key coming: how much processor time the wait costs.
void BM_WaitFiveSecondsForAKey(benchmark::State& state) {
  Pty pty;
  if (pty.backend() == nullptr) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  // The first drawing is done before the clocks are read, so that it does not count as waiting.
  pty.backend()->Present(ScreenGrid());
  double threadCpu = 0;
  double processCpu = 0;
  for (auto _ : state) {
    const double thread0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    const double process0 = ProcessCpuMs();
    benchmark::DoNotOptimize(pty.backend()->NextEvent(5000));
    threadCpu += CpuMs(CLOCK_THREAD_CPUTIME_ID) - thread0;
    processCpu += ProcessCpuMs() - process0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wait_cpu_ms"] = threadCpu / n;
  state.counters["process_cpu_ms"] = processCpu / n;
}
// One iteration is enough, as each lasts the full five seconds.
BENCHMARK(BM_WaitFiveSecondsForAKey)->Iterations(1)->Unit(benchmark::kMillisecond);

// Two screens that differ in every one of the 2000 cells, in character and colours.
void FillScreens(ScreenGrid& a, ScreenGrid& b) {
  for (int row = 1; row <= veldaru::ui::kScreenRows; ++row) {
    for (int col = 1; col <= veldaru::ui::kScreenCols; ++col) {
      // The foreground changes at every column, so no two neighbours in a row share their colours.
      // Cell (1, 1) is a C in colours 2 on 3 in the first screen and a vertical line in 13 on 4 in
      // the second.
      const auto fg = static_cast<std::uint8_t>((row + col) % 16);
      const auto bg = static_cast<std::uint8_t>((row * 3 + col / 8) % 8);
      a.At(row, col) = {static_cast<char32_t>(U'A' + (row + col) % 26), fg, bg};
      b.At(row, col) = {(row + col) % 2 ? U'─' : U'│', static_cast<std::uint8_t>(15 - fg),
                        static_cast<std::uint8_t>((bg + 1) % 8)};
    }
  }
}

void BM_RedrawFullScreen(benchmark::State& state) {
  Pty pty;
  if (pty.backend() == nullptr) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  ScreenGrid a;
  ScreenGrid b;
  FillScreens(a, b);
  // With the first screen shown and flip false, the loop begins with the second, so each Present
  // has all cells to change.
  pty.backend()->Present(a);
  const long before = pty.received();
  bool flip = false;
  for (auto _ : state) {
    pty.backend()->Present(flip ? a : b);
    flip = !flip;
  }
  state.counters["bytes_per_frame"] =
      benchmark::Counter(static_cast<double>(pty.received() - before) / state.iterations());
}
BENCHMARK(BM_RedrawFullScreen)->Unit(benchmark::kMicrosecond);

void BM_RedrawOneCell(benchmark::State& state) {
  Pty pty;
  if (pty.backend() == nullptr) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  ScreenGrid a;
  ScreenGrid b;
  FillScreens(a, b);
  pty.backend()->Present(a);
  bool flip = false;
  for (auto _ : state) {
    // The cell holds A at first, then O and X in turn, so exactly one cell differs at each
    // Present.
    a.At(12, 40).ch = flip ? U'X' : U'O';
    pty.backend()->Present(a);
    flip = !flip;
  }
}
BENCHMARK(BM_RedrawOneCell)->Unit(benchmark::kMicrosecond);

}  // namespace
