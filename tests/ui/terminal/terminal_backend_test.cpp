// The terminal back end on a pseudo-terminal of the test's own: what reaches the terminal
// and what comes back as events.
#include "ui/terminal/terminal_backend.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/terminal/events.h"

namespace veldaru::ui {
namespace {

// Plays the terminal at the master end of a pseudo-terminal while the back end uses the slave end.
// A thread keeps reading the master, so the back end does not block on a full buffer, and collects
// the bytes in output_; Received takes them out, and Type writes what a user would type. SetUp
// leaves a back end running at 25 rows by 80 columns.
class PtyTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("LINES");  // the size comes from the pseudo-terminal alone
    unsetenv("COLUMNS");
    std::setlocale(LC_ALL, "C.UTF-8");
    winsize size{25, 80, 0, 0};
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    // Taken before Start changes the modes, for tests to compare with afterwards.
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);
    // Each stream gets a descriptor of its own, so fclose closes the copy and slave_ stays open
    // until TearDown closes it.
    out_ = fdopen(dup(slave_), "w");
    in_ = fdopen(dup(slave_), "r");
    reader_ = std::thread([this] {
      char buffer[4096];
      for (;;) {
        const ssize_t n = read(master_, buffer, sizeof buffer);
        // Once the last slave descriptor is closed, read on Linux fails instead of blocking, which
        // ends the thread.
        if (n <= 0) return;
        std::lock_guard<std::mutex> lock(mutex_);
        output_.append(buffer, static_cast<std::size_t>(n));
        changed_.notify_all();
      }
    });
    // Recorded before Start so that a test can tell whether Stop puts them back.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT}) {
      sigaction(signal, nullptr, &handlersBefore_[signal]);
    }
    std::string error;
    backend_ = TerminalBackend::Start(out_, in_, "xterm-256color", &error);
    ASSERT_TRUE(backend_) << error;
  }

  void TearDown() override {
    // The back end goes first, while its streams are still open. The master is closed last, after
    // the join, because the reader thread uses it until then.
    backend_.reset();
    std::setlocale(LC_ALL, "C");
    if (out_ != nullptr) std::fclose(out_);
    if (in_ != nullptr) std::fclose(in_);
    close(slave_);  // the reader sees the end
    if (reader_.joinable()) reader_.join();
    close(master_);
  }

  // What the terminal received since the last call, up to a marker written behind it.
  std::string Received() {
    static int count = 0;
    const std::string marker = "<mark " + std::to_string(++count) + ">";
    // The marker goes down the same slave end as the back end's output, so once it arrives,
    // whatever was written before it has arrived too.
    EXPECT_EQ(write(slave_, marker.data(), marker.size()), static_cast<ssize_t>(marker.size()));
    std::unique_lock<std::mutex> lock(mutex_);
    EXPECT_TRUE(changed_.wait_for(lock, std::chrono::seconds(20),
                                  [&] { return output_.find(marker) != std::string::npos; }));
    const std::size_t at = output_.find(marker);
    if (at == std::string::npos) return "";
    std::string text = output_.substr(0, at);
    output_.erase(0, at + marker.size());
    return text;
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  void Resize(int rows, int cols) {
    winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(cols), 0, 0};
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
    raise(SIGWINCH);  // the test is not the terminal's foreground process
  }

  int master_ = -1;
  int slave_ = -1;
  termios before_{};
  struct sigaction handlersBefore_[NSIG];
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::thread reader_;
  // Guards output_, which the reader thread fills and Received empties.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string output_;
  std::unique_ptr<TerminalBackend> backend_;
};

using test_events::Click;
using test_events::Key;

TEST_F(PtyTerminal, TurnsTheTerminalsBytesIntoEvents) {
  EXPECT_NE(Received().find("\033[?1006h"), std::string::npos) << "SGR mouse reports on";
  // Reports name the column first: [<0;7;3M is row 3, column 7. Column 90 and row 26 lie outside
  // the 80 by 25 screen, so those two clicks must yield nothing. Octal 177 is Backspace and 030 is
  // Ctrl-X.
  Type("\033OP\033[21~\033x\033[<0;7;3M\033[<0;90;3M\033[<0;7;26Mq\177\r\033[Z\033[3~\030");
  // A byte right behind this Esc could turn it into Alt or a sequence.
  Type("\033");  // a lone Esc, last
  const std::vector<Event> expected = {
      Key(kKeyF1),     Key(kKeyF10),       Key('x', true), Click(3, 7),
      Key('q'),        Key(kKeyBackspace), Key(kKeyEnter), Key(kKeyBackTab),
      Key(kKeyDelete), Key(kKeyCtrlX),     Key(kKeyEsc),
  };
  std::vector<Event> got;
  while (got.size() < expected.size()) {
    const std::optional<Event> event = backend_->NextEvent(20000);
    if (!event) break;
    got.push_back(*event);
  }
  EXPECT_EQ(got, expected);
  // Catches surplus events, such as a click from one of the two reports off the screen.
  EXPECT_EQ(backend_->NextEvent(0), std::nullopt);
}

