// A radio model added as one row of the model table, as README says a new model is: a
// model of the tests' own without battery save and TX low power opens COMMON DATA and
// CHANNEL DATA with the rows it has, numbered in order, and stores what they edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common_screen.h"
#include "editor_fixture.h"
#include "editors/common_editors.h"
#include "editors/editors.h"
#include "programming/radio_models.h"
#include "support/screen_case.h"

namespace veldaru {
namespace {

using namespace ui::headless;

constexpr Int16 kTestModel = 3;

constexpr RadioModelRow kModels[] = {
    kRadioModels[0],
    kRadioModels[1],
    {kTestModel,
     "TM300",
     "TM300",
     0xA0,
     0xA1,
     false,
     false,
     {9, 32, 14, 76},
     {13, 25, 22, 78},
     {18, 24, 22, 77},
     MissingCodeFocus::kEmergencyCode},
};

class ThirdModelTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    programmingData.radioModel = kTestModel;
  }
  ScopedRadioModels models{kModels};
};

// With the start-up data: Time Out Timer on the first row, as there is no battery save.
const std::vector<std::string> kCommonWindow = {
    "┌─────────────────COMMON DATA────────────────────┐",
    "│                                                │",
    "│  Time Out Timer      [space] :  OFF            │",
    "│  Scan Resume Time      [+/-] :  2.4    sec.    │",
    "│  TX Scan Clear       [space] :  OFF            │",
    "│  CTCSS Reverse Burst [space] :  OFF            │",
    "│  DTMF                        :  ON     EDIT    │",
    "│  Dual Watch Pause    [space] :  PRI. CH.       │",
    "│                                                │",
    "│                                                │",
    "├────────────────────────────────────────────────┤",
    "│       OK         Cancel         Help           │",
    "│                                                │",
    "└────────────────────────────────────────────────┘",
};

// A cleared channel 1 of group 1: ANI/Emergency right below Emergency Channel.
const std::vector<std::string> kChannelWindow = {
    "┌──────────────────────────────CHANNEL DATA──────────────────────────────────┐",
    "│                                               GROUP  1, CHANNEL 1          │",
    "│                                                                            │",
    "│  RX Frequency                :  000.0000                                   │",
    "│  RX Tone Type       [+/-]    :  NO TONE                                    │",
    "│  TX Frequency                :  000.0000                                   │",
    "│  TX Tone Type       [+/-]    :  NO TONE                                    │",
    "│  TX Timer           [space]  :  OFF                                        │",
    "│  TX Inhibit Timer   [space]  :  OFF                                        │",
    "│  LockOut            [+/-]    :  OFF                                        │",
    "│  Priority           [+/-]    :  OFF                                        │",
    "│  Alphabet                    :                                             │",
    "│  Emergency Channel  [space]  :  NO                                         │",
    "│  ANI/Emergency      [+/-]    :  OFF                                        │",
    "│                                                                            │",
    "│                                                                            │",
    "├────────────────────────────────────────────────────────────────────────────┤",
    "│      OK        Cancel        Help        Clear        Home: Goto Ch.       │",
    "│      Page Up: Previous Ch.       Page Down: Next Ch.       End: Copy       │",
    "│                                                                            │",
    "└────────────────────────────────────────────────────────────────────────────┘",
};

TEST_F(ThirdModelTest, CommonDataShowsItsRowsAndStoresThem) {
  ASSERT_TRUE(RunUntilInputWait(EditCommonData));
  testing::ExpectWindowRows(5, 2, kCommonWindow);

  // Field 3 is TX Scan Clear; space turns it ON, Enter stores it.
  StartFresh();
  programmingData.radioModel = kTestModel;
  Keys("Down", "Down", "Space", "Enter");
  EXPECT_FALSE(RunUntilInputWait(EditCommonData));
  EXPECT_EQ(programmingData.common.txScanClear, kOn);
  EXPECT_EQ(programmingData.common.batterySaveTimer, kOff);
}

TEST_F(ThirdModelTest, ChannelDataShowsItsRowsAndStoresAChannel) {
  ASSERT_TRUE(RunUntilInputWait(EditChannels));
  testing::ExpectWindowRows(3, 1, kChannelWindow);

  // RX typed and copied to TX on Up, which wraps to ANI/Emergency (field 11); the channel
  // made the emergency channel, EMERGENCY chosen and its code typed on the row below.
  const std::vector<std::string> keys = {"451125", "Up", "Up",   "Space", "Down",
                                         "+",      "+",  "Down", "12AB"};
  StartFresh();
  programmingData.radioModel = kTestModel;
  QueueKeyList(keys);
  ASSERT_TRUE(RunUntilInputWait(EditChannels));
  EXPECT_EQ(ScreenText(EditorRow(13), EditorCol(3), EditorCol(42)),
            "ANI/Emergency      [+/-]    :  EMERGENCY");
  EXPECT_EQ(ScreenText(EditorRow(14), EditorCol(3), EditorCol(37)),
            "Emergency Code              :  12AB");

  StartFresh();
  programmingData.radioModel = kTestModel;
  QueueKeyList(keys);
  Keys("Enter");
  EXPECT_FALSE(RunUntilInputWait(EditChannels));
  const ChannelRecord& r = programmingData.channel[1];
  EXPECT_EQ(r.rxFrequency, 451.125);
  EXPECT_EQ(r.txFrequency, 451.125);
  EXPECT_EQ(r.aniEmergency, kEmergency);
  EXPECT_EQ(r.emergencyCode.str().substr(0, 4), "12AB");
  EXPECT_EQ(programmingData.emergencyGroup, 1);
  EXPECT_EQ(programmingData.emergencyChannel, 1);
}

// EMERGENCY without a code: the model's row puts the focus on the code, field 12.
TEST_F(ThirdModelTest, AMissingEmergencyCodeFocusesWhereTheModelSays) {
  programmingData.channel[1].rxFrequency = 451.125;
  programmingData.channel[1].aniEmergency = kEmergency;
  Keys("PgDn", "Enter");
  ASSERT_TRUE(RunUntilInputWait(EditChannels));
  testing::ExpectScreen({{EditorRow(14), EditorCol(3), "Emergency Code", kMarkedFg, kMarkedBg}});
}

}  // namespace
}  // namespace veldaru
