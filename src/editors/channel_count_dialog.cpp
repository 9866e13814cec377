// Number Of Channels: the channel count of each group in use, 12 to 99, at most 200 in
// all. The records move with the new counts so that the groups stay one after another:
// a group that shrinks loses its last channels, one that grows gets cleared channels at
// its end.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "dialogs/alerts.h"
#include "dialogs/declared_dialog.h"
#include "dialogs/dialog_helpers.h"
#include "dialogs/dialog_turn.h"
#include "dialogs/show_value.h"
#include "editors/editors.h"
#include "programming/channel_table.h"
#include "programming/decimal_text.h"
#include "programming/messages.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr int kFewestChannels = 12;
constexpr int kMostChannels = 99;

constexpr DialogText kTexts[] = {
    {1, 3, " Number of channels in groups"},
    {2, 3, "[Default is 12 channels/group]"},
};
// The field of group g is edit field g on row g + 3; its label is all name.
constexpr DialogField kGroupFields[] = {
    {1, 4, 23, 2, ui::kModeDigits, 0, 4, 10, " Group 1", " Group 1"},
    {2, 5, 23, 2, ui::kModeDigits, 0, 5, 10, " Group 2", " Group 2"},
    {3, 6, 23, 2, ui::kModeDigits, 0, 6, 10, " Group 3", " Group 3"},
    {4, 7, 23, 2, ui::kModeDigits, 0, 7, 10, " Group 4", " Group 4"},
    {5, 8, 23, 2, ui::kModeDigits, 0, 8, 10, " Group 5", " Group 5"},
    {6, 9, 23, 2, ui::kModeDigits, 0, 9, 10, " Group 6", " Group 6"},
    {7, 10, 23, 2, ui::kModeDigits, 0, 10, 10, " Group 7", " Group 7"},
    {8, 11, 23, 2, ui::kModeDigits, 0, 11, 10, " Group 8", " Group 8"},
    {9, 12, 23, 2, ui::kModeDigits, 0, 12, 10, " Group 9", " Group 9"},
};

// The window, its rule and its buttons grow with the number of groups n.
struct CountsDialog {
  explicit CountsDialog(int n)
      : rules{n + 4},
        buttons{{kOk, "OK", n + 5, 10}, {kCancel, "Cancel", n + 5, 20}},
        table{{6, 22, n + 10, 58}, rules, kTexts, std::span(kGroupFields).first(n), buttons} {}
  CountsDialog(const CountsDialog&) = delete;
  CountsDialog& operator=(const CountsDialog&) = delete;
  int rules[1];
  DialogButton buttons[2];
  DialogTable table;
};

int FieldValue(int field) {
  return static_cast<int>(ReadLeadingInteger(TrimBlanks(ui::EditFieldText(field))).value_or(0));
}

struct Counts {
  const DialogTable* table = nullptr;
  int groups = 0;
  DialogFocus focus;
  bool done = false;

  void Mark(int colours) const {
    if (focus.button == 0) ShowLabel(colours, *table, focus.field);
  }
};

// A count that is not 12 to 99 cannot leave its field.
bool FieldPasses(const Counts& c) {
  const int v = FieldValue(c.focus.field);
  if (v >= kFewestChannels && v <= kMostChannels) return true;
  ShowMessage(kChannelCountMessage);
  return false;
}

void Apply(Counts& c) {
  std::array<int, kGroupMax + 1> counts{};
  for (int g = 1; g <= c.groups; ++g) counts[g] = FieldValue(g);
  if (ChangeChannelCounts(programmingData, counts)) {
    c.done = true;
  } else {
    ShowMessage(kTooManyChannelsMessage);
  }
}

// OK, as the button chosen: it is highlighted while the counts are applied.
void Choose(Counts& c, int button) {
  if (button != kOk) {
    c.done = true;
    return;
  }
  ui::SetButtonState(kOk, ui::kButtonDefault);
  Apply(c);
}

// The focus leaves a group's field only with a count that passes; a click on a button
// leaves the focus there, and a click on Cancel needs no count.
bool TakenOnField(Counts& c, int event) {
  if (c.focus.button != 0) return false;
  switch (event) {
    case ui::kEventButton:
      if (ui::DialogEvent(1) == kCancel) {
        c.done = true;
      } else if (FieldPasses(c)) {
        ClearDefaultButton(ButtonCount(*c.table));
        Choose(c, kOk);
      }
      return true;
    case ui::kEventUp:
    case ui::kEventDown:
    case ui::kEventField:
    case ui::kEventTab:
    case ui::kEventEnter:
      return !FieldPasses(c);
    default:
      return false;
  }
}

}  // namespace

void EditChannelCounts() {
  const int groups = std::clamp<int>(programmingData.layout.groupCount, 1, kGroupMax);
  const CountsDialog dialog(groups);
  const int handle = OpenDialog(dialog.table);
  if (handle == 0) return;
  for (int g = 1; g <= groups; ++g) {
    AddField(dialog.table, g, std::to_string(programmingData.layout.channelsInGroup[g]));
  }
  Counts c;
  c.table = &dialog.table;
  c.groups = groups;
  ShowLabel(kHighlightColours, dialog.table, 1);
  const TurnRules turn{.mark = [&c](int colours) { c.Mark(colours); }, .lastField = &c.groups};
  while (!c.done) {
    const int event = RunDialogTurn(dialog.table, c.focus);
    if (TakenOnField(c, event)) continue;
    const TurnResult t = DialogTurn(dialog.table, c.focus, event, turn);
    if (t.button != 0) Choose(c, t.button);
  }
  ui::CloseDialogWindow(handle);
}

}  // namespace veldaru
