/*
 * Picks one of two fixed texts by whether the question is open and works out the next state from
 * the old one: Ctrl-X while waiting asks, Ctrl-X while asking leaves, and another key takes the
 * question back.
 */
#include "ui/terminal/small_notice.h"

namespace veldaru::ui {

namespace {

constexpr std::string_view kWaiting[] = {
    "The terminal is too small.", "VELDARU/V needs 80 x 24 or more.",
    "Please enlarge the window.", "Until then, keys are ignored.",
    "Ctrl-X leaves VELDARU/V.",
};

constexpr std::string_view kAsking[] = {
    "The terminal is too small.",      "VELDARU/V needs 80 x 24 or more.",
    "Leave VELDARU/V without saving?", "Ctrl-X again: leave.",
    "Any other key: keep waiting.",
};

}  // namespace

std::vector<std::string_view> SmallNoticeLines(const SmallNotice& notice) {
  if (notice.asking) return {std::begin(kAsking), std::end(kAsking)};
  return {std::begin(kWaiting), std::end(kWaiting)};
}

SmallNotice SmallNoticeAfter(const SmallNotice& notice, const Event& event) {
  if (event.kind != Event::kKey) return notice;  // a click on what cannot be seen
  SmallNotice next = notice;
  // With Alt held it counts as any other key, so it neither asks nor leaves.
  const bool ctrlX = event.key == kKeyCtrlX && !event.alt;
  if (notice.asking) {
    next.asking = false;
    next.leave = ctrlX;
  } else {
    next.asking = ctrlX;
  }
  return next;
}

}  // namespace veldaru::ui
