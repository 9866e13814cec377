// The command line's transfers and the signals that end the process: `veldaru read` and
// `program` run in a child process of their own, on a short tick, against the simulated
// radio. Every ending signal gives the port back (its settings and its exclusive flag)
// and ends the program with 128 + the signal and one line; a read suspended past its
// byte limit and then ended is a stop, not a failure; a closed standard error ends
// nothing and sends nothing into the radio.
#include "command_line/transfer_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "command_line/commands.h"
#include "files/data_file.h"
#include "files/temp_directory.h"
#include "platform/tick_clock.h"
#include "support/fixtures.h"
#include "support/radio_sim.h"

namespace veldaru {
namespace {

using testing::kProgramTickUs;
using testing::kReadTickUs;
using testing::RadioSim;
using testing::SameSettings;

// Where the test must act before the radio's next step (its first byte comes 36 ticks
// after the port opens; a pass takes about 1000 ticks): time enough on a busy machine.
constexpr int kRaceTickUs = 5000;

// `veldaru ARGS` in a child process on a tick of tickUs, its standard error into a pipe
// the test reads, or closed.
class CommandRun {
 public:
  CommandRun(const std::vector<std::string>& args, int tickUs, const std::string& stateDir,
             bool closeErr = false, int ignored = 0) {
    int err[2];
    if (pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      setenv("XDG_STATE_HOME", stateDir.c_str(), 1);
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      if (ignored != 0) signal(ignored, SIG_IGN);  // as nohup or a script's trap leaves it
      static SystemClock clock(tickUs * 1000);
      SetTransferClock(&clock);
      if (closeErr) {
        close(STDERR_FILENO);
      } else {
        dup2(err[1], STDERR_FILENO);
      }
      close(err[0]);
      close(err[1]);
      _exit(RunCommandLine(ParseCommandLine(args, Commands(), Options())));
    }
    close(err[1]);
    err_ = err[0];
  }
  ~CommandRun() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    CloseErr();
  }

  pid_t pid() const { return pid_; }

