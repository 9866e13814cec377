// Runs a command in a detached tmux session of its own, types into it and reads its
// screen, for end-to-end tests of the built program.
#pragma once

#include <string>
#include <vector>

namespace veldaru::e2e {

bool TmuxAvailable();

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
  // Polls the screen until it contains text; false after timeoutMs. The screen last
  // seen is kept for the failure message.
  bool WaitFor(const std::string& text, int timeoutMs = 10000);
  const std::string& LastScreen() const { return last_; }
  void Resize(int cols, int rows);
  // Sends a signal to the program (the pane's foreground process).
  void Signal(int signal);

 private:
  std::string Tmux(const std::string& args);
  std::string socket_;
  std::string last_;
};

}  // namespace veldaru::e2e
