/*
 * Shows help topics on a headless screen, stops where the box waits for input, and compares the
 * screen rows with the texts and boxes that HelpText and HelpBox give. A few rows, line counts and
 * boxes are also written out literally, because a comparison with those two functions alone would
 * follow any change in them. ShowAndStop has to run before ExpectLinesInBox, which reads the
 * screen as it was left.
 */
#include "dialogs/help_screens.h"

#include <gtest/gtest.h>

#include "programming/programming_data.h"
#include "support/screen_case.h"
#include "ui/headless/headless.h"
#include "ui/toolkit.h"

namespace veldaru {
namespace {

using namespace ui::headless;

// A topic beyond the named ones.
constexpr HelpTopic kNoSuchTopic = static_cast<HelpTopic>(8);

// The screen while the help box waits for its "OK".
void ShowAndStop(HelpTopic topic, int visibleRows = 25) {
  StartHeadless(visibleRows);
  ui::ClearScreen(15, 1);
  // A failed ASSERT leaves this helper but not the calling test, whose checks still run on
  // whatever the screen holds.
  ASSERT_TRUE(RunUntilInputWait([topic] { ShowHelp(topic); }));
}

// Each line of the topic's text stands left-aligned on its row of the box.
void ExpectLinesInBox(HelpTopic topic, int shift = 0) {
  const Rect box = HelpBox(topic);
  const std::vector<std::string> lines = ui::AlertLines(HelpText(topic));
  const int width = box.right - box.left + 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    std::string expected = lines[i];
    // Padding to the box width also checks that the rest of the row is blank. A line wider than
    // the box would be cut here, and the count is in bytes, so it suits plain ASCII text.
    expected.resize(width, ' ');
    EXPECT_EQ(ScreenText(box.top - shift + static_cast<int>(i), box.left, box.right), expected);
  }
  // The box is the interior, so its frame stands one row and one column outside it.
  EXPECT_EQ(ScreenText(box.top - shift - 1, box.left - 1, box.left - 1), "╔");
  EXPECT_EQ(ScreenText(box.bottom - shift + 1, box.right + 1, box.right + 1), "╝");
  const std::string buttons = ScreenText(box.bottom - shift, box.left, box.right);
  EXPECT_NE(buttons.find(" OK "), std::string::npos);
}

TEST(ShowHelp, MainMenuTopic) {
  ShowAndStop(HelpTopic::kMainMenu);
  ExpectLinesInBox(HelpTopic::kMainMenu);
  EXPECT_EQ(ScreenText(4, 3, 66),
            " File       : Load    - Loads a programming data file from disk.");
  EXPECT_EQ(ScreenText(20, 3, 46), " MOUSE      : Only use the left mouse button");
  EXPECT_EQ(ui::AlertLines(HelpText(HelpTopic::kMainMenu)).size(), 17u);
}

TEST(ShowHelp, MainMenuTopicMovesUpARowOnA24RowTerminal) {
  ShowAndStop(HelpTopic::kMainMenu, 24);
  // With 24 rows the whole box is expected one row higher than HelpBox says, hence the shift of 1.
  ExpectLinesInBox(HelpTopic::kMainMenu, 1);
  EXPECT_EQ(ScreenRow(25), std::string(80, ' '));
}

TEST(ShowHelp, ChannelDataTopic) {
  ShowAndStop(HelpTopic::kChannelData);
  ExpectLinesInBox(HelpTopic::kChannelData);
  // The title breaks off at "HEL" because the range read ends at column 47: 19 blanks and 3
  // letters.
  EXPECT_EQ(ScreenText(5, 26, 47), "                   HEL");
  EXPECT_EQ(ScreenText(6, 26, 78), std::string(53, ' '));
  EXPECT_EQ(ScreenText(19, 26, 78).substr(0, 51),
            " Copy         : Copy from a channel to another one.");
}

TEST(ShowHelp, DtmfTopic) {
  ShowAndStop(HelpTopic::kDtmf);
  ExpectLinesInBox(HelpTopic::kDtmf);
  EXPECT_EQ(ScreenText(8, 4, 21), " space  : Toggle. ");
  EXPECT_EQ(ScreenText(3, 3, 3), "╔");  // rows 4 to 15, higher than topics 4 and 5
}

TEST(ShowHelp, DialogTopicsDifferInTheirOwnTwoLines) {
  const std::vector<std::string> four = ui::AlertLines(HelpText(HelpTopic::kBatterySave));
  const std::vector<std::string> five = ui::AlertLines(HelpText(HelpTopic::kTimeOutTimer));
  ASSERT_EQ(four.size(), 9u);
  ASSERT_EQ(five.size(), 9u);
  for (size_t i = 0; i < four.size(); ++i) {
    if (i == 4) {  // "battery save" or "time out"; the line after it is the same
      EXPECT_NE(four[i], five[i]);
    } else {
      EXPECT_EQ(four[i], five[i]);
    }
  }
  EXPECT_EQ(four[0], "                HELP FILE");
  EXPECT_EQ(four[1], "");
  // Both boxes are 12 rows high. Nine lines from row 11 end at row 19, which leaves two free rows
  // above the button on row 22.
  EXPECT_EQ(HelpBox(HelpTopic::kBatterySave), (Rect{11, 4, 22, 50}));
  EXPECT_EQ(HelpBox(HelpTopic::kDtmf), (Rect{4, 4, 15, 50}));
}

TEST(ShowHelp, OkClosesItAndOtherTopicsShowNothing) {
  StartHeadless();
  ASSERT_TRUE(RunUntilInputWait([] { ShowHelp(HelpTopic::kSaveFile); }));
  veldaru::testing::ExpectHelpShown(HelpTopic::kSaveFile);
  // The first call was stopped with its box still open, so the screen starts anew before Enter is
  // queued to close the next one.
  StartHeadless();
  Keys("Enter");
  EXPECT_EQ(ShowHelp(HelpTopic::kSaveFile), 1);
  // No key is queued for these two calls; they have to return 0 without waiting for one.
  EXPECT_EQ(ShowHelp(kNoSuchTopic), 0);
  EXPECT_EQ(ShowHelp(HelpTopic::kNone), 0);
  EXPECT_EQ(HelpText(kNoSuchTopic), "");
}

}  // namespace
}  // namespace veldaru
