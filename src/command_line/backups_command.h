// The state files kept for the technician, listed.
#pragma once

#include <ostream>

namespace veldaru {

// `veldaru backups`: the kept images, newest first, one a line, then the data left
// unsaved (files/unsaved_data.h) the same way; json: an object a file, a line each
// ({"kind": "image" or "unsaved", "path": ...}). 0, or 1 when a directory cannot be read.
int BackupsCommand(std::ostream& out, std::ostream& err, bool json = false);

}  // namespace veldaru
