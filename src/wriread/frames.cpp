/*
 * Turns the blocks of a memory image into tagged frames and checks that a pass has that shape.
 * Each frame byte holds a tag in its high four bits and payload in its low four: 6 to 9 mark the
 * address, then 4 and 5 alternate over the data. Frames follow one another in block order, so a
 * frame's position fixes the address it must carry.
 */
#include "wriread/frames.h"

#include <algorithm>

namespace veldaru {

namespace {

std::uint8_t Tagged(int tag, int payload) {
  return static_cast<std::uint8_t>((tag << 4) | (payload & 0x0F));
}

// The four address bytes: bit 12, bits 8-11, bits 4-7 and bits 0-3 of the address.
std::array<std::uint8_t, 4> AddressBytes(int address) {
  // Address 0120h gives 60h 71h 82h 90h; Tagged drops the higher bits left by each shift.
  return {Tagged(6, (address >> 12) & 0x01), Tagged(7, address >> 8), Tagged(8, address >> 4),
          Tagged(9, address)};
}

}  // namespace

Frame FrameBlock(const ImageBlock& block, int address) {
  Frame frame{};
  const auto addressBytes = AddressBytes(address);
  std::copy(addressBytes.begin(), addressBytes.end(), frame.begin());
  for (int i = 0; i < kImageBlockBytes; ++i) {
    // High half first: A7h becomes 4Ah 57h.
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

bool PassIsWellFormed(std::span<const std::uint8_t> pass) {
  // The subspans below rely on this exact size.
  if (pass.size() != static_cast<std::size_t>(kPassBytes)) return false;
  for (int b = 1; b <= kPassFrames; ++b) {
    const auto frame = pass.subspan((b - 1) * kFrameBytes, kFrameBytes);
    const auto address = AddressBytes(AddressOfBlock(b));
    if (!std::equal(address.begin(), address.end(), frame.begin())) return false;
    for (int i = 4; i < kFrameBytes; ++i) {
      // Only the tags are tested; any payload passes.
      if ((frame[i] >> 4) != (i % 2 == 0 ? 4 : 5)) return false;
    }
  }
  return true;
}

}  // namespace veldaru
