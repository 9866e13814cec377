/*
 * Turns a data file or a memory image into a result the commands can go on with, or into a
 * one-line refusal. LoadCheckedData loads a file and passes it to CheckedDataOf, which runs the
 * data check and pairs the data with the step found; HeldByARadio looks at the bytes of an image
 * instead. Refusals travel as the Outcome's reason, and nothing is printed here.
 */
#include "command_line/command_support.h"

#include <cstdio>

#include "files/command_files.h"
#include "programming/alert.h"
#include "radio_image/data_check.h"
#include "radio_image/image_blocks.h"

namespace veldaru {

namespace {

// Where the check failed: "group 2, channel 5, record 17".
std::string PlaceOf(const DataCheck& check) {
  return "group " + std::to_string(check.currentGroup) + ", channel " +
         std::to_string(check.currentGroupChannel) + ", record " +
         std::to_string(check.currentChannel);
}

// The failure as one plain sentence. The screens' alerts are lines of a box; those that
// read as a sentence on one line stand as they are, with the place after them.
std::string FailureLine(const DataCheck& check) {
  switch (check.failure) {
    case CheckFailure::kRxTone:
    case CheckFailure::kTxTone:
      return std::string(check.failure == CheckFailure::kRxTone ? "the RX" : "the TX") +
             " tone or DCS code is none of the radio's (" + PlaceOf(check) + ")";
    case CheckFailure::kNoCommonStep:
      return "the frequencies have no common reference step (2.5, 5, 6.25, 12.5 or 25 kHz); "
             "the first off the step that fits the most is in " +
             PlaceOf(check);
    // Names faultRecord and not PlaceOf, because the record at fault lies after the channels in
    // use.
    case CheckFailure::kBeyondChannels:
      return "record " + std::to_string(check.faultRecord) +
             ", after the channels in use, holds a frequency off the common reference step; "
             "confirm the number of groups (Grp/Ch) to clear it";
    case CheckFailure::kNoDivider:
      return "the frequency has no reference divider on the 2.5 kHz step (" + PlaceOf(check) + ")";
    case CheckFailure::kNoChannel:
      return AlertAsLine(check.alert.text);
    default:
      return AlertAsLine(check.alert.text) + " (" + PlaceOf(check) + ")";
  }
}

}  // namespace

Outcome<CheckedData> CheckedDataOf(ProgrammingData data) {
  const DataCheck check = CheckProgrammingData(data, 0.0);
  if (check.result != kDataValid) {
    return Outcome<CheckedData>::Refused(FailureLine(check));
  }
  // The data is moved only now, once the check has read it, so a CheckedData made here has passed.
  return CheckedData{std::move(data), check.referenceStep};
}

Outcome<CheckedData> LoadCheckedData(const std::string& path) {
  Outcome<ProgrammingData> data = LoadedData(path);
  // The loader's reason is handed on unchanged, so a caller treats a file that does not load and
  // one that fails the check alike.
  if (!data) return Outcome<CheckedData>::Refused(data.Why());
  return CheckedDataOf(std::move(*data));
}

Outcome<> HeldByARadio(const RadioImage& image) {
  const std::optional<ImageFault> fault = FirstImpossibleByte(image);
  if (!fault) return Went();
  char value[8];
  // The fault's byte counts from 1, hence the - 1: block 5, byte 3 is index AddressOfBlock(5) + 2
  // of the image. The value is shown as two hexadecimal digits and an h, such as 01h.
  std::snprintf(value, sizeof value, "%02Xh",
                image[static_cast<std::size_t>(AddressOfBlock(fault->block) + fault->byte - 1)]);
  return Outcome<>::Refused("is no memory image a radio holds: block " +
                            std::to_string(fault->block) + ", byte " + std::to_string(fault->byte) +
                            " is " + value + " where every radio holds " + fault->what);
}

}  // namespace veldaru
