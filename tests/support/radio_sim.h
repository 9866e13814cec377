// The simulated radio (tools/radio-sim, built beside the tests) run for one test: its
// device, the lines it reports, and a descriptor of the device side kept open by the
// test, through which the test looks at the device's settings.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace veldaru::testing {

// The simulated radio's ticks in the link tests: programming on a tick of 0.2 ms (a byte
// every 20 us), reading on one of 2 ms, so that a byte's time-out (101 ticks) is still
// long beside what a busy machine may hold up.
constexpr int kProgramTickUs = 200;
constexpr int kReadTickUs = 2000;

class RadioSim {
 public:
  explicit RadioSim(const std::vector<std::string>& options) {
    int out[2];
    if (pipe(out) != 0) return;
    std::vector<std::string> args = {std::string(VELDARU_BINARY_DIR) + "/radio-sim"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    out_ = out[0];
    device_ = NextLine(10000);
    if (!device_.empty()) own_ = open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  }
  ~RadioSim() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (own_ >= 0) close(own_);
    if (out_ >= 0) close(out_);
  }
  RadioSim(const RadioSim&) = delete;
  RadioSim& operator=(const RadioSim&) = delete;

  // The device to use as COM1; "" when the simulator did not start.
  const std::string& Device() const { return device_; }

  // The device's settings as they stand.
  termios Settings() const {
    termios t{};
    tcgetattr(own_, &t);
    return t;
  }

  // Whether the device's exclusive flag (TIOCEXCL) is set.
  bool Exclusive() const {
    int exclusive = -1;
    ioctl(own_, TIOCGEXCL, &exclusive);
    return exclusive != 0;
  }

  // The next line reported, "" when none came within timeoutMs.
  std::string NextLine(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const std::size_t newline = buffer_.find('\n');
      if (newline != std::string::npos) {
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        lines_.push_back(line);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      pollfd p{out_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
      char chunk[512];
      const ssize_t n = read(out_, chunk, sizeof chunk);
      if (n <= 0) return "";
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // Reads lines until one starts with prefix; that line, or "" after timeoutMs.
  std::string WaitFor(const std::string& prefix, int timeoutMs = 20000) {
    for (;;) {
      const std::string line = NextLine(timeoutMs);
      if (line.empty()) return "";
      if (line.rfind(prefix, 0) == 0) return line;
    }
  }

  // Every line reported so far, one a line.
  std::string Lines() const {
    std::string all;
    for (const std::string& l : lines_) all += l + "\n";
    return all;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int own_ = -1;
  std::string device_;
  std::string buffer_;
  std::vector<std::string> lines_;
};

// Compares the settings a program can change on a serial device.
inline bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace veldaru::testing
