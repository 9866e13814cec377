#include "platform/printer.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>

namespace veldaru {

namespace {

std::string& Selected() {
  static std::string destination;
  return destination;
}

// While it lives, a reader that went away (a pipe, a spooler's connection) is an error
// of the write (EPIPE), not the SIGPIPE that would end the program with the terminal in
// raw mode.
class NoSigpipe {
 public:
  NoSigpipe() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~NoSigpipe() {
    const int error = errno;
    sigset_t pending;
    const timespec none{};
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
      sigtimedwait(&pipe_, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    errno = error;
  }
  NoSigpipe(const NoSigpipe&) = delete;
  NoSigpipe& operator=(const NoSigpipe&) = delete;

 private:
  sigset_t pipe_;
  sigset_t old_;
};

// How long the spooler may take to answer at each step (connecting, each request, each
// piece of the document) before the printer fault; a spooler on this machine answers at
// once, one on a network within a few seconds.
constexpr auto kAnswerTime = std::chrono::seconds(5);
// How often a wait for the spooler looks whether to give up.
constexpr double kLookSeconds = 0.1;
constexpr auto kConnectSlice = std::chrono::milliseconds(250);

using Clock = std::chrono::steady_clock;

// What a wait for the spooler asks, every kLookSeconds: whether the time is up, or the
// user gave up (Esc while the printer check waits).
class Patience {
 public:
  explicit Patience(std::function<bool()> giveUp) : giveUp_(std::move(giveUp)) { Renew(); }
  void Renew() { deadline_ = Clock::now() + kAnswerTime; }
  void StopAskingTheUser() { giveUp_ = nullptr; }
  Clock::duration Left() const { return deadline_ - Clock::now(); }
  // True while the wait is to go on.
  bool WaitOn() const {
    if (giveUp_ && giveUp_()) return false;
    return Clock::now() < deadline_;
  }
  static int KeepWaiting(http_t*, void* patience) {
    return static_cast<Patience*>(patience)->WaitOn() ? 1 : 0;
  }

 private:
  std::function<bool()> giveUp_;
  Clock::time_point deadline_;
};

// A connection to the spooler whose waits ask patience. The connection is tried in short
// slices, so that patience is asked while a server that does not answer is waited for;
// one refused at once (no spooler there) is not tried again.
http_t* ConnectToSpooler(Patience& patience) {
  for (;;) {
    const auto slice =
        std::max(std::chrono::milliseconds(1),
                 std::min(kConnectSlice,
                          std::chrono::duration_cast<std::chrono::milliseconds>(patience.Left())));
    const auto start = Clock::now();
    if (http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(),
                                    1, static_cast<int>(slice.count()), nullptr)) {
      httpSetTimeout(http, kLookSeconds, Patience::KeepWaiting, &patience);
      return http;
    }
    if (Clock::now() - start < slice / 2 || !patience.WaitOn()) return nullptr;
  }
}

// A queue on the spooler. The job is created by the printer check and its document
// streamed to the spooler as it is sent; the spooler prints it when it is finished.
class SpoolerJob : public PrintJob {
 public:
  SpoolerJob(std::unique_ptr<Patience> patience, http_t* http, std::string queue, int job)
      : patience_(std::move(patience)), http_(http), queue_(std::move(queue)), job_(job) {}
  ~SpoolerJob() override {
    httpClose(http_);
    if (finished_) return;
    // The connection was in the middle of the document; the cancel goes on a fresh one.
    Patience patience(nullptr);
    if (http_t* http = ConnectToSpooler(patience)) {
      cupsCancelJob2(http, queue_.c_str(), job_, 0);
      httpClose(http);
    }
  }
  SpoolerJob(const SpoolerJob&) = delete;
  SpoolerJob& operator=(const SpoolerJob&) = delete;