  // The next line of its standard error, "" when none came within timeoutMs.
  std::string NextLine(int timeoutMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const std::size_t newline = said_.find('\n');
      if (newline != std::string::npos) {
        std::string line = said_.substr(0, newline);
        said_.erase(0, newline + 1);
        return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      pollfd p{err_, POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
      char chunk[512];
      const ssize_t n = read(err_, chunk, sizeof chunk);
      if (n <= 0) return "";
      said_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  // The lines until it closed its standard error, one a line.
  std::string Rest() {
    std::string rest;
    for (std::string line = NextLine(); !line.empty(); line = NextLine()) rest += line + "\n";
    return rest;
  }
  void CloseErr() {
    if (err_ >= 0) close(err_);
    err_ = -1;
  }
  // Its exit status; 1000 + the signal when a signal ended it.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int err_ = -1;
  int status_ = -1;
  std::string said_;
};

class TransferSignalsTest : public ::testing::Test {
 protected:
  std::vector<std::string> Read(const RadioSim& radio) {
    return {"read", "--port", radio.Device(), dir.Path("BACK.DAT")};
  }
  std::string Waiting(const RadioSim& radio) {
    return "veldaru: waiting on " + radio.Device() +
           ": turn the radio on with its Monitor button held (Ctrl-C stops)";
  }
  std::string Stopped(const RadioSim& radio) {
    return "veldaru: " + radio.Device() + ": stopped\n";
  }
  // The device as it was before the transfer, and no longer exclusive.
  void ExpectPortGivenBack(const RadioSim& radio, const termios& before) {
    EXPECT_TRUE(SameSettings(radio.Settings(), before));
    EXPECT_FALSE(radio.Exclusive());
  }
  TempDirectory dir;
};

TEST_F(TransferSignalsTest, EveryEndingSignalDuringAReadGivesThePortBack) {
  for (const int signal : {SIGUSR1, SIGALRM, SIGQUIT, SIGTERM, SIGHUP, SIGINT, SIGRTMIN}) {
    SCOPED_TRACE(strsignal(signal));
    RadioSim radio({"--monitor", "--silent", "--tick-us", std::to_string(kReadTickUs)});
    ASSERT_FALSE(radio.Device().empty());
    const termios before = radio.Settings();
    CommandRun run(Read(radio), kReadTickUs, dir.Path("state"));
    ASSERT_EQ(run.NextLine(), Waiting(radio));
    kill(run.pid(), signal);
    EXPECT_EQ(run.Rest(), Stopped(radio));
    EXPECT_EQ(run.Wait(), 128 + signal);
    ExpectPortGivenBack(radio, before);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("BACK.DAT")));
  }
}

// A signal its caller ignores (nohup, a background job of a script) stays ignored: the
// read goes on to its end.
TEST_F(TransferSignalsTest, ASignalIgnoredByTheCallerStopsNothing) {
  for (const int signal : {SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    RadioSim radio({"--monitor", "--tick-us", std::to_string(kReadTickUs)});
    ASSERT_FALSE(radio.Device().empty());
    std::filesystem::remove(dir.Path("BACK.DAT"));
    CommandRun run(Read(radio), kReadTickUs, dir.Path("state"), false, signal);
    ASSERT_EQ(run.NextLine(), Waiting(radio));
    kill(run.pid(), signal);
    EXPECT_EQ(run.Wait(), 0) << run.Rest();
    EXPECT_TRUE(std::filesystem::exists(dir.Path("BACK.DAT")));
  }
}

// A signal that dumps core (an abort) gives the port back at once and takes its course.
TEST_F(TransferSignalsTest, AFatalSignalGivesThePortBackAndTakesItsCourse) {
  RadioSim radio({"--monitor", "--silent", "--tick-us", std::to_string(kReadTickUs)});
  ASSERT_FALSE(radio.Device().empty());
  const termios before = radio.Settings();
  CommandRun run(Read(radio), kReadTickUs, dir.Path("state"));
  ASSERT_EQ(run.NextLine(), Waiting(radio));
  kill(run.pid(), SIGABRT);
  EXPECT_EQ(run.Wait(), 1000 + SIGABRT);
  ExpectPortGivenBack(radio, before);
}

// `veldaru read X.DAT 2>&1 | head -1`: the status line after the first goes into a pipe
// nobody reads any more.
TEST_F(TransferSignalsTest, AStatusLineIntoAClosedPipeGivesThePortBack) {
  RadioSim radio({"--monitor", "--tick-us", std::to_string(kRaceTickUs)});
  ASSERT_FALSE(radio.Device().empty());
  const termios before = radio.Settings();
  CommandRun run(Read(radio), kRaceTickUs, dir.Path("state"));
  ASSERT_EQ(run.NextLine(), Waiting(radio));
  run.CloseErr();
  EXPECT_EQ(run.Wait(), 128 + SIGPIPE);
  ExpectPortGivenBack(radio, before);
  EXPECT_FALSE(std::filesystem::exists(dir.Path("BACK.DAT")));
}

// Ctrl-Z part-way through the pass, longer than a byte may take, then a stop: reported
// as a stop, not as a radio that stopped sending.
TEST_F(TransferSignalsTest, AReadSuspendedPastItsByteLimitThenEndedIsAStop) {
  constexpr int kByteLimitMs = 101 * kRaceTickUs / 1000;
  RadioSim radio({"--monitor", "--tick-us", std::to_string(kRaceTickUs)});
  ASSERT_FALSE(radio.Device().empty());
  const termios before = radio.Settings();
  CommandRun run(Read(radio), kRaceTickUs, dir.Path("state"));
  ASSERT_EQ(run.NextLine(), Waiting(radio));
  ASSERT_EQ(run.NextLine(), "veldaru: pass 1 of 1");
  kill(run.pid(), SIGSTOP);
  std::this_thread::sleep_for(std::chrono::milliseconds(3 * kByteLimitMs));
  kill(run.pid(), SIGTERM);
  kill(run.pid(), SIGCONT);
  EXPECT_EQ(run.Rest(), Stopped(radio));
  EXPECT_EQ(run.Wait(), 128 + SIGTERM);
  ExpectPortGivenBack(radio, before);
}

// Standard error closed: the status lines go nowhere, not into the radio (the port
// would take the free number 2), and the passes go out whole.
TEST_F(TransferSignalsTest, AClosedStandardErrorEndsNothingAndSendsNothingIntoTheRadio) {
  ProgrammingData data = testing::StartUpData();
  testing::SetFrequencies(data, 1, 450.0125, 455.0125);
  dir.Put("FLEET.DAT", WriteDataFile(data));
  RadioSim radio({"--tick-us", std::to_string(kProgramTickUs)});
  ASSERT_FALSE(radio.Device().empty());
  CommandRun run({"program", "--yes", "--port", radio.Device(), dir.Path("FLEET.DAT")},
                 kProgramTickUs, dir.Path("state"), true);
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_EQ(radio.WaitFor("port closed"),
            "port closed: 7 complete passes, all identical and well-formed")
      << radio.Lines();
}

}  // namespace
}  // namespace veldaru
