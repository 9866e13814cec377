// Where the records of transfers are kept: the local SQLite file, or a shop's PostgreSQL
// server that every bench writes to. Both hold the same table and answer the same
// questions; every value reaches them as a parameter of a prepared statement.
#pragma once

#include <string>
#include <vector>

#include "history/history_query.h"
#include "history/transfer_record.h"

namespace veldaru {

class HistoryStore {
 public:
  virtual ~HistoryStore() = default;
  // Adds the record (its id given by the store); a record whose uid is there already is
  // not added again. False, with why, when it could not be written.
  virtual bool Add(const TransferRecord& record, std::string& why) = 0;
  // The records the filter asks for, newest first. False, with why, when the store could
  // not be read.
  virtual bool Find(const HistoryFilter& filter, std::vector<TransferRecord>& found,
                    std::string& why) = 0;
  // How many records the filter matches, whatever its limit; -1, with why, on a failure.
  virtual long long Count(const HistoryFilter& filter, std::string& why) = 0;
};

}  // namespace veldaru
