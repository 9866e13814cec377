// Which records of the history a technician asks for: the filters of `veldaru history`,
// each a value compared in the store (never a part of the SQL text).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veldaru {

struct HistoryFilter {
  std::string port;          // the port's name, or its last part ("ttyUSB0")
  std::string portRecorded;  // the name records give that port (its by-id name), or ""
  std::string ani;           // the unit's ANI code
  std::string file;          // the data file's name, or its last part
  std::string since;         // UTC, as records hold it: from this time on
  std::string until;         // up to and with this time
  std::string result;        // a result of transfer_record.h
  std::int64_t limit = 0;    // the newest this many; 0: every record
  std::int64_t id = 0;       // the one record of this id; 0: any
};

// A date or time given on the command line ("2027-01-02", "2027-01-02T10:30",
// "2027-01-02 10:30:15", each in UTC, a trailing Z allowed) as the first second it names
// ("2027-01-02T00:00:00Z") or the last ("2027-01-02T23:59:59Z"); nothing for any other
// text.
std::optional<std::string> SinceTime(const std::string& given);
std::optional<std::string> UntilTime(const std::string& given);

// True when text is one of the results of transfer_record.h.
bool IsTransferResult(const std::string& text);

}  // namespace veldaru
