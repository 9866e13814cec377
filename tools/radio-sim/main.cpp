// radio-sim: a simulated ZQ118 or WM5270 on a pseudo-terminal, to try the program and
// test it without a radio. It prints the device to use as COM1 on its first line, then
// one line for each thing that happens:
//   port opened
//   pass 1 complete: well-formed
//   pass 2 complete: bad frame 37, differs from pass 1
//   port closed: 7 complete passes, all identical and well-formed
//   port closed: 1 complete pass, pass 2 cut short after 10 frames
// It listens as a radio in its programming state; with --monitor it sends its memory
// image whenever the port is open, pass after pass, as a radio switched on with its
// Monitor button held. With --count N it is N radios at once, each on its own
// pseudo-terminal: the N devices on the first N lines, then each line of a radio begun
// with its device ("/dev/pts/5: port opened").
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/state_files.h"
#include "platform/tick_clock.h"
#include "programming/programming_data.h"
#include "radio_image/frames.h"
#include "radio_image/radio_image.h"

namespace veldaru::sim {
namespace {

// The name it was started by (veldaru-radio-sim when installed), for its usage and
// its complaints.
std::string programName = "radio-sim";

// What follows "Usage: NAME" on the usage's first line, and each line under it.
const char kUsageFirst[] = " [--monitor] [--model zq118|wm5270] [--image FILE] [--save-dir DIR]\n";
const char* const kUsageNext[] = {
    "[--silent] [--garbage] [--stop-early N] [--hang-up N] [--tick-us N]\n",
    "[--stop-reading N] [--timing] [--count N] | --version | --help\n"};
const char kUsageOptions[] =
    "  --monitor       send the memory image (as with the Monitor button held) while the\n"
    "                  port is open; without it, take what is programmed\n"
    "  --model         the model of the image it sends when none was given (zq118)\n"
    "  --image FILE    the 7744-byte memory image it sends (default: the last pass\n"
    "                  programmed into it, else a few channels of its own)\n"
    "  --save-dir DIR  keep the image of each complete pass programmed as DIR/pass-N.img\n"
    "                  (DIR is made when missing)\n"
    "  --silent        with --monitor: send nothing\n"
    "  --garbage       with --monitor: a pass whose bytes after the first frame are garbage\n"
    "  --stop-early N  with --monitor: send only the first N bytes of the pass (17423: one\n"
    "                  byte short), then nothing\n"
    "  --hang-up N     hang up after N bytes received or sent\n"
    "  --stop-reading N  take no more bytes after the first N received (its port's\n"
    "                  buffer then fills, as with a radio that stopped listening)\n"
    "  --tick-us N     the timer tick in microseconds (54925); the pace follows it\n"
    "  --timing        when the port closes, report the gaps between the bytes received\n"
    "  --count N       N radios at once, each on its own device (a fleet); with --save-dir\n"
    "                  radio K keeps DIR/radio-K-pass-N.img\n";

std::string UsageText() {
  const std::string first = "Usage: " + programName;
  std::string text = first + kUsageFirst;
  for (const char* line : kUsageNext) text += std::string(first.size() + 1, ' ') + line;
  return text + kUsageOptions;
}

// "NAME: what" on standard error.
void Complain(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", programName.c_str(), what.c_str());
}

// Between two passes it sends, in ticks.
constexpr int kPassGapTicks = 20;
// From the port's opening to the first byte it sends, in ticks: the time to confirm the
// program's prompt.
constexpr int kFirstPassDelayTicks = 36;
// It sends a byte every sixteenth of a tick: a pass in about a minute.
constexpr int kSendPaceDivisor = 16;

struct Options {
  bool monitor = false;
  int model = kZq118;
  std::string imageFile;
  std::string saveDir;
  bool silent = false;
  bool garbage = false;
  long stopEarly = -1;
  long hangUp = -1;
  long stopReading = -1;
  std::int64_t tickNs = kTimerTickNs;
  bool timing = false;
  int count = 1;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--monitor") {
      o.monitor = true;
    } else if (a == "--silent") {
      o.silent = true;
    } else if (a == "--timing") {
      o.timing = true;
    } else if (a == "--garbage") {
      o.garbage = true;
    } else if (a == "--model" && hasValue) {
      const std::string m = argv[++i];
      if (m != "zq118" && m != "wm5270") return std::nullopt;
      o.model = m == "zq118" ? kZq118 : kWm5270;
    } else if (a == "--image" && hasValue) {
      o.imageFile = argv[++i];
    } else if (a == "--save-dir" && hasValue) {
      o.saveDir = argv[++i];
    } else if (a == "--stop-early" && hasValue) {
      o.stopEarly = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--hang-up" && hasValue) {
      o.hangUp = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--stop-reading" && hasValue) {
      o.stopReading = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--count" && hasValue) {
      o.count = static_cast<int>(std::strtol(argv[++i], nullptr, 10));
      if (o.count < 1 || o.count > 64) return std::nullopt;
    } else if (a == "--tick-us" && hasValue) {
      o.tickNs = std::strtoll(argv[++i], nullptr, 10) * 1000;
      if (o.tickNs <= 0) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return o;
}

// A few channels, so that a read shows something.
RadioImage OwnImage(int model) {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.radioModel = static_cast<Int16>(model);
  const double rx[3] = {450.0125, 451.5, 460.25};
  for (int r = 1; r <= 3; ++r) {
    data.channel[r].rxFrequency = rx[r - 1];
    data.channel[r].txFrequency = rx[r - 1] + 5.0;
  }
  data.channel[1].rxToneType = kCtcss;
  data.channel[1].rxTone = 12;
  return EncodeImage(data, 6.25);
}

bool ReadImageFile(const std::string& path, RadioImage& image) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.eof() && !in.good()) return false;
  if (bytes.size() != image.size()) return false;
  std::memcpy(image.data(), bytes.data(), image.size());
  return true;
}

