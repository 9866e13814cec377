// The data left unsaved when the program is left: kept as a data file in the user's
// state directory, so that edits made on the screens are never lost without a word.
// "Unsaved" is measured against the data as it was last loaded, saved or read from a
// radio (or set up at start-up), compared as the data file would hold it.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "files/command_files.h"
#include "programming/programming_data.h"

namespace veldaru {

constexpr std::string_view kUnsavedDataExtension = ".DAT";

// The data as it is now is what was loaded, saved or read.
void NoteDataKept(const ProgrammingData& data);

// data, loaded or read from a radio, becomes the program's data: the position at its
// first channel, and the data noted as kept.
void TakeNewData(const ProgrammingData& data);

// True when data would make another data file than the one noted last.
bool DataDiffersFromKept(const ProgrammingData& data);

// $XDG_STATE_HOME/veldaru/unsaved (else ~/.local/state/veldaru/unsaved); empty when
// neither is known.
std::string UnsavedDirectory();

// Writes data as a data file into directory (made when missing, for the user only),
// named by the time ("2026-12-25T10-01-05.DAT"), never over an earlier file, atomically.
KeptFile KeepUnsavedData(const ProgrammingData& data, const std::string& directory,
                         std::time_t when);

// On leaving the program: when data differs from the data noted last, keeps it in the
// user's state directory and gives the line that says where ("Unsaved changes kept in
// ~/.local/state/veldaru/unsaved/2026-12-25T10-01-05.DAT") or why not; "" when nothing
// needed keeping.
std::string KeepDataOnLeaving(const ProgrammingData& data);

}  // namespace veldaru
