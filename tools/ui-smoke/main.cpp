// ui-smoke: shows a test screen through the terminal back end and echoes the keys it
// gets, for trying a terminal by hand and for the end-to-end checks in tmux.
//   ui-smoke [--pid-file PATH]
// Ctrl-X ends it; "m" switches monochrome on and off; "b" rings the bell.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ui/terminal/terminal_backend.h"

namespace {

using veldaru::ui::Event;
using veldaru::ui::ScreenGrid;

// NameOf searches this table from the top. F1 to F10 are absent because it works those out by
// arithmetic, and a key found in neither place is shown as a character.
const struct {
  int key;
  const char* name;
} kKeyNames[] = {
    {veldaru::ui::kKeyBackspace, "Backspace"},
    {veldaru::ui::kKeyTab, "Tab"},
    {veldaru::ui::kKeyEnter, "Enter"},
    {veldaru::ui::kKeyCtrlX, "Ctrl-X"},
    {veldaru::ui::kKeyEsc, "Esc"},
    {veldaru::ui::kKeyUp, "Up"},
    {veldaru::ui::kKeyDown, "Down"},
    {veldaru::ui::kKeyLeft, "Left"},
    {veldaru::ui::kKeyRight, "Right"},
    {veldaru::ui::kKeyHome, "Home"},
    {veldaru::ui::kKeyEnd, "End"},
    {veldaru::ui::kKeyPageUp, "PgUp"},
    {veldaru::ui::kKeyPageDown, "PgDn"},
    {veldaru::ui::kKeyBackTab, "BackTab"},
    {veldaru::ui::kKeyDelete, "Delete"},
    {veldaru::ui::kKeyInsert, "Insert"},
};

// Mouse events return first, so the key tests below see only the other kinds. The character
// fallback comes last, after the function-key range and the table have failed to match.
std::string NameOf(const Event& event) {
  if (event.kind == Event::kMouse) {
    return "Mouse " + std::to_string(event.row) + "," + std::to_string(event.col);
  }
  std::string name = event.alt ? "Alt+" : "";
  if (event.key >= veldaru::ui::kKeyF1 && event.key <= veldaru::ui::kKeyF10) {
    // Relies on the F-key constants being consecutive: kKeyF1 + 4 gives "F5".
    return name + "F" + std::to_string(event.key - veldaru::ui::kKeyF1 + 1);
  }
  for (const auto& entry : kKeyNames) {
    if (entry.key == event.key) return name + entry.name;
  }
  if (event.alt) return name + static_cast<char>(event.key);
  return name + "'" + static_cast<char>(event.key) + "'";
}

// Writes one cell per code point and stops at the first position outside the grid, so long text is
// cut off, not wrapped.
void Put(ScreenGrid& grid, int row, int col, const std::u32string& text, int fg, int bg) {
  for (char32_t ch : text) {
    if (!ScreenGrid::Inside(row, col)) return;
    grid.At(row, col++) = {ch, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
  }
}

// Widens each char separately without decoding UTF-8, so it suits ASCII only. Box-drawing text has
// to come from U"" literals.
std::u32string Wide(const std::string& text) {
  return std::u32string(text.begin(), text.end());
}

void DrawScreen(ScreenGrid& grid, const std::string& last, const std::string& history) {
  // Starting from a fresh grid keeps a shorter "Last" or "History" text from leaving old
  // characters behind.
  grid = ScreenGrid();
  for (int row = 1; row <= veldaru::ui::kScreenRows; ++row)
    Put(grid, row, 1, std::u32string(80, U' '), 15, 1);
  // The label is 27 characters, so 53 spaces bring the bar to the full 80 columns.
  Put(grid, 1, 1, Wide(" File  Data  Terminal check" + std::string(53, ' ')), 0, 7);
  Put(grid, 1, 2, U"F", 4, 7);
  Put(grid, 4, 10, U"╔" + std::u32string(40, U'═') + U"╗", 15, 1);
  for (int row = 5; row <= 8; ++row) {
    // Each box row covers columns 10 to 51 and overwrites what is there, so the texts inside must
    // be drawn afterwards.
    Put(grid, row, 10, U"║" + std::u32string(40, U' ') + U"║", 15, 1);
  }
  Put(grid, 9, 10, U"╚" + std::u32string(40, U'═') + U"╝", 15, 1);
  Put(grid, 5, 12, Wide("Keys: Ctrl-X ends, m mono, b bell"), 14, 1);
  Put(grid, 6, 12, Wide("Last: " + last), 15, 1);
  Put(grid, 7, 12, U"Lines: ┌─┬─┐ │ ├─┼─┤ └─┴─┘ ▒", 11, 1);
  // Puts BEL, ESC and the C1 form of CSI into cells, to show what the back end does with
  // characters a terminal would act on.
  Put(grid, 8, 12, Wide("Control: [") + U"\u0007\u001b\u009b" + Wide("]"), 15, 1);
  Put(grid, 11, 2, Wide("History: " + history), 15, 1);
  Put(grid, 24, 1, Wide("row 24"), 15, 1);
  Put(grid, 25, 1, Wide("row 25"), 15, 1);
}

}  // namespace

int main(int argc, char** argv) {
  const char* pidFile = nullptr;
  // The bound guarantees that argv[i + 1] exists; a final --pid-file without a path is ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--pid-file") == 0) pidFile = argv[i + 1];
  }
  // Written and closed before the terminal starts, so the pid is available even if the start
  // fails.
  if (pidFile != nullptr) {
    if (std::FILE* file = std::fopen(pidFile, "w")) {
      std::fprintf(file, "%d\n", static_cast<int>(getpid()));
      std::fclose(file);
    }
  }
  std::string error;
  auto terminal = veldaru::ui::StartTerminal(&error);
  if (!terminal) {
    std::fprintf(stderr, "ui-smoke: %s\n", error.c_str());
    return 2;
  }
  ScreenGrid grid;
  std::string last = "(none)";
  std::string history;
  bool monochrome = false;
  for (;;) {
    DrawScreen(grid, last, history);
    terminal->Present(grid);
    // Tested on every pass before waiting for input; a stop by signal also exits with 0.
    if (veldaru::ui::TerminalStopRequested()) {
      terminal->Stop();
      if (veldaru::ui::TerminalLeaveChosen()) {
        std::printf("ui-smoke: left at the notice\n");
      } else {
        std::printf("ui-smoke: stopped by signal %d\n", veldaru::ui::TerminalStopSignal());
      }
      return 0;
    }
    const std::optional<Event> event = terminal->NextEvent(-1);
    // No event is not the end: the loop redraws and tests for a stop request again.
    if (!event) continue;
    if (event->kind == Event::kKey && event->key == veldaru::ui::kKeyCtrlX) break;
    last = NameOf(*event);
    history += " " + last;
    // Drops the oldest characters, even in mid-name: 58 plus " Home" makes 63, so the first 3 go.
    if (history.size() > 60) history.erase(0, history.size() - 60);
    if (event->kind == Event::kKey && !event->alt && event->key == 'm') {
      monochrome = !monochrome;
      terminal->SetMonochrome(monochrome);
    }
    if (event->kind == Event::kKey && !event->alt && event->key == 'b') terminal->Bell();
  }
  terminal->Stop();
  std::printf("ui-smoke: done\n");
  return 0;
}
