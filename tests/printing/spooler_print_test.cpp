// Print (F5) through a real print spooler: a cupsd of the test's own, in a temporary
// directory and listening on a socket file there, with raw queues on socket:// to a
// small listener of the test that keeps what it receives.
#include <arpa/inet.h>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/file_screen_fixture.h"
#include "platform/printer.h"
#include "printing/print_report.h"
#include "printing/report.h"

namespace veldaru {
namespace {

using namespace std::chrono_literals;
using namespace ui::headless;

constexpr auto kJobTimeout = 20s;
constexpr auto kStartTimeout = 10s;

// The printer's end of a socket:// queue: accepts connections on 127.0.0.1 and keeps the
// bytes of each one, complete when the sender closed it.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd_, 4) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~Listener() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  int port() const { return port_; }

  // The bytes of the next connection that closed, nothing after the time-out.
  std::optional<std::string> NextJob(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!received_cv_.wait_for(lock, timeout, [this] { return !received_.empty(); })) {
      return std::nullopt;
    }
    std::string bytes = std::move(received_.front());
    received_.erase(received_.begin());
    return bytes;
  }
  int Connections() {
    std::lock_guard lock(mutex_);
    return connections_;
  }

 private:
  // Waits for fd to be readable in short slices, so that the destructor is never kept.
  bool Readable(int fd) {
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) > 0) return true;
    }
    return false;
  }
  void Run() {
    while (Readable(fd_)) {
      const int connection = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      {
        std::lock_guard lock(mutex_);
        ++connections_;
      }
      std::string bytes;
      char buffer[4096];
      while (Readable(connection)) {
        const ssize_t n = read(connection, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
      }
      close(connection);
      std::lock_guard lock(mutex_);
      received_.push_back(std::move(bytes));
      received_cv_.notify_all();
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable received_cv_;
  std::vector<std::string> received_;
  int connections_ = 0;
};

std::string CupsdProgram() {
  for (const char* path : {"/usr/sbin/cupsd", "/usr/local/sbin/cupsd"}) {
    if (access(path, X_OK) == 0) return path;
  }
  return {};
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A cupsd with every file of its own below one temporary directory: it reads no
// configuration of the system's and writes nothing outside that directory. Started in
// the foreground (-f) as a child of the test, and ended with it.
class ThrowAwaySpooler {
 public:
  ThrowAwaySpooler(const std::string& program, int printerPort) {
    char pattern[] = "/tmp/veldaru-cupsd-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    dir_ = pattern;
    // The backends run as cupsd's own user (lp, when the test runs as root): they must
    // reach the spooled documents below this directory.
    chmod(dir_.c_str(), 0755);
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "ppd"}) {
      mkdir((dir_ + "/" + sub).c_str(), 0755);
    }
    chmod((dir_ + "/tmp").c_str(), 01777);
    socket_ = dir_ + "/cups.sock";
    Write(dir_ + "/cups-files.conf",
          "ServerRoot " + dir_ + "\nRequestRoot " + dir_ + "/spool\nCacheDir " + dir_ +
              "/cache\nStateDir " + dir_ + "/state\nTempDir " + dir_ + "/tmp\nErrorLog " + dir_ +
              "/log/error_log\nAccessLog " + dir_ + "/log/access_log\nPageLog " + dir_ +
              "/log/page_log\nPrintcap " + dir_ + "/printcap\nCreateSelfSignedCerts no\n");
    Write(dir_ + "/cupsd.conf", "Listen " + socket_ +
                                    "\nLogLevel info\nBrowsing No\nBrowseLocalProtocols none\n"
                                    "DefaultAuthType None\nWebInterface No\n"
                                    "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
    const std::string device = "DeviceURI socket://127.0.0.1:" + std::to_string(printerPort) + "\n";
    Write(dir_ + "/printers.conf", "<DefaultPrinter report>\n" + device +
                                       "State Idle\nAccepting Yes\n</DefaultPrinter>\n"
                                       "<Printer stopped>\n" +
                                       device +
                                       "State Stopped\nAccepting Yes\n</Printer>\n"
                                       "<Printer refusing>\n" +
                                       device + "State Idle\nAccepting No\n</Printer>\n");
    // The child only calls what is safe after a fork of a process with threads.
    const std::string log = dir_ + "/log/cupsd.out";
    const std::string conf = dir_ + "/cupsd.conf";
    const std::string files = dir_ + "/cups-files.conf";
    pid_ = fork();
    if (pid_ == 0) {
      const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
      }
      execl(program.c_str(), "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ThrowAwaySpooler() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      const auto deadline = std::chrono::steady_clock::now() + 5s;
      while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
          kill(pid_, SIGKILL);
          waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(20ms);
      }
    }
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  ThrowAwaySpooler(const ThrowAwaySpooler&) = delete;
  ThrowAwaySpooler& operator=(const ThrowAwaySpooler&) = delete;

  // True once the daemon answers on its socket; false when it ended or did not answer
  // in time.
  bool WaitUntilAnswering() {
    if (pid_ <= 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return false;
      }
      if (Connects()) return true;
      std::this_thread::sleep_for(20ms);
    }
    return false;
  }
  const std::string& socket() const { return socket_; }
  std::string Log() const {
    std::ifstream in(dir_ + "/log/error_log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  bool Connects() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socket_.copy(address.sun_path, sizeof address.sun_path - 1);
    const bool ok =
        fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) close(fd);
    return ok;
  }

  std::string dir_;
  std::string socket_;
  pid_t pid_ = -1;
};

class SpoolerPrintTest : public FileScreenTest {
 protected:
  void SetUp() override {
    const std::string program = CupsdProgram();
    if (program.empty()) GTEST_SKIP() << "cupsd is not installed (Debian package cups-daemon)";
    FileScreenTest::SetUp();
    ASSERT_GT(listener_.port(), 0);
    spooler_ = std::make_unique<ThrowAwaySpooler>(program, listener_.port());
    ASSERT_TRUE(spooler_->WaitUntilAnswering()) << spooler_->Log();
    cupsSetServer(spooler_->socket().c_str());
    // The default destination is the spooler's own, not one from the environment.
    for (const char* name : {"LPDEST", "PRINTER"}) {
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
      unsetenv(name);
    }
    programmingData.channel[1].rxFrequency = 450.0125;
    programmingData.channel[13].rxFrequency = 451.1;
  }
  void TearDown() override {
    if (!spooler_) return;
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    cupsSetServer(nullptr);
    SelectPrinter("");
    spooler_.reset();
    FileScreenTest::TearDown();
  }
  std::vector<std::string> JobFormats() {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::string> formats;
    for (int i = 0; i < count; ++i) formats.push_back(jobs[i].format);
    cupsFreeJobs(count, jobs);
    return formats;
  }
  int JobsOnTheSpooler() {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
  }

  Listener listener_;
  std::unique_ptr<ThrowAwaySpooler> spooler_;
  std::vector<std::pair<std::string, std::string>> saved_;
};

// The queue named, then the default destination: both times the bytes that reach the
// printer are the report.
TEST_F(SpoolerPrintTest, TheReportReachesThePrinter) {
  for (const char* destination : {"report", ""}) {
    SelectPrinter(destination);
    ASSERT_FALSE(RunUntilInputWait(PrintReport)) << ScreenRow(6) << spooler_->Log();
    EXPECT_FALSE(Shows("Printer fault")) << destination;
    const std::optional<std::string> job = listener_.NextJob(kJobTimeout);
    ASSERT_TRUE(job) << "nothing reached the printer of '" << destination << "'\n"
                     << spooler_->Log();
    EXPECT_EQ(*job, ReportText(programmingData)) << destination;
  }
  // Sent as plain text, which the raw queue passed on as it came.
  const std::vector<std::string> formats = JobFormats();
  EXPECT_EQ(formats, (std::vector<std::string>{"text/plain", "text/plain"}));
}

TEST_F(SpoolerPrintTest, AStoppedRefusingOrMissingQueueIsAPrinterFaultWithNothingPrinted) {
  for (const char* destination : {"stopped", "refusing", "nosuch"}) {
    SelectPrinter(destination);
    ui::headless::StartHeadless();
    ASSERT_TRUE(RunUntilInputWait(PrintReport)) << destination;
    EXPECT_EQ(RowOf("Printer fault"), 6) << destination;
    EXPECT_EQ(RowOf(destination), 7) << destination;  // the fault names the queue
  }
  EXPECT_EQ(JobsOnTheSpooler(), 0);
  EXPECT_EQ(listener_.Connections(), 0);
}

// Only a queue the spooler does not have can never be printed on: said at start.
TEST_F(SpoolerPrintTest, AQueueTheSpoolerDoesNotHaveIsSaidAtOnce) {
  EXPECT_EQ(PrinterProblem("nosuch"),
            "the print spooler has no such queue (lpstat -e lists its queues)");
  for (const char* destination : {"report", "stopped", "refusing", ""}) {
    EXPECT_EQ(PrinterProblem(destination), "") << destination;
  }
  cupsSetServer((spooler_->socket() + ".gone").c_str());
  EXPECT_EQ(PrinterProblem("nosuch"), "");  // a spooler that does not answer tells nothing
  cupsSetServer(spooler_->socket().c_str());
}

TEST_F(SpoolerPrintTest, ASpoolerThatDoesNotAnswerIsAPrinterFault) {
  cupsSetServer((spooler_->socket() + ".gone").c_str());
  SelectPrinter("report");
  ASSERT_TRUE(RunUntilInputWait(PrintReport));
  EXPECT_EQ(RowOf("Printer fault"), 6);
  cupsSetServer(spooler_->socket().c_str());
  EXPECT_EQ(JobsOnTheSpooler(), 0);
}

// A server that takes the connection and never answers: a socket that is listened on and
// never accepted.
class SilentSpooler {
 public:
  explicit SilentSpooler(const std::string& path) : path_(path) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path_.copy(address.sun_path, sizeof address.sun_path - 1);
    listening_ = fd_ >= 0 &&
                 bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 listen(fd_, 8) == 0;
  }
  ~SilentSpooler() {
    if (fd_ >= 0) close(fd_);
    unlink(path_.c_str());
  }
  SilentSpooler(const SilentSpooler&) = delete;
  SilentSpooler& operator=(const SilentSpooler&) = delete;
  bool listening() const { return listening_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool listening_ = false;
};

// The check waits a few seconds for a spooler that does not answer, then it is the
// printer fault; Esc while it waits ends the wait with nothing printed and no fault.
TEST_F(SpoolerPrintTest, ASpoolerThatNeverAnswersIsAPrinterFaultUnlessEscEndsTheWait) {
  SilentSpooler silent(dir.Path("silent.sock"));
  ASSERT_TRUE(silent.listening());
  cupsSetServer(dir.Path("silent.sock").c_str());
  SelectPrinter("report");
  ASSERT_TRUE(RunUntilInputWait(PrintReport));
  EXPECT_EQ(RowOf("Printer fault"), 6);

  StartHeadless();
  Keys("Esc");
  EXPECT_FALSE(RunUntilInputWait(PrintReport));
  EXPECT_FALSE(Shows("Printer fault"));
  EXPECT_FALSE(Shows("Checking"));
  cupsSetServer(spooler_->socket().c_str());
  EXPECT_EQ(JobsOnTheSpooler(), 0);
  EXPECT_EQ(listener_.Connections(), 0);
}

}  // namespace
}  // namespace veldaru
