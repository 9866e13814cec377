// The transfers themselves, knowing no screen: the passes of the memory image sent to
// the radio, and one pass received from it. The caller gives the link, a report of the
// progress and a stop request, so that the screens and the command line run the same
// code.
#pragma once

#include <cstdint>
#include <functional>

#include "programming/programming_data.h"
#include "radio_image/frames.h"
#include "radio_link/serial_link.h"

namespace veldaru {

constexpr int kProgramPasses = 7;

// TransferProgress::result while the transfer goes on.
constexpr int kTransferUnderWay = -1;

struct TransferProgress {
  int pass = 1;              // the pass under way, 1..passes
  int passes = 1;            // 7 when programming, 1 when reading
  int bytes = 0;             // bytes of this pass sent or received, 0..kPassBytes
  std::int64_t nsLeft = -1;  // the time the transfer still takes, in ns; -1 not known yet
  // How the port's transfer ended, once it ended early (a result below); reported at
  // that moment, bytes then the bytes of the pass that went.
  int result = kTransferUnderWay;
};
using ProgressReport = std::function<void(const TransferProgress&)>;

// Results of the transfers.
constexpr int kTransferDone = 0;
constexpr int kTransferStopped = 1;        // the stop request said to stop
constexpr int kTransferLinkLost = 2;       // the device hung up or went away
constexpr int kTransferNoStart = 3;        // reading: no start sequence in time
constexpr int kTransferCutShort = 4;       // reading: the bytes stopped before the pass was whole
constexpr int kTransferNotWellFormed = 5;  // reading: a byte's tag or a frame's address is wrong
constexpr int kTransferStoppedTaking = 6;  // programming: the device took no byte for a while

// Sends the image of the data, passes times over, frame after frame: each pass built
// afresh, block by block (ProgramFleet with this one link). Progress is reported and stop asked
// after every frame; a stop ends the transfer after the frame in progress.
int ProgramPasses(SerialLink& link, const ProgrammingData& data, double referenceStep, int passes,
                  const ProgressReport& progress, const StopRequest& stop);

// Receives one pass: what came in before is thrown away, then the start sequence is
// waited for and the rest of the pass received. Progress is reported after every frame,
// and stop asked once a tick, however fast the bytes come. Only a whole,
// well-formed pass ends kTransferDone; pass then holds it, the start bytes included.
int ReceivePass(SerialLink& link, FramedPass& pass, const ProgressReport& progress,
                const StopRequest& stop);

}  // namespace veldaru