// The first frame (1..484) whose bytes are not the frame of its own block and address;
// 0 when there is none.
int FirstBadFrame(const std::vector<std::uint8_t>& pass) {
  const RadioImage image = ImageOfPass(pass);
  for (int k = 1; k <= kPassFrames; ++k) {
    const Frame expected = FrameBlock(BlockOfImage(image, k), AddressOfBlock(k));
    if (!std::equal(expected.begin(), expected.end(),
                    pass.begin() + static_cast<std::ptrdiff_t>((k - 1) * kFrameBytes)))
      return k;
  }
  return 0;
}

// "timing: N gaps, median M us, p99 P us, min S us, max X us, first to last T ms".
std::string TimingLine(std::vector<std::int64_t> arrivals) {
  if (arrivals.size() < 2) return "timing: no gaps";
  std::vector<std::int64_t> gaps;
  for (std::size_t i = 1; i < arrivals.size(); ++i) gaps.push_back(arrivals[i] - arrivals[i - 1]);
  std::sort(gaps.begin(), gaps.end());
  const auto us = [](std::int64_t ns) { return std::to_string(static_cast<double>(ns) / 1000.0); };
  return "timing: " + std::to_string(gaps.size()) + " gaps, median " + us(gaps[gaps.size() / 2]) +
         " us, p99 " + us(gaps[gaps.size() * 99 / 100]) + " us, min " + us(gaps.front()) +
         " us, max " + us(gaps.back()) + " us, first to last " +
         std::to_string(static_cast<double>(arrivals.back() - arrivals.front()) / 1e6) + " ms";
}

// One line on standard output; the radios of a fleet say theirs from threads of their own.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

class Radio {
 public:
  // Radio number (1..) of a fleet; 0 alone.
  Radio(const Options& o, int number)
      : o_(o), number_(number), clock_(o.tickNs), image_(OwnImage(o.model)) {}

  const std::string& Device() const { return device_; }

  bool Start() {
    if (!o_.imageFile.empty() && !ReadImageFile(o_.imageFile, image_)) {
      Complain(o_.imageFile + " is no 7744-byte memory image");
      return false;
    }
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return false;
    device_ = ptsname(master_);
    // The simulator keeps the device side open itself: without it the line would read as
    // hung up whenever the program has closed it.
    slave_ = open(device_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) return false;
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(slave_, TCSANOW, &t);
    sim::Say(device_);  // the device alone, for whoever starts it
    if (number_ == 0) Say("use it as COM1: veldaru --com1 " + device_);
    return true;
  }

  void Run() {
    for (;;) {
      const bool open = PortOpen();
      if (open && !open_) Opened();
      if (!open && open_) {
        while (Listen(0) > 0) {
        }
        Closed();
      }
      open_ = open;
      if (hungUp_) return;
      if (open_ && o_.monitor && !o_.silent) {
        SendStep();
      } else {
        Listen(clock_.TickLength());
      }
    }
  }

