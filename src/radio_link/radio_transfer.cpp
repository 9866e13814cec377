/*
 * Receives a pass from the radio byte by byte into the caller's buffer, and sends passes by
 * handing its one link to the fleet sender. Receiving keeps a strict order: old input is dropped,
 * the start sequence awaited, then the other bytes read and timed from the moment the start was
 * seen. A wait that fails ends the pass with the matching transfer result.
 */
#include "radio_link/radio_transfer.h"

#include "radio_image/radio_image.h"
#include "radio_link/fleet_sender.h"

namespace veldaru {

namespace {

void Report(const ProgressReport& progress, int pass, int passes, int bytes,
            std::int64_t nsLeft = -1) {
  if (progress) progress({pass, passes, bytes, nsLeft});
}

// The time the rest of a pass takes at the pace its bytes came since started: received
// bytes after the start sequence.
std::int64_t TimeLeftAtThePaceSoFar(std::int64_t started, std::int64_t now, int received) {
  // The three start bytes came before the clock was read, so they don't count towards the pace;
  // with none after them there is nothing to divide by.
  const int after = received - 3;
  if (after <= 0) return -1;
  return (now - started) / after * (kPassBytes - received);
}

}  // namespace

int ProgramPasses(SerialLink& link, const ProgrammingData& data, double referenceStep, int passes,
                  const ProgressReport& progress, const StopRequest& stop) {
  SerialLink* const links[] = {&link};
  PortProgressReport report;
  if (progress) report = [&progress](std::size_t, const TransferProgress& p) { progress(p); };
  return ProgramFleet(links, data, referenceStep, passes, report, stop).front();
}

int ReceivePass(SerialLink& link, FramedPass& pass, const ProgressReport& progress,
                const StopRequest& stop) {
  link.DiscardInput();
  switch (link.WaitForStart(stop)) {
    case kStartReceived:
      break;
    case kStartStopped:
      return kTransferStopped;
    case kStartLinkLost:
      return kTransferLinkLost;
    default:
      return kTransferNoStart;
  }
  // WaitForStart consumes the start bytes and returns only a result, so they are written back here
  // for the check of the whole pass.
  pass.fill(0);
  pass[0] = 0x60;
  pass[1] = 0x70;
  pass[2] = 0x80;
  Report(progress, 1, 1, 3);
  const std::int64_t started = link.Clock().Now();
  for (int i = 3; i < kPassBytes; ++i) {
    const int b = link.ReceiveByte(stop);
    if (b == kReadStopped) return kTransferStopped;
    if (b == kLineLost) return kTransferLinkLost;
    if (b == kNoByte) return kTransferCutShort;
    pass[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(b);
    if ((i + 1) % kFrameBytes == 0) {
      Report(progress, 1, 1, i + 1, TimeLeftAtThePaceSoFar(started, link.Clock().Now(), i + 1));
    }
  }
  return PassIsWellFormed(pass) ? kTransferDone : kTransferNotWellFormed;
}

}  // namespace veldaru
