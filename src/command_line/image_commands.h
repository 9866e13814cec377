// The image file commands of the command line: a data file turned into the radio's
// 7744-byte memory image, and an image decoded back into a data file, as a read from
// the radio would decode it.
#pragma once

#include <ostream>
#include <string>

namespace veldaru {

// `veldaru image DATAFILE IMAGEFILE`: the image into IMAGEFILE (an existing one only
// when forced, never the data file itself), or onto out when it is "-". Returns the exit
// status: 0 written, 1 refused or failed (the reason on err).
int WriteImageCommand(const std::string& dataFile, const std::string& imageFile, bool force,
                      std::ostream& out, std::ostream& err);
// `veldaru check DATAFILE`: the data check of Program alone; on out the common reference
// step it found. 0 passed, 1 refused (the reason on err).
int CheckCommand(const std::string& dataFile, std::ostream& out, std::ostream& err);

// `veldaru decode IMAGEFILE DATAFILE`: the data file into DATAFILE (an existing one only
// when forced, never the image itself), or onto out when it is "-".
int DecodeImageCommand(const std::string& imageFile, const std::string& dataFile, bool force,
                       std::ostream& out, std::ostream& err);

}  // namespace veldaru
