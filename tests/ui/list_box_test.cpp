#include <gtest/gtest.h>

#include <cstdio>

#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru::ui {
namespace {

using namespace headless;

// 130 file names, FILE001.DAT to FILE130.DAT, in a list box of width 14; it shows 15 of
// them on rows 6 to 20, columns 34 to 47.
class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartHeadless();
    ClearScreen(15, 1);
    for (int i = 1; i <= 130; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "FILE%03d.DAT", i);
      names.emplace_back(name);
    }
  }
  std::vector<std::string> names;
};

TEST_F(ListBoxTest, ScrollsToTheLastItem) {
  Keys("End");
  EXPECT_TRUE(RunUntilInputWait([&] { PickFromList(names, 130, 14); }));
  EXPECT_EQ(ScreenText(6, 34, 47), " FILE116.DAT  ");
  EXPECT_EQ(ScreenText(20, 34, 47), " FILE130.DAT  ");
  EXPECT_EQ(Background(20, 34), 1);  // the highlighted item
  EXPECT_EQ(Background(19, 34), 3);
  EXPECT_EQ(ScreenText(20, 48, 48), "▼");

  StartHeadless();
  for (int i = 0; i < 129; ++i) Keys("Down");
  Keys("Enter");
  EXPECT_EQ(PickFromList(names, 130, 14), 130);
}

TEST_F(ListBoxTest, KeysAndClicks) {
  struct Case {
    std::vector<std::string> keys;
    int chosen;
  };
  const Case cases[] = {
      {{"Enter"}, 1},
      {{"Esc"}, 0},
      {{"Down", "Down", "Up", "Enter"}, 2},
      {{"Up", "Enter"}, 1},
      {{"PgDn", "Enter"}, 16},
      {{"PgDn", "PgDn", "PgUp", "Enter"}, 16},
      {{"End", "Down", "Enter"}, 130},
      {{"End", "Home", "Enter"}, 1},
      {{"f", "Enter"}, 2},  // the next item starting with F
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    QueueKeyList(c.keys);
    EXPECT_EQ(PickFromList(names, 130, 14), c.chosen);
  }
  Keys("PgDn");
  Click(8, 40);  // the third row shown, which PgDn has scrolled to item 4
  EXPECT_EQ(PickFromList(names, 130, 14), 4);
  Click(2, 2);  // outside the box
  EXPECT_EQ(PickFromList(names, 130, 14), 0);
}

TEST_F(ListBoxTest, AShortListFitsItsItems) {
  const std::vector<std::string> groups = {"GROUP 1", "GROUP 2", "GROUP 3"};
  const ScreenGrid before = Screen();
  Keys("Down");
  EXPECT_TRUE(RunUntilInputWait([&] { PickFromList(groups, 3, 14); }));
  // Three rows centred between the menu bar and the last row: 12 to 14.
  EXPECT_EQ(ScreenText(11, 33, 48), "┌──────────────┐");
  EXPECT_EQ(ScreenText(13, 33, 48), "│ GROUP 2      │");
  EXPECT_EQ(ScreenText(15, 33, 48), "└──────────────┘");
  StartHeadless();
  ClearScreen(15, 1);
  Keys("Down", "Enter");
  EXPECT_EQ(PickFromList(groups, 3, 14), 2);
  EXPECT_EQ(Screen().At(13, 40), before.At(13, 40));
  EXPECT_EQ(PickFromList(groups, 0, 14), 0);
}

// An item longer than the box keeps its start and its end with a "~" between; one that
// fits stays whole.
TEST_F(ListBoxTest, ALongItemIsCutWithAMark) {
  const std::vector<std::string> items = {"ABCDEFGHIJKLM", "ABCDEFGHIJKLMN", "REPEATER-NORTH-1.DAT",
                                          "REPEATER-NORTH-2.DAT"};
  EXPECT_TRUE(RunUntilInputWait([&] { PickFromList(items, 4, 14); }));
  EXPECT_EQ(ScreenText(11, 34, 47), " ABCDEFGHIJKLM");
  EXPECT_EQ(ScreenText(12, 34, 47), " ABCDEF~IJKLMN");
  EXPECT_EQ(ScreenText(13, 34, 47), " REPEAT~-1.DAT");
  EXPECT_EQ(ScreenText(14, 34, 47), " REPEAT~-2.DAT");
  EXPECT_EQ(ScreenText(14, 48, 48), "│");
}

}  // namespace
}  // namespace veldaru::ui
