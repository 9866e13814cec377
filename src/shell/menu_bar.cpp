#include "shell/menu_bar.h"

#include <array>
#include <string_view>

#include "dialogs/alerts.h"
#include "dialogs/help_screens.h"
#include "editors/common_editors.h"
#include "editors/editors.h"
#include "files/file_commands.h"
#include "printing/print_report.h"
#include "programming/alert.h"
#include "programming/messages.h"
#include "shell/start_up.h"
#include "transfer_screens/transfer_commands.h"
#include "ui/backend.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

using ui::kItemChecked;
using ui::kItemDisabled;
using ui::kItemEnabled;

constexpr int kFileMenu = 1;
constexpr int kBandMenu = 3;
constexpr int kGroupMenu = 4;
constexpr int kDataMenu = 5;
// Transfer (6) and Port (7): transfer_screens/transfer_commands.h.
constexpr int kHintMenu = 8;

constexpr int kUhfItem = 1;
constexpr int kVhfItem = 2;

constexpr int FunctionKey(int n) {
  return ui::kKeyF1 + n - 1;
}

constexpr MenuResult kGoOn = MenuResult::kGoOn;

// A menu action of a command that leaves the main loop going on.
template <auto command>
MenuResult GoOn() {
  command();
  return kGoOn;
}

// A Read replaces the data with the radio's, band and all; a failed data check opens the
// channel data editor at the offending channel.
MenuResult Transfer(int menu, int item) {
  if (TransferCommand(menu, item, StartUpPorts()) == kOpenChannelEditor) EditChannels();
  SetBandMarks(programmingData.freqBand);
  return kGoOn;
}

MenuResult ChooseBand(Int16 band) {
  programmingData.freqBand = band;
  SetBandMarks(programmingData.freqBand);
  return kGoOn;
}

struct MenuItem {
  int menu;
  int item;  // 0 is the menu's title
  std::string_view text;
  int accessKeyPos;
  int state;  // the Port items then follow the port rules (DefinePortItems)
  int shortcut = 0;
  MenuResult (*action)() = nullptr;  // none for a title, the separator and the hint
};

// Every menu item in bar order, with its short-cut key and what choosing it does. The
// short-cuts are bound in this order too.
constexpr MenuItem kMenuItems[] = {
    {kFileMenu, 0, "File", 1, kItemEnabled},
    {kFileMenu, 1, "Load      F4", 1, kItemEnabled, FunctionKey(4),
     [] {
       LoadDataFile();
       // Also after a Load that was cancelled or failed.
       SetBandMarks(programmingData.freqBand);
       return kGoOn;
     }},
    {kFileMenu, 2, "Save      F2", 1, kItemEnabled, FunctionKey(2), GoOn<SaveDataFile>},
    {kFileMenu, 3, "Delete      ", 1, kItemEnabled, 0, GoOn<DeleteDataFile>},
    {kFileMenu, 4, "Print     F5", 1, kItemEnabled, FunctionKey(5), GoOn<PrintReport>},
    {kFileMenu, 5, "-", 1, kItemEnabled},
    {kFileMenu, 6, "Help      F1", 1, kItemEnabled, FunctionKey(1),
     [] {
       ShowHelp(HelpTopic::kMainMenu);
       return kGoOn;
     }},
    {kFileMenu, 7, "Exit      Ctrl-X", 2, kItemEnabled, ui::kKeyCtrlX,
     [] { return MenuResult::kQuit; }},
    {2, 0, " ", 1, kItemEnabled},
    {kBandMenu, 0, " Freq.Band", 3, kItemEnabled},
    {kBandMenu, kUhfItem, " UHF   ", 2, kItemChecked, 0, [] { return ChooseBand(kUhf); }},
    {kBandMenu, kVhfItem, " VHF   ", 2, kItemEnabled, 0, [] { return ChooseBand(kVhf); }},
    {kGroupMenu, 0, " Grp/Ch", 2, kItemEnabled},
    {kGroupMenu, 1, "Number Of Groups", 11, kItemEnabled, 0, GoOn<EditGroupCount>},
    {kGroupMenu, 2, "Number Of Channels", 11, kItemEnabled, 0, GoOn<EditChannelCounts>},
    {kDataMenu, 0, " Data", 2, kItemEnabled},
    {kDataMenu, 1, "Copy           F10", 2, kItemEnabled, FunctionKey(10),
     [] {
       CopyData(kCopyGroups);
       return kGoOn;
     }},
    {kDataMenu, 2, "Clear          F3", 1, kItemEnabled, FunctionKey(3),
     [] {
       // "All Group" and "One Group" are the erase modes 1 and 2; "Cancel" erases nothing.
       const int answer = ShowMessage(kClearQuestionMessage);
       if (answer == kEraseAllGroups || answer == kEraseOneGroup) EraseData(answer);
       return kGoOn;
     }},
    {kDataMenu, 3, "Channel Data   F8", 2, kItemEnabled, FunctionKey(8),
     [] {
       // The group list comes back after the editor, until it is cancelled.
       while (PickGroup() != 0) EditChannels();
       return kGoOn;
     }},
    {kDataMenu, 4, "Common Data    F9", 3, kItemEnabled, FunctionKey(9), GoOn<EditCommonData>},
    {kTransferMenu, 0, " Transfer", 2, kItemEnabled},
    {kTransferMenu, kProgramItem, "Program      F6", 1, kItemEnabled, FunctionKey(6),
     [] { return Transfer(kTransferMenu, kProgramItem); }},
    {kTransferMenu, kReadItem, "Read         F7", 1, kItemEnabled, FunctionKey(7),
     [] { return Transfer(kTransferMenu, kReadItem); }},
    {kPortMenu, 0, " Port", 2, kItemEnabled},
    {kPortMenu, kCom1Item, " COM1   ", 5, kItemEnabled, 0,
     [] { return Transfer(kPortMenu, kCom1Item); }},
    {kPortMenu, kCom2Item, " COM2   ", 5, kItemEnabled, 0,
     [] { return Transfer(kPortMenu, kCom2Item); }},
    {kHintMenu, 0, "     Alt= Menu", 1, kItemEnabled},
};

