// The wire form of the memory image: each 16-byte block with its address as a frame of
// 36 tagged bytes, and a pass of the 484 frames in address order.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "radio_image/radio_image.h"

namespace veldaru {

constexpr int kFrameBytes = 36;
constexpr int kPassFrames = kImageBlocks;
constexpr int kPassBytes = kPassFrames * kFrameBytes;  // 17 424

using Frame = std::array<std::uint8_t, kFrameBytes>;
using FramedPass = std::array<std::uint8_t, kPassBytes>;

// Every frame byte carries a tag in its high four bits and four bits of payload: tags 6
// to 9 for bit 12, bits 8-11, 4-7 and 0-3 of the address, then tag 4 for the high and
// tag 5 for the low four bits of each data byte.
Frame FrameBlock(const ImageBlock& block, int address);

// The frames of blocks 1 to 484, each with its block's address.
FramedPass FramePass(const RadioImage& image);

// The memory image a pass carries: frame k is block k, its address skipped, each data
// byte the low four bits of two frame bytes. A byte that never arrived reads as 0.
RadioImage ImageOfPass(std::span<const std::uint8_t> pass);

// True when the bytes are exactly one pass in which every byte carries the tag of its
// place in its frame and frame k carries the address of block k.
bool PassIsWellFormed(std::span<const std::uint8_t> pass);

}  // namespace veldaru
