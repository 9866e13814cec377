// The sender of programming: the passes of the memory image sent over one port or many
// at once, every port on its own byte schedule (SerialLink::SendNow), all of them from
// one loop that sleeps until the next byte of any port is due. One loop and not a thread
// a port: the ports' bytes fall due together, so one wake-up serves them all, the CPU
// grows with the bytes written and not with wake-ups, and the stop request and the
// progress are asked and reported from one place.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "programming/programming_data.h"
#include "radio_link/radio_transfer.h"
#include "radio_link/serial_link.h"

namespace veldaru {

// The progress of the port at index in the links given.
using PortProgressReport = std::function<void(std::size_t index, const TransferProgress&)>;

// Sends passes passes of the image of data over every link at once, frame after frame,
// each pass built afresh block by block. The links share one clock. The result of each
// link, in order: kTransferDone, kTransferLinkLost or kTransferStoppedTaking (that port
// alone ends, at once, reported with its result at that moment; the others go on: a
// port that does not take its byte delays no other) or kTransferStopped. Progress is
// reported at the start of each pass and after every frame; stop is asked after every
// frame, and once it said to stop every port ends after the frame it is sending.
std::vector<int> ProgramFleet(std::span<SerialLink* const> links, const ProgrammingData& data,
                              double referenceStep, int passes, const PortProgressReport& progress,
                              const StopRequest& stop);
// The same with each link's own data, data[i] for links[i] (the units of a fleet, each
// with its own codes), all in the one reference step.
std::vector<int> ProgramFleet(std::span<SerialLink* const> links,
                              std::span<const ProgrammingData* const> data, double referenceStep,
                              int passes, const PortProgressReport& progress,
                              const StopRequest& stop);

}  // namespace veldaru
