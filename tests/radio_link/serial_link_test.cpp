// The driver on a clock of the test's own: the time-outs at their tick edges, the search
// for the start bytes, and the pace of the bytes sent, also when the process wakes late.
#include "radio_link/serial_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "radio_image/frames.h"
#include "radio_link/fleet_sender.h"
#include "support/fixtures.h"

namespace veldaru {
namespace {

constexpr std::int64_t kTick = 1000000;  // 1 ms, so that times read as ticks
constexpr std::int64_t kPause = kTick / 10;

// Time runs only when the driver waits. One sleep can be made to wake late.
class TestClock : public TickClock {
 public:
  TestClock() : TickClock(kTick) {}
  std::int64_t Now() override { return now; }
  void SleepUntil(std::int64_t deadline) override {
    ++sleeps;
    if (deadline > now) now = deadline;
    if (sleeps == lateSleep) now += lateBy;
  }
  std::int64_t now = 0;
  int sleeps = 0;
  int lateSleep = 0;
  std::int64_t lateBy = 0;
};

// Bytes that arrive at given times; the bytes written, with the time of each.
class TestPort : public SerialPort {
 public:
  explicit TestPort(TestClock& clock) : clock_(clock) {}
  Written Write(std::uint8_t byte) override {
    if (takesNoMoreAfter >= 0 && written.size() >= static_cast<std::size_t>(takesNoMoreAfter)) {
      ++refused;
      return Written::kNotTaken;
    }
    written.emplace_back(clock_.now, byte);
    clock_.now += writeTakes;
    return Written::kTaken;
  }
  int Read(std::int64_t waitNs) override {
    if (suspendFor > 0) {  // the process held up in the wait, woken by a signal
      clock_.now += std::exchange(suspendFor, 0);
      return kNoByte;
    }
    if (!arriving.empty() && arriving.front().first < clock_.now + waitNs) {
      const auto [at, byte] = arriving.front();
      arriving.pop_front();
      if (at > clock_.now) clock_.now = at;
      return byte;
    }
    clock_.now += waitNs;
    return kNoByte;
  }
  void DiscardInput() override { arriving.clear(); }

  std::deque<std::pair<std::int64_t, int>> arriving;
  std::int64_t suspendFor = 0;  // the next Read returns nothing this much later
  std::int64_t writeTakes = 0;  // how long each write call lasts after the byte went
  long takesNoMoreAfter = -1;   // the bytes it takes before its buffer stays full
  int refused = 0;              // the writes it did not take
  std::vector<std::pair<std::int64_t, std::uint8_t>> written;

