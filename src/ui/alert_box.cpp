// The alert box: lines of text over a row of up to three push buttons.
#include <algorithm>
#include <array>
#include <cctype>

#include "ui/toolkit_state.h"

namespace veldaru::ui {

using namespace detail;

namespace {

constexpr int kButtonGap = 3;

// Blanks around the label and the case of its letters do not matter: " cancel " counts, while
// "Cancel all" fails on its length.
bool IsCancel(std::string_view label) {
  const size_t first = label.find_first_not_of(' ');
  const std::string_view trimmed =
      first == std::string_view::npos
          ? std::string_view()
          : label.substr(first, label.find_last_not_of(' ') - first + 1);
  constexpr std::string_view kCancel = "CANCEL";
  if (trimmed.size() != kCancel.size()) return false;
  for (size_t i = 0; i < trimmed.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(trimmed[i])) != kCancel[i]) return false;
  }
  return true;
}

// The buttons centred as a group on the box's last row.
std::vector<Button> LayOutButtons(const Window& w, const std::array<std::string, 3>& labels) {
  std::vector<Button> buttons;
  // Starts one gap below zero because each button adds a gap, the last one included. "OK" and
  // "Cancel" give -3 + 7 + 11 = 15, which is 4 + 3 + 8 cells.
  int total = -kButtonGap;
  for (const std::string& label : labels) {
    if (!label.empty()) total += static_cast<int>(label.size()) + 2 + kButtonGap;
  }
  const int width = w.right - w.left + 1;
  const int row = w.bottom - w.top + 1;
  // A group wider than the box starts at column 1. In a box 45 wide, a total of 15 gives column
  // 16.
  int col = 1 + std::max(0, (width - total) / 2);
  for (int i = 0; i < 3; ++i) {
    if (labels[i].empty()) continue;
    // The number is the label's place among the three, so an empty label skips a number. The right
    // edge of 0 leaves the width to the label.
    buttons.push_back(MakeButton(i + 1, kButtonNormal, labels[i], row, col, row, 0));
    col += static_cast<int>(labels[i].size()) + 2 + kButtonGap;
  }
  return buttons;
}

}  // namespace

// A bar ends a line, so a trailing one adds nothing: "A||B|" becomes "A", an empty line and "B".
// An empty text gives no lines.
std::vector<std::string> AlertLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t bar = text.find('|', start);
    if (bar == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  return lines;
}

int ShowAlertBox(int style, std::string_view text, int top, int left, int bottom, int right,
                 std::string_view label1, std::string_view label2, std::string_view label3) {
  std::array<std::string, 3> labels = {std::string(label1), std::string(label2),
                                       std::string(label3)};
  // At least one button must exist, since Enter indexes the list and the arrow keys take a
  // remainder by its count.
  if (labels[0].empty() && labels[1].empty() && labels[2].empty()) labels[0] = "OK";

  const TextColours colours = BoxColours();
  OpenWindow(kAlertWindow, {top, left, bottom, right}, colours, BoxFrameColours(), 15, true, 2, "");
  Window& w = State().windows.back();
  const int height = w.bottom - w.top + 1;
  const std::vector<std::string> lines = AlertLines(text);
  // The last row is kept for the buttons, and lines that do not fit above it are dropped: a box of
  // 4 rows shows at most 3.
  for (int i = 0; i < static_cast<int>(lines.size()) && i + 1 < height; ++i) {
    PlaceText(i + 1, 1);
    PutText(style == kAlertCentre ? kPutCentre : kPutCut, lines[i]);
  }
  w.buttons = LayOutButtons(w, labels);

  size_t highlighted = 0;
  int chosen = -1;
  while (chosen < 0) {
    for (size_t i = 0; i < w.buttons.size(); ++i) {
      w.buttons[i].state = i == highlighted ? kButtonDefault : kButtonNormal;
      DrawButton(w, w.buttons[i]);
    }
    HideTextCursor();
    const std::optional<Event> e = NextInput(-1);
    if (!e) continue;
    const size_t count = w.buttons.size();
    if (e->kind == Event::kMouse) {
      for (const Button& b : w.buttons) {
        // A click beside the buttons leaves chosen at -1 and the box open.
        if (Hits(w, b, e->row, e->col)) chosen = b.number;
      }
      continue;
    }
    if (e->alt) continue;
    switch (e->key) {
      case kKeyEnter:
      case ' ':
        chosen = w.buttons[highlighted].number;
        break;
      case kKeyTab:
      case kKeyRight:
        highlighted = (highlighted + 1) % count;
        break;
      case kKeyBackTab:
      case kKeyLeft:
        // Adding count first avoids going below zero in an unsigned value: with 2 buttons, 0 moves
        // to 1.
        highlighted = (highlighted + count - 1) % count;
        break;
      case kKeyEsc: {
        // Without a Cancel button Esc answers 0, which no button has, as their numbers start at 1.
        chosen = 0;
        for (const Button& b : w.buttons) {
          if (IsCancel(b.label)) chosen = b.number;
        }
        break;
      }
      default:
        break;
    }
  }
  CloseDialogWindow(kAlertWindow);
  return chosen;
}

}  // namespace veldaru::ui
