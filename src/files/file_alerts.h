// The alert boxes of the file commands: texts, boxes and buttons.
#pragma once

#include <string_view>

#include "programming/alert.h"

namespace veldaru {

// "Disk is full|", "Disk is write-protected|" or "Disk is not ready|" for those error
// kinds of the file services; an alert with an empty text for any other kind.
Alert DiskErrorAlert(int kind);

// A data file that did not read: for a file that may not be read "File NAME cannot be
// read: permission denied|"; else the disk's own alert ("Disk is not ready|"), or an
// alert with an empty text for any other kind. "Disk is write-protected|" is for writes.
Alert ReadErrorAlert(int kind, std::string_view name);

// The current directory that did not list, as ReadErrorAlert says it of a file.
Alert ListErrorAlert(int kind);

// A file that was not written for a reason other than the disk's: the earlier file of
// that name is kept.
Alert NotWrittenAlert();

// What Save shows for a file error of any kind.
Alert SaveErrorAlert(int kind);

// A Delete that failed: the disk's own alert, else one naming the file.
Alert DeleteErrorAlert(int kind, std::string_view name);

Alert NoDataFileAlert();
Alert NotThisRadioAlert();
Alert DamagedFileAlert();
Alert DeleteQuestionAlert(std::string_view name);

}  // namespace veldaru
