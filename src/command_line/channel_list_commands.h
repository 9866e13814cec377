// `veldaru export` and `veldaru import`: a data file's channels out to a CSV channel
// list and a channel list into a data file.
#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace veldaru {

// The list on out when csvFile is "" or "-", else written into csvFile, which is
// replaced only with force. 0 done, 1 refused or failed (the reason on err).
int ExportCommand(const std::string& dataFile, const std::string& csvFile, bool force,
                  std::ostream& out, std::ostream& err);

struct ImportRequest {
  std::string csvFile;
  std::string dataFile;
  std::string model;             // --model as given; "" for the default
  std::string channelsPerGroup;  // --channels-per-group as given; "" when not
  bool force = false;            // an existing data file is replaced
  bool renumber = false;         // --renumber: the rows take records 1, 2, 3 ... in order
};

// An existing data file keeps its model, band and common data; a new one starts from
// the defaults with the model asked for and the band of the list. The list is read from
// in when csvFile is "-". The notes and the refusals of the rows go to err, the data
// check's verdict on the file written as `veldaru check` gives it. 0 written, 1 refused
// (nothing written), 2 a bad option value.
int ImportCommand(const ImportRequest& request, std::istream& in, std::ostream& out,
                  std::ostream& err);

}  // namespace veldaru
