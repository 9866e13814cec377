// The texts of a channel list's fields that the row writer, the row reader and the
// Comment form share: blanks, numbers, frequencies in MHz and the tones by their
// common values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veldaru::list_text {

// What the columns say of a tone that is not used.
constexpr char kUnusedCtcss[] = "88.5";
constexpr char kUnusedDcs[] = "023";

// The tone words of the lists: Tone, TSQL, DTCS, Cross and the sides of CrossMode.
constexpr std::string_view kCtcssWord = "Tone";
constexpr std::string_view kDcsWord = "DTCS";

// Without the blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);

// Rounded to the nearest Hz.
long long HzOfMhz(double mhz);
// "451.125000".
std::string MhzText(long long hz);

// The common value of a CTCSS table entry ("88.5"), or the unused tone's.
std::string CtcssText(int index);
// The octal digits of a DCS table entry ("023"), or the unused code's.
std::string DcsText(int index);

bool AllDigits(std::string_view text);
// A whole number of 1 to 6 digits.
std::optional<int> SmallNumber(std::string_view text);

// The CTCSS table entry of a tone in Hz ("88.5", "100", "69.3"); 0 for none.
int CtcssEntryOf(std::string_view text);
// The DCS table entry of a code written in its octal digits ("023", "23"); 0 for none.
int DcsEntryOf(std::string_view text);

// A field as a message echoes it: cut after 40 bytes (on a character's boundary) with
// "..." where it is longer.
std::string Echoed(std::string_view text);
// The same in double quotes.
std::string Quoted(std::string_view text);
// The same word in any letter case.
bool IsWord(std::string_view word, std::string_view name);

}  // namespace veldaru::list_text
