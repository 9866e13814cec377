#include "e2e/tmux_session.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace veldaru::e2e {

namespace {

// Nothing can be escaped inside single quotes, so a quote in the text closes them, adds an escaped
// one and opens them again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Standard error is merged into the result and the exit status dropped, so a failing command shows
// only in its text.
std::string Run(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    output.append(buffer.data(), n);
  }
  pclose(pipe);
  return output;
}

}  // namespace

// The condition is tested before the clock, so it is tried at least once even with a timeout of 0.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool TmuxAvailable() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

std::string BuiltProgram(const std::string& name) {
  return std::string(VELDARU_BINARY_DIR) + "/" + name;
}

TmuxSession::TmuxSession(const std::string& command, const std::string& dir, int cols, int rows) {
  static int sessions = 0;
  socket_ = "veldaru-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
  const std::string script = command + "; echo \"[exit $?]\"; stty -a; exec sleep 600";
  Tmux("-f /dev/null new-session -d -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
       " -c " + Quote(dir) + " " + Quote("TERM=xterm-256color exec sh -c " + Quote(script)));
  Tmux("set-option -g status off");
  pane_ = std::atoi(Tmux("display-message -p '#{pane_pid}'").c_str());
  Resize(cols, rows);
}

// The pane's processes got the closed terminal's hang-up and end on their own; one that
// has not ended after a while is killed, so that no test leaves a process behind to load
// the machine for the tests after it (a test that asks how the program ends closes the
// session and waits for it itself).
TmuxSession::~TmuxSession() {
  Close();
  if (pane_ <= 1) return;
  const std::string session = " -s " + std::to_string(pane_);
  // An ended process may stay a zombie where nothing reaps it; it counts as ended.
  const bool ended =
      WaitUntil([&] { return Run("ps -o stat=" + session + " | grep -v '^Z'").empty(); }, 10000);
  if (!ended) Run("pkill -9" + session);
}

// The destructor calls this again after an explicit Close; tmux then finds no server, and its
// error text is dropped.
void TmuxSession::Close() {
  Tmux("kill-server");
}

std::string TmuxSession::Tmux(const std::string& args) {
  return Run("tmux -L " + socket_ + " " + args);
}

void TmuxSession::Keys(const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    Tmux("send-keys " + Quote(key));
    // One key at a time, as a person types: a lone Esc and the key after it must not
    // arrive together and be taken for Alt plus that key.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
}

void TmuxSession::Type(const std::string& text) {
  // With -l a text such as Enter is typed as letters, not pressed as a key.
  Tmux("send-keys -l " + Quote(text));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

std::string TmuxSession::Screen() {
  return Tmux("capture-pane -p");
}

std::string TmuxSession::ScreenWithColours() {
  return Tmux("capture-pane -p -e");
}

std::vector<std::string> TmuxSession::Rows(int n) {
  std::vector<std::string> rows;
  std::istringstream screen(Screen());
  std::string row;
  while (static_cast<int>(rows.size()) < n && std::getline(screen, row)) rows.push_back(row);
  return rows;
}

std::string TmuxSession::Query(const std::string& format) {
  return Tmux("display-message -p " + Quote(format));
}

bool TmuxSession::WaitForScreen(const std::function<bool(const std::string&)>& shows,
                                int timeoutMs) {
  return WaitUntil(
      [&] {
        last_ = Screen();
        return shows(last_);
      },
      timeoutMs);
}

bool TmuxSession::WaitFor(const std::string& text, int timeoutMs) {
  return WaitForScreen([&](const std::string& s) { return s.find(text) != std::string::npos; },
                       timeoutMs);
}

bool TmuxSession::WaitGone(const std::string& text, int timeoutMs) {
  return WaitForScreen([&](const std::string& s) { return s.find(text) == std::string::npos; },
                       timeoutMs);
}

bool TmuxSession::WaitForExit(int timeoutMs) {
  return WaitFor("[exit ", timeoutMs);
}

void TmuxSession::Resize(int cols, int rows) {
  Tmux("resize-window -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

void TmuxSession::Signal(int signal) {
  // Only the children of sh get the signal, because sh has to live on to print the status. atoi
  // drops the newline after the number.
  const std::string pid = Tmux("display-message -p '#{pane_pid}'");
  // The pane runs sh, whose child is the program.
  Run("pkill -" + std::to_string(signal) + " -P " + std::to_string(std::atoi(pid.c_str())));
}

void TmuxSession::SignalUntilGone(int signal) {
  const std::string pid = Tmux("display-message -p '#{pane_pid}'");
  const std::string program = "$(pgrep -P " + std::to_string(std::atoi(pid.c_str())) + ")";
  Run("p=" + program + "; for i in $(seq 2000); do kill -" + std::to_string(signal) +
      " $p 2>/dev/null || break; sleep 0.001; done");
}

}  // namespace veldaru::e2e