 private:
  // The program has the port open while its settings (2 stop bits) are in force.
  bool PortOpen() const {
    termios t{};
    return tcgetattr(slave_, &t) == 0 && (t.c_cflag & CSTOPB) != 0;
  }

  void Opened() {
    Say("port opened");
    received_.clear();
    passes_ = 0;
    allSame_ = true;
    allWellFormed_ = true;
    firstPass_.clear();
    sending_ = SendPass();
    sent_ = 0;
    nextSend_ = clock_.Now() + kFirstPassDelayTicks * clock_.TickLength();
  }

  void Closed() {
    std::string line =
        "port closed: " + std::to_string(passes_) + " complete pass" + (passes_ == 1 ? "" : "es");
    if (passes_ > 0 && allSame_ && allWellFormed_) {
      line += passes_ == 1 ? ", well-formed" : ", all identical and well-formed";
    }
    if (!received_.empty()) {
      line += ", pass " + std::to_string(passes_ + 1) + " cut short after " +
              std::to_string(received_.size() / kFrameBytes) + " frames (" +
              std::to_string(received_.size()) + " bytes)";
    }
    if (!o_.monitor || passes_ > 0 || !received_.empty()) Say(line);
    if (o_.timing) Say(TimingLine(arrivals_));
    arrivals_.clear();
  }

  // Takes what the program sends, waiting at most waitNs for it; the bytes taken.
  ssize_t Listen(std::int64_t waitNs) {
    if (o_.stopReading >= 0 && bytesIn_ >= o_.stopReading) {
      const timespec pause{static_cast<time_t>(waitNs / 1000000000),
                           static_cast<long>(waitNs % 1000000000)};
      nanosleep(&pause, nullptr);
      return 0;
    }
    pollfd p{master_, POLLIN, 0};
    const timespec t{static_cast<time_t>(waitNs / 1000000000),
                     static_cast<long>(waitNs % 1000000000)};
    if (ppoll(&p, 1, &t, nullptr) <= 0 || (p.revents & POLLIN) == 0) return 0;
    std::uint8_t chunk[512];
    std::size_t wanted = sizeof chunk;
    if (o_.stopReading >= 0) {
      wanted = std::min<std::size_t>(wanted, static_cast<std::size_t>(o_.stopReading - bytesIn_));
    }
    const ssize_t n = read(master_, chunk, wanted);
    const std::int64_t now = clock_.Now();
    // Bytes that came before the open was seen belong to the transfer all the same.
    if (n > 0 && !open_ && PortOpen()) {
      Opened();
      open_ = true;
    }
    for (ssize_t i = 0; i < n && !hungUp_; ++i) {
      if (o_.timing) arrivals_.push_back(now);
      Received(chunk[i]);
    }
    return n;
  }

  void Received(std::uint8_t byte) {
    ++bytesIn_;
    received_.push_back(byte);
    if (received_.size() == static_cast<std::size_t>(kPassBytes)) PassComplete();
    if (o_.hangUp >= 0 && bytesIn_ >= o_.hangUp) HangUp();
  }

  void PassComplete() {
    ++passes_;
    const int bad = FirstBadFrame(received_);
    std::string line = "pass " + std::to_string(passes_) + " complete: ";
    line += bad == 0 ? "well-formed" : "bad frame " + std::to_string(bad);
    if (passes_ == 1) {
      firstPass_ = received_;
    } else if (received_ != firstPass_) {
      line += ", differs from pass 1";
      allSame_ = false;
    }
    allWellFormed_ = allWellFormed_ && bad == 0;
    const RadioImage image = ImageOfPass(received_);
    if (bad == 0 && o_.imageFile.empty()) image_ = image;
    if (!o_.saveDir.empty()) {
      const std::string radio = number_ == 0 ? "" : "radio-" + std::to_string(number_) + "-";
      const std::string path =
          o_.saveDir + "/" + radio + "pass-" + std::to_string(passes_) + ".img";
      std::ofstream file(path, std::ios::binary);
      file.write(reinterpret_cast<const char*>(image.data()), image.size());
      file.close();
      if (!file) line += "; not kept in " + path;
    }
    Say(line);
    received_.clear();
  }