 private:
  TestClock& clock_;
};

class SerialLinkTest : public ::testing::Test {
 protected:
  // Bytes one every half tick from time t on.
  void Arrive(std::int64_t t, std::initializer_list<int> bytes) {
    for (const int b : bytes) {
      port.arriving.emplace_back(t, b);
      t += kTick / 2;
    }
  }
  TestClock clock;
  TestPort port{clock};
  SerialLink link{port, clock};
};

TEST_F(SerialLinkTest, AByteIsWaitedForUntilTheHundredAndFirstTickEdge) {
  clock.now = 10 * kTick + kTick / 2;  // part-way through tick 10
  EXPECT_EQ(link.ReceiveByte(), kNoByte);
  EXPECT_EQ(clock.now, 111 * kTick);

  Arrive(211 * kTick - 1, {0x45});  // just before the edge that ends the wait
  EXPECT_EQ(link.ReceiveByte(), 0x45);
  Arrive(clock.now + 101 * kTick, {0x46});  // at that edge: too late
  EXPECT_EQ(link.ReceiveByte(), kNoByte);
}

TEST_F(SerialLinkTest, TheStartSequenceIsWaitedForUntilTheFifteenHundredAndFirstTickEdge) {
  clock.now = kTick / 3;
  EXPECT_EQ(link.WaitForStart(), kStartTimedOut);
  EXPECT_EQ(clock.now, 1501 * kTick);

  clock.now = 0;
  Arrive(1501 * kTick - kTick - 1, {0x60, 0x70, 0x80});  // the 80h just inside the limit
  EXPECT_EQ(link.WaitForStart(), kStartReceived);
  clock.now = 0;
  port.arriving.clear();
  Arrive(1501 * kTick - kTick, {0x60, 0x70, 0x80});  // the 80h at the limit
  EXPECT_EQ(link.WaitForStart(), kStartTimedOut);
}

TEST_F(SerialLinkTest, StartSequenceSearch) {
  const struct {
    const char* name;
    std::initializer_list<int> stream;
    int result;
  } cases[] = {
      {"alone", {0x60, 0x70, 0x80}, kStartReceived},
      {"after other bytes", {0x00, 0x90, 0x61, 0x70, 0x60, 0x70, 0x80}, kStartReceived},
      {"60h read while looking for 70h", {0x60, 0x60, 0x70, 0x80}, kStartTimedOut},
      {"60h read while looking for 80h", {0x60, 0x70, 0x60, 0x70, 0x80}, kStartTimedOut},
      {"once more after a false start", {0x60, 0x60, 0x70, 0x80, 0x60, 0x70, 0x80}, kStartReceived},
      {"70h 80h without 60h", {0x70, 0x80}, kStartTimedOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock.now = 0;
    port.arriving.clear();
    Arrive(kTick, c.stream);
    EXPECT_EQ(link.WaitForStart(), c.result);
  }
}

TEST_F(SerialLinkTest, AStreamOfOtherBytesStillEndsTheWaitAtItsLimit) {
  for (int i = 0; i < 4000; ++i) port.arriving.emplace_back(i * kTick / 2, 0x55);
  EXPECT_EQ(link.WaitForStart(), kStartTimedOut);
  EXPECT_EQ(clock.now, 1501 * kTick);
}

TEST_F(SerialLinkTest, TheStopRequestEndsTheWaitForTheStartWithinATick) {
  int asked = 0;
  EXPECT_EQ(link.WaitForStart([&] { return ++asked == 5; }), kStartStopped);
  EXPECT_LE(clock.now, 5 * kTick);
}

// A process suspended in the wait for a byte past its limit: the byte that came in the
// meantime is taken, not a time-out declared; a stop asked for meanwhile is a stop.
TEST_F(SerialLinkTest, AWaitHeldUpPastItsLimitTakesWhatCameAndAsksForTheStop) {
  Arrive(20 * kTick, {0x45});
  port.suspendFor = 300 * kTick;
  EXPECT_EQ(link.ReceiveByte(), 0x45);
  EXPECT_EQ(link.ReceiveByte(), kNoByte);

  Arrive(clock.now + 20 * kTick, {0x46});
  port.suspendFor = 300 * kTick;
  const auto signalledWhileSuspended = [&] { return clock.now > 100 * kTick; };
  EXPECT_EQ(link.ReceiveByte(signalledWhileSuspended), kReadStopped);
}

// One byte as the sending loop sends it: now, then a sleep until the link's wake-up.
bool SendPaced(SerialLink& link, TickClock& clock, int value) {
  if (link.SendNow(value) != Sent::kSent) return false;
  clock.SleepUntil(link.WakeAt());
  return true;
}

TEST_F(SerialLinkTest, BytesGoOutATenthOfATickApartAndOnlyTheLowEightBitsOfEach) {
  for (const int v : {0x190, 0x41, 0x5F}) ASSERT_TRUE(SendPaced(link, clock, v));
  ASSERT_EQ(port.written.size(), 3u);
  EXPECT_EQ(port.written[0].second, 0x90);
  EXPECT_EQ(port.written[1], std::make_pair(kPause, std::uint8_t{0x41}));
  EXPECT_EQ(port.written[2], std::make_pair(2 * kPause, std::uint8_t{0x5F}));
  EXPECT_EQ(clock.now, 3 * kPause);  // the pause after the last byte too
}

TEST(SerialLinkPace, ALateByteIsMadeUpAtTheShortestGapAndOnlyAStallStartsTheScheduleAgain) {
  constexpr std::int64_t kShortest = kPause - kPause / 100;
  const struct {
    const char* name;
    std::int64_t lateBy;
    std::vector<std::int64_t> gaps;
    std::int64_t writeTakes = 0;
  } cases[] = {
      // An ordinary wake-up lateness: the next byte is back on the schedule.
      {"a little late",
       kPause / 200,
       {kPause, kPause, kPause + kPause / 200, kPause - kPause / 200, kPause}},
      // Held up for less than a tick: the bytes after it follow at the shortest gap, no
      // burst, until they are back on the schedule.
      {"held up",
       3 * kPause + kPause / 2,
       {kPause, kPause, 4 * kPause + kPause / 2, kShortest, kShortest}},
      // The same where each write call lasts: the shortest gap counts from the end of
      // the call, as the byte may have gone at any time within it.
      {"held up, slow writes",
       3 * kPause + kPause / 2,
       {kPause, kPause, 4 * kPause + kPause / 2, kShortest + kPause / 125,
        kShortest + kPause / 125},
       kPause / 125},
      // A stall longer than a tick: the schedule starts again from the late byte.
      {"stalled", 2 * kTick, {kPause, kPause, 21 * kPause, kPause, kPause}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestClock clock;
    TestPort port(clock);
    port.writeTakes = c.writeTakes;
    SerialLink link(port, clock);
    clock.lateSleep = 3;
    clock.lateBy = c.lateBy;
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(SendPaced(link, clock, 0x40));
    std::vector<std::int64_t> gaps;
    for (std::size_t i = 1; i < port.written.size(); ++i) {
      gaps.push_back(port.written[i].first - port.written[i - 1].first);
    }
    EXPECT_EQ(gaps, c.gaps);
  }
}

// A radio that stops reading fills its port's buffer: from then on the port takes no
// byte. The write never waits, so no other port's byte is late by even a pause, and the
// port fails alone, at that moment, a few pauses after its last byte.
TEST(FleetSender, APortThatStopsTakingBytesDelaysNoOtherAndFailsAloneAtOnce) {
  constexpr long kTakenBefore = 1000;
  TestClock clock;
  std::vector<std::unique_ptr<TestPort>> ports;
  std::vector<SerialLink> links;
  links.reserve(3);
  for (int i = 0; i < 3; ++i) {
    ports.push_back(std::make_unique<TestPort>(clock));
    links.emplace_back(*ports.back(), clock);
  }
  ports[1]->takesNoMoreAfter = kTakenBefore;
  std::vector<SerialLink*> fleet;
  for (SerialLink& l : links) fleet.push_back(&l);
  TransferProgress failed;
  std::int64_t failedAt = -1;
  const std::vector<int> results = ProgramFleet(fleet, testing::StartUpData(), 6.25, 1,
                                                [&](std::size_t i, const TransferProgress& p) {
                                                  if (i != 1 || p.result == kTransferUnderWay)
                                                    return;
                                                  failed = p;
                                                  failedAt = clock.now;
                                                },
                                                {});
  EXPECT_EQ(results, (std::vector<int>{kTransferDone, kTransferStoppedTaking, kTransferDone}));
  EXPECT_EQ(failed.result, kTransferStoppedTaking);
  EXPECT_EQ(failed.bytes, kTakenBefore);
  EXPECT_EQ(ports[1]->refused, kPausesNotTaken);
  EXPECT_EQ(failedAt, ports[1]->written.back().first + kPausesNotTaken * kPause);
  for (const int i : {0, 2}) {
    SCOPED_TRACE(i);
    const auto& written = ports[static_cast<std::size_t>(i)]->written;
    ASSERT_EQ(written.size(), static_cast<std::size_t>(kPassBytes));
    std::int64_t longest = 0;
    for (std::size_t k = 1; k < written.size(); ++k) {
      longest = std::max(longest, written[k].first - written[k - 1].first);
    }
    EXPECT_EQ(longest, kPause);
  }
}

TEST(DelayTimesOf, ThePausesFollowTheTick) {
  SystemClock timerTick;
  const DelayTimes d = DelayTimesOf(timerTick);
  EXPECT_EQ(d.tenthTick, 5492549);
  EXPECT_EQ(d.eighthTick, 6865686);
}

}  // namespace
}  // namespace veldaru
