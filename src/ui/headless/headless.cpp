/*
 * Plays a script of input events to the toolkit in place of a terminal. The queueing functions
 * turn names, texts and clicks into events for the one back end held by Instance(), and NextEvent
 * hands them out in order until the script is empty. A wait after that throws ScriptRanOut, which
 * RunUntilInputWait turns into a plain result, so that a test can then read the screen from the
 * toolkit's own grid.
 */
#include "ui/headless/headless.h"

#include <cstdio>
#include <memory>

namespace veldaru::ui::headless {

namespace {

// Owns the current back end; the toolkit is given a bare pointer to it. Empty until StartHeadless
// runs.
std::unique_ptr<HeadlessBackend>& Instance() {
  static std::unique_ptr<HeadlessBackend> backend;
  return backend;
}

struct NamedKey {
  std::string_view name;
  int key;
};

// Names match exactly, capitals included: "enter" is not found here and would be typed as five
// letters.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", kKeyEnter},       {"Esc", kKeyEsc},       {"Tab", kKeyTab},
    {"Shift-Tab", kKeyBackTab}, {"Space", ' '},         {"Backspace", kKeyBackspace},
    {"Delete", kKeyDelete},     {"Insert", kKeyInsert}, {"Up", kKeyUp},
    {"Down", kKeyDown},         {"Left", kKeyLeft},     {"Right", kKeyRight},
    {"Home", kKeyHome},         {"End", kKeyEnd},       {"PgUp", kKeyPageUp},
    {"PgDn", kKeyPageDown},     {"Ctrl-X", kKeyCtrlX},  {"F1", kKeyF1},
    {"F2", kKeyF1 + 1},         {"F3", kKeyF1 + 2},     {"F4", kKeyF1 + 3},
    {"F5", kKeyF1 + 4},         {"F6", kKeyF1 + 5},     {"F7", kKeyF1 + 6},
    {"F8", kKeyF1 + 7},         {"F9", kKeyF1 + 8},     {"F10", kKeyF1 + 9},
};

Event KeyEvent(int key, bool alt = false) {
  Event e;
  e.kind = Event::kKey;
  e.key = key;
  e.alt = alt;
  return e;
}

}  // namespace

void HeadlessBackend::Present(const ScreenGrid&) {
  ++presents_;
}

std::optional<Event> HeadlessBackend::NextEvent(int timeoutMs) {
  // Counted before the script is looked at, so a wait answered from the script counts as well as
  // one that throws.
  if (timeoutMs != 0) {
    ++waits_;
    lastTimeout_ = timeoutMs;
  }
  if (!script_.empty()) {
    const Event e = script_.front().event;
    script_.pop_front();
    return e;
  }
  if (timeoutMs == 0) return std::nullopt;
  throw ScriptRanOut();
}

HeadlessBackend& StartHeadless(int visibleRows) {
  auto next = std::make_unique<HeadlessBackend>(visibleRows);
  // The toolkit is switched to the new back end before the assignment below destroys the old one,
  // so it does not hold a dangling pointer. ResetToolkit keeps the back end set here.
  SetBackend(next.get());
  ResetToolkit();
  Instance() = std::move(next);
  return *Instance();
}

HeadlessBackend& Headless() {
  if (!Instance()) return StartHeadless();
  return *Instance();
}

std::optional<Event> KeyByName(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return KeyEvent(k.key);
  }
  if (name.size() == 5 && name.substr(0, 4) == "Alt-") {
    char c = name[4];
    // Alt with a capital gives the small letter: "Alt-F" and "Alt-f" are the same event.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return KeyEvent(static_cast<unsigned char>(c), true);
  }
  if (name.size() == 1) return KeyEvent(static_cast<unsigned char>(name[0]));
  return std::nullopt;
}

void QueueKeys(std::initializer_list<std::string_view> keys) {
  HeadlessBackend& backend = Headless();
  for (std::string_view name : keys) {
    // A key name wins over typing: "End" is one key, while "451125" is no name and becomes six
    // events. An empty text queues nothing.
    if (const std::optional<Event> e = KeyByName(name)) {
      backend.Queue(*e);
      continue;
    }
    for (char c : name) backend.Queue(KeyEvent(static_cast<unsigned char>(c)));
  }
}

void Pause() {
  Headless().QueuePause();
}

void QueueKeyList(const std::vector<std::string>& keys) {
  for (const std::string& k : keys) {
    int row = 0;
    int col = 0;
    // Both numbers must be read for a click; a text such as "Click me" is typed instead.
    if (std::sscanf(k.c_str(), "Click %d %d", &row, &col) == 2) {
      Click(row, col);
    } else {
      QueueKeys({k});
    }
  }
}

void Click(int row, int col) {
  Event e;
  e.kind = Event::kMouse;
  e.row = row;
  e.col = col;
  Headless().Queue(e);
}

bool RunUntilInputWait(const std::function<void()>& f) {
  // Other exceptions pass through to the test. The throw unwinds f, but the toolkit's state stays
  // as f left it.
  try {
    f();
  } catch (const ScriptRanOut&) {
    return true;
  }
  return false;
}

Cell CellAt(int row, int col) {
  // At does not check its range, so a position off the screen gives a default blank cell.
  if (!ScreenGrid::Inside(row, col)) return Cell{};
  return Screen().At(row, col);
}

int Foreground(int row, int col) {
  return CellAt(row, col).fg;
}
int Background(int row, int col) {
  return CellAt(row, col).bg;
}

std::string RowText(int row, int first, int last) {
  return ScreenText(row, first, last);
}

std::string Repeat(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

}  // namespace veldaru::ui::headless
