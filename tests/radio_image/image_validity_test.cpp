// What every image these radios hold has: an image encoded from any data the check
// passes has no impossible byte, and a byte changed where no radio could hold it is
// named by its block and byte; random bytes are no image.
#include <gtest/gtest.h>

#include <random>

#include "channel_lists/random_data.h"
#include "radio_image/data_check.h"
#include "radio_image/image_blocks.h"
#include "radio_image/radio_image.h"

namespace veldaru {
namespace {

RadioImage ImageOf(const ProgrammingData& data) {
  return EncodeImage(data, CheckProgrammingData(data, 0.0).referenceStep);
}

TEST(ImageValidity, EveryImageOfDataTheCheckPassesIsOneARadioHolds) {
  testing::RandomData random(26);
  for (int i = 0; i < 300; ++i) {
    ProgrammingData data = random.Make(i % 2 == 0);
    data.radioModel = i % 3 == 0 ? kWm5270 : kZq118;
    if (CheckProgrammingData(data, 0.0).result != kDataValid) continue;
    const std::optional<ImageFault> fault = FirstImpossibleByte(ImageOf(data));
    EXPECT_FALSE(fault) << "block " << fault->block << ", byte " << fault->byte;
  }
}

TEST(ImageValidity, TheFirstByteNoRadioHoldsIsNamed) {
  testing::RandomData random(1);
  const RadioImage good = ImageOf(random.Make(true));
  const struct {
    int block, byte, value;
    const char* what;
  } cases[] = {
      {1, 15, 0x42, "a model and band code"},
      {1, 10, 0x00, "06h"},
      {1, 16, 0x00, "AAh"},
      {5, 3, 0x01, "00h"},
      {11, 1, 0, "a group count of 1 to 9"},
      {11, 1, 10, "a group count of 1 to 9"},
      {12, 1, 201, "a running total of channels above the last, up to 200"},
      {30, 16, 0xFF, "00h"},
      {51, 11, 33, "a code length of 0 to 32"},
      {84, 1, 0x10, "00h"},
  };
  for (const auto& c : cases) {
    RadioImage image = good;
    image[static_cast<std::size_t>(AddressOfBlock(c.block) + c.byte - 1)] =
        static_cast<std::uint8_t>(c.value);
    const std::optional<ImageFault> fault = FirstImpossibleByte(image);
    ASSERT_TRUE(fault) << "block " << c.block << ", byte " << c.byte;
    EXPECT_EQ(fault->block, c.block);
    EXPECT_EQ(fault->byte, c.byte);
    EXPECT_EQ(fault->what, c.what);
  }
}

TEST(ImageValidity, RandomBytesAreNoImage) {
  std::mt19937 random(7744);
  for (int i = 0; i < 100; ++i) {
    RadioImage image;
    for (auto& byte : image) byte = static_cast<std::uint8_t>(random());
    EXPECT_TRUE(FirstImpossibleByte(image));
  }
}

}  // namespace
}  // namespace veldaru
