// Two data sets compared as a technician reads them before programming a radio: what
// differs, field by field, in the names of the screens. Each side is a data file or a
// memory image read from a radio; a data file is compared as the radio would hold it
// once programmed, so a file and the image read back from the radio it programmed
// compare equal.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "programming/programming_data.h"
#include "radio_image/radio_image.h"

namespace veldaru {

struct Difference {
  std::string place;  // "Common Data", "Group 2 Channel 5", ...
  std::string field;  // the field's name on its screen
  std::string first;  // the value on each side, as the screens show it
  std::string second;
  // The place as numbers, for a report that scripts read; 0 where it names none.
  int group = 0;    // a channel's group
  int channel = 0;  // its channel in the group
  int block = 0;    // an image byte's block, 1..
  int byte = 0;     // its byte in the block, 1..
  // The numbers follow from the place.
  bool operator==(const Difference& o) const {
    return place == o.place && field == o.field && first == o.first && second == o.second;
  }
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

// A side of the comparison: the data as the radio holds it and, for data that can be
// programmed, the memory image programming sends (an image file is that image itself)
// beside the image of its data as decoded: a byte in which the two differ holds more
// than the fields can tell.
struct ComparedSide {
  ProgrammingData data;
  std::optional<RadioImage> image;
  RadioImage held{};
  double referenceStep = 0.0;  // the step the image's header names
};

ComparedSide SideOfImage(const RadioImage& image);
// Data that the check refuses has no image.
ComparedSide SideOfData(const ProgrammingData& data);

// The fields, then (when both sides are images) the reference step and the bytes the
// fields leave unexplained.
std::vector<Difference> CompareSides(const ComparedSide& a, const ComparedSide& b);

// Every difference between two memory images, as compare lists them: the fields of the
// data each holds, the reference step, then the bytes the fields leave unexplained.
std::vector<Difference> CompareImages(const RadioImage& first, const RadioImage& second);

}  // namespace veldaru
