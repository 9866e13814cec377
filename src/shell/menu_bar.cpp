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

bool quitRequested = false;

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

struct MenuItem {
  int menu;
  int item;  // 0 is the menu's title
  std::string_view text;
  int accessKeyPos;
  int state;
};

// Menus 1 to 6 and the title of menu 7 in bar order. The Port items follow the port
// rules and the hint of menu 8 comes after them.
constexpr MenuItem kMenuItems[] = {
    {1, 0, "File", 1, kItemEnabled},
    {1, 1, "Load      F4", 1, kItemEnabled},
    {1, 2, "Save      F2", 1, kItemEnabled},
    {1, 3, "Delete      ", 1, kItemEnabled},
    {1, 4, "Print     F5", 1, kItemEnabled},
    {1, 5, "-", 1, kItemEnabled},
    {1, 6, "Help      F1", 1, kItemEnabled},
    {1, 7, "Exit      Ctrl-X", 2, kItemEnabled},
    {2, 0, " ", 1, kItemEnabled},
    {3, 0, " Freq.Band", 3, kItemEnabled},
    {3, 1, " UHF   ", 2, kItemChecked},
    {3, 2, " VHF   ", 2, kItemEnabled},
    {4, 0, " Grp/Ch", 2, kItemEnabled},
    {4, 1, "Number Of Groups", 11, kItemEnabled},
    {4, 2, "Number Of Channels", 11, kItemEnabled},
    {5, 0, " Data", 2, kItemEnabled},
    {5, 1, "Copy           F10", 2, kItemEnabled},
    {5, 2, "Clear          F3", 1, kItemEnabled},
    {5, 3, "Channel Data   F8", 2, kItemEnabled},
    {5, 4, "Common Data    F9", 3, kItemEnabled},
    {6, 0, " Transfer", 2, kItemEnabled},
    {6, 1, "Program      F6", 1, kItemEnabled},
    {6, 2, "Read         F7", 1, kItemEnabled},
    {7, 0, " Port", 2, kItemEnabled},
};

constexpr std::string_view kCom1Text = " COM1   ";
constexpr std::string_view kCom2Text = " COM2   ";
constexpr int kComAccessKeyPos = 5;
constexpr std::string_view kHintText = "     Alt= Menu";

constexpr int FunctionKey(int n) {
  return ui::kKeyF1 + n - 1;
}

struct Shortcut {
  int key;
  int menu;
  int item;
};

// In the order they are bound: Load, Save, Print, Help, Exit, Copy, Clear, Channel Data,
// Common Data, Program, Read.
constexpr Shortcut kShortcuts[] = {
    {FunctionKey(4), 1, 1}, {FunctionKey(2), 1, 2},  {FunctionKey(5), 1, 4}, {FunctionKey(1), 1, 6},
    {ui::kKeyCtrlX, 1, 7},  {FunctionKey(10), 5, 1}, {FunctionKey(3), 5, 2}, {FunctionKey(8), 5, 3},
    {FunctionKey(9), 5, 4}, {FunctionKey(6), 6, 1},  {FunctionKey(7), 6, 2},
};

// Foreground, background, highlight, disabled foreground, cursor foreground, cursor
// background, cursor highlight.
constexpr std::array<int, 7> kMonochromeMenuColours = {0, 7, 15, 8, 7, 0, 15};
constexpr std::array<int, 7> kColourMenuColours = {0, 7, 4, 8, 15, 0, 12};

constexpr int kMainHelpTopic = 1;

void DefinePortItems() {
  const Int16 state = StartUpPorts().State();
  // First by the ports found...
  ui::MenuDefineItem(kPortMenu, kCom1Item, state == 2 ? kItemDisabled : kItemEnabled, kCom1Text,
                     kComAccessKeyPos);
  ui::MenuDefineItem(kPortMenu, kCom2Item, state == 1 ? kItemDisabled : kItemEnabled, kCom2Text,
                     kComAccessKeyPos);
  // ...then by the port selected: the other port stays choosable only when both exist.
  // With no port selected COM2 shows checked; the transfer commands then find no port.
  const int other = state == 3 ? kItemEnabled : kItemDisabled;
  const bool com1 = working.SelectedPort == kCom1;
  ui::MenuSetItemState(kPortMenu, kCom1Item, com1 ? kItemChecked : other);
  ui::MenuSetItemState(kPortMenu, kCom2Item, com1 ? other : kItemChecked);
}

void DispatchFile(int item) {
  switch (item) {
    case 1:
      LoadDataFile();
      // Also after a Load that was cancelled or failed.
      SetBandMarks(programmingData.freqBand);
      break;
    case 2:
      SaveDataFile();
      break;
    case 3:
      DeleteDataFile();
      break;
    case 4:
      PrintReport();
      break;
    case 6:
      ShowHelp(kMainHelpTopic);
      break;
    case 7:
      quitRequested = true;
      break;
    default:  // 5 is the separator
      break;
  }
}

void DispatchBand(int item) {
  if (item != kUhfItem && item != kVhfItem) return;
  programmingData.freqBand = static_cast<Int16>(item == kUhfItem ? kUhf : kVhf);
  SetBandMarks(programmingData.freqBand);
}

void DispatchGroups(int item) {
  switch (item) {
    case 1:
      EditGroupCount();
      break;
    case 2:
      EditChannelCounts();
      break;
    default:
      break;
  }
}

void DispatchData(int item) {
  switch (item) {
    case 1:
      CopyData(kCopyGroups);
      break;
    case 2: {
      // "All Group" and "One Group" are the erase modes 1 and 2; "Cancel" erases nothing.
      const int answer = ShowMessage(kClearQuestionMessage);
      if (answer == kEraseAllGroups || answer == kEraseOneGroup) EraseData(answer);
      break;
    }
    case 3:
      // The group list comes back after the editor, until it is cancelled.
      while (PickGroup() != 0) EditChannels();
      break;
    case 4:
      EditCommonData();
      break;
    default:
      break;
  }
}

}  // namespace

void DefineMenuBar() {
  for (const MenuItem& m : kMenuItems) {
    ui::MenuDefineItem(m.menu, m.item, m.state, m.text, m.accessKeyPos);
  }
  DefinePortItems();
  ui::MenuDefineItem(kHintMenu, 0, kItemEnabled, kHintText, 1);
  for (const Shortcut& s : kShortcuts) ui::MenuSetShortcut(s.menu, s.item, s.key);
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

void DispatchMenuChoice() {
  const int menu = ui::MenuQuery(0);
  const int item = ui::MenuQuery(1);
  switch (menu) {
    case kFileMenu:
      DispatchFile(item);
      break;
    case kBandMenu:
      DispatchBand(item);
      break;
    case kGroupMenu:
      DispatchGroups(item);
      break;
    case kDataMenu:
      DispatchData(item);
      break;
    case kTransferMenu:
    case kPortMenu:
      // A failed data check opens the channel data editor at the offending channel.
      if (TransferCommand(menu, item, StartUpPorts()) == kOpenChannelEditor) EditChannels();
      // A Read replaces the data with the radio's, band and all.
      SetBandMarks(programmingData.freqBand);
      break;
    default:  // menus 2 and 8 hold no items
      break;
  }
}

}  // namespace veldaru
