// Two data sets compared as a technician reads them before programming a radio: what
// differs, field by field, in the names of the screens. Each side is a data file or a
// memory image read from a radio; a data file is compared as the radio would hold it
// once programmed, so a file and the image read back from the radio it programmed
// compare equal.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "programming/programming_data.h"
#include "wriread/radio_image.h"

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

// The bytes in which two memory images differ that the field differences do not explain:
// a byte that the data decoded from either side does not give back when encoded again
// (its held image), or every differing byte when no field differs. Each as "Memory image
// block 11", "byte 7", "03", "05".
std::vector<Difference> CompareImageBytes(const RadioImage& first, const RadioImage& second,
                                          const RadioImage& firstHeld, const RadioImage& secondHeld,
                                          bool fieldsDiffer);

// Every difference between two memory images, as compare lists them: the fields of the
// data each holds, the reference step, then the bytes the fields leave unexplained.
std::vector<Difference> CompareImages(const RadioImage& first, const RadioImage& second);

// The differences, a line each after indent: "Group 1 Channel 2, RX Frequency: A -> B"
// ("-" for an empty value).
void WriteDifferences(std::ostream& out, const std::vector<Difference>& differences,
                      std::string_view indent);

// The exit statuses of compare, as diff and cmp give them.
constexpr int kCompareEqual = 0;
constexpr int kCompareDifferent = 1;
constexpr int kCompareTrouble = 2;  // a side that did not read or is neither kind of file

// `veldaru compare A B`: each a data file or a memory image. Lists on out the differences
// of the fields, then the image bytes they leave unexplained (when both sides can be
// programmed), so that "No differences." means the radio would receive the same image;
// the reason for trouble on err.
int CompareCommand(const std::string& first, const std::string& second, std::ostream& out,
                   std::ostream& err);

}  // namespace veldaru