// Foreground, background, highlight, disabled foreground, cursor foreground, cursor
// background, cursor highlight.
constexpr std::array<int, 7> kMonochromeMenuColours = {0, 7, 15, 8, 7, 0, 15};
constexpr std::array<int, 7> kColourMenuColours = {0, 7, 4, 8, 15, 0, 12};

// The port selected is checked; the other stays choosable only when both ports were
// found. With no port selected COM2 shows checked; the transfer commands then find no
// port.
void DefinePortItems() {
  const int other = StartUpPorts().State() == kBothPortsFound ? kItemEnabled : kItemDisabled;
  const bool com1 = working.SelectedPort == kCom1;
  ui::MenuSetItemState(kPortMenu, kCom1Item, com1 ? kItemChecked : other);
  ui::MenuSetItemState(kPortMenu, kCom2Item, com1 ? other : kItemChecked);
}

}  // namespace

void DefineMenuBar() {
  for (const MenuItem& m : kMenuItems) {
    ui::MenuDefineItem(m.menu, m.item, m.state, m.text, m.accessKeyPos);
  }
  DefinePortItems();
  for (const MenuItem& m : kMenuItems) {
    if (m.shortcut != 0) ui::MenuSetShortcut(m.menu, m.item, m.shortcut);
  }
  ui::MenuEnable();
  const std::array<int, 7>& c =
      working.colourDisplay != 0 ? kColourMenuColours : kMonochromeMenuColours;
  ui::MenuSetColours(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
  ui::MenuPrepare();
}

void SetBandMarks(int freqBand) {
  const bool uhf = freqBand == kUhf;
  ui::MenuSetItemState(kBandMenu, kUhfItem, uhf ? kItemChecked : kItemEnabled);
  ui::MenuSetItemState(kBandMenu, kVhfItem, uhf ? kItemEnabled : kItemChecked);
}

MenuResult DispatchMenuChoice() {
  const int menu = ui::MenuQuery(0);
  const int item = ui::MenuQuery(1);
  for (const MenuItem& m : kMenuItems) {
    if (m.menu == menu && m.item == item && m.action != nullptr) return m.action();
  }
  return kGoOn;
}

}  // namespace veldaru
