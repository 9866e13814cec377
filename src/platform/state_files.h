// The files the program keeps for the user in the user's state directory (the images of
// the transfers, the data left unsaved): the directory, made when missing, and names by
// date and time that sort newest first and never replace an earlier file.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace veldaru {

// $XDG_STATE_HOME/veldaru/FOLDER when that is an absolute path, else
// $HOME/.local/state/veldaru/FOLDER; empty when neither is known. Either may be null.
std::string StateDirectory(const char* xdgStateHome, const char* home, std::string_view folder);

// The same for this process's environment.
std::string StateDirectory(std::string_view folder);

// Every missing folder of path, each made for the user only. False, with why saying
// which folder and the reason, when one cannot be made or is no directory.
bool MakeDirectories(const std::string& path, std::string& why);

// "2026-12-22T19-58-03", in local time: the start of the name of a kept file.
std::string TimeStamp(std::time_t when);

// The files of directory whose names end in extension (any letter case), newest first:
// by the time stamp their names begin with, then by their number in that second ("X.img",
// then "X-2.img", ..., "X-16.img"), as full paths. None when the directory does not
// read.
std::vector<std::string> KeptFiles(const std::string& directory, std::string_view extension);

// path with the user's home directory at its start written "~".
std::string WithHomeAsTilde(const std::string& path, const char* home);

}  // namespace veldaru
