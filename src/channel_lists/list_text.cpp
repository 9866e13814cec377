/*
 * Converts single list fields between text and values: frequencies, tone table entries and small
 * numbers, along with the echoes used in messages. Table entries are numbered from 1, so the
 * lookups can return 0 for text that matches none. Each lookup checks that its text is all digits
 * before atoi sees it, because atoi alone would accept trailing letters.
 */
#include "channel_lists/list_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "programming/value_tables.h"
#include "ui/printable.h"

namespace veldaru::list_text {

namespace {

// The list's value of the CTCSS table's entry 2, whose common value is 69.3 Hz.
constexpr int kCtcss693Entry = 2;
constexpr int kTenths693 = 693;

constexpr std::string_view kBlanks = " \t";

}  // namespace

std::string_view Trimmed(std::string_view text) {
  return TrimmedOf(text, kBlanks);
}

long long HzOfMhz(double mhz) {
  return std::llround(mhz * 1e6);
}

// The remainder is padded to six digits, so 145012500 gives "145.012500" and not "145.12500".
// Expects hz not to be negative, as the remainder would carry a sign of its own.
std::string MhzText(long long hz) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", hz / 1000000, hz % 1000000);
  return text;
}

std::string CtcssText(int index) {
  // Comes before the table lookup so that entry 2 gives its common value; CtcssEntryOf makes the
  // same exception in reverse.
  if (index == kCtcss693Entry) return "69.3";
  if (index < 1 || index > kCtcssToneCount) return kUnusedCtcss;
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", kCtcssHz[index - 1]);
  return text;
}

std::string DcsText(int index) {
  if (index < 1 || index > kDcsCodeCount) return kUnusedDcs;
  char text[16];
  std::snprintf(text, sizeof text, "%03d", kDcsOctalDigits[index - 1]);
  return text;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<int> SmallNumber(std::string_view text) {
  // Six digits at most keep atoi within the range of int.
  if (!AllDigits(text) || text.size() > 6) return std::nullopt;
  return std::atoi(std::string(text).c_str());
}

int CtcssEntryOf(std::string_view text) {
  text = Trimmed(text);
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view decimals = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (!AllDigits(whole) || whole.size() > 3) return 0;
  if (!decimals.empty() && !AllDigits(decimals)) return 0;
  // Further decimals may only be zeros: "88.50" reads as 88.5, "88.55" is refused.
  if (decimals.size() > 1 && decimals.substr(1).find_first_not_of('0') != std::string_view::npos)
    return 0;
  const int tenths =
      std::atoi(std::string(whole).c_str()) * 10 + (decimals.empty() ? 0 : decimals[0] - '0');
  if (tenths == kTenths693) return kCtcss693Entry;
  for (int i = 0; i < kCtcssToneCount; ++i) {
    // Whole tenths are compared, 885 for "88.5", so floating-point error in the table value cannot
    // spoil the match.
    if (std::lround(kCtcssHz[i] * 10) == tenths) return i + 1;
  }
  return 0;
}

int DcsEntryOf(std::string_view text) {
  text = Trimmed(text);
  if (!AllDigits(text) || text.size() > 4) return 0;
  // The octal digits are read as a plain decimal number, as the table holds them: "023" and "23"
  // both give 23.
  const int digits = std::atoi(std::string(text).c_str());
  for (int i = 0; i < kDcsCodeCount; ++i) {
    if (kDcsOctalDigits[i] == digits) return i + 1;
  }
  return 0;
}

std::string Echoed(std::string_view text) {
  // As much of a field as a line of a message shows well.
  constexpr std::size_t kEchoedMost = 40;
  if (text.size() <= kEchoedMost) return std::string(text);
  std::size_t end = 0;
  while (end < text.size()) {
    // A byte that begins no valid sequence has length 0; counting it as 1 keeps the loop moving.
    const std::size_t next = end + std::max<std::size_t>(1, ui::Utf8SequenceAt(text, end));
    if (next > kEchoedMost) break;
    end = next;
  }
  return std::string(text.substr(0, end)) + "...";
}

std::string Quoted(std::string_view text) {
  return "\"" + Echoed(text) + "\"";
}

bool IsWord(std::string_view word, std::string_view name) {
  return SameNameIgnoringCase(word, name);
}

}  // namespace veldaru::list_text
