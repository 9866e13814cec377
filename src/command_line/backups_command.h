// The state files kept for the technician, listed.
#pragma once

#include <ostream>

namespace veldaru {

// `veldaru backups`: the kept images, newest first, one a line, then the data left
// unsaved (files/unsaved_data.h) the same way. 0, or 1 when a directory cannot be read.
int BackupsCommand(std::ostream& out, std::ostream& err);

}  // namespace veldaru
