/*
 * Holds the help texts with the box of each, and shows one as an alert box with a single "OK"
 * button. ScreenOf finds the entry of a topic in a table built once, and HelpText, HelpBox and
 * ShowHelp all go through it. A topic without an entry, such as kNone, gives an empty result and
 * no box. HelpText joins the pieces with nothing between them, so each piece carries its own
 * closing bars.
 */
#include "dialogs/help_screens.h"

#include <string_view>
#include <vector>

#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

// One topic's entry. The texts are views, so they must refer to storage that lasts as long as the
// table, as string literals do.
struct HelpScreen {
  HelpTopic topic;
  // Handed to the alert box as it stands; nothing here fits it to the number or the width of the
  // lines, so a longer text needs its box changed by hand.
  Rect box;
  // May be empty, as for the main menu, whose text then begins with its first line.
  std::string_view heading;
  // In the order shown. An entry of the table is not always a whole sentence: a long explanation
  // runs on in the next one, indented with spaces.
  std::vector<std::string_view> lines;
};

constexpr std::string_view kHeading = "                   HELP FILE||";
// Fewer leading spaces than kHeading, for narrower boxes: columns 4 to 50 or 29 to 75 are 47 wide,
// while those under kHeading are 50 or 53. The spaces alone place the heading, as the box is shown
// with kAlertLeft.
constexpr std::string_view kShortHeading = "                HELP FILE||";

// The BATTERY SAVE, TX TIME OUT TIMER and DTMF topics share their frame and differ in the two lines
// after the first two.
std::vector<std::string_view> DialogLines(std::string_view own1, std::string_view own2) {
  // own1 and own2 are kept as views in the result, which ends up in the static table: pass
  // literals, not temporary strings.
  return {" +      : Increase value of selected item.|",
          " -      : Decrease value of selected item.|",
          own1,
          own2,
          " Cancel : Go back to the previous menu without|",
          "          saving any data.|",
          " Help   : Display this help file.|"};
}

// The table is built at the first call and kept until the program ends, so the reference returned,
// and pointers to its entries, stay valid. It is const because every caller shares it.
const std::vector<HelpScreen>& Screens() {
  static const std::vector<HelpScreen> screens = {
      {HelpTopic::kMainMenu,
       {4, 3, 24, 77},
       "",
       {" File       : Load    - Loads a programming data file from disk.|",
        "              Save    - Saves programming data to disk.|",
        "              Delete  - Erases a programming data file.|",
        "              Print   - Prints programming data|",
        "              Help    - Displays this help file.|",
        "              Exit    - Quits program and Returns to DOS.|",
        " Freq.Band  : UHF, VHF- Selects frequency band [402-512] or [138-175] MHz.|",
        " Grp/Ch     : Number Of Groups  - Number of programming groups.|",
        "              Number Of Channels- Number of programming channels.|",
        " Data       : Copy    - Copies from one group to another group|",
        "              Clear   - Clears all groups, or only one group.|",
        "              Channel Data- Gets the data for a channel.|",
        "              Common Data - Gets the common data of all groups.|",
        " Transfer   : Program - Programs programming data to the radio.|",
        "              Read    - Reads data from the radio.|",
        " Port       : Select either COM1 or COM2.|",
        " MOUSE      : Only use the left mouse button|"}},
      {HelpTopic::kChannelData,
       {5, 26, 22, 78},
       kHeading,
       {" +            : Increase value of selected item.|",
        " -            : Decrease value of selected item.|",
        " space        : Toggle ON/OFF or YES/NO|",
        " OK           : Save  all of  channel data  & go|", "                back to main menu.|",
        " Cancel       : Go back  to  main menu  without|", "                saving any data.|",
        " Help         : Display this help file.|",
        " Clear        : Erase the currently edited data.|",
        " Goto Ch.     : Go to a specified channel.|",
        " Previous Ch. : Go to the previous channel.|", " Next Ch.     : Go to the next channel.|",
        " Copy         : Copy from a channel to another one.|"}},
      {HelpTopic::kCommonData,
       {8, 29, 22, 78},
       kHeading,
       {" +            : Increase value of selected item.|",
        " -            : Decrease value of selected item.|",
        " space        : Toggle ON/OFF or PRI CH/BUSY CH.|",
        " EDIT         : Change values of Battery Save or|",
        "                TX Time Out Timer or DTMF.|",
        " OK           : Save  all of  common data  & go|", "                back to main menu.|",
        " Cancel       : Go back  to  main menu  without|", "                saving any data.|",
        " Help         : Display this help file.|"}},
      {HelpTopic::kBatterySave,
       {11, 4, 22, 50},
       kShortHeading,
       DialogLines(" OK     : Save current values of battery save|",
                   "          timer & exit to the previous menu.|")},
      {HelpTopic::kTimeOutTimer,
       {11, 4, 22, 50},
       kShortHeading,
       DialogLines(" OK     : Save current values of time out|",
                   "          timer & exit to the previous menu.|")},
      {HelpTopic::kDtmf,
       {4, 4, 15, 50},
       kShortHeading,
       DialogLines(" space  : Toggle.|", " OK     : Save current values of DTMF.|")},
      {HelpTopic::kSaveFile,
       {11, 29, 23, 75},
       kShortHeading,
       {" OK     : Save all of currently edited data|", "          under chosen file name.|",
        " Cancel : Go back to main menu without saving|", "          any data.|",
        " Help   : Display this help file.|", " Note   : File name should contain at most 8|",
        "          characters (.DAT extension will be|", "          appended if necessary.)|"}},
  };
  return screens;
}

// A linear search over the few topics; the order of the entries does not matter, but a second
// entry for the same topic would never be found.
const HelpScreen* ScreenOf(HelpTopic topic) {
  for (const HelpScreen& screen : Screens()) {
    if (screen.topic == topic) return &screen;
  }
  return nullptr;
}

}  // namespace

std::string HelpText(HelpTopic topic) {
  const HelpScreen* screen = ScreenOf(topic);
  if (screen == nullptr) return {};
  // The text is copied into a string of its own, so the caller may change or keep it without
  // touching the table.
  std::string text(screen->heading);
  for (std::string_view line : screen->lines) text += line;
  return text;
}

Rect HelpBox(HelpTopic topic) {
  const HelpScreen* screen = ScreenOf(topic);
  // A caller that needs to tell a missing topic from a real box has only the default Rect to go
  // by.
  return screen != nullptr ? screen->box : Rect{};
}

int ShowHelp(HelpTopic topic) {
  const HelpScreen* screen = ScreenOf(topic);
  // 0 is returned without opening a box; otherwise the result is what the alert box returns.
  if (screen == nullptr) return 0;
  const Rect box = screen->box;
  // The two empty labels stand in the places after "OK", which is the only button given a text.
  return ui::ShowAlertBox(ui::kAlertLeft, HelpText(topic), box.top, box.left, box.bottom, box.right,
                          "OK", "", "");
}

}  // namespace veldaru
