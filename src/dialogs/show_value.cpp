/*
 * Draws value texts and field labels in the current window, plain or with foreground and
 * background swapped. ShowValue and ShowLabel both write through WriteInColours, which puts the
 * window's own colours back afterwards, and they hide the mouse cursor while they draw.
 */
#include "dialogs/show_value.h"

#include <algorithm>
#include <string_view>

#include "programming/value_tables.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

void WriteInColours(int highlight, int row, int column, std::string_view text) {
  const ui::TextColours own = ui::WindowTextColours();
  if (highlight == kHighlightColours) {
    ui::SetTextColours(own.bg, own.fg);
  } else {
    ui::SetTextColours(own.fg, own.bg);
  }
  ui::PlaceText(row, column);
  ui::PutText(ui::kPutCut, text);
  ui::SetTextColours(own.fg, own.bg);
}

}  // namespace

void ShowValue(int highlight, int kind, int row, int column, int width, int index, double number) {
  ui::MouseHideCursor();
  // Blanks go first so that a shorter text leaves nothing of a longer one: width 4 clears 7
  // columns. A negative sum is held at 0, as a string length cannot be negative.
  WriteInColours(kNormalColours, row, column, std::string(std::max(width + 3, 0), ' '));
  WriteInColours(highlight, row, column, ValueText(kind, index, number, width));
  ui::MouseShowCursor();
}

void ShowLabel(int highlight, const DialogTable& family, int field, std::string_view name) {
  const DialogField* f = FieldOf(family, field);
  if (f == nullptr) return;
  const std::string_view text = name.empty() ? f->name : name;
  if (text.empty()) return;
  ui::MouseHideCursor();
  WriteInColours(highlight, f->labelRow, f->labelColumn, text);
  ui::MouseShowCursor();
}

}  // namespace veldaru
