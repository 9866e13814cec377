// `veldaru compare`: two data sets compared as a technician reads them before programming
// a radio, each a data file or a memory image read from a radio, and the differences
// written a line each.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "radio_image/image_compare.h"

namespace veldaru {

// The differences, a line each after indent: "Group 1 Channel 2, RX Frequency: A -> B"
// ("-" for an empty value).
void WriteDifferences(std::ostream& out, const std::vector<Difference>& differences,
                      std::string_view indent);

// The differences on one line, "; " between them, as WriteDifferences writes them.
std::string DifferencesText(const std::vector<Difference>& differences);

// A difference as an object of the JSON reports: place, field, group, channel, block,
// byte (null where the place has none), old, new.
nlohmann::ordered_json DifferenceJson(const Difference& difference);

// The differences, one JSON object a line.
void WriteDifferencesJson(std::ostream& out, const std::vector<Difference>& differences);

// The exit statuses of compare, as diff and cmp give them.
constexpr int kCompareEqual = 0;
constexpr int kCompareDifferent = 1;
constexpr int kCompareTrouble = 2;  // a side that did not read or is neither kind of file

// `veldaru compare A B`: each a data file or a memory image. Lists on out the differences
// of the fields, then the image bytes they leave unexplained (when both sides can be
// programmed), so that "No differences." means the radio would receive the same image;
// the reason for trouble on err. json: the differences one JSON object a line, nothing
// when there are none.
int CompareCommand(const std::string& first, const std::string& second, std::ostream& out,
                   std::ostream& err, bool json = false);

}  // namespace veldaru
