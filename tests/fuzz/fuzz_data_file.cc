// The data file reader on any bytes: it never fails unsafely, a file it loads holds a
// layout within the 200 records, and a loaded file writes back to a file that loads to
// the same data (reals as their 14-digit text gives them) and writes the same bytes.
// What it loads also goes through every other writer of a data set, as a technician's
// file would: the report, the channel list (written, or refused with a reason) and the
// comparison with the file it writes back, which finds no difference.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "channel_lists/channel_list.h"
#include "files/data_file.h"
#include "printing/report.h"
#include "programming/decimal_text.h"
#include "radio_image/image_compare.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// A real as it reads back from its file form.
void AsWritten(double& x) {
  const auto read = veldaru::ReadLeadingReal(veldaru::DecimalText(x));
  Require(read.has_value());
  x = *read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace veldaru;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const DataFileResult first = ParseDataFile(text);
  if (first.status != kDataFileLoaded) {
    Require(first.status == kDataFileDamaged || first.status == kDataFileNotThisRadio);
    Require(!first.reason.empty());
    return 0;
  }

  const ProgrammingData& data = first.data;
  Require(data.radioModel == kZq118 || data.radioModel == kWm5270);
  Require(data.layout.groupCount >= 1 && data.layout.groupCount <= kGroupMax);
  const int inUse = ChannelsInUse(data.layout);
  Require(inUse >= 0 && inUse <= kChannelRecords);
  Require(data.emergencyChannel >= 0 && data.emergencyChannel <= kChannelRecords);
  Require(data.common.aniCode.size() <= static_cast<std::size_t>(kAniCodeLength));
  for (int r = inUse + 1; r <= kChannelRecords; ++r) Require(data.channel[r] == ChannelRecord{});

  const std::string written = WriteDataFile(data);
  const DataFileResult second = ParseDataFile(written);
  Require(second.status == kDataFileLoaded);

  ProgrammingData expected = data;
  AsWritten(expected.common.txTimeOutTime);
  AsWritten(expected.common.scanResumeTime);
  AsWritten(expected.common.priChDelayTime);
  for (int r = 1; r <= inUse; ++r) {
    AsWritten(expected.channel[r].rxFrequency);
    AsWritten(expected.channel[r].txFrequency);
  }
  Require(second.data == expected);
  Require(WriteDataFile(second.data) == written);

  Require(!ReportText(data).empty());
  const Outcome<std::string> list = ChannelListText(data);
  Require(list || !list.Why().empty());
  Require(CompareSides(SideOfData(data), SideOfData(second.data)).empty());
  return 0;
}
