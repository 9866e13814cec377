// The opening of every command that sends or compares a data file's image: the file
// loaded, then given the data check of Program, whose failure is one line with the
// place where it failed.
#pragma once

#include <string>

#include "programming/outcome.h"
#include "programming/programming_data.h"
#include "radio_image/radio_image.h"

namespace veldaru {

// A data file's data that passed the data check, with the reference step it found.
struct CheckedData {
  ProgrammingData data;
  double referenceStep = 0.0;
};

// The data given the data check of Program, or the alert on one line with the group,
// channel and record where it failed.
Outcome<CheckedData> CheckedDataOf(ProgrammingData data);

// The data file at path loaded and checked, or why it cannot be sent.
Outcome<CheckedData> LoadCheckedData(const std::string& path);

// A memory image read from a file as one a radio could hold, or refused with the first
// byte none holds: "is no memory image a radio holds: block 5, byte 3 is 01h where
// every radio holds 00h".
Outcome<> HeldByARadio(const RadioImage& image);

}  // namespace veldaru
