// The memory images kept from every transfer, sent or received, so that a radio
// programmed by mistake can be put back (`veldaru decode`, then a program). They live in
// the user's state directory, one file an image, named by date, time, direction, model
// and band so that their names sort by time.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "files/command_files.h"
#include "radio_image/radio_image.h"

namespace veldaru {

constexpr const char* kImageSent = "sent";
// Sent in part: the transfer stopped or failed, so the radio may hold part of it.
constexpr const char* kImagePartial = "partial";
constexpr const char* kImageReceived = "received";
constexpr std::string_view kImageExtension = ".img";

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

}  // namespace veldaru
