// The File menu's Print (F5): the whole programming data printed on the selected
// printer, with Esc to stop it and an alert for a printer fault.
#pragma once

#include "programming/alert.h"

namespace veldaru {

// Checks the printer with the test line, then sends the report piece by piece, looking
// for Esc between pieces. Esc stops it; what was sent until then is printed. A printer
// fault shows its alert; nothing is printed when the check failed.
void PrintReport();

// "Printer fault", over the name of the printer selected (cut to the box).
Alert PrinterFaultAlert();

}  // namespace veldaru
