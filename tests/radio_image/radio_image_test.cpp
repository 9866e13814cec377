/*
 * Checks which bytes EncodeImage puts into the 16-byte blocks of a radio image for given
 * programming data and a reference step in kHz. A test starts from StartUpData, changes a few
 * settings, encodes, and compares blocks fetched by number with bytes written out by hand. Block
 * and BlockOf are the helpers for the two sides of that comparison. The divider, reference and
 * filter calculations are also called directly, so that a wrong byte can be traced either to the
 * arithmetic or to its packing. Two further tests cover ImageBuilder, which must give the same
 * blocks one at a time, and data outside the permitted ranges.
 */
#include "radio_image/radio_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/fixtures.h"

namespace veldaru {
namespace {

using testing::SetFrequencies;
using testing::SetLayout;
using testing::StartUpData;

// Bytes not listed stay 00h, so a short list also requires the rest of the block to be empty. A
// list may hold at most 16 values, as the index is not checked.
ImageBlock Block(std::initializer_list<int> bytes) {
  ImageBlock block{};
  int i = 0;
  for (const int b : bytes) block[i++] = static_cast<std::uint8_t>(b);
  return block;
}

// Encodes the whole image afresh on each call, so a setting changed between two calls shows in the
// second. Comments number the bytes of a block from d1, which is index 0 here.
ImageBlock BlockOf(const ProgrammingData& data, double step, int block) {
  return BlockOfImage(EncodeImage(data, step), block);
}

// The word in d2 and d3 is four times the reference divider, 12600 kHz over the step: 5 kHz gives
// 2520, times 4 is 10080 or 2760h. The 2.5 kHz step breaks this pattern with 2701h, since its
// dividers are chosen per frequency and sent in the channel blocks.
TEST(RadioImage, HeaderCarriesTheReferenceWordOfEachStep) {
  const struct {
    double step;
    int d2, d3;
  } cases[] = {
      {2.5, 0x27, 0x01},  {5.0, 0x27, 0x60},  {6.25, 0x1F, 0x80},
      {12.5, 0x0F, 0xC0}, {25.0, 0x07, 0xE0},
  };
  const ProgrammingData data = StartUpData();
  for (const auto& c : cases) {
    const ImageBlock header = BlockOf(data, c.step, kHeaderBlock);
    EXPECT_EQ(header[1], c.d2) << c.step;
    EXPECT_EQ(header[2], c.d3) << c.step;
  }
  // No step at all (the check was not passed) gives no word rather than a division by 0.
  EXPECT_EQ(BlockOf(data, 0.0, kHeaderBlock)[1], 0);
}

TEST(RadioImage, HeaderRoundsAsTheRadioCountsItsTimes) {
  ProgrammingData data = StartUpData();
  data.common.batterySaveTimer = kOn;
  data.common.batterySaveOffTime = 512;  // 62.4999... units of the single-precision 8.192
  data.common.batterySaveOnTime = 800;   // 97.66 units
  data.common.batterySaveResumeTime = 7;
  data.common.timeOutTimer = kOn;
  data.common.txTimeOutTime = 2.5;
  data.common.txInhibitTime = 9;
  data.common.scanResumeTime = 0.25;  // 2.5 tenths: CINT goes to the even neighbour
  data.common.dualWatchPause = kBusyChannelPause;
  data.common.priChDelayTime = 0.75;  // 7.5 tenths
  data.common.txScanClear = kOn;
  // Halves go to the even neighbour in both directions: the 2.5 tenths of the scan resume time
  // become 2 in d9, the 7.5 tenths of the priority delay become 8 in d12.
  EXPECT_EQ(BlockOf(data, 6.25, kHeaderBlock),
            Block({0x72, 0x1F, 0x80, 62, 98, 3, 75, 4, 2, 0x06, 0, 8, 0, 0, 0x91, 0xAA}));

  // The times set above stay in the data, so the zeros in d4 to d8 show that a timer switched off
  // suppresses its times. The other dual watch choice likewise empties d12, although the priority
  // delay is still 0.75.
  data.common.batterySaveTimer = kOff;
  data.common.timeOutTimer = kOff;
  data.common.dualWatchPause = kPriorityChannelPause;
  data.common.scanResumeTime = 2.4;
  EXPECT_EQ(BlockOf(data, 6.25, kHeaderBlock),
            Block({0x73, 0x1F, 0x80, 0, 0, 0, 0, 0, 24, 0x06, 0, 0, 0, 0, 0x91, 0xAA}));
}

// Bit 0 of d15 tells UHF from VHF and bit 3 tells the two models apart: 90h becomes 91h for UHF,
// and 98h for the other model.
TEST(RadioImage, HeaderNamesModelAndBand) {
  const struct {
    int model, band, code;
  } cases[] = {
      {kZq118, kUhf, 0x91}, {kZq118, kVhf, 0x90}, {kWm5270, kUhf, 0x99}, {kWm5270, kVhf, 0x98}};
  for (const auto& c : cases) {
    ProgrammingData data = StartUpData(c.band);
    data.radioModel = static_cast<Int16>(c.model);
    EXPECT_EQ(BlockOf(data, 5.0, kHeaderBlock)[14], c.code) << c.model << "/" << c.band;
  }
}

TEST(RadioImage, OneUhfChannelOnTheStartUpLayout) {
  ProgrammingData data = StartUpData(kUhf);
  SetFrequencies(data, 1, 450.0, 450.0);
  const RadioImage image = EncodeImage(data, 6.25);
  EXPECT_EQ(BlockOfImage(image, 2), Block({0x02, 0x3C, 0x01}));
  EXPECT_EQ(BlockOfImage(image, kLayoutBlock), Block({1, 1}));
  // d1 is the running total of channels up to the end of this group and d2 the group's first
  // record, here 12 and 1.
  EXPECT_EQ(BlockOfImage(image, kFirstGroupBlock), Block({12, 1}));
  const ImageBlock rx = BlockOfImage(image, ReceiveBlockOf(1));
  EXPECT_EQ(rx[5], 0xFE);
  EXPECT_EQ(rx[6], 1);
  EXPECT_EQ(BlockOfImage(image, TransmitBlockOf(1))[9] & 0x01, 0x01);
  // Record 2 is empty yet numbered within its group; records past the group are 00h.
  EXPECT_EQ(BlockOfImage(image, ReceiveBlockOf(2)), Block({0, 0x02, 0, 0, 0, 0, 2}));
  // The only group holds 12 channels, so record 13 is the first outside it and does not even get
  // the empty mark 02h.
  EXPECT_EQ(BlockOfImage(image, ReceiveBlockOf(13)), ImageBlock{});
}

// UHF sends N as it is. VHF sends N', in which everything above the low six bits moves up one
// place: 30000 is 468 x 64 + 48, so N' is 468 x 128 + 48 = 59952, EA30h. The receive divider
// counts the local oscillator, 44.95 MHz below the channel on UHF and above it on VHF: 194.95 MHz
// in 5 kHz steps gives 38990.
TEST(RadioImage, SynthesizerDividersOfBothBands) {
  const struct {
    int band;
    double step, mhz;
    bool receive;
    int bit16, high, low;
  } cases[] = {
      {kUhf, 6.25, 450.0125, true, 0, 0xFD, 0x2A},   // N 64810
      {kUhf, 6.25, 450.0125, false, 1, 0x19, 0x42},  // N 72002
      {kVhf, 5.0, 150.0, true, 1, 0x30, 0x8E},       // N 38990, N' 1308Eh
      {kVhf, 5.0, 150.0, false, 0, 0xEA, 0x30},      // N 30000, N' EA30h
  };
  for (const auto& c : cases) {
    const std::int64_t n =
        c.receive ? ReceiveDivider(c.mhz, c.step, c.band) : TransmitDivider(c.mhz, c.step, c.band);
    EXPECT_EQ(n, (c.bit16 << 16) | (c.high << 8) | c.low) << c.mhz << (c.receive ? " rx" : " tx");

    // The same bytes in the channel's blocks: d2 bit 0, d3, d4.
    ProgrammingData data = StartUpData(c.band);
    SetFrequencies(data, 1, c.mhz, c.mhz);
    const ImageBlock block =
        BlockOf(data, c.step, c.receive ? ReceiveBlockOf(1) : TransmitBlockOf(1));
    // Comparing all of d2 works because the steps used here leave its upper bits 0; in the 2.5 kHz
    // mode they would hold part of the reference word.
    EXPECT_EQ(block[1], c.bit16);
    EXPECT_EQ(block[2], c.high);
    EXPECT_EQ(block[3], c.low);
  }
  // A step of zero or an infinite frequency must give 0, as neither quotient could be converted to
  // an integer.
  EXPECT_EQ(TransmitDivider(150.0, 0.0, kVhf), 0);
  EXPECT_EQ(TransmitDivider(std::numeric_limits<double>::infinity(), 5.0, kVhf), 0);
}

// d3 and d4 hold the transmit divider, d8 and d9 the receive frequency computed by the transmit
// rule, without the oscillator offset. Swapping the two pairs would still look plausible, hence
// the unequal frequencies.
TEST(RadioImage, TransmitBlockOfADuplexChannelCarriesTheReceiveFrequencyAsTransmit) {
  ProgrammingData data = StartUpData(kVhf);
  SetFrequencies(data, 1, 150.0, 155.0);
  ChannelRecord& ch = data.channel[1];
  ch.txToneType = kCtcss;
  ch.txTone = 13;
  ch.txTimer = kOn;
  ch.txInhibitTimer = kOn;
  ch.lockOut = kToneBusyLockOut;
  ch.lowPower = kOn;
  ch.aniEmergency = kAni;
  // 155 MHz: N 31000 = 7918h, N' F218h; 150 MHz: N' EA30h.
  EXPECT_EQ(BlockOf(data, 5.0, TransmitBlockOf(1)),
            Block({0, 0, 0xF2, 0x18, 13, 0, 0, 0xEA, 0x30, 0x56, 0x08}));
  ch.lockOut = kBusyLockOut;
  ch.aniEmergency = kEmergency;
  // A DCS code leaves d5, the place of the CTCSS number, at 0 and puts its word 0813h in d15 and
  // d16 instead.
  ch.txToneType = kDcsNonInvert;
  ch.txTone = 1;
  EXPECT_EQ(BlockOf(data, 5.0, TransmitBlockOf(1)),
            Block({0, 0, 0xF2, 0x18, 0, 0, 0, 0xEA, 0x30, 0x4E, 0x05, 0, 0, 0, 0x08, 0x13}));
}

TEST(RadioImage, ReceiveOnlyChannelSendsAnEmptyTransmitBlock) {
  ProgrammingData data = StartUpData(kUhf);
  SetFrequencies(data, 1, 450.0, 0.0);
  // 02h in d2 marks the missing transmit frequency, and 02h in d7 the missing second one. A
  // simplex channel has the mark in d7 alone.
  EXPECT_EQ(BlockOf(data, 6.25, TransmitBlockOf(1)), Block({0, 0x02, 0, 0, 0, 0, 0x02}));
}

// An inverted code sets the top bit of d15, so the word 0813h is sent as 88h 13h. That bit stays
// even when the index is outside the table and the word itself is 0. With no tone, a leftover tone
// number such as 7 must not reach the block.
TEST(RadioImage, SquelchAndLabelBytesOfTheReceiveBlock) {
  const struct {
    int type, tone, d5, d15, d16;
  } cases[] = {
      {kDcsInvert, 1, 0, 0x88, 0x13},       // 023
      {kDcsNonInvert, 104, 0, 0x09, 0xEC},  // 754
      {kCtcss, 50, 50, 0, 0},
      {kNoTone, 7, 0, 0, 0},
      {kDcsInvert, 0, 0, 0x80, 0},  // an index outside the table reaches no table
      {kDcsNonInvert, 300, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ProgrammingData data = StartUpData(kUhf);
    SetFrequencies(data, 1, 450.0, 450.0);
    data.channel[1].rxToneType = static_cast<Int16>(c.type);
    data.channel[1].rxTone = static_cast<Int16>(c.tone);
    data.channel[1].alphabet = "A 9Z";
    const ImageBlock rx = BlockOf(data, 6.25, ReceiveBlockOf(1));
    EXPECT_EQ(rx[4], c.d5) << c.type << ":" << c.tone;
    EXPECT_EQ(rx[14], c.d15) << c.type << ":" << c.tone;
    EXPECT_EQ(rx[15], c.d16) << c.type << ":" << c.tone;
    // The label takes d11 to d14. The space gives 00h rather than its character code, and the
    // fourth place is 00h too although the label has a Z there.
    EXPECT_EQ(rx[10], 'A');
    EXPECT_EQ(rx[11], 0);
    EXPECT_EQ(rx[12], '9');
    EXPECT_EQ(rx[13], 0);
  }
  // The word is 800h plus the code's three digits read as octal: 023 is 13h, giving 813h, and 754
  // is 1ECh, giving 9ECh.
  EXPECT_EQ(DcsWord(1), 0x813);
  EXPECT_EQ(DcsWord(104), 0x9EC);
}

// A range includes its upper end: 149.0 still gives DFh, 149.0001 already 7Fh. Ranges on either
// side of the middle share a code, as 149.0 and 157.5 do, and anything far outside, such as 450.0,
// falls to FEh.
TEST(RadioImage, BandFilterRangesExcludeTheirLowerEnd) {
  const struct {
    double mhz;
    int code;
  } cases[] = {
      {150.0, 0x7F},    {149.0, 0xDF}, {149.0001, 0x7F}, {151.5, 0x7F}, {151.5125, 0xBF},
      {154.0, 0xBF},    {146.5, 0xEF}, {157.5, 0xDF},    {161.0, 0xEF}, {143.5, 0xF7},
      {164.0, 0xF7},    {142.0, 0xFB}, {167.0, 0xFB},    {140.5, 0xFD}, {171.0, 0xFD},
      {171.0125, 0xFE}, {139.0, 0xFE}, {138.0, 0xFE},    {450.0, 0xFE},
  };
  for (const auto& c : cases) EXPECT_EQ(BandFilterCode(c.mhz), c.code) << c.mhz;
}

// A multiple of 5 kHz takes 2520 and one of 6.25 kHz takes 2016, with slack for the
// single-precision intermediate frequency. Other frequencies are searched for a divider whose step
// comes close enough; 0 means that none was found.
TEST(RadioImage, ReferenceDividersOfTheTwoAndAHalfKhzMode) {
  const struct {
    double mhz;
    int r;
  } cases[] = {
      {150.0050, 2520},
      {150.00625, 2016},
      {150.0050 + kIfSinglePrecision, 2520},  // 0.76 Hz off its multiple of 5 kHz
      {150.0125 + kIfSinglePrecision, 2016},
      {150.0075, 1680},  // searched: 7.5 kHz steps
      {150.0025, 1452},  // searched: 21 Hz off the nearest step
      {150.0025 + kIfSinglePrecision, 1541},
      // h taken as it stands, 0.76 Hz off the whole hertz: rounding it gave 2503
      {139.2325 + kIfSinglePrecision, 2537},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {30000000.0025, 0},  // beyond any frequency the search can count
  };
  for (const auto& c : cases) {
    const int r = ReferenceDividerFor(c.mhz);
    EXPECT_EQ(r, c.r) << c.mhz;
    // Without a divider there is no step to test, and the next division would be by zero.
    if (r == 0) continue;
    // The divider of that step lands within 25 Hz of the frequency.
    const double step = kReferenceOscillatorKhz / r;
    // UHF is passed even for these VHF frequencies because its divider is the plain count N. The
    // VHF form N' multiplied by the step would not give the frequency back. Both sides of the
    // comparison are in kHz.
    const double n = static_cast<double>(TransmitDivider(c.mhz, step, kUhf));
    EXPECT_LT(std::fabs(n * step - c.mhz * 1000.0), 0.025) << c.mhz;
  }
}

TEST(RadioImage, TwoAndAHalfKhzModeCarriesEachFrequencysReferenceWord) {
  ProgrammingData data = StartUpData(kVhf);
  SetFrequencies(data, 1, 150.0050, 150.00625);
  SetFrequencies(data, 2, 150.0025, 150.0025);
  const RadioImage image = EncodeImage(data, 2.5);
  EXPECT_EQ(BlockOfImage(image, kHeaderBlock)[1], 0x27);
  EXPECT_EQ(BlockOfImage(image, kHeaderBlock)[2], 0x01);
  const ImageBlock rx1 = BlockOfImage(image, ReceiveBlockOf(1));
  const ImageBlock tx1 = BlockOfImage(image, TransmitBlockOf(1));
  EXPECT_EQ(rx1[0], 0x27);  // LO 194.955 MHz: R 2520
  // Bit 0 of this byte belongs to the frequency divider, as its bit 16, so it is masked off before
  // the reference word is compared.
  EXPECT_EQ(rx1[1] & 0xFE, 0x60);
  EXPECT_EQ(tx1[0], 0x1F);  // 150.00625 MHz: R 2016
  EXPECT_EQ(tx1[1] & 0xFE, 0x80);
  // The two frequencies of a duplex channel can need different dividers, so d6 and d7 carry a
  // second reference word for the receive frequency sent as transmit.
  EXPECT_EQ(tx1[5], 0x27);  // 150.0050 MHz as transmit: R 2520
  EXPECT_EQ(tx1[6] & 0xFE, 0x60);
  const ImageBlock tx2 = BlockOfImage(image, TransmitBlockOf(2));
  // Joins d1 and d2 and divides by 4 to get the divider back: 1452 is sent as 5808, 16B0h. The
  // integer division also drops bit 1, which is no part of the divider.
  EXPECT_EQ((tx2[0] << 8 | (tx2[1] & 0xFE)) / 4, 1452);
  EXPECT_EQ(tx2[6], 0x02);  // simplex
}

TEST(RadioImage, AniAndEmergencyCodes) {
  ProgrammingData data = StartUpData();
  SetFrequencies(data, 1, 450.0, 450.0);
  data.common.aniCode = "12A#";
  data.common.aniTiming = 2;  // PTT ON
  // The emergency code is stored with a channel record, and emergencyChannel below picks the
  // record whose code is sent. Both must name record 5 here.
  data.channel[5].emergencyCode = "90*D";
  data.emergencyGroup = 1;
  data.emergencyChannel = 5;
  RadioImage image = EncodeImage(data, 6.25);
  // Digits are sent as their value, A to D as 10 to 13, the star as 14 and the hash as 15. A 0
  // digit therefore looks like an unused byte, and only the lengths in d11 and d12 of the code
  // length block tell where a code ends.
  EXPECT_EQ(BlockOfImage(image, kAniCodeBlock), Block({1, 2, 10, 15}));
  EXPECT_EQ(BlockOfImage(image, kAniCodeBlock + 1), ImageBlock{});
  EXPECT_EQ(BlockOfImage(image, kEmergencyCodeBlock), Block({9, 0, 14, 13}));
  EXPECT_EQ(BlockOfImage(image, kCodeLengthBlock), Block({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4}));
  EXPECT_EQ(BlockOfImage(image, kDtmfBlock), Block({0, 50, 3, 0x02, 1, 0, 0, 0, 0, 0x0C}));
  EXPECT_EQ(BlockOfImage(image, kLayoutBlock)[6], 1);
  EXPECT_EQ(BlockOfImage(image, kLayoutBlock)[7], 5);

  // DTMF off: no ANI code, no DTMF block, but the code lengths and the emergency code stay.
  data.common.dtmf = kOff;
  image = EncodeImage(data, 6.25);
  EXPECT_EQ(BlockOfImage(image, kAniCodeBlock), ImageBlock{});
  EXPECT_EQ(BlockOfImage(image, kDtmfBlock), ImageBlock{});
  EXPECT_EQ(BlockOfImage(image, kCodeLengthBlock)[10], 4);
  EXPECT_EQ(BlockOfImage(image, kEmergencyCodeBlock), Block({9, 0, 14, 13}));

  // An emergency record number that points at no record sends no code.
  data.emergencyChannel = 250;
  image = EncodeImage(data, 6.25);
  EXPECT_EQ(BlockOfImage(image, kEmergencyCodeBlock), ImageBlock{});
  EXPECT_EQ(BlockOfImage(image, kCodeLengthBlock)[11], 0);
}

// The code depends on the pair, not on either time alone: 80 ms on gives 1 with 40 off and 2 with
// 80 off. Even codes have equal times, odd ones a shorter pause.
TEST(RadioImage, DtmfBlockTimingCodes) {
  const struct {
    int on, off, code;
  } cases[] = {{80, 40, 1},   {80, 80, 2},   {160, 80, 3},  {160, 160, 4},  {300, 160, 5},
               {300, 300, 6}, {600, 300, 7}, {600, 600, 8}, {1200, 600, 9}, {1200, 1200, 10}};
  for (const auto& c : cases) {
    ProgrammingData data = StartUpData();
    data.common.toneOnTime = static_cast<Int16>(c.on);
    data.common.toneOffTime = static_cast<Int16>(c.off);
    EXPECT_EQ(BlockOf(data, 6.25, kDtmfBlock)[2], c.code) << c.on << "/" << c.off;
  }
}

TEST(RadioImage, GroupBlocksAndPriorityChannels) {
  ProgrammingData data = StartUpData();
  // Records are handed out to groups in order, so group 1 has records 1 to 20 and group 2 has 21
  // to 50.
  SetLayout(data, {20, 30});
  data.channel[3].priority = kPriority1;
  data.channel[7].priority = kPriority1;  // the last one found is the group's
  data.channel[9].priority = kPriority2;
  data.channel[40].priority = kPriority2;
  data.channel[60].priority = kPriority1;  // beyond the channels in use
  const RadioImage image = EncodeImage(data, 6.25);
  EXPECT_EQ(BlockOfImage(image, kLayoutBlock), Block({2, 1, 2, 0, 2}));
  EXPECT_EQ(BlockOfImage(image, kFirstGroupBlock), Block({20, 1, 7, 0, 9, 0, 0x05}));
  // d1 is the running total 20 + 30, not the group's own count. Priority channels are given by
  // record number, so 40 stands although it is the 20th of its group. Bit 0 of d7 goes with a
  // first priority channel and bit 2 with a second, hence 04h here and 05h above.
  EXPECT_EQ(BlockOfImage(image, kFirstGroupBlock + 1), Block({50, 21, 0, 0, 40, 0, 0x04}));
  for (int b = kFirstGroupBlock + 2; b <= 20; ++b) EXPECT_EQ(BlockOfImage(image, b), ImageBlock{});
  for (int r = 51; r <= 200; ++r) {
    EXPECT_EQ(BlockOfImage(image, ReceiveBlockOf(r)), ImageBlock{}) << r;
    EXPECT_EQ(BlockOfImage(image, TransmitBlockOf(r)), ImageBlock{}) << r;
  }
}

TEST(RadioImage, BlockByBlockBuilderGivesTheWholeImageOnEveryPass) {
  ProgrammingData data = StartUpData(kVhf);
  // Group 2 has no channels (the count of a group added back after being dropped).
  SetLayout(data, {12, 0, 15, 99});
  for (int r = 1; r <= 126; r += 5) SetFrequencies(data, r, 150.0 + r * 0.0125, 155.0);
  data.common.aniCode = "1234";
  data.common.aniTiming = 3;
  data.channel[14].emergencyCode = "5678";
  data.emergencyGroup = 3;
  data.emergencyChannel = 14;
  const RadioImage whole = EncodeImage(data, 6.25);

  ImageBuilder builder(data, 6.25);
  for (int pass = 1; pass <= 2; ++pass) {
    // The builder counts positions as it goes through the blocks, so a pass asks for them in
    // rising order and begins with this call. The second round would differ from the whole image
    // if anything were carried over from the first.
    builder.StartPass();
    for (int b = 1; b <= kImageBlocks; ++b) {
      ASSERT_EQ(builder.BuildImageBlock(b), BlockOfImage(whole, b))
          << "pass " << pass << " block " << b;
    }
  }
  // The group position counter numbers each record within its group.
  for (int r = 1; r <= 126; ++r) {
    EXPECT_EQ(BlockOfImage(whole, ReceiveBlockOf(r))[6], PositionOfRecord(data.layout, r).channel)
        << r;
  }
  EXPECT_EQ(BlockOfImage(whole, kDtmfBlock)[9], 0x0C);
}

// The values are far outside what the tables and integer types can hold: tone indexes below and
// above the table, a 300-digit code, times too large to convert. Encoding must still finish
// without reading or writing out of bounds.
TEST(RadioImage, DataThatFailsTheCheckStillEncodesWithinItsTables) {
  ProgrammingData data = StartUpData(kVhf);
  // 297 channels on 200 records: the first two groups take 198, so record 200 falls in the third
  // and is still treated as in use.
  SetLayout(data, {99, 99, 99});  // more channels than records
  for (int r = 1; r <= 200; ++r) SetFrequencies(data, r, 1.0e300, -1.0e300);
  data.channel[1].rxToneType = kDcsInvert;
  data.channel[1].rxTone = -5;
  data.channel[2].txToneType = kDcsNonInvert;
  data.channel[2].txTone = 32000;
  data.common.txTimeOutTime = std::numeric_limits<double>::infinity();
  data.common.scanResumeTime = -1.0e40;
  data.common.aniCode = std::string(300, '9');
  data.emergencyChannel = -3;
  for (const double step : {2.5, 0.0, -5.0, 6.25}) {
    const RadioImage image = EncodeImage(data, step);
    // A negative transmit frequency counts as none, so the last record carries the empty mark 02h
    // at each step, including the zero and negative ones.
    EXPECT_EQ(BlockOfImage(image, TransmitBlockOf(200))[1] & 0xFE, 0x02) << step;
  }
}

}  // namespace
}  // namespace veldaru
