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

// clang-format off
constexpr RadioModelRow kModels[] = {
    kRadioModels[0],
    kRadioModels[1],
    {kTestModel, "TM300", "TM300", 0xA0, 0xA1, false, false, {9, 32, 14, 76}, {13, 25, 22, 78},
     {18, 24, 22, 77}, MissingCodeFocus::kEmergencyCode},
};
// clang-format on

class ThirdModelTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    programmingData.radioModel = kTestModel;
  }
  ScopedRadioModels models{kModels};
};

TEST_F(ThirdModelTest, CommonDataShowsItsRowsAndStoresThem) {
  ASSERT_TRUE(RunUntilInputWait(EditCommonData));
  // No battery save: the rows of the WM5270, which has none either.
  testing::ExpectWindowRows(5, 2, CommonWindowWm5270());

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
  // No TX low power: ANI/Emergency right below Emergency Channel, as on the WM5270.
  testing::ExpectWindowRows(3, 1, ChannelWindowWm5270());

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
