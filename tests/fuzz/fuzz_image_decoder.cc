// Feeds the image decoder whatever a radio might send, then shows, checks and encodes the
// data it gives, as a read followed by Program would.
//
// Input: byte 0 chooses the base (bit 0: the bytes patch the framed pass instead of the
// image; bit 1: a 2.5 kHz mode image), bytes 1 and 2 give the offset of the patch (high
// byte first), the rest is written over the base from there on. A patch keeps the input
// short while it can reach every byte of the 17 424 of a pass.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "programming/frequency.h"
#include "programming/programming_data.h"
#include "radio_image/data_check.h"
#include "radio_image/frames.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"

namespace {

using namespace veldaru;

// Three groups, channels on every other record, tones, ANI and an emergency channel.
RadioImage BaseImage(bool twoAndAHalf) {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.freqBand = kVhf;
  data.layout.groupCount = 3;
  data.layout.channelsInGroup[2] = 40;
  data.layout.channelsInGroup[3] = 99;
  for (int r = 1; r <= 151; r += twoAndAHalf ? 6 : 2) {
    ChannelRecord& ch = data.channel[r];
    ch.rxFrequency = 150.0 + r * (twoAndAHalf ? 0.0025 : 0.005);
    ch.txFrequency = r % 3 == 0 ? 0 : ch.rxFrequency + 0.5;
    ch.rxToneType = static_cast<Int16>(1 + r % 4);
    ch.txToneType = ch.txFrequency == 0 ? kNoTone : static_cast<Int16>(1 + (r / 4) % 4);
    ch.rxTone = static_cast<Int16>(1 + r % 50);
    ch.txTone = static_cast<Int16>(1 + r % 50);
    ch.alphabet = "CH1";
    ch.priority = r == 17 ? kPriority1 : r == 31 ? kPriority2 : kOff;
  }
  data.common.aniTiming = 2;
  data.common.aniCode = "123456789ABCD*#";
  data.emergencyGroup = 2;
  data.emergencyChannel = 21;
  data.channel[21].aniEmergency = kEmergency;
  data.channel[21].emergencyCode = "911";
  return EncodeImage(data, twoAndAHalf ? 2.5 : 5.0);
}

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const RadioImage kBase[2] = {BaseImage(false), BaseImage(true)};
  if (size < 3) return 0;
  const bool patchPass = bytes[0] & 1;
  const RadioImage& base = kBase[(bytes[0] >> 1) & 1];
  const std::size_t offset = static_cast<std::size_t>(bytes[1]) << 8 | bytes[2];

  FramedPass framed;
  if (patchPass) {
    framed = FramePass(base);
    for (std::size_t i = 3; i < size; ++i) framed[(offset + i - 3) % framed.size()] = bytes[i];
  } else {
    RadioImage image = base;
    for (std::size_t i = 3; i < size; ++i) image[(offset + i - 3) % image.size()] = bytes[i];
    framed = FramePass(image);
  }
  // Now and then a pass that stops early.
  const std::size_t length = (bytes[0] & 4) ? (offset * 7) % framed.size() : framed.size();
  const DecodedImage read = DecodePass(std::span<const std::uint8_t>(framed.data(), length));

  const ProgrammingData& data = read.data;
  const int inUse = ChannelsInUse(data.layout);
  Require(data.layout.groupCount >= 1 && data.layout.groupCount <= kGroupMax);
  for (int g = 1; g <= kGroupMax; ++g) Require(data.layout.channelsInGroup[g] >= 0);
  Require(inUse <= kChannelRecords);
  Require(data.emergencyChannel == 0 ||
          (data.emergencyChannel >= 1 && data.emergencyChannel <= inUse));
  Require((data.emergencyGroup == 0) == (data.emergencyChannel == 0));
  Require(std::isfinite(read.referenceStep) && read.referenceStep >= 0);
  for (int r = 1; r <= kChannelRecords; ++r) {
    const ChannelRecord& ch = data.channel[r];
    Require(std::isfinite(ch.rxFrequency) && std::isfinite(ch.txFrequency));
    if (r > inUse) Require(ch.rxFrequency == 0 && ch.txFrequency == 0 && ch.priority == kOff);
    FormatFrequency(ch.rxFrequency);
    FormatFrequency(ch.txFrequency);
  }
  if (length == framed.size() && !patchPass) Require(read.wellFormed);

  // Program it back as the Program command would: the check, and when it passes the
  // image with the step it found, which reads back once more.
  const DataCheck check = CheckProgrammingData(data, read.referenceStep);
  if (check.result != kDataValid) {
    Require(check.currentChannel >= 1 && check.currentChannel <= kChannelRecords);
    Require(check.currentGroup >= 1 && check.currentGroup <= data.layout.groupCount);
    return 0;
  }
  const FramedPass again = FramePass(EncodeImage(data, check.referenceStep));
  Require(PassIsWellFormed(again));
  Require(DecodePass(again).referenceStep == check.referenceStep);
  return 0;
}
