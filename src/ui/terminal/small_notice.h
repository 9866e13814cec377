// The notice a terminal smaller than 80 x 24 shows instead of the screen, and what the
// keys typed at it do: every key is ignored, except that Ctrl-X asks whether to leave
// and a second Ctrl-X leaves. Pure, so that the texts and the keys are tested without a
// terminal.
#pragma once

#include <string_view>
#include <vector>

#include "ui/backend.h"

namespace veldaru::ui {

struct SmallNotice {
  bool asking = false;  // the notice asks whether to leave
  bool leave = false;   // the user chose to leave
  bool operator==(const SmallNotice&) const = default;
};

// The notice's lines, from the terminal's first row.
std::vector<std::string_view> SmallNoticeLines(const SmallNotice& notice);

// The notice after an event typed at it.
SmallNotice SmallNoticeAfter(const SmallNotice& notice, const Event& event);

}  // namespace veldaru::ui
