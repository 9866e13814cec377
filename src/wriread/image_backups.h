// The memory images kept from every transfer, sent or received, so that a radio
// programmed by mistake can be put back (`veldaru decode`, then a program). They live in
// the user's state directory, one file an image, named by date, time, direction, model
// and band so that their names sort by time.
#pragma once

#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "files/command_files.h"
#include "wriread/radio_image.h"

namespace veldaru {

constexpr const char* kImageSent = "sent";
constexpr const char* kImageReceived = "received";

// $XDG_STATE_HOME/veldaru/images when that is an absolute path, else
// $HOME/.local/state/veldaru/images; empty when neither is known. Either may be null.
std::string BackupDirectory(const char* xdgStateHome, const char* home);

// The directory for this process's environment.
std::string BackupDirectory();

// "2026-12-22T19-58-03-received-ZQ118-UHF.img", in local time.
std::string BackupName(std::time_t when, const char* direction, int radioModel, int freqBand);

using KeptImage = KeptFile;

// Writes the image into directory (made when missing, for the user only) under the
// name of its transfer, never over an earlier image.
KeptImage KeepImage(const RadioImage& image, const std::string& directory, std::time_t when,
                    const char* direction, int radioModel, int freqBand);

// Keeps the image of a transfer happening now in the user's state directory.
KeptImage KeepTransferImage(const RadioImage& image, const char* direction, int radioModel,
                            int freqBand);

// The images kept in directory, newest first, as full paths.
std::vector<std::string> KeptImages(const std::string& directory);

// `veldaru backups`: the kept images, newest first, one a line, then the data left
// unsaved (files/unsaved_data.h) the same way. 0, or 1 when a directory cannot be read.
int BackupsCommand(std::ostream& out, std::ostream& err);

}  // namespace veldaru
