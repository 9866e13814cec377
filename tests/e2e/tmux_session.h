// Runs a command in a detached tmux session of its own, types into it and reads its
// screen, for end-to-end tests of the built program.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace veldaru::e2e {

bool TmuxAvailable();

// Polls the condition (every 20 ms) until it holds; false when it still does not after
// timeoutMs. The tests wait on what they look for, never for a time.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// The path of a program built beside the tests.
std::string BuiltProgram(const std::string& name);

class TmuxSession {
 public:
  // Starts `command` (run by sh) in directory dir on a cols x rows terminal. When the
  // command ends, the pane shows "[exit N]" followed by the terminal's settings
  // (stty -a), so that a test can see the status and that the terminal was restored.
  TmuxSession(const std::string& command, const std::string& dir, int cols = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // tmux key names: "F2", "Enter", "Escape", "C-x", "Tab", "BTab", "Down", "M-f".
  void Keys(const std::vector<std::string>& keys);
  // Types the text literally.
  void Type(const std::string& text);
  // The visible screen, one line per row.
  std::string Screen();
  // The screen with the escape sequences of its colours.
  std::string ScreenWithColours();
  // The first n rows of the screen.
  std::vector<std::string> Rows(int n);
  // A tmux format expanded for the pane ("#{alternate_on}").
  std::string Query(const std::string& format);
  // Polls the screen until it shows text (WaitFor) or no longer shows it (WaitGone);
  // false after timeoutMs. The screen last seen is kept for the failure message.
  bool WaitFor(const std::string& text, int timeoutMs = 10000);
  bool WaitGone(const std::string& text, int timeoutMs = 10000);
  // Polls until the command has ended ("[exit N]" shown); false after timeoutMs.
  bool WaitForExit(int timeoutMs = 10000);
  const std::string& LastScreen() const { return last_; }
  void Resize(int cols, int rows);
  // Sends a signal to the program (the pane's foreground process).
  void Signal(int signal);
  // Sends the signal again and again (every millisecond, for up to two seconds) until the
  // program has gone: hang-ups in a row, as a closed terminal sends them.
  void SignalUntilGone(int signal);
  // Closes the terminal: the tmux server and its pane go.
  void Close();

 private:
  std::string Tmux(const std::string& args);
  bool WaitForScreen(const std::function<bool(const std::string&)>& shows, int timeoutMs);
  std::string socket_;
  int pane_ = 0;  // the pane's first process, the leader of its processes' session
  std::string last_;
};

}  // namespace veldaru::e2e
