// The record of one transfer with one radio: which radio got what and when, on which
// bench, and how it ended. One record a radio, written when each transfer ends, on the
// screens and on the command line.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include "programming/programming_data.h"

namespace veldaru {

// How a transfer ended, as the record stores it (and --result names it).
constexpr const char* kResultProgrammed = "programmed";
constexpr const char* kResultRead = "read";
constexpr const char* kResultVerified = "verified";    // the radio holds what the file sends
constexpr const char* kResultDifferent = "different";  // it holds something else: detail lists
constexpr const char* kResultFailed = "failed";        // detail says why
constexpr const char* kResultStopped = "stopped";      // detail: where ("pass 3, frame 12")

// Every result, in the order the manual page lists them.
std::span<const char* const> TransferResults();

// What wrote a record: the commands, and Program (F6) and Read (F7) of the screens.
constexpr const char* kByProgram = "program";
constexpr const char* kByRead = "read";
constexpr const char* kByVerify = "verify";
constexpr const char* kByScreenProgram = "F6 program";
constexpr const char* kByScreenRead = "F7 read";

struct TransferRecord {
  std::int64_t id = 0;         // given by the store
  std::string uid;             // made when the record is: the same record on every store
  std::string time;            // UTC, "2027-01-02T10:39:24Z"
  std::string host;            // the bench: the machine's host name
  std::string command;         // kByProgram ...
  std::string port;            // the device's /dev/serial/by-id/ name where it has one
  std::string model;           // "ZQ118", "WM5270"; "" when nothing was read
  std::string band;            // "UHF", "VHF"
  std::string dataFile;        // the file sent, verified against, or written by a read
  std::string dataFileSha256;  // of its bytes; "" when it was not written
  std::string imageSha256;     // of the memory image sent or read; "" when none
  std::string ani;             // the ANI code the image holds
  std::string emergency;       // the emergency code it holds
  std::string label;           // the unit's label, where a roster names it
  std::string result;          // kResultProgrammed ...
  std::string detail;          // the fields that differ, why it failed, where it stopped
  std::string keptImage;       // the path of the image kept from the transfer
  bool operator==(const TransferRecord&) const = default;
};

// The lower-case hexadecimal SHA-256 of bytes.
std::string Sha256Hex(std::string_view bytes);
std::string Sha256Hex(std::span<const std::uint8_t> bytes);

// "2027-01-02T10:39:24Z".
std::string UtcTimeText(std::time_t when);

// A new identity for a record: 32 hexadecimal digits from the system's random source.
std::string NewRecordUid();

// This machine's host name; "" when it has none.
std::string HostName();

// The model, band, ANI code and emergency code that data holds, into record. The
// emergency code is that of the emergency channel, else of the first channel that sends
// one.
void DescribeRadio(TransferRecord& record, const ProgrammingData& data);

}  // namespace veldaru
