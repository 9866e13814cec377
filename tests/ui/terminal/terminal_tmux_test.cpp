// The terminal back end in a real terminal emulator: tools/ui-smoke run in tmux (the
// end-to-end tests' session), typed at with send-keys and read with capture-pane.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace {

using veldaru::e2e::BuiltProgram;
using veldaru::e2e::TmuxAvailable;
using veldaru::e2e::TmuxSession;
using veldaru::e2e::WaitUntil;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// How long the tool is given to answer: long only for a loaded machine.
constexpr int kAnswerMs = 20000;

class TmuxTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    char pattern[] = "/tmp/veldaru-ui-tmux-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    tool_ = BuiltProgram("ui-smoke");
    ASSERT_EQ(access(tool_.c_str(), X_OK), 0) << tool_ << " is not built";
  }

  void TearDown() override {
    session_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Starts the tool in a new session; the shell around it notes the terminal's settings
  // before and after, and stays so that the pane can be read. env goes before the tool's
  // command, afterTool runs between the tool's end and the report of its exit status, and
  // shown is what the tool shows once it runs.
  void StartTool(int cols, int rows, const char* before = "", const char* env = "",
                 const char* shown = "Keys:", const char* afterTool = "") {
    std::ofstream script(dir_ + "/run.sh");
    script << "cd " << dir_ << "\n"
           << "stty -g > before\n"
           << "ulimit -c 0\n"
           << before << "\n"
           << env << " TERM=tmux-256color LANG=C.UTF-8 LC_ALL= " << tool_
           << " --pid-file pid 2>err\n"
           << afterTool << "\n"
           << "echo \"exit status $?\"\n"
           << "stty -g > after\n"
           << "echo FINISHED\n"
           << "exec sleep 600\n";
    script.close();
    session_ = std::make_unique<TmuxSession>("sh " + dir_ + "/run.sh", dir_, cols, rows);
    ASSERT_TRUE(WaitFor(shown)) << Screen();
  }

  void Keys(const std::vector<std::string>& keys) { session_->Keys(keys); }
  std::vector<std::string> Rows(int n) { return session_->Rows(n); }
  std::string Screen() { return session_->Screen(); }
  std::string ScreenWithColours() { return session_->ScreenWithColours(); }
  std::string Flags() {
    return session_->Query(
        "alt=#{alternate_on} cursor=#{cursor_flag} mouse=#{mouse_any_flag} "
        "sgr=#{mouse_sgr_flag} keypad=#{keypad_cursor_flag}");
  }
  bool WaitFor(const std::string& text) { return session_->WaitFor(text, kAnswerMs); }
  pid_t ToolPid() { return std::atoi(ReadFile(dir_ + "/pid").c_str()); }

  static constexpr const char* kRestoredFlags = "alt=0 cursor=1 mouse=0 sgr=0 keypad=0\n";
  static constexpr const char* kTakenOverFlags = "alt=1 cursor=0 mouse=1 sgr=1 keypad=1\n";

  void ExpectRestored() {
    EXPECT_EQ(Flags(), kRestoredFlags);
    EXPECT_FALSE(ReadFile(dir_ + "/before").empty());
    EXPECT_EQ(ReadFile(dir_ + "/after"), ReadFile(dir_ + "/before")) << "terminal settings";
  }

  std::string dir_;
  std::string tool_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(TmuxTerminal, ShowsTheScreenEchoesKeysAndFollowsTheSize) {
  StartTool(80, 24);
  const std::string screen = Screen();
  EXPECT_NE(screen.find("╔════"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Lines: ┌─┬─┐ │ ├─┼─┤ └─┴─┘ ▒"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Control: [???]"), std::string::npos) << screen;
  EXPECT_NE(screen.find("row 24"), std::string::npos) << "80 x 24 shows rows 1-24";
  EXPECT_EQ(screen.find("row 25"), std::string::npos);
  EXPECT_EQ(Flags(), "alt=1 cursor=0 mouse=1 sgr=1 keypad=1\n");
  // Menu bar black on grey with a red access letter, desktop white on blue: the DOS
  // colour numbers arrive as the terminal's.
  const std::string colours = ScreenWithColours();
  EXPECT_NE(colours.find("\033[30m\033[47m \033[31mF"), std::string::npos) << colours;
  EXPECT_NE(colours.find("\033[97m\033[44m"), std::string::npos) << colours;

  const struct {
    std::vector<std::string> keys;  // tmux key names; "-l" and a text: the text as typed
    const char* shown;
  } typed[] = {
      {{"a"}, "Last: 'a'"},
      {{"M-f"}, "Last: Alt+f"},
      {{"F1"}, "Last: F1"},
      {{"F10"}, "Last: F10"},
      {{"Escape"}, "Last: Esc"},
      {{"BTab"}, "Last: BackTab"},
      {{"Tab"}, "Last: Tab"},
      {{"DC"}, "Last: Delete"},
      {{"PPage"}, "Last: PgUp"},
      {{"Home"}, "Last: Home"},
      {{"BSpace"}, "Last: Backspace"},
      {{"Enter"}, "Last: Enter"},
      {{"-l", "\033[<0;12;5M"}, "Last: Mouse 5,12"},
  };
  for (const auto& t : typed) {
    if (t.keys[0] == "-l") {
      session_->Type(t.keys[1]);
    } else {
      Keys(t.keys);
    }
    EXPECT_TRUE(WaitFor(t.shown)) << t.shown << "\n" << Screen();
  }

  session_->Resize(60, 20);
  EXPECT_TRUE(WaitFor("needs 80 x 24 or more")) << Screen();
  Keys({"x"});
  session_->Resize(80, 25);
  EXPECT_TRUE(WaitFor("row 25")) << Screen();
  EXPECT_EQ(Screen().find("'x'"), std::string::npos) << "a key typed at the notice is dropped";

  Keys({"C-x"});
  ASSERT_TRUE(WaitFor("FINISHED")) << Screen();
  EXPECT_NE(Screen().find("ui-smoke: done\nexit status 0"), std::string::npos) << Screen();
  ExpectRestored();
}

TEST_F(TmuxTerminal, GivesTheTerminalBackAfterASignal) {
  const struct {
    int signal;
    const char* said;  // what the tool prints after a stop signal
  } cases[] = {
      {SIGTERM, "stopped by signal 15\nexit status 0"},
      {SIGHUP, "stopped by signal 1\nexit status 0"},
      {SIGSEGV, nullptr},
      {SIGABRT, nullptr},
      // Every other signal that ends a process: those that only end it as SIGTERM does,
      // those that dump core as SIGSEGV does.
      {SIGUSR1, "stopped by signal 10\nexit status 0"},
      {SIGUSR2, "stopped by signal 12\nexit status 0"},
      {SIGALRM, "stopped by signal 14\nexit status 0"},
      {SIGPIPE, "stopped by signal 13\nexit status 0"},
      {SIGRTMIN + 1, ""},
      {SIGXCPU, nullptr},
      {SIGXFSZ, nullptr},
      {SIGSYS, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    StartTool(80, 25);
    const pid_t pid = ToolPid();
    ASSERT_GT(pid, 0);
    kill(pid, c.signal);
    ASSERT_TRUE(WaitFor("FINISHED")) << Screen();
    if (c.said != nullptr) {
      const std::string said =
          *c.said != 0 ? c.said
                       : "stopped by signal " + std::to_string(c.signal) + "\nexit status 0";
      EXPECT_NE(Screen().find(said), std::string::npos) << Screen();
    } else {
      EXPECT_EQ(Screen().find("exit status 0"), std::string::npos) << Screen();
    }
    ExpectRestored();
    session_.reset();
  }
}

// Stopped from the keyboard or by the signal, the tool leaves the terminal as it found
// it, mouse reports off; continued, it takes the terminal over again and draws afresh.
TEST_F(TmuxTerminal, SuspendsAndComesBack) {
  // A shell with job control, as at the prompt: it notes the settings while the tool is
  // stopped, then waits for a line before it continues the tool with fg.
  const char* jobs =
      "echo \"suspended status $?\"\n"
      "stty -g > during\n"
      "echo SUSPENDED\n"
      "read answer\n"
      "fg >/dev/null";
  for (const bool byKey : {true, false}) {
    SCOPED_TRACE(byKey ? "Ctrl-Z" : "SIGTSTP");
    StartTool(80, 25, "set -m", "", "Keys:", jobs);
    if (byKey) {
      Keys({"C-z"});
    } else {
      kill(ToolPid(), SIGTSTP);
    }
    ASSERT_TRUE(WaitFor("SUSPENDED")) << Screen();
    EXPECT_NE(Screen().find("suspended status 148"), std::string::npos) << Screen();
    EXPECT_EQ(Flags(), kRestoredFlags);
    EXPECT_EQ(ReadFile(dir_ + "/during"), ReadFile(dir_ + "/before")) << "terminal settings";

    Keys({"Enter"});
    ASSERT_TRUE(WaitFor("Keys:")) << "drawn afresh\n" << Screen();
    EXPECT_EQ(Flags(), kTakenOverFlags);
    Keys({"a"});
    EXPECT_TRUE(WaitFor("Last: 'a'")) << Screen();
    Keys({"C-x"});
    ASSERT_TRUE(WaitFor("FINISHED")) << Screen();
    EXPECT_NE(Screen().find("ui-smoke: done\nexit status 0"), std::string::npos) << Screen();
    ExpectRestored();
    session_.reset();
  }
}

// A window too small shows the notice, whatever LINES and COLUMNS say; Ctrl-X asks there
// whether to leave, another key goes back, a second Ctrl-X leaves.
TEST_F(TmuxTerminal, TheNoticeOfATooSmallWindowSaysHowToLeave) {
  const std::vector<std::string> waiting = {
      "The terminal is too small.", "VELDARU/V needs 80 x 24 or more.",
      "Please enlarge the window.", "Until then, keys are ignored.",
      "Ctrl-X leaves VELDARU/V.",   "",
  };
  const std::vector<std::string> asking = {
      "The terminal is too small.",      "VELDARU/V needs 80 x 24 or more.",
      "Leave VELDARU/V without saving?", "Ctrl-X again: leave.",
      "Any other key: keep waiting.",    "",
  };
  StartTool(60, 20, "", "LINES=25 COLUMNS=80", "Ctrl-X leaves");
  EXPECT_EQ(Rows(6), waiting);
  Keys({"C-x"});
  ASSERT_TRUE(WaitFor("Ctrl-X again")) << Screen();
  EXPECT_EQ(Rows(6), asking);
  Keys({"y"});
  ASSERT_TRUE(WaitFor("Ctrl-X leaves")) << Screen();
  EXPECT_EQ(Rows(6), waiting);
  Keys({"C-x"});
  ASSERT_TRUE(WaitFor("Ctrl-X again")) << Screen();
  Keys({"C-x"});
  ASSERT_TRUE(WaitFor("FINISHED")) << Screen();
  EXPECT_NE(Screen().find("ui-smoke: left at the notice\nexit status 0"), std::string::npos)
      << Screen();
  ExpectRestored();
}

TEST_F(TmuxTerminal, EndsWhenTheTerminalGoesAwayWhileHangUpIsIgnored) {
  StartTool(80, 25, "trap '' HUP");
  const pid_t pid = ToolPid();
  ASSERT_GT(pid, 0);
  session_->Close();  // the terminal goes, the hang-up signal is ignored
  const bool ended = WaitUntil([pid] { return kill(pid, 0) != 0; }, kAnswerMs);
  EXPECT_TRUE(ended) << "the tool waits on for a terminal that is gone";
  if (!ended) kill(pid, SIGKILL);
}

}  // namespace
