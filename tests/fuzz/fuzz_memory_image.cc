// The decoder on a memory image as a file holds it (what decode and compare take),
// without the frames of a pass: any 7744 bytes, or a shorter input written over a real
// image from byte 0. Whatever it is, the check of what a radio holds gives a place inside
// the image or none; the decoded data shows, checks, reports and exports without fault,
// and, when it passes the check, its image is one a radio holds and decodes to the same
// step.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "channel_lists/channel_list.h"
#include "printing/report.h"
#include "programming/frequency.h"
#include "radio_image/data_check.h"
#include "radio_image/image_blocks.h"
#include "radio_image/image_compare.h"
#include "radio_image/image_decoder.h"
#include "radio_image/radio_image.h"

namespace {

using namespace veldaru;

void Require(bool condition) {
  if (!condition) std::abort();
}

RadioImage BaseImage() {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.layout.groupCount = 2;
  for (int r = 1; r <= 24; ++r) {
    data.channel[r].rxFrequency = 450.0 + r * 0.0125;
    data.channel[r].txFrequency = r % 2 == 0 ? 0 : data.channel[r].rxFrequency + 5;
    data.channel[r].rxToneType = static_cast<Int16>(1 + r % 4);
    data.channel[r].rxTone = static_cast<Int16>(1 + r % 50);
  }
  data.common.aniCode = "1234";
  return EncodeImage(data, 6.25);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const RadioImage kBase = BaseImage();
  RadioImage image = kBase;
  std::memcpy(image.data(), bytes, std::min(size, image.size()));

  if (const std::optional<ImageFault> fault = FirstImpossibleByte(image)) {
    Require(fault->block >= 1 && fault->block <= kImageBlocks);
    Require(fault->byte >= 1 && fault->byte <= kImageBlockBytes);
    Require(!fault->what.empty());
  }
  const DecodedImage read = DecodeMemoryImage(image);
  const ProgrammingData& data = read.data;
  const int inUse = ChannelsInUse(data.layout);
  Require(data.layout.groupCount >= 1 && data.layout.groupCount <= kGroupMax);
  Require(inUse <= kChannelRecords);
  Require(std::isfinite(read.referenceStep) && read.referenceStep >= 0);
  for (int r = 1; r <= kChannelRecords; ++r) {
    Require(std::isfinite(data.channel[r].rxFrequency));
    FormatFrequency(data.channel[r].rxFrequency);
    FormatFrequency(data.channel[r].txFrequency);
  }
  ReportText(data);
  const Outcome<std::string> list = ChannelListText(data);
  Require(list || !list.Why().empty());
  CompareSides(SideOfImage(image), SideOfData(data));

  const DataCheck check = CheckProgrammingData(data, read.referenceStep);
  if (check.result != kDataValid) return 0;
  const RadioImage again = EncodeImage(data, check.referenceStep);
  Require(!FirstImpossibleByte(again));
  Require(DecodeMemoryImage(again).referenceStep == check.referenceStep);
  return 0;
}
