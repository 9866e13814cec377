// The programming data file: one value per line, the model marker first, lines ended
// by CR LF. Writing gives the file's exact bytes; reading checks the whole text before
// anything in memory is replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "programming/programming_data.h"

namespace veldaru {

// The file's bytes for the data: 33 lines, then 14 lines for each channel in use (at
// most the 200 records). An empty aniCode is written as " ". Texts are written as they
// are held.
std::string WriteDataFile(const ProgrammingData& data);

// The same bytes cut where Save looks for Esc: before lines 1, 6, 15, 19, 22, 26 and 32,
// and before every channel record. Joined, the pieces are WriteDataFile(data).
std::vector<std::string> DataFileSections(const ProgrammingData& data);

constexpr int kDataFileLoaded = 0;
constexpr int kDataFileNotThisRadio = 1;  // the first line is neither "ZQ118" nor "WM5270"
constexpr int kDataFileDamaged = 2;       // ends early, a value that does not read, a
                                          // layout the program cannot hold

constexpr int kAniCodeLength = 32;  // longer aniCode lines are cut to this length

struct DataFileResult {
  int status = kDataFileDamaged;
  ProgrammingData data;  // the whole data set read, when status is kDataFileLoaded
  std::string reason;    // what was wrong, for messages outside the screens
};

// Reads a data file's text. The rules:
// - Lines end with LF; a CR before the LF (or before the end of the text) is dropped. The
//   first 1Ah ends the text, as on DOS; what follows it is not read. Lines after the
//   last one the layout needs are not read.
// - Leading blanks of every line are skipped. A number ends at the first blank, comma or
//   line end, and the rest of its line is ignored; a 16-bit field outside -32768..32767,
//   a real that Save would write as 1e39 or more in size (too many digits to read back)
//   or a line that does not start with a number is damage.
// - A text is the rest of the line after the leading blanks, commas and double quotes
//   included, so every text that Save writes reads back as written (but for its leading
//   blanks). emergencyCode and alphabet are cut or padded to 33 and 4 characters,
//   aniCode is cut to 32; the single blank written for an empty aniCode reads back as "".
// - Line 1 (trailing blanks aside) is "ZQ118" (radioModel 1) or "WM5270" (radioModel 2);
//   anything else is kDataFileNotThisRadio.
// - Damage also: groupCount outside 1..9, a negative channelsInGroup (any of the nine),
//   more than 200 channels in the groups in use, emergencyChannel outside 0..200.
// Records beyond the channels in use hold their defaults.
DataFileResult ParseDataFile(std::string_view text);

}  // namespace veldaru
