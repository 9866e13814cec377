// Input events as the terminal tests expect them.
#pragma once

#include "ui/backend.h"

namespace veldaru::ui::test_events {

inline Event Key(int key, bool alt = false) {
  Event event;
  event.key = key;
  event.alt = alt;
  return event;
}

inline Event Click(int row, int col) {
  Event event;
  event.kind = Event::kMouse;
  event.row = row;
  event.col = col;
  return event;
}

}  // namespace veldaru::ui::test_events
