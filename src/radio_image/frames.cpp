/*
 * Turns the memory image into tagged wire bytes and back, and checks such bytes. FramePass lays
 * the frames of FrameBlock end to end. ImageOfPass undoes this by position alone, ignoring tags
 * and addresses, so a caller that needs those verified must use PassIsWellFormed.
 */
#include "radio_image/frames.h"

#include <algorithm>

namespace veldaru {

namespace {

std::uint8_t Tagged(int tag, int payload) {
  return static_cast<std::uint8_t>((tag << 4) | (payload & 0x0F));
}

// The four address bytes: bit 12, bits 8-11, bits 4-7 and bits 0-3 of the address.
std::array<std::uint8_t, 4> AddressBytes(int address) {
  // Tagged keeps the low four bits, so the later shifts need no mask: 0x1E30 gives 0x61, 0x7E,
  // 0x83, 0x90.
  return {Tagged(6, (address >> 12) & 0x01), Tagged(7, address >> 8), Tagged(8, address >> 4),
          Tagged(9, address)};
}

}  // namespace

Frame FrameBlock(const ImageBlock& block, int address) {
  Frame frame{};
  const auto addressBytes = AddressBytes(address);
  std::copy(addressBytes.begin(), addressBytes.end(), frame.begin());
  for (int i = 0; i < kImageBlockBytes; ++i) {
    // Data byte 0xA7 becomes 0x4A, then 0x57.
    frame[4 + 2 * i] = Tagged(4, block[i] >> 4);
    frame[5 + 2 * i] = Tagged(5, block[i]);
  }
  return frame;
}

FramedPass FramePass(const RadioImage& image) {
  FramedPass pass{};
  for (int b = 1; b <= kImageBlocks; ++b) {
    const Frame frame = FrameBlock(BlockOfImage(image, b), AddressOfBlock(b));
    std::copy(frame.begin(), frame.end(), pass.begin() + (b - 1) * kFrameBytes);
  }
  return pass;
}

RadioImage ImageOfPass(std::span<const std::uint8_t> pass) {
  RadioImage image{};
  // The bounds test lets a short pass still give a whole image.
  const auto at = [&](std::size_t i) -> int { return i < pass.size() ? pass[i] & 0x0F : 0; };
  for (std::size_t k = 0; k < static_cast<std::size_t>(kPassFrames); ++k) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kImageBlockBytes); ++i) {
      const std::size_t first = k * kFrameBytes + 4 + 2 * i;
      image[k * kImageBlockBytes + i] = static_cast<std::uint8_t>(at(first) * 16 + at(first + 1));
    }
  }
  return image;
}

bool PassIsWellFormed(std::span<const std::uint8_t> pass) {
  // The exact size keeps every subspan below in range.
  if (pass.size() != static_cast<std::size_t>(kPassBytes)) return false;
  for (int b = 1; b <= kPassFrames; ++b) {
    const auto frame = pass.subspan((b - 1) * kFrameBytes, kFrameBytes);
    const auto address = AddressBytes(AddressOfBlock(b));
    if (!std::equal(address.begin(), address.end(), frame.begin())) return false;
    for (int i = 4; i < kFrameBytes; ++i) {
      // Data starts at place 4, so high halves sit at even places, low halves at odd ones.
      if ((frame[i] >> 4) != (i % 2 == 0 ? 4 : 5)) return false;
    }
  }
  return true;
}

}  // namespace veldaru
