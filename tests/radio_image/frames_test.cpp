/*
 * Checks the byte form in which an image travels: a 16-byte block becomes a 36-byte frame of four
 * address nibbles and 32 data nibbles, each byte with a tag in its upper half. The tests follow a
 * block into its frame, an image into a pass, and a pass back into its image. PassIsWellFormed
 * judges a pass separately, since ImageOfPass also accepts one that is cut short.
 */
#include "radio_image/frames.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/fixtures.h"

namespace veldaru {
namespace {

// Block 300 starts at (300 - 1) * 16 = 4784, or 12B0h, and its nibbles 1, 2, B, 0 get the tags 6,
// 7, 8, 9. Data nibbles get tag 4 for the high half and 5 for the low, so 0x1F becomes 0x41, 0x5F.
TEST(Frames, AddressBytesAndTaggedNibbles) {
  const struct {
    int block;
    std::uint8_t start[4];
  } cases[] = {
      {1, {0x60, 0x70, 0x80, 0x90}},
      {300, {0x61, 0x72, 0x8B, 0x90}},  // 12B0h
      {484, {0x61, 0x7E, 0x83, 0x90}},  // 1E30h
  };
  ImageBlock block{};
  block[0] = 0x1F;
  block[15] = 0xA0;
  for (const auto& c : cases) {
    const Frame frame = FrameBlock(block, AddressOfBlock(c.block));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(frame[i], c.start[i]) << c.block << " byte " << i + 1;
    EXPECT_EQ(frame[4], 0x41);
    EXPECT_EQ(frame[5], 0x5F);
    EXPECT_EQ(frame[6], 0x40);
    EXPECT_EQ(frame[34], 0x4A);
    EXPECT_EQ(frame[35], 0x50);
  }
}

TEST(Frames, PassCarriesEveryBlockInAddressOrderWithNoZeroByte) {
  ProgrammingData data = testing::StartUpData();
  testing::SetFrequencies(data, 1, 450.0125, 455.0125);
  const RadioImage image = EncodeImage(data, 6.25);
  const FramedPass pass = FramePass(image);
  // 484 blocks of 36 bytes.
  EXPECT_EQ(pass.size(), 17424u);
  for (std::size_t i = 0; i < pass.size(); ++i) {
    ASSERT_GE(pass[i], 0x40) << i;
    ASSERT_LE(pass[i], 0x9F) << i;
  }
  for (int b = 1; b <= kImageBlocks; ++b) {
    const Frame frame = FrameBlock(BlockOfImage(image, b), AddressOfBlock(b));
    ASSERT_TRUE(std::equal(frame.begin(), frame.end(), pass.begin() + (b - 1) * kFrameBytes)) << b;
  }
  EXPECT_TRUE(PassIsWellFormed(pass));
}

// Frame 2 holds address 0010h, so its third byte must be 0x81; 0x80 is refused although its tag is
// right.
TEST(Frames, WellFormedOnlyWithEveryTagAndAddressInPlace) {
  const FramedPass good = FramePass(EncodeImage(testing::StartUpData(), 6.25));
  const struct {
    const char* what;
    std::size_t at;
    std::uint8_t value;
  } damages[] = {
      {"address bit 12", 0, 0x61},
      {"address of frame 2", 36 + 2, 0x80},
      {"a low nibble tagged high", 5, 0x40},
      {"a data byte with tag 6", 36 * 100 + 20, 0x60},
      {"the last byte lost", kPassBytes - 1, 0x00},
  };
  for (const auto& d : damages) {
    std::vector<std::uint8_t> pass(good.begin(), good.end());
    pass[d.at] = d.value;
    EXPECT_FALSE(PassIsWellFormed(pass)) << d.what;
  }
  const std::vector<std::uint8_t> shortPass(good.begin(), good.end() - 1);
  EXPECT_FALSE(PassIsWellFormed(shortPass));
  std::vector<std::uint8_t> longPass(good.begin(), good.end());
  // The added byte has a valid tag, so only the length gives it away.
  longPass.push_back(0x40);
  EXPECT_FALSE(PassIsWellFormed(longPass));
}

}  // namespace
}  // namespace veldaru

namespace veldaru {
namespace {

TEST(Frames, ThePassGivesBackItsImage) {
  RadioImage image{};
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 7 + 3);
  const FramedPass pass = FramePass(image);
  EXPECT_EQ(ImageOfPass(pass), image);
  // A pass cut short gives 0 for what is missing.
  const RadioImage cut = ImageOfPass(std::span(pass).first(kFrameBytes + 6));
  // The cut leaves frame 2 its four address bytes and two nibbles, enough for byte 16 only. With
  // one byte less just the high half arrives, so 0x73 reads as 0x70.
  EXPECT_EQ(cut[16], image[16]);
  EXPECT_EQ(cut[17], 0);
  EXPECT_EQ(ImageOfPass(std::span(pass).first(kFrameBytes + 5))[16], image[16] & 0xF0);
  EXPECT_EQ(cut[kImageBytes - 1], 0);
}

}  // namespace
}  // namespace veldaru
