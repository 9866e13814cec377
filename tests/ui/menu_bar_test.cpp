#include <gtest/gtest.h>

#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru::ui {
namespace {

using namespace headless;

// File: Load (F4), Save (F2), a separator, Exit (Ctrl-X); an empty menu 2; Freq.Band
// with UHF checked and VHF; Data with Copy disabled (F10) and Clear (F3).
class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    ClearScreen(15, 1);
    MenuInitialise();
    MenuDefineItem(1, 0, 1, "File", 1);
    MenuDefineItem(1, 1, 1, "Load      F4", 1);
    MenuDefineItem(1, 2, 1, "Save      F2", 1);
    MenuDefineItem(1, 3, 1, "-", 1);
    MenuDefineItem(1, 4, 1, "Exit      Ctrl-X", 2);
    MenuDefineItem(2, 0, 1, " ", 1);
    MenuDefineItem(3, 0, 1, " Freq.Band", 3);
    MenuDefineItem(3, 1, 2, " UHF   ", 2);
    MenuDefineItem(3, 2, 1, " VHF   ", 2);
    MenuDefineItem(4, 0, 1, " Data", 2);
    MenuDefineItem(4, 1, 0, "Copy           F10", 2);
    MenuDefineItem(4, 2, 1, "Clear          F3", 1);
    MenuSetShortcut(1, 1, kKeyF1 + 3);
    MenuSetShortcut(1, 2, kKeyF1 + 1);
    MenuSetShortcut(1, 4, kKeyCtrlX);
    MenuSetShortcut(4, 1, kKeyF1 + 9);
    MenuSetShortcut(4, 2, kKeyF1 + 2);
    MenuEnable();
    MenuSetColours(0, 7, 4, 8, 15, 0, 12);
    MenuPrepare();
    MenuDraw();
  }

  // Polls once per queued event until the script is used up; the choice, or {0, 0}.
  std::pair<int, int> Poll() {
    while (Headless().Pending() > 0) {
      MenuPollKey();
      if (MenuQuery(2) == 1) return {MenuQuery(0), MenuQuery(1)};
    }
    return {0, 0};
  }
};

TEST_F(MenuBarTest, ChoicesByKeys) {
  struct Case {
    std::vector<std::string> keys;
    std::pair<int, int> choice;
  };
  const Case cases[] = {
      {{"Alt-F", "Enter"}, {1, 1}},
      {{"Alt-F", "Down", "Enter"}, {1, 2}},
      {{"Alt-F", "Down", "Down", "Enter"}, {1, 4}},  // over the separator
      {{"Alt-F", "Up", "Enter"}, {1, 4}},            // round the menu
      {{"Alt-F", "x"}, {1, 4}},                      // an access letter
      {{"Alt-F", "Right", "Enter"}, {3, 1}},         // past the empty menu
      {{"Alt-F", "Left", "Enter"}, {4, 2}},          // round the bar
      {{"Alt-R", "Down", "Enter"}, {3, 2}},
      {{"Alt-r", "v"}, {3, 2}},
      {{"Alt-F", "Alt-D", "Enter"}, {4, 2}},  // the disabled Copy is passed over
      {{"Alt-D", "Down", "Enter"}, {4, 2}},
      {{"Alt-D", "o", "Esc"}, {0, 0}},  // Copy's letter chooses nothing
      {{"Esc", "Enter"}, {1, 1}},       // a lone Esc opens the first menu
      {{"Alt-F", "Esc"}, {0, 0}},
      {{"F2"}, {1, 2}},
      {{"F3"}, {4, 2}},
      {{"Ctrl-X"}, {1, 4}},
      {{"F10"}, {0, 0}},  // the short-cut of a disabled item
      {{"F9", "Enter", "a", "Alt-Z"}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front() + (c.keys.size() > 1 ? " " + c.keys[1] : ""));
    QueueKeyList(c.keys);
    EXPECT_EQ(Poll(), c.choice);
    EXPECT_EQ(Headless().Pending(), 0);
  }
}

