// The data check of Program as the commands of the command line give it: one line of
// standard error with the place of the failure; and the opening of every command that
// sends or compares a data file's image: the file loaded, then checked.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "files/command_files.h"
#include "programming/alert.h"
#include "programming/programming_data.h"
#include "radio_image/data_check.h"

namespace veldaru {

// The data check of Program; on a failure the alert is said on one line with the group,
// channel and record where it failed, and the result is not kDataValid.
DataCheck CheckDataOrSay(const ProgrammingData& data, const std::string& path, std::ostream& err);

// A data file's data that passed the data check, with the reference step it found.
struct CheckedData {
  ProgrammingData data;
  double referenceStep = 0.0;
};

// The data file at path loaded and checked; nothing after saying why it cannot be sent.
std::optional<CheckedData> LoadCheckedDataOrSay(const std::string& path, std::ostream& err);

}  // namespace veldaru
