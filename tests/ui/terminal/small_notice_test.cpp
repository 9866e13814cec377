/*
 * Runs typed events through SmallNoticeAfter and compares the two flags left at the end: one
 * Ctrl-X sets the first, a second right after it swaps that for the other, and a different key
 * takes the first back.
 */
#include "ui/terminal/small_notice.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/terminal/events.h"

namespace veldaru::ui {
namespace {

using test_events::Click;
using test_events::Key;

TEST(SmallNotice, IgnoresKeysButCtrlXTwiceLeaves) {
  const struct {
    const char* name;
    std::vector<Event> typed;
    SmallNotice expected;
  } cases[] = {
      {"nothing", {}, {false, false}},
      {"keys", {Key('a'), Key(kKeyEnter), Key(kKeyEsc), Key('x', true)}, {false, false}},
      {"a click", {Click(1, 1)}, {false, false}},
      {"Ctrl-X", {Key(kKeyCtrlX)}, {true, false}},
      {"Ctrl-X, Ctrl-X", {Key(kKeyCtrlX), Key(kKeyCtrlX)}, {false, true}},
      {"Ctrl-X, another key", {Key(kKeyCtrlX), Key('y')}, {false, false}},
      {"Ctrl-X, a click", {Key(kKeyCtrlX), Click(2, 2)}, {true, false}},
      {"Ctrl-X, Esc, Ctrl-X", {Key(kKeyCtrlX), Key(kKeyEsc), Key(kKeyCtrlX)}, {true, false}},
      {"Ctrl-X, Alt+X", {Key(kKeyCtrlX), Key(kKeyCtrlX, true)}, {false, false}},
  };
  for (const auto& c : cases) {
    SmallNotice notice;
    // Each result feeds the next call. A click leaves the first flag standing, whereas Ctrl-X with
    // Alt counts as a different key and clears it.
    for (const Event& e : c.typed) notice = SmallNoticeAfter(notice, e);
    EXPECT_EQ(notice, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace veldaru::ui
