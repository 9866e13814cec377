/*
 * Sends image frames over several serial ports from a single loop. Run sleeps until the earliest
 * due time, and SendNext then writes one byte on each port that is due and moves that port on to
 * its next frame or pass. A port leaves the loop when its result is no longer kSending. The stop
 * flag is shared by the ports, so a stop noticed after one port's frame ends the others at the end
 * of their own.
 */
#include "radio_link/fleet_sender.h"

#include <algorithm>
#include <limits>

#include "radio_image/frames.h"
#include "radio_image/radio_image.h"

namespace veldaru {

namespace {

// Has to differ from the kTransfer results, as the loop takes any other value for a port that has
// ended.
constexpr int kSending = -1;
// A round's window, as a share of the pause: 0.25 %.
constexpr int kRoundWindowDivisor = 400;

// One port's place in its passes.
struct PortSending {
  SerialLink* link;
  // One builder a port: it carries state from block to block, and the ports need not be at the
  // same block.
  ImageBuilder builder;
  int pass = 1;
  int block = 1;
  Frame frame{};
  std::size_t next = 0;  // the next byte of frame
  int result = kSending;
};

class Fleet {
 public:
  Fleet(std::span<SerialLink* const> links, std::span<const ProgrammingData* const> data,
        double referenceStep, int passes, const PortProgressReport& progress,
        const StopRequest& stop)
      : passes_(passes), progress_(progress), stop_(stop) {
    ports_.reserve(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) {
      ports_.push_back({links[i], ImageBuilder(*data[i], referenceStep)});
    }
    for (std::size_t i = 0; i < ports_.size(); ++i) StartPass(i);
  }

  std::vector<int> Run() {
    if (ports_.empty()) return {};
    TickClock& clock = ports_.front().link->Clock();
    // The ports' bytes fall due a write apart: those due within this of now go out in the
    // same round, as a wake-up for each would make it later than going a little early.
    const std::int64_t window = DelayTimesOf(clock).tenthTick / kRoundWindowDivisor;
    for (;;) {
      std::int64_t wake = std::numeric_limits<std::int64_t>::max();
      for (std::size_t i = 0; i < ports_.size(); ++i) {
        PortSending& p = ports_[i];
        if (p.result == kSending && clock.Now() + window >= p.link->WakeAt()) SendNext(i);
        // Asked after SendNext, so that it is the time of the following byte, and a port that has
        // just ended no longer counts.
        if (p.result == kSending) wake = std::min(wake, p.link->WakeAt());
      }
      // No port set a wake time, so none is still sending.
      if (wake == std::numeric_limits<std::int64_t>::max()) break;
      clock.SleepUntil(wake);
    }
    // The pause after the last byte too, as after every other.
    std::int64_t end = 0;
    std::vector<int> results;
    for (const PortSending& p : ports_) {
      results.push_back(p.result);
      // A port that was lost or stopped taking data does not hold up the return.
      if (p.result == kTransferDone || p.result == kTransferStopped) {
        end = std::max(end, p.link->NextByteAt());
      }
    }
    clock.SleepUntil(end);
    return results;
  }

 private:
  // With the time left at the pace of the schedule.
  void Report(std::size_t i, int bytes) {
    if (!progress_) return;
    const PortSending& p = ports_[i];
    // The passes still to come plus the rest of this one: in pass 2 of 7 with 8712 of 17424 bytes
    // sent, 5 x 17424 + 8712 = 95832 bytes.
    const std::int64_t left =
        static_cast<std::int64_t>(passes_ - p.pass) * kPassBytes + kPassBytes - bytes;
    progress_(i, {p.pass, passes_, bytes, left * DelayTimesOf(p.link->Clock()).tenthTick});
  }

  // A port that ended early, as it ends.
  void Ended(std::size_t i, int result) {
    PortSending& p = ports_[i];
    p.result = result;
    // Whole frames before this one plus the bytes of it already sent. After a stop, next stands at
    // the frame's end, so the frame counts as whole. The -1 marks the time left as unknown.
    const int bytes = (p.block - 1) * kFrameBytes + static_cast<int>(p.next);
    if (progress_) progress_(i, {p.pass, passes_, bytes, -1, result});
  }

  void StartPass(std::size_t i) {
    PortSending& p = ports_[i];
    // Has to come before block 1 is built, or the channel position and flags of the last pass
    // would run on into this one.
    p.builder.StartPass();
    p.block = 1;
    Report(i, 0);
    StartFrame(p);
  }

  static void StartFrame(PortSending& p) {
    p.frame = FrameBlock(p.builder.BuildImageBlock(p.block), AddressOfBlock(p.block));
    p.next = 0;
  }

  void SendNext(std::size_t i) {
    PortSending& p = ports_[i];
    switch (p.link->SendNow(p.frame[p.next])) {
      case Sent::kSent:
        break;
      case Sent::kNotTaken:
        // next has not moved, so the same byte is offered again.
        return;
      case Sent::kLinkLost:
        return Ended(i, kTransferLinkLost);
      case Sent::kStoppedTaking:
        return Ended(i, kTransferStoppedTaking);
    }
    // What follows runs once a frame, after its last byte; block still names the frame just sent.
    if (++p.next < p.frame.size()) return;
    Report(i, p.block * kFrameBytes);
    // Once set, the flag stays set and stop is not asked again.
    stopping_ = stopping_ || (stop_ && stop_());
    if (stopping_) {
      Ended(i, kTransferStopped);
    } else if (p.block < kPassFrames) {
      ++p.block;
      StartFrame(p);
    } else if (p.pass < passes_) {
      ++p.pass;
      StartPass(i);
    } else {
      // The frame's report above is the last one for a port that finishes.
      p.result = kTransferDone;
    }
  }

  std::vector<PortSending> ports_;
  int passes_;
  const PortProgressReport& progress_;
  const StopRequest& stop_;
  bool stopping_ = false;
};

}  // namespace

std::vector<int> ProgramFleet(std::span<SerialLink* const> links, const ProgrammingData& data,
                              double referenceStep, int passes, const PortProgressReport& progress,
                              const StopRequest& stop) {
  const std::vector<const ProgrammingData*> same(links.size(), &data);
  return ProgramFleet(links, same, referenceStep, passes, progress, stop);
}

// data needs an entry for each link, as the constructor reads data[i] for every i in links.
std::vector<int> ProgramFleet(std::span<SerialLink* const> links,
                              std::span<const ProgrammingData* const> data, double referenceStep,
                              int passes, const PortProgressReport& progress,
                              const StopRequest& stop) {
  return Fleet(links, data, referenceStep, passes, progress, stop).Run();
}

}  // namespace veldaru
