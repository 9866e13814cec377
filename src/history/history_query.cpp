/*
 * Turns the dates given as filters into the text form that records hold, and checks result names.
 * SinceTime and UntilTime share Bound, which presets the parts that may be left out before
 * TimeParts overwrites those given. The form has fixed widths, so comparing two such texts
 * compares the times.
 */
#include "history/history_query.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "history/transfer_record.h"

namespace veldaru {

namespace {

// The parts of "YYYY-MM-DD[Thh:mm[:ss]]" given, into parts: their count (3, 5 or 6), or
// 0 for a text of another form or a day that is no day.
int TimeParts(std::string given, int parts[6]) {
  if (!given.empty() && (given.back() == 'Z' || given.back() == 'z')) given.pop_back();
  static constexpr std::string_view kForm = "dddd-dd-ddTdd:dd:dd";
  if (given.size() != 10 && given.size() != 16 && given.size() != 19) return 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const char c = given[i];
    const bool ok = kForm[i] == 'd' ? std::isdigit(static_cast<unsigned char>(c)) != 0
                                    : c == kForm[i] || (kForm[i] == 'T' && c == ' ');
    if (!ok) return 0;
  }
  const int count = given.size() == 10 ? 3 : given.size() == 16 ? 5 : 6;
  static constexpr int kMost[] = {9999, 12, 31, 23, 59, 60};
  for (int k = 0; k < count; ++k) {
    // The year is at 0 and the others are three apart: the month at 5, the hour at 11, the second
    // at 17. stoi cannot fail here, as the loop above let only digits through.
    const std::size_t at = k == 0 ? 0 : 2 + 3 * static_cast<std::size_t>(k);
    parts[k] = std::stoi(given.substr(at, k == 0 ? 4 : 2));
    if (parts[k] > kMost[k] || (k == 1 && parts[k] == 0)) return 0;
  }
  // The day exists in its month.
  std::tm day{};
  day.tm_year = parts[0] - 1900;
  day.tm_mon = parts[1] - 1;
  day.tm_mday = parts[2];
  day.tm_hour = 12;
  // timegm carries a day too many into the next month: 2027-02-30 comes back as 2 March, and 2 is
  // not 30.
  const std::time_t t = timegm(&day);
  std::tm back{};
  gmtime_r(&t, &back);
  if (parts[2] == 0 || back.tm_mday != parts[2]) return 0;
  return count;
}

std::string TimeText(const int parts[6]) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts[0], parts[1], parts[2],
                parts[3], parts[4], parts[5]);
  return text;
}

std::optional<std::string> Bound(const std::string& given, bool last) {
  // "2027-01-02T10:30" keeps the preset seconds, giving 10:30:00 as the first and 10:30:59 as the
  // last.
  int parts[6] = {0, 0, 0, last ? 23 : 0, last ? 59 : 0, last ? 59 : 0};
  if (TimeParts(given, parts) == 0) return std::nullopt;
  return TimeText(parts);
}

}  // namespace

std::optional<std::string> SinceTime(const std::string& given) {
  return Bound(given, false);
}

std::optional<std::string> UntilTime(const std::string& given) {
  return Bound(given, true);
}

bool IsTransferResult(const std::string& text) {
  for (const char* result : TransferResults()) {
    if (text == result) return true;
  }
  return false;
}

}  // namespace veldaru