// A function or cursor key that the terminal description does not know, because the
// terminal is of another family than TERM says, still arrives as its key.
TEST_F(PtyTerminal, TakesTheKeysOfOtherTerminalFamilies) {
  const struct {
    const char* term;
    const char* typed;
    std::vector<Event> expected;
  } cases[] = {
      {"xterm-256color", "\033[[A\033[[E\033[7~", {Key(kKeyF1), Key(kKeyF1 + 4), Key(kKeyHome)}},
      {"linux",
       "\033OP\033OH\033OB\033[11~",
       {Key(kKeyF1), Key(kKeyHome), Key(kKeyDown), Key(kKeyF1)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    // Without the reset the new back end would start before the assignment destroys the old one,
    // and two would share the terminal.
    backend_.reset();
    std::string error;
    backend_ = TerminalBackend::Start(out_, in_, c.term, &error);
    ASSERT_TRUE(backend_) << error;
    Type(c.typed);
    std::vector<Event> got;
    while (got.size() < c.expected.size()) {
      const std::optional<Event> event = backend_->NextEvent(20000);
      if (!event) break;
      got.push_back(*event);
    }
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(backend_->NextEvent(100), std::nullopt);
  }
}

TEST_F(PtyTerminal, TellsWhetherInputIsWaiting) {
  EXPECT_FALSE(backend_->InputWaiting());
  Type("ab");
  for (int i = 0; i < 1000 && !backend_->InputWaiting(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // the pty passes it on
  }
  EXPECT_TRUE(backend_->InputWaiting());
  EXPECT_EQ(backend_->NextEvent(0), Key('a'));
  // The b may have left the descriptor already, so asking the kernel alone would miss it.
  EXPECT_TRUE(backend_->InputWaiting()) << "the b read with the a";
  EXPECT_EQ(backend_->NextEvent(0), Key('b'));
  EXPECT_FALSE(backend_->InputWaiting());
}

TEST_F(PtyTerminal, WritesOnlyTheChangedCellsAndNoControlCharacters) {
  ScreenGrid grid;
  for (int col = 1; col <= kScreenCols; ++col) grid.At(1, col) = {U'─', 0, 7};
  backend_->Present(grid);
  const std::string first = Received();
  EXPECT_NE(first.find("─"), std::string::npos);

  grid.At(12, 40).ch = U'Z';
  backend_->Present(grid);
  const std::string change = Received();
  EXPECT_NE(change.find('Z'), std::string::npos);
  // A full redraw would send 25 x 80 = 2000 cells; 64 bytes leave room for little more than a
  // cursor move, colours and the Z.
  EXPECT_LT(change.size(), 64u) << "one cell changed, but the terminal got: " << change;

  backend_->Present(grid);
  EXPECT_EQ(Received(), "");

  const char32_t controls[] = {0x07, 0x08, 0x0A, 0x0D, 0x1B, 0x7F, 0x80, 0x9B};
  for (int i = 0; i < 8; ++i) grid.At(5, 10 + i).ch = controls[i];
  backend_->Present(grid);
  const std::string text = Received();
  EXPECT_NE(text.find("?"), std::string::npos) << text;
  // ESC is left out of this list, since the back end's own sequences begin with it.
  for (char c : {'\a', '\b', '\n', '\r', '\x7f'}) EXPECT_EQ(text.find(c), std::string::npos);
  // In UTF-8, U+0080 and U+009B would go out as the pairs C2 80 and C2 9B.
  EXPECT_EQ(text.find("\xc2\x80"), std::string::npos);
  EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
}

TEST_F(PtyTerminal, DrawsBoxLinesWithTheLineDrawingSetWithoutUtf8) {
  backend_.reset();
  std::setlocale(LC_ALL, "C");
  std::string error;
  backend_ = TerminalBackend::Start(out_, in_, "xterm-256color", &error);
  ASSERT_TRUE(backend_) << error;
  Received();
  ScreenGrid grid;
  grid.At(3, 5) = {U'┌', 7, 0};
  grid.At(3, 6) = {U'─', 7, 0};
  // This letter is neither ASCII nor a line-drawing character, so it has to come out as a question
  // mark.
  grid.At(3, 7) = {U'é', 7, 0};
  backend_->Present(grid);
  const std::string text = Received();
  // xterm's line-drawing set, letters l (upper left corner) and q (horizontal line).
  EXPECT_NE(text.find("\033(0"), std::string::npos) << text;
  EXPECT_NE(text.find("lq"), std::string::npos) << text;
  EXPECT_EQ(text.find("\xe2"), std::string::npos) << "no UTF-8 without a UTF-8 locale";
  EXPECT_NE(text.find('?'), std::string::npos);
}

TEST_F(PtyTerminal, FollowsTheTerminalsSize) {
  ScreenGrid grid;
  grid.At(25, 1).ch = U'L';
  grid.At(2, 1).ch = U'T';
  backend_->Present(grid);
  EXPECT_EQ(backend_->VisibleRows(), 25);
  Received();

  Resize(24, 80);
  // A resize gives no event of its own, but after this call the new size has been taken up.
  EXPECT_EQ(backend_->NextEvent(0), std::nullopt);
  EXPECT_EQ(backend_->VisibleRows(), 24);
  // T has not changed since it was last sent, so finding it again means a redraw of unchanged
  // cells.
  EXPECT_NE(Received().find('T'), std::string::npos) << "the screen is drawn afresh";

  Resize(20, 60);
  EXPECT_EQ(backend_->NextEvent(0), std::nullopt);
  EXPECT_NE(Received().find("80 x 24"), std::string::npos) << "the notice";
  Type("a");
  EXPECT_EQ(backend_->NextEvent(200), std::nullopt) << "no typing into what cannot be seen";

  Resize(30, 100);
  EXPECT_EQ(backend_->NextEvent(0), std::nullopt);
  // A larger terminal still shows 25 rows, the height of the grid.
  EXPECT_EQ(backend_->VisibleRows(), 25);
  const std::string again = Received();
  // L stands on row 25, which was hidden; it returns without another Present, so the back end has
  // to keep the last grid.
  EXPECT_NE(again.find('L'), std::string::npos);
  EXPECT_EQ(again.find("80 x 24"), std::string::npos);
}

// LINES and COLUMNS left in the environment from another window do not count.
TEST_F(PtyTerminal, TheSizeIsTheTerminalsOwnNotTheEnvironments) {
  backend_.reset();
  winsize size{20, 60, 0, 0};
  // No SIGWINCH is needed, as no back end runs yet; Start has to take 20 x 60 from the terminal
  // although the environment claims 25 x 80.
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  std::string error;
  backend_ = TerminalBackend::Start(out_, in_, "xterm-256color", &error);
  ASSERT_TRUE(backend_) << error;
  Received();
  backend_->Present(ScreenGrid());
  EXPECT_NE(Received().find("80 x 24"), std::string::npos) << "the notice";
  Resize(24, 80);
  EXPECT_EQ(backend_->NextEvent(0), std::nullopt);
  EXPECT_EQ(backend_->VisibleRows(), 24);
  unsetenv("LINES");
  unsetenv("COLUMNS");
}

// A terminal without cursor addressing would show nothing while the program runs blind.
TEST_F(PtyTerminal, RefusesTerminalTypesThatCannotShowTheScreen) {
  backend_.reset();
  // Takes out what the old back end wrote on ending, so the later check covers the two refused
  // starts alone.
  Received();
  std::string unknown;
  std::string dumb;
  EXPECT_FALSE(TerminalBackend::Start(out_, in_, "no-such-terminal", &unknown));
  EXPECT_FALSE(TerminalBackend::Start(out_, in_, "dumb", &dumb));
  EXPECT_NE(unknown.find("TERM"), std::string::npos) << unknown;
  EXPECT_EQ(dumb, unknown);
  EXPECT_EQ(Received(), "") << "nothing reaches the terminal";
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before_.c_lflag);
  std::string error;
  EXPECT_TRUE(TerminalBackend::Start(out_, in_, "xterm-256color", &error)) << error;
}

TEST_F(PtyTerminal, StopSignalEndsTheWaitAndStopRestoresTheTerminal) {
  ASSERT_EQ(TerminalStopSignal(), 0);
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::thread helper([&] {
    // The pause gives the main thread time to get into NextEvent before the signal comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(getpid(), SIGTERM);
    // Should the signal not end the wait, a key does, and the test fails instead of hanging.
    std::unique_lock<std::mutex> lock(mutex);
    if (!done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; })) Type("z");
  });
  // -1 waits without limit, so the test relies on the signal, or failing that the helper's z, to
  // end it.
  const std::optional<Event> event = backend_->NextEvent(-1);
  {
    // Set under the lock, so that the wake-up cannot fall between the helper's check and its wait,
    // which would hold up the join for 20 s.
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
  }
  done.notify_all();
  helper.join();
  EXPECT_EQ(event, std::nullopt);
  EXPECT_EQ(TerminalStopSignal(), SIGTERM);

  // Drops earlier output so that the sequences checked below come from Stop.
  Received();
  backend_->Stop();
  const std::string restore = Received();
  EXPECT_NE(restore.find("\033[?1006l"), std::string::npos) << "SGR mouse reports off";
  EXPECT_NE(restore.find("\033[?1049l"), std::string::npos) << "normal screen";
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before_.c_lflag);
  EXPECT_EQ(after.c_iflag, before_.c_iflag);
  EXPECT_EQ(after.c_oflag, before_.c_oflag);
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT}) {
    struct sigaction now;
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, handlersBefore_[signal].sa_handler) << strsignal(signal);
  }

  std::string error;
  // The recorded SIGTERM must not keep a new back end from starting in the same process.
  EXPECT_TRUE(TerminalBackend::Start(out_, in_, "xterm-256color", &error)) << error;
}

TEST(TerminalBackendStart, RefusesWhatIsNoTerminal) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::string error;
  // A regular file has no terminal behind it, so Start has to return null and say why.
  EXPECT_FALSE(TerminalBackend::Start(file, file, "xterm-256color", &error));
  EXPECT_FALSE(error.empty());
  std::fclose(file);
}

}  // namespace
}  // namespace veldaru::ui
