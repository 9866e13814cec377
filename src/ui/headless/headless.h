// The headless back end and the small API with which tests drive the toolkit: they
// queue keys and clicks, run the real screen procedure, and read the screen.
//
//   StartHeadless();                           // fresh toolkit, 25 visible rows
//   Keys("F8", "Enter", "451125", "Down");     // names, or text typed as it stands
//   EXPECT_TRUE(RunUntilInputWait([] { EditChannels(); }));
//   EXPECT_EQ(ScreenRow(4).substr(0, 10), "...");
//
// When the script has run out and the program waits for input, NextEvent throws
// ScriptRanOut instead of waiting: a test that does not expect it fails with that
// message, and RunUntilInputWait catches it to look at the screen the program shows at
// that moment. A read that does not wait (time-out 0) just finds nothing.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/backend.h"
#include "ui/toolkit.h"

namespace veldaru::ui::headless {

struct ScriptRanOut : std::runtime_error {
  ScriptRanOut() : std::runtime_error("the key script ran out while the program waits for input") {}
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int visibleRows = kScreenRows) : visibleRows_(visibleRows) {}

  void Present(const ScreenGrid& grid) override;
  std::optional<Event> NextEvent(int timeoutMs) override;
  void Bell() override { ++bells_; }
  // The scripted events come as one burst, unless a pause stands before the next.
  bool InputWaiting() const override { return !script_.empty() && !script_.front().afterPause; }
  int VisibleRows() const override { return visibleRows_; }
  void SetMonochrome(bool monochrome) override { monochrome_ = monochrome; }
  bool StopRequested() const override { return stopRequested_; }
  // As a terminal that was told to stop (SIGTERM) or hung up.
  void RequestStop() { stopRequested_ = true; }

  void Queue(const Event& e) {
    script_.push_back({e, pauseNext_});
    pauseNext_ = false;
  }
  // The event queued next comes after a pause, as keys typed one by one do.
  void QueuePause() { pauseNext_ = true; }
  int Pending() const { return static_cast<int>(script_.size()); }
  int Bells() const { return bells_; }
  int Presents() const { return presents_; }
  bool Monochrome() const { return monochrome_; }
  // How many times the program waited for input (time-out not 0).
  int Waits() const { return waits_; }
  int LastTimeout() const { return lastTimeout_; }

 private:
  struct Scripted {
    Event event;
    bool afterPause;
  };
  std::deque<Scripted> script_;
  bool pauseNext_ = false;
  int visibleRows_;
  int bells_ = 0;
  int presents_ = 0;
  int waits_ = 0;
  int lastTimeout_ = 0;
  bool monochrome_ = false;
  bool stopRequested_ = false;
};

// Resets the toolkit and gives it a new headless back end with an empty script.
HeadlessBackend& StartHeadless(int visibleRows = kScreenRows);
HeadlessBackend& Headless();

// The event of one key name: "Enter", "Esc", "Tab", "Shift-Tab", "Space", "Backspace",
// "Delete", "Insert", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn",
// "F1".."F10", "Ctrl-X", "Alt-" and a letter or digit, or a single character. Nothing
// for any other text.
std::optional<Event> KeyByName(std::string_view name);

// Queues each argument: a key name, or else the characters of the text one by one.
void QueueKeys(std::initializer_list<std::string_view> keys);
template <typename... Names>
void Keys(const Names&... names) {
  QueueKeys({std::string_view(names)...});
}

// Queues each key name of a list (or the characters of a text) in turn; "Click ROW COL"
// queues a left-button click at that screen position.
void QueueKeyList(const std::vector<std::string>& keys);

// A pause in the typing before the keys queued next: until one, the script's events come
// as one burst, as a paste does.
void Pause();

// Queues a left-button click at a screen position.
void Click(int row, int col);

// Runs f; true when it stopped because the script ran out while it waited for input,
// false when it returned.
bool RunUntilInputWait(const std::function<void()>& f);

// Screen rows and cells as the toolkit holds them.
using ::veldaru::ui::Screen;
using ::veldaru::ui::ScreenRow;
using ::veldaru::ui::ScreenText;
Cell CellAt(int row, int col);
int Foreground(int row, int col);
int Background(int row, int col);
// Columns first..last of a row.
std::string RowText(int row, int first, int last);

// A text n times over, for the expected rows of boxes ("═" x 20).
std::string Repeat(std::string_view text, int n);

}  // namespace veldaru::ui::headless
