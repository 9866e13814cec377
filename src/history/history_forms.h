// The records of the history as `veldaru history` gives them: a table of one line a
// record that fits 80 columns, for people; a JSON object a record and a CSV file, for a
// shop's own tools; and one record whole.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "history/transfer_record.h"

namespace veldaru {

// The heading and a line a record: number, time, port, unit, file, result.
std::string HistoryTable(const std::vector<TransferRecord>& records);

// Every field of the record, by the names the manual page gives.
nlohmann::ordered_json RecordJson(const TransferRecord& record);

// A CSV file: a heading line, then a line a record, every field quoted.
std::string HistoryCsv(const std::vector<TransferRecord>& records);

// The record a field a line, then the `veldaru decode` line that turns its kept image
// back into a data file (when it is kept on this machine, named host).
std::string RecordText(const TransferRecord& record, const std::string& host);

}  // namespace veldaru
