// A pass received from the radio decoded back into programming data: the inverse of the
// image encoding, taking whatever bytes arrive.
#pragma once

#include <cstdint>
#include <span>

#include "programming/programming_data.h"
#include "radio_image/radio_image.h"

namespace veldaru {

struct DecodedImage {
  // The whole data set the radio holds. A read replaces the programming data with it
  // and puts the current position at group 1, channel 1.
  // Its freqBand is the band decoded, which the Freq.Band check marks must follow.
  ProgrammingData data;
  double referenceStep = 0.0;  // the ReferenceStep the radio holds; 0 when it names none
  // Every byte carried the tag of its place in its frame and frame k the address of
  // block k. A read should refuse a pass that is not well-formed: the decoding itself
  // takes the bytes as they are, so a garbled transfer decodes into garbled data.
  bool wellFormed = false;
};

// Decodes one pass of 484 frames (17 424 bytes, the start bytes 60h 70h 80h included).
// A shorter pass decodes as if the missing bytes had been received as 0. Whatever the
// bytes, the result is data that the program can show, save, check and encode:
// 1 to 9 groups, at most 200 channels in use, priority marks and the emergency channel
// only on channels in use.
DecodedImage DecodePass(std::span<const std::uint8_t> pass);

// The same of a memory image as a file holds it, without its frames (well-formed).
DecodedImage DecodeMemoryImage(const RadioImage& image);

// The battery save time (ms) of a count of 8.192 ms units, to the nearest 50 ms (a
// remainder of 25 ms goes down).
int Round50(int units);

// A frequency brought onto the 100 Hz text form: the fourth-decimal corrections applied
// to its decimal text, read back as a number.
double NormaliseFrequency(double mhz);

}  // namespace veldaru
