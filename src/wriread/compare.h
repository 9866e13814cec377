// Two data sets compared as a technician reads them before programming a radio: what
// differs, field by field, in the names of the screens. Each side is a data file or a
// memory image read from a radio; a data file is compared as the radio would hold it
// once programmed, so a file and the image read back from the radio it programmed
// compare equal.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "programming/programming_data.h"

namespace veldaru {

struct Difference {
  std::string place;  // "Common Data", "Group 2 Channel 5", ...
  std::string field;  // the field's name on its screen
  std::string first;  // the value on each side, as the screens show it
  std::string second;
  bool operator==(const Difference&) const = default;
};

// The data the radio holds after it was programmed with this data: encoded and decoded
// again as a read decodes it. Data that the check refuses could not be programmed and is
// returned as it stands.
ProgrammingData AsTheRadioHoldsIt(const ProgrammingData& data);

// Every difference, common data first, then the group layout, then the channels in use
// group by group.
std::vector<Difference> CompareProgrammingData(const ProgrammingData& first,
                                               const ProgrammingData& second);

// `veldaru compare A B`: each a data file or a memory image. Lists the differences on
// out; 0 when there are none, 1 when they differ or a side did not read (the reason on
// err).
int CompareCommand(const std::string& first, const std::string& second, std::ostream& out,
                   std::ostream& err);

}  // namespace veldaru