  // The bytes of one pass as this radio sends it.
  std::vector<std::uint8_t> SendPass() const {
    const FramedPass framed = FramePass(image_);
    std::vector<std::uint8_t> pass(framed.begin(), framed.end());
    if (o_.garbage) {
      std::uint32_t x = 12345;
      for (std::size_t i = kFrameBytes; i < pass.size(); ++i) {
        x = x * 1103515245 + 12345;
        pass[i] = static_cast<std::uint8_t>(x >> 16);
      }
    }
    if (o_.stopEarly >= 0 && static_cast<std::size_t>(o_.stopEarly) < pass.size()) {
      pass.resize(static_cast<std::size_t>(o_.stopEarly));
    }
    return pass;
  }

  // One byte at its time, pass after pass with a pause between; a pass cut short is
  // sent only once.
  void SendStep() {
    clock_.SleepUntil(nextSend_);
    const std::int64_t pace = clock_.TickLength() / kSendPaceDivisor;
    if (sent_ >= sending_.size()) {
      if (o_.stopEarly >= 0) {
        Listen(clock_.TickLength());
        return;
      }
      sent_ = 0;
      nextSend_ += kPassGapTicks * clock_.TickLength();
      return;
    }
    // A byte the program is not reading is lost, as a UART would lose it.
    if (write(master_, &sending_[sent_], 1) < 0 && errno != EAGAIN) {
      hungUp_ = true;
      return;
    }
    ++sent_;
    ++bytesOut_;
    if (o_.hangUp >= 0 && bytesOut_ >= o_.hangUp) {
      HangUp();
      return;
    }
    nextSend_ += pace;
    if (clock_.Now() - nextSend_ > pace) nextSend_ = clock_.Now();
  }

  void HangUp() {
    Say("hung up after " + std::to_string(o_.monitor ? bytesOut_ : bytesIn_) + " bytes");
    close(master_);
    master_ = -1;
    hungUp_ = true;
  }

  // A line of this radio: begun with its device in a fleet.
  void Say(const std::string& line) const { sim::Say(number_ == 0 ? line : device_ + ": " + line); }

  Options o_;
  int number_;
  SystemClock clock_;
  RadioImage image_;
  int master_ = -1;
  int slave_ = -1;
  std::string device_;
  bool open_ = false;
  bool hungUp_ = false;
  // Programming.
  std::vector<std::uint8_t> received_;
  std::vector<std::uint8_t> firstPass_;
  int passes_ = 0;
  bool allSame_ = true;
  bool allWellFormed_ = true;
  long bytesIn_ = 0;
  std::vector<std::int64_t> arrivals_;
  // Reading.
  std::vector<std::uint8_t> sending_;
  std::size_t sent_ = 0;
  long bytesOut_ = 0;
  std::int64_t nextSend_ = 0;
};

}  // namespace
}  // namespace veldaru::sim

int main(int argc, char** argv) {
  using namespace veldaru::sim;
  if (argc > 0 && argv[0][0] != 0) {
    const std::string started = argv[0];
    programName = started.substr(started.find_last_of('/') + 1);
  }
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("%s (VELDARU/V %s)\n", programName.c_str(), VELDARU_VERSION);
    return 0;
  }
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fputs(UsageText().c_str(), stderr);
    return 2;
  }
  // A directory that is missing is made; one that cannot be is said before any pass, not
  // found empty afterwards.
  std::string why;
  if (!options->saveDir.empty() && !veldaru::MakeDirectories(options->saveDir, why)) {
    Complain("--save-dir " + why);
    return 1;
  }
  std::signal(SIGPIPE, SIG_IGN);
  const int count = options->count;
  std::vector<std::unique_ptr<Radio>> radios;
  for (int i = 1; i <= count; ++i) {
    radios.push_back(std::make_unique<Radio>(*options, count == 1 ? 0 : i));
    if (!radios.back()->Start()) {
      Complain(std::string("no pseudo-terminal: ") + std::strerror(errno));
      return 1;
    }
  }
  if (count > 1) {
    std::string ports;
    for (const auto& r : radios) ports += " --port " + r->Device();
    Say("program them all: veldaru program DATAFILE" + ports);
  }
  std::vector<std::thread> threads;
  for (const auto& r : radios) threads.emplace_back([&r] { r->Run(); });
  for (std::thread& t : threads) t.join();
  return 0;
}