  // The report as plain text: a raw queue passes it on as it is, a driverless one has it
  // converted by the spooler's filters.
  bool StartDocument(const std::string& title) {
    const NoSigpipe guard;
    patience_->Renew();
    return cupsStartDocument(http_, queue_.c_str(), job_, title.c_str(), CUPS_FORMAT_TEXT, 1) ==
           HTTP_STATUS_CONTINUE;
  }
  // The printer check is over: from now on only the time limit ends a wait.
  void Checked() { patience_->StopAskingTheUser(); }
  bool Send(std::string_view bytes) override {
    if (failed_) return false;
    const NoSigpipe guard;
    patience_->Renew();
    failed_ = cupsWriteRequestData(http_, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE;
    return !failed_;
  }
  bool Finish() override {
    if (failed_ || finished_) return false;
    finished_ = true;
    const NoSigpipe guard;
    patience_->Renew();
    return cupsFinishDocument(http_, queue_.c_str()) <= IPP_STATUS_OK_CONFLICTING;
  }

 private:
  std::unique_ptr<Patience> patience_;  // asked by every wait on http_
  http_t* http_;
  std::string queue_;
  int job_;
  bool failed_ = false;
  bool finished_ = false;
};

// True when the spooler answers a request on http, whose waits are bounded. The lookup
// of a destination below falls back, when its request fails, on connections of the
// library's own whose waits are not: it is made only of a spooler that answers.
bool SpoolerAnswers(http_t* http) {
  ipp_t* response = cupsDoRequest(http, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
  ippDelete(response);
  return response != nullptr;
}

// The destination ("queue" or "queue/instance", empty for the default) as the spooler
// has it, to be freed with cupsFreeDests; nothing when it has none such.
cups_dest_t* NamedDest(http_t* http, const std::string& destination) {
  std::string name = destination;
  std::string instance;
  if (const auto slash = name.find('/'); slash != std::string::npos) {
    instance = name.substr(slash + 1);
    name.resize(slash);
  }
  return cupsGetNamedDest(http, name.empty() ? nullptr : name.c_str(),
                          instance.empty() ? nullptr : instance.c_str());
}

// The destination's queue name when it is there and ready for a job; empty otherwise.
// Each of its two requests has the spooler's whole answer time.
std::string ReadyQueue(http_t* http, const std::string& destination, Patience& patience) {
  patience.Renew();
  if (!SpoolerAnswers(http)) return {};
  patience.Renew();
  cups_dest_t* dest = NamedDest(http, destination);
  if (dest == nullptr) return {};
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  const char* accepting =
      cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  const bool stopped = state != nullptr && std::strcmp(state, "5") == 0;  // IPP_PSTATE_STOPPED
  const bool refusing = accepting != nullptr && std::strcmp(accepting, "true") != 0;
  std::string queue = stopped || refusing ? std::string() : std::string(dest->name);
  cupsFreeDests(1, dest);
  return queue;
}

std::unique_ptr<PrintJob> StartSpoolerJob(const std::string& destination, const std::string& title,
                                          std::string_view firstBytes,
                                          const std::function<bool()>& giveUp) {
  auto patience = std::make_unique<Patience>(giveUp);
  http_t* http = ConnectToSpooler(*patience);
  if (http == nullptr) return nullptr;
  const std::string queue = ReadyQueue(http, destination, *patience);
  patience->Renew();
  const int id = queue.empty() ? 0 : cupsCreateJob(http, queue.c_str(), title.c_str(), 0, nullptr);
  if (id == 0) {
    httpClose(http);
    return nullptr;
  }
  auto job = std::make_unique<SpoolerJob>(std::move(patience), http, queue, id);
  if (!job->StartDocument(title) || !job->Send(firstBytes)) return nullptr;
  job->Checked();
  return job;
}

// A file, or a device, in the printer's place: written as the report is sent.
class FileJob : public PrintJob {
 public:
  explicit FileJob(int fd) : fd_(fd) {}
  ~FileJob() override {
    if (fd_ >= 0) close(fd_);
  }
  FileJob(const FileJob&) = delete;
  FileJob& operator=(const FileJob&) = delete;

  bool Send(std::string_view bytes) override {
    while (fd_ >= 0 && !bytes.empty()) {
      const NoSigpipe guard;
      const ssize_t n = write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return fd_ >= 0;
  }
  bool Finish() override {
    const int fd = fd_;
    fd_ = -1;
    return fd >= 0 && close(fd) == 0;
  }

 private:
  int fd_;
};

std::unique_ptr<PrintJob> StartFileJob(const std::string& path, std::string_view firstBytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  auto job = std::make_unique<FileJob>(fd);
  if (!job->Send(firstBytes)) return nullptr;
  return job;
}

}  // namespace

std::string PrinterProblem(const std::string& destination) {
  if (destination.starts_with(kPrinterFilePrefix)) {
    const std::string path = destination.substr(kPrinterFilePrefix.size());
    if (path.empty()) return "names no file (file:PATH)";
    const std::size_t slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : path.substr(0, slash);
    struct stat st;
    if (stat(directory.c_str(), &st) != 0) {
      return errno == ENOTDIR ? "a part of " + directory + " is not a directory"
                              : "no such directory " + directory;
    }
    if (!S_ISDIR(st.st_mode)) return directory + " is not a directory";
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "it is a directory";
    return "";
  }
  if (destination.empty()) return "";
  Patience patience(nullptr);
  http_t* http = ConnectToSpooler(patience);
  if (http == nullptr) return "";
  std::string problem;
  patience.Renew();
  if (SpoolerAnswers(http)) {
    patience.Renew();
    if (cups_dest_t* dest = NamedDest(http, destination)) {
      cupsFreeDests(1, dest);
    } else {
      problem = "the print spooler has no such queue (lpstat -e lists its queues)";
    }
  }
  httpClose(http);
  return problem;
}

std::string PrinterName(const std::string& destination) {
  return destination.empty() ? "the default printer" : destination;
}

void SelectPrinter(std::string destination) {
  Selected() = std::move(destination);
}

const std::string& SelectedPrinter() {
  return Selected();
}

std::unique_ptr<PrintJob> StartPrintJob(const std::string& destination, const std::string& title,
                                        std::string_view firstBytes,
                                        const std::function<bool()>& giveUp) {
  if (destination.starts_with(kPrinterFilePrefix)) {
    return StartFileJob(destination.substr(kPrinterFilePrefix.size()), firstBytes);
  }
  return StartSpoolerJob(destination, title, firstBytes, giveUp);
}

}  // namespace veldaru
