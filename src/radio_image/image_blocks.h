// The blocks of the radio's memory image, each kind encoded and decoded side by side: the
// header, the reverse burst, the layout and group blocks, the codes and their lengths,
// the DTMF block and the receive and transmit blocks of a channel. The offset of every
// byte stands once, for both directions. The builder (radio_image) and the decoder
// (image_decoder) put the blocks together in their order.
#pragma once

#include <optional>
#include <string>

#include "programming/programming_data.h"
#include "radio_image/radio_image.h"

namespace veldaru {

// Block 1. Decoding gives the reference step the header word names (0 for none).
ImageBlock EncodeHeader(const ProgrammingData& data, double referenceStep);
double DecodeHeader(const ImageBlock& d, ProgrammingData& data);

// Block 2.
ImageBlock EncodeReverseBurst(const CommonData& common);
void DecodeReverseBurst(const ImageBlock& d, CommonData& common);

// Block 11, with T (the channels in use), and the group blocks 12 to 20 (group g in block
// 11 + g). Decoding reads them all: a group count the data cannot hold is brought into
// 1..9, a group whose running total falls below the one before it has no channels,
// totals stop at 200; priority marks and the emergency channel count only on a channel
// in use.
ImageBlock EncodeLayout(const ProgrammingData& data, int channelsInUse);
ImageBlock EncodeGroup(const ProgrammingData& data, int group);
void DecodeLayout(const RadioImage& image, ProgrammingData& data);

// The record of the emergency channel, 0 when it points at none.
int EmergencyRecord(const ProgrammingData& data);
// One of the two blocks of a code (half 0 characters 1-16, half 1 characters 17-32).
ImageBlock EncodeCodeBlock(const std::string& code, int half);
// Block 51, the lengths of the ANI code and of the emergency channel's code.
ImageBlock EncodeCodeLengths(const ProgrammingData& data);
// The ANI code, and the emergency channel's code and mark, of blocks 41 to 44 and 51.
void DecodeCodes(const RadioImage& image, ProgrammingData& data);

// Block 52, with the flags of an ANI code and an emergency channel sent.
ImageBlock EncodeDtmf(const CommonData& common, bool aniFlag, bool emergencyFlag);
void DecodeDtmf(const ImageBlock& d, CommonData& common);

// A channel's receive block, with its position in its group, and its transmit block.
// Decoding the receive block tells whether it gave a frequency: without one the transmit
// block is not read.
ImageBlock EncodeReceive(const ChannelRecord& channel, int groupChannel, double referenceStep,
                         int freqBand);
bool DecodeReceive(const ImageBlock& d, double referenceStep, int freqBand, ChannelRecord& channel);
ImageBlock EncodeTransmit(const ChannelRecord& channel, double referenceStep, int freqBand);
void DecodeTransmit(const ImageBlock& d, double referenceStep, int freqBand,
                    ChannelRecord& channel);

// A byte of an image that no radio holds: its block (1..484) and byte (d1..d16 as 1..16),
// and what every radio holds there.
struct ImageFault {
  int block = 0;
  int byte = 0;
  std::string what;  // "a model and band code", "00h", "a length of 0 to 32"
};

// The first byte, in block order, that no image these radios hold could have: the model
// and band code and the fixed bytes of the header, the blocks that are always 00h, the
// group count, each group's running total of channels (rising, up to 200) and the code
// lengths (up to 32); nothing for an image a radio could hold.
std::optional<ImageFault> FirstImpossibleByte(const RadioImage& image);

}  // namespace veldaru
