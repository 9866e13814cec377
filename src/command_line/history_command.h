// `veldaru history`: the records of the transfers, asked by port, unit, data file, time
// and result; one whole; or the records the shop's server missed, sent to it.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "command_line/command_line.h"
#include "history/history_query.h"

namespace veldaru {

// The table lists this many records unless --last says otherwise.
constexpr std::int64_t kTableRecords = 20;

enum class ReportForm { kText, kJson, kCsv };

struct HistoryRequest {
  HistoryFilter filter;
  ReportForm form = ReportForm::kText;
  std::int64_t show = 0;  // --show N: the one record N, whole
  bool push = false;      // --push: the records the server missed, sent to it
  std::string url;        // the server's; "" for the local file
  std::string file;       // the local file; "" for HistoryFilePath()
};

// The request of a command line; false, with bad saying why, for values that are no
// date, result or number.
bool HistoryRequestOf(const CommandLine& line, HistoryRequest& request, std::string& bad);

// 0, or 1 after saying why on err (no such record, a history that cannot be read, a
// server that did not take what was pushed).
int HistoryCommand(const HistoryRequest& request, std::ostream& out, std::ostream& err);

}  // namespace veldaru
