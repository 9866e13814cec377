// The transfers of the command line and the signals that would end the process: each
// one (the list the screens take) is noted as a stop, so that the transfer ends at the
// next frame, the port is given back, and the program ends with 128 + the signal and
// one line; one that dumps core for a fault gives the port back at once and takes its
// course.
#pragma once

namespace veldaru {

// Installs the handlers: INT, TERM and HUP always, QUIT (a key, as Ctrl-C is) and the
// other signals that end the process without a core dump where nobody has put a handler
// of their own on them (an ignored SIGPIPE stays ignored).
void StopTransfersOnSignals();

// The last signal noted, 0 when none came.
int TransferStopSignal();

// Opens /dev/null on standard input, output or error where it is closed, so that no
// device opened later takes its number: a status line would go into the radio.
void KeepStandardStreamsOpen();

}  // namespace veldaru
