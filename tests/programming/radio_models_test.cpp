#include "programming/radio_models.h"

#include <gtest/gtest.h>

namespace veldaru {
namespace {

// Each row is found again by its marker and by each of its image codes, and a value that
// names no model reads as the WM5270, as the encoder and the data file have always had it.
TEST(RadioModels, EachRowIsFoundByItsMarkerAndItsCodes) {
  for (const RadioModelRow& row : kRadioModels) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(&ModelRow(row.radioModel), &row);
    EXPECT_EQ(ModelOfMarker(row.fileMarker), &row);
    EXPECT_TRUE(StartsWithModelMarker(std::string(row.fileMarker) + "\r\n2\r\n"));
    for (const Int16 band : {kUhf, kVhf}) {
      const ModelAndBand decoded = ModelOfImageCode(ImageCode(row.radioModel, band));
      EXPECT_EQ(decoded.radioModel, row.radioModel);
      EXPECT_EQ(decoded.freqBand, band);
    }
  }
  EXPECT_EQ(ModelOfMarker("ZQ1180"), nullptr);
  EXPECT_FALSE(StartsWithModelMarker("\x90\x01"));
  EXPECT_STREQ(ModelRow(0).name, "WM5270");
  EXPECT_STREQ(ModelRow(7).name, "WM5270");
  EXPECT_EQ(ImageCode(kZq118, 3), 0x90);  // a band other than 1 is VHF
  EXPECT_STREQ(BandName(3), "VHF");
  EXPECT_STREQ(BandName(kUhf), "UHF");
  EXPECT_EQ(ModelOfImageCode(0x42).radioModel, kWm5270);
  EXPECT_EQ(ModelOfImageCode(0x42).freqBand, kUhf);
}

}  // namespace
}  // namespace veldaru