TEST_F(MenuBarTest, APendingChoiceIsReportedOnce) {
  Keys("F2");
  MenuPollKey();
  EXPECT_EQ(MenuQuery(2), 1);
  EXPECT_EQ(MenuQuery(2), 0);
  EXPECT_EQ(MenuQuery(0), 1);
  EXPECT_EQ(MenuQuery(1), 2);
}

TEST_F(MenuBarTest, ShortCutsWaitOnlyWhileNoMenuIsOpen) {
  Keys("Alt-F", "F3", "Esc");
  EXPECT_EQ(Poll(), std::make_pair(0, 0));
}

TEST_F(MenuBarTest, ChoicesByMouse) {
  // The titles stand from column 2: "File", " ", " Freq.Band" from 9, " Data" from 20.
  Click(1, 3);
  Click(4, 4);  // the drop-down's second item row: Save
  EXPECT_EQ(Poll(), std::make_pair(1, 2));
  Click(1, 12);
  Click(4, 11);
  EXPECT_EQ(Poll(), std::make_pair(3, 2));
  Click(1, 12);
  Click(15, 60);  // elsewhere: the menu closes
  EXPECT_EQ(Poll(), std::make_pair(0, 0));
  Click(1, 22);
  Click(3, 22);  // the disabled Copy
  Click(4, 22);
  EXPECT_EQ(Poll(), std::make_pair(4, 2));
}

TEST_F(MenuBarTest, DrawingOfBarAndDropDown) {
  EXPECT_EQ(ScreenText(1, 1, 26), " File    Freq.Band  Data  ");
  EXPECT_EQ(Foreground(1, 2), 4);  // the access letter F
  EXPECT_EQ(Foreground(1, 3), 0);
  EXPECT_EQ(Foreground(1, 11), 4);  // the r of Freq.Band
  const ScreenGrid before = Screen();
  Keys("Alt-R");
  EXPECT_TRUE(RunUntilInputWait([] { MenuPollKey(); }));
  EXPECT_EQ(Background(1, 10), 0);  // the open title in the cursor colours
  EXPECT_EQ(ScreenText(2, 8, 18), "┌" + Repeat("─", 9) + "┐");
  EXPECT_EQ(ScreenText(3, 8, 18), "│√ UHF    │");
  EXPECT_EQ(ScreenText(4, 8, 18), "│  VHF    │");
  EXPECT_EQ(Background(3, 10), 0);  // the highlighted item
  EXPECT_EQ(Foreground(3, 11), 12);
  EXPECT_EQ(Background(4, 10), 7);

  SetUp();
  Keys("Alt-F");
  EXPECT_TRUE(RunUntilInputWait([] { MenuPollKey(); }));
  EXPECT_EQ(ScreenText(5, 1, 20), "├" + Repeat("─", 18) + "┤");
  SetUp();
  Keys("Alt-D");
  EXPECT_TRUE(RunUntilInputWait([] { MenuPollKey(); }));
  EXPECT_EQ(Foreground(3, 22), 8);  // the disabled Copy
  SetUp();
  Keys("Alt-D", "Esc");
  MenuPollKey();
  for (int c = 1; c <= kScreenCols; ++c) EXPECT_EQ(Screen().At(3, c), before.At(3, c));
}

TEST_F(MenuBarTest, StatesCanChange) {
  MenuSetItemState(3, 1, kItemEnabled);
  MenuSetItemState(3, 2, kItemChecked);
  EXPECT_EQ(MenuItemState(3, 2), kItemChecked);
  EXPECT_EQ(MenuItemState(3, 9), -1);
  MenuSetItemState(4, 1, kItemEnabled);
  Keys("F10");
  EXPECT_EQ(Poll(), std::make_pair(4, 1));
}

TEST_F(MenuBarTest, PollingWaitsInTheBackEndInsteadOfSpinning) {
  Keys("a");
  MenuPollKey();
  EXPECT_EQ(Headless().LastTimeout(), kMenuPollWaitMs);
  EXPECT_THROW(MenuPollKey(), ScriptRanOut);
}

}  // namespace
}  // namespace veldaru::ui
