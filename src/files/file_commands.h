// The File menu's commands on data files: Load (F4), Save (F2) and Delete, and the
// screens they share: the list of data files to choose from and the check of a name to
// save under. They work on working.fileName, in the current directory.
#pragma once

#include <string>

#include "programming/alert.h"

namespace veldaru {

// Load: the data file chosen from the list replaces the programming data, the current
// position becomes group 1, channel 1. A file that does not read whole and well leaves
// the data as it was and says why.
void LoadDataFile();

// Save: the SAVE DATA UNDER FILE NAME dialog, then the data written under that name.
void SaveDataFile();

// Delete: a data file chosen from the list is deleted after a question.
void DeleteDataFile();

// The data files of the current directory, at most 120. Leaves working.fileName empty.
int CountDataFiles();

// Lists the data files by name and lets the user pick one; returns the name chosen, empty
// when the user cancelled, or when there was none to choose ("No data file exist") or
// the directory did not read, after their alert. An open wait window
// (working.waitWindow) is closed once the names are read, before the list appears.
std::string ChooseDataFile();

// Checks the name in working.fileName (blanks already removed), shows the alert of a name
// that will not do, completes it with ".DAT" or takes the existing file's own name, and
// asks before an existing file is replaced. 1: enter a name again; 2: write fileName.
int CheckSaveFileName();

}  // namespace veldaru
