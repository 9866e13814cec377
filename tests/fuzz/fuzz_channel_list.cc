// The channel list reader on any bytes: it never fails unsafely, a list it refuses says
// why, and a list it takes gives a data set whose layout lies within the 200 records and
// whose export reads back to the same data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "channel_lists/channel_list.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  using namespace veldaru;
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  ProgrammingData base;
  WorkingValues work;
  ResetProgrammingData(base, work);
  const ListImport first = ImportChannelList(text, base, {.bandFromList = true});
  if (first.refused) {
    Require(!first.lines.empty());
    return 0;
  }
  const ProgrammingData& data = first.data;
  Require(data.layout.groupCount >= 1 && data.layout.groupCount <= kGroupMax);
  Require(ChannelsInUse(data.layout) <= kChannelRecords);
  const Outcome<std::string> list = ChannelListText(data);
  Require(static_cast<bool>(list));
  const ListImport second = ImportChannelList(*list, data, {});
  Require(!second.refused);
  Require(second.data == data);
  return 0;
}
