// The list box: a column of items to choose one from, scrolled when they do not fit.
#include <algorithm>
#include <cctype>

#include "ui/toolkit_state.h"

namespace veldaru::ui {

using namespace detail;

namespace {

constexpr int kListRows = 15;

// What the box shows of the items. With count and visible at least 1, MoveTo keeps selected within
// first..first + visible - 1.
struct ListView {
  int count = 0;
  int visible = 0;
  int selected = 0;  // 0-based
  int first = 0;     // the item on the box's first row

  // Clamps instead of wrapping, then scrolls only as far as needed: with 5 rows and first 0,
  // moving to item 7 makes first 3, so items 3..7 show. count must be at least 1, or the clamp has
  // no valid range.
  void MoveTo(int item) {
    selected = std::clamp(item, 0, count - 1);
    if (selected < first) first = selected;
    if (selected >= first + visible) first = selected - visible + 1;
  }
};

// An item of blanks gives ' ', which the letter search cannot match, as it takes only keys above '
// '.
char FirstLetter(const std::string& item) {
  const size_t i = item.find_first_not_of(' ');
  return i == std::string::npos
             ? ' '
             : static_cast<char>(std::toupper(static_cast<unsigned char>(item[i])));
}

// An item as the box shows it in room columns: one that is longer keeps its start and
// its end with a "~" between them, so that the cut can be seen and two long names that
// begin alike are told apart.
std::string ShownItem(const std::string& item, int room) {
  const std::size_t size = static_cast<std::size_t>(std::max(room, 0));
  if (item.size() <= size || size < 3) return item.substr(0, size);
  // The tail gets the smaller half: size 10 gives 5 characters, "~" and 4 more. Below size 3 there
  // is no room for a character on each side, hence the plain cut above.
  const std::size_t tail = (size - 1) / 2;
  return item.substr(0, size - 1 - tail) + "~" + item.substr(item.size() - tail);
}

void DrawList(const Window& w, const std::vector<std::string>& items, const ListView& v) {
  const int width = w.right - w.left + 1;
  for (int i = 0; i < v.visible; ++i) {
    const int item = v.first + i;
    std::string line = " " + ShownItem(items[item], width - 1);
    // Padding to the full width overwrites what the row showed before scrolling.
    line.resize(width, ' ');
    const TextColours c = item == v.selected ? ListCursorColours() : BoxColours();
    WriteText(w.top + i, w.left, line, c.fg, c.bg, w.right);
  }
  // The scroll bar needs a row for each arrow. Past this point count is at least 3, so the
  // division below cannot be by zero.
  if (v.count <= v.visible || v.visible < 2) return;
  const int col = w.right + 1;
  PutCell(w.top, col, U'▲', w.frameFg, w.frameBg);
  PutCell(w.bottom, col, U'▼', w.frameFg, w.frameBg);
  const int track = v.visible - 2;
  if (track <= 0) return;
  // Scales the selection to the track: with 15 rows and 30 items the track is 13, so item 0 puts
  // the thumb at top + 1 and item 29 at top + 13, just above the lower arrow.
  const int thumb = w.top + 1 + v.selected * (track - 1) / (v.count - 1);
  for (int r = w.top + 1; r < w.bottom; ++r) {
    PutCell(r, col, r == thumb ? U'█' : U'░', w.frameFg, w.frameBg);
  }
}

}  // namespace

// Returns the 1-based number of the chosen item, or 0 when the list is empty or the user gives up.
// Inside the loop -1 means undecided.
int PickFromList(const std::vector<std::string>& items, int count, int width) {
  ListView v;
  v.count = std::min(count, static_cast<int>(items.size()));
  if (v.count <= 0) return 0;
  // The box stands between the menu bar and the last visible row.
  const int rows = VisibleRows() - 4;
  v.visible = std::max(1, std::min({v.count, kListRows, rows}));
  width = std::clamp(width, 3, kScreenCols - 4);
  // Centres the box in the rows left: 25 visible rows leave 21, so a box of 15 starts at row 6.
  const int top = 3 + std::max(0, (rows - v.visible) / 2);
  const int left = (kScreenCols - width) / 2 + 1;
  OpenWindow(kListWindow, {top, left, top + v.visible - 1, left + width - 1}, BoxColours(),
             BoxFrameColours(), 15, true, 1, "");
  const Window& w = State().windows.back();
  HideTextCursor();

  int chosen = -1;
  while (chosen < 0) {
    DrawList(w, items, v);
    const std::optional<Event> e = NextInput(-1);
    if (!e) continue;
    if (e->kind == Event::kMouse) {
      const bool inRows = e->row >= w.top && e->row <= w.bottom;
      if (inRows && e->col >= w.left && e->col <= w.right) {
        // A click on an item chooses it at once, without moving the cursor there first.
        chosen = v.first + (e->row - w.top) + 1;
      } else if (inRows && e->col == w.right + 1 && v.count > v.visible) {
        if (e->row == w.top) {
          v.MoveTo(v.selected - 1);
        } else if (e->row == w.bottom) {
          v.MoveTo(v.selected + 1);
        } else {
          v.MoveTo(v.selected + (e->row - w.top < v.selected - v.first ? -v.visible : v.visible));
        }
      } else if (e->row < w.top - 1 || e->row > w.bottom + 1 || e->col < w.left - 1 ||
                 e->col > w.right + 1) {
        // Only a click beyond the frame gives up; one on the frame leaves the list open.
        chosen = 0;
      }
      continue;
    }
    if (e->alt) continue;
    switch (e->key) {
      case kKeyUp:
        v.MoveTo(v.selected - 1);
        break;
      case kKeyDown:
        v.MoveTo(v.selected + 1);
        break;
      case kKeyPageUp:
        v.MoveTo(v.selected - v.visible);
        break;
      case kKeyPageDown:
        v.MoveTo(v.selected + v.visible);
        break;
      case kKeyHome:
        v.MoveTo(0);
        break;
      case kKeyEnd:
        v.MoveTo(v.count - 1);
        break;
      case kKeyEnter:
        chosen = v.selected + 1;
        break;
      case kKeyEsc:
        chosen = 0;
        break;
      default:
        if (e->key > ' ' && e->key < 127) {
          const char letter = static_cast<char>(std::toupper(e->key));
          for (int step = 1; step <= v.count; ++step) {
            // Starts behind the selection and comes back to it last, so pressing a letter again
            // goes through the items that share it. With 5 items and item 3 selected the order is
            // 4, 0, 1, 2, 3.
            const int item = (v.selected + step) % v.count;
            if (FirstLetter(items[item]) == letter) {
              v.MoveTo(item);
              break;
            }
          }
        }
        break;
    }
  }
  CloseDialogWindow(kListWindow);
  return chosen;
}

}  // namespace veldaru::ui
