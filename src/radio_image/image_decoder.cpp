/*
 * Decodes a radio's memory image into programming data, from a framed pass or from a plain image.
 * Both ways run through DecodeBlocks, and only the framed pass has its frames taken off and
 * checked. The header comes first because the reference step it gives is needed for the
 * frequencies of each channel.
 */
#include "radio_image/image_decoder.h"

#include <cstdlib>

#include "programming/decimal_text.h"
#include "programming/frequency.h"
#include "radio_image/frames.h"
#include "radio_image/image_blocks.h"
#include "radio_image/radio_image.h"

namespace veldaru {

namespace {

ProgrammingData DecodeBlocks(const RadioImage& image, double& referenceStep) {
  ProgrammingData data;  // every field at its default
  referenceStep = DecodeHeader(BlockOfImage(image, kHeaderBlock), data);
  DecodeReverseBurst(BlockOfImage(image, kReverseBurstBlock), data.common);
  DecodeLayout(image, data);
  DecodeCodes(image, data);
  DecodeDtmf(BlockOfImage(image, kDtmfBlock), data.common);
  // The count rests on the layout, so DecodeLayout has to run before it.
  const int channelsInUse = ChannelsInUse(data.layout);
  for (int m = 1; m <= channelsInUse; ++m) {
    ChannelRecord& channel = data.channel[m];
    if (!DecodeReceive(BlockOfImage(image, ReceiveBlockOf(m)), referenceStep, data.freqBand,
                       channel)) {
      // The transmit block of such a record is left unread.
      continue;
    }
    DecodeTransmit(BlockOfImage(image, TransmitBlockOf(m)), referenceStep, data.freqBand, channel);
  }
  return data;
}

}  // namespace

int Round50(int units) {
  // Rounded to whole milliseconds first: 3 units are 24.576 ms, so 25, and go down to 0; 4 units
  // make 33 and go up to 50.
  const long long d = CheckedToInteger(units * kBatterySaveUnit + 0.5).value_or(0);
  const long long remainder = d % 50;
  return static_cast<int>(d - remainder + (remainder > 25 ? 50 : 0));
}

double NormaliseFrequency(double mhz) {
  return std::strtod(CorrectFourDecimals(DecimalText(mhz)).c_str(), nullptr);
}

DecodedImage DecodePass(std::span<const std::uint8_t> pass) {
  DecodedImage result;
  result.data = DecodeBlocks(ImageOfPass(pass), result.referenceStep);
  result.wellFormed = PassIsWellFormed(pass);
  return result;
}

DecodedImage DecodeMemoryImage(const RadioImage& image) {
  DecodedImage result;
  result.data = DecodeBlocks(image, result.referenceStep);
  result.wellFormed = true;
  return result;
}

}  // namespace veldaru
