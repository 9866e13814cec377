/*
 * Encodes programming data into an image, frames it as a pass and decodes it again, so the decoder
 * is measured against the encoder. Some tests expect the data back unchanged except for what
 * AsReadBack takes out. Others write odd bytes into an encoded image before framing, or damage the
 * pass itself, and expect a group layout and channel marks that stay within the program's bounds.
 * Tones that decode but cannot be programmed are left for CheckProgrammingData to refuse.
 */
#include "radio_image/image_decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "radio_image/data_check.h"
#include "radio_image/frames.h"
#include "radio_image/radio_image.h"
#include "support/fixtures.h"

namespace veldaru {
namespace {

using testing::Describe;
using testing::SetFrequencies;
using testing::SetLayout;
using testing::StartUpData;

// Three groups, every common setting away from its default, an ANI channel, an emergency
// channel with its code, a priority channel in two groups.
ProgrammingData FullData(int band, int model) {
  // The layout gives 47 channels: records 1 to 12, 13 to 32 and 33 to 47. The emergency record 20
  // therefore goes with group 2, and the priority records 5 and 25 fall in groups 1 and 2. These
  // must be kept in step if the layout changes.
  ProgrammingData data = StartUpData(band);
  data.radioModel = static_cast<Int16>(model);
  SetLayout(data, {12, 20, 15});
  data.layout.channelsInGroup[5] = 12;  // a count kept for a group not in use
  CommonData& c = data.common;
  c.batterySaveTimer = kOn;
  c.batterySaveOnTime = 1000;
  c.batterySaveOffTime = 350;
  c.batterySaveResumeTime = 10;
  c.timeOutTimer = kOn;
  c.txTimeOutTime = 2.5;
  c.txInhibitTime = 20;
  c.scanResumeTime = 3.2;
  c.txScanClear = kOn;
  c.ctcssReverseBurst = kOn;
  c.autoPtt = kEnable;
  c.firstDelay = 750;
  c.toneOnTime = 300;
  c.toneOffTime = 160;
  c.aniTiming = 4;
  c.aniCode = "1230*#";
  c.dualWatchPause = kBusyChannelPause;
  c.priChDelayTime = 4.6;
  data.channel[2].aniEmergency = kAni;
  data.channel[5].priority = kPriority1;
  data.channel[25].priority = kPriority2;
  data.emergencyGroup = 2;
  data.emergencyChannel = 20;
  data.channel[20].aniEmergency = kEmergency;
  data.channel[20].emergencyCode = "1230*#D";
  return data;
}

// Frequencies for records 1, 2, 5, 13, 20, 25, 40, 47 in this order (record 2 is the ANI
// channel, 20 the emergency channel); a transmit frequency of 0 makes a receive-only
// channel, the same as the receive frequency a simplex one.
void SetChannels(ProgrammingData& data, std::vector<std::pair<double, double>> frequencies) {
  const int records[] = {1, 2, 5, 13, 20, 25, 40, 47};
  for (std::size_t i = 0; i < frequencies.size(); ++i) {
    SetFrequencies(data, records[i], frequencies[i].first, frequencies[i].second);
    ChannelRecord& ch = data.channel[records[i]];
    // Four characters, of which a read returns three, so AsReadBack cuts the expected label to
    // AB1.
    ch.alphabet = "AB1Z";
    if (frequencies[i].second == 0) continue;
    ch.txTimer = kOn;
    ch.txInhibitTimer = i % 2 == 0 ? kOn : kOff;
    ch.lockOut = static_cast<Int16>(1 + i % 3);
    ch.lowPower = i % 2 == 0 ? kOff : kOn;
  }
}

void SetTones(ProgrammingData& data, int record, int rxType, int rxTone, int txType, int txTone) {
  ChannelRecord& ch = data.channel[record];
  ch.rxToneType = static_cast<Int16>(rxType);
  ch.rxTone = static_cast<Int16>(rxTone);
  ch.txToneType = static_cast<Int16>(txType);
  ch.txTone = static_cast<Int16>(txTone);
}

// What a read gives back for data that was programmed: the image carries no more.
ProgrammingData AsReadBack(ProgrammingData d) {
  CommonData& c = d.common;
  if (c.dtmf == kOn) {
    // The code is expected at its full 32 characters, so 1230*# gets 26 blanks behind it.
    c.aniCode.resize(32, ' ');
  } else {
    c.aniCode = "   ";
  }
  for (int g = d.layout.groupCount + 1; g <= kGroupMax; ++g) d.layout.channelsInGroup[g] = 0;
  // With the priority channel pause a read gives no delay time, so the 4.6 set by FullData is
  // expected as 0.
  if (c.dualWatchPause == kPriorityChannelPause) c.priChDelayTime = 0.0;
  for (auto& ch : d.channel) ch.alphabet = ch.alphabet.str().substr(0, 3);
  return d;
}

DecodedImage ReadBack(const ProgrammingData& data, double step) {
  // The step goes into the image only; the referenceStep of the result has to come back out of the
  // pass.
  const FramedPass pass = FramePass(EncodeImage(data, step));
  return DecodePass(pass);
}

// Each row starts from FullData, and its setUp then adds channels and overrides settings.
// SetChannels fills its records in a fixed order, so the fourth pair of a row belongs to record 13
// and the fifth to record 20; the SetTones calls name those record numbers directly.
TEST(ImageDecoder, ReadingBackAProgrammedRadioGivesTheDataBack) {
  const struct {
    const char* name;
    int band, model;
    double step;
    bool checkFindsStep;  // 12.5 and 25 kHz come only from a radio
    std::function<void(ProgrammingData&)> setUp;
  } cases[] = {
      {"UHF 6.25 CTCSS", kUhf, kZq118, 6.25, true,
       [](ProgrammingData& d) {
         SetChannels(d, {{450.0125, 455.0125},
                         {451.025, 451.025},
                         {470.5375, 0},
                         {402.0, 512.0},
                         {511.9875, 402.0125}});
         // Indexes 1 and 50 are the ends of the CTCSS range that CheckProgrammingData accepts; the
         // next row uses 1 and 104, the ends of the DCS range.
         SetTones(d, 1, kCtcss, 1, kCtcss, 50);
         SetTones(d, 13, kCtcss, 27, kNoTone, 1);
       }},
      {"UHF 5.0 DCS, DTMF off", kUhf, kWm5270, 5.0, true,
       [](ProgrammingData& d) {
         SetChannels(d, {{450.005, 460.115}, {450.0, 450.0}, {499.995, 0}});
         SetTones(d, 1, kDcsInvert, 1, kDcsNonInvert, 104);
         SetTones(d, 2, kDcsNonInvert, 55, kDcsInvert, 70);
         CommonData& c = d.common;
         // For DTMF off AsReadBack replaces only the ANI code, so the other settings made here
         // must be exactly what DecodePass returns in that state.
         c.dtmf = kOff;
         c.autoPtt = kDisable;
         c.firstDelay = 500;
         c.toneOnTime = 160;
         c.toneOffTime = 80;
         c.aniTiming = kAniOff;
         d.channel[2].aniEmergency = kOff;
       }},
      {"UHF 12.5", kUhf, kZq118, 12.5, false,
       [](ProgrammingData& d) {
         // Multiples of 12.5 kHz are multiples of 6.25 too, and on UHF the check tries 6.25 first,
         // so it would not settle on 12.5.
         SetChannels(d, {{450.0125, 455.025}, {460.0, 460.0}});
         SetTones(d, 2, kCtcss, 13, kDcsInvert, 13);
       }},
      {"UHF 25, priority channel pause", kUhf, kWm5270, 25.0, false,
       [](ProgrammingData& d) {
         SetChannels(d, {{450.025, 455.0}, {460.975, 460.975}, {475.0, 0}});
         d.common.dualWatchPause = kPriorityChannelPause;
       }},
      {"VHF 5.0 DCS", kVhf, kZq118, 5.0, true,
       [](ProgrammingData& d) {
         SetChannels(d, {{150.0, 155.005},
                         {160.115, 160.115},
                         {138.0, 175.0},
                         {174.995, 0},
                         {146.52, 146.52},
                         {156.8, 151.5}});
         SetTones(d, 1, kDcsInvert, 1, kDcsNonInvert, 104);
         SetTones(d, 5, kCtcss, 50, kDcsInvert, 52);
       }},
      {"VHF 6.25", kVhf, kZq118, 6.25, true,
       [](ProgrammingData& d) {
         // These frequencies fit 2.5 kHz as well (150012.5 / 2.5 = 60005) but not all fit 5, so
         // the row also holds the check to preferring 6.25 over 2.5.
         SetChannels(d, {{150.0125, 160.0375}, {162.55, 162.55}, {140.0625, 0}});
         SetTones(d, 2, kCtcss, 20, kCtcss, 21);
       }},
      {"VHF 2.5", kVhf, kZq118, 2.5, true,
       [](ProgrammingData& d) {
         // 150002.5 kHz is 60001 steps of 2.5, but no whole number of steps of 5 or 6.25.
         SetChannels(d, {{150.0025, 150.005},
                         {174.9975, 174.9975},
                         {138.0025, 0},
                         {150.0125, 151.1125},
                         {163.4575, 143.2225},
                         {155.0, 155.0075}});
         SetTones(d, 1, kDcsInvert, 1, kCtcss, 50);
       }},
      {"VHF 12.5", kVhf, kWm5270, 12.5, false,
       [](ProgrammingData& d) {
         SetChannels(d, {{150.0125, 150.0125}, {170.1, 170.0}, {160.0, 0}});
       }},
      {"VHF 25", kVhf, kZq118, 25.0, false,
       [](ProgrammingData& d) {
         SetChannels(d, {{150.025, 151.0}, {170.1, 170.1}});
       }},
  };
  for (const auto& c : cases) {
    ProgrammingData data = FullData(c.band, c.model);
    c.setUp(data);
    if (c.checkFindsStep) {
      const DataCheck check = CheckProgrammingData(data, 0);
      ASSERT_EQ(check.result, kDataValid) << c.name << ": " << check.alert.text;
      EXPECT_EQ(check.referenceStep, c.step) << c.name;
    }
    const DecodedImage read = ReadBack(data, c.step);
    EXPECT_TRUE(read.wellFormed) << c.name;
    EXPECT_EQ(read.referenceStep, c.step) << c.name;
    EXPECT_EQ(Describe(read.data), Describe(AsReadBack(data))) << c.name;
    EXPECT_TRUE(read.data == AsReadBack(data)) << c.name;
  }
}

// The radio holds each code's length: a code 0 within it is the digit 0, so that a radio
// read and programmed back sends the same number.
TEST(ImageDecoder, CodesKeepTheirZeros) {
  const char* const codes[] = {
      "0",
      "10",
      "00",
      "1000",
      "0123456789ABCD*#",
      "D0*0#0",
      "9A0B0C",
      "#0",
      "12345678901234567890123456789010",  // 32 characters, the last a zero
      "1234567890123456",                  // the first block full, ending in 0
  };
  for (const char* code : codes) {
    SCOPED_TRACE(code);
    ProgrammingData data = FullData(kUhf, kZq118);
    // Five pairs are needed to reach record 20, whose emergency code is replaced below.
    SetChannels(data, {{450.0125, 455.0125},
                       {451.025, 451.025},
                       {451.05, 451.05},
                       {451.075, 451.075},
                       {451.1, 451.1}});
    data.common.aniCode = code;
    data.channel[20].emergencyCode = code;
    const DecodedImage read = ReadBack(data, 6.25);
    EXPECT_EQ(TrimBlanks(read.data.common.aniCode), code);
    EXPECT_EQ(TrimBlanks(read.data.channel[20].emergencyCode.str()), code);
    EXPECT_EQ(read.data.common.aniCode.size(), 32u);
  }
}

// With ANI timing off the ANI code is not sent, though block 51 still holds its length:
// the radio holds no digit of it, and none is made up.
TEST(ImageDecoder, AnAniCodeNotSentReadsBackAsNoDigit) {
  ProgrammingData data = FullData(kUhf, kZq118);
  SetChannels(data, {{450.0125, 455.0125}});
  // DTMF has to be on, otherwise the code would read back blank for that reason and not because of
  // the timing.
  data.common.dtmf = kOn;
  data.common.aniTiming = kAniOff;
  data.common.aniCode = "123";
  const DecodedImage read = ReadBack(data, 6.25);
  EXPECT_EQ(TrimBlanks(read.data.common.aniCode), "");
}

// In these rows the step is 12600 divided by the word without its two lowest bits: 0x2760 is
// 10080, a quarter of that is 2520, and 12600 / 2520 = 5. The odd words give 2.5 whatever their
// upper bits hold, as 0xFFFF shows. A result close to a nominal step moves onto it, so 12600 /
// 2030 = 6.21 becomes 6.25. A quotient of 0 must give step 0, not a division by zero.
TEST(ImageDecoder, ReferenceStepFromTheHeaderWord) {
  const struct {
    int word;
    double step;
  } cases[] = {
      {0x2760, 5.0},    {0x1F80, 6.25}, {0x2701, 2.5},
      {0x0FC0, 12.5},   {0x07E0, 25.0}, {4 * 2519, 5.0},  // 5.002 kHz moves onto 5
      {4 * 2030, 6.25}, {0x0008, 6300}, {0x0000, 0.0},
      {0x0002, 0.0},    {0xFFFF, 2.5},  {4 * 1300, 12600.0 / 1300},  // 9.69 kHz is no nominal step
  };
  for (const auto& c : cases) {
    RadioImage image = EncodeImage(StartUpData(), 6.25);
    // The word lies in bytes 2 and 3 of block 1, high byte first.
    image[1] = static_cast<std::uint8_t>(c.word >> 8);
    image[2] = static_cast<std::uint8_t>(c.word);
    EXPECT_EQ(DecodePass(FramePass(image)).referenceStep, c.step) << std::hex << c.word;
  }
}

// A code outside the four known ones still yields a model and a band: 0x00 gives kWm5270 and UHF.
// It is even like both VHF codes, so the lowest bit alone cannot decide the band.
TEST(ImageDecoder, ModelAndBandFromTheHeader) {
  const struct {
    int code, model, band;
  } cases[] = {{0x90, kZq118, kVhf},
               {0x91, kZq118, kUhf},
               {0x98, kWm5270, kVhf},
               {0x99, kWm5270, kUhf},
               {0x00, kWm5270, kUhf}};
  for (const auto& c : cases) {
    RadioImage image = EncodeImage(StartUpData(), 6.25);
    image[14] = static_cast<std::uint8_t>(c.code);
    const DecodedImage read = DecodePass(FramePass(image));
    EXPECT_EQ(read.data.radioModel, c.model) << std::hex << c.code;
    EXPECT_EQ(read.data.freqBand, c.band) << std::hex << c.code;
  }
}

TEST(ImageDecoder, BatterySaveTimesComeBackToTheirFiftyMillisecondSteps) {
  for (int ms = 50; ms <= 2000; ms += 50) {
    ProgrammingData data = StartUpData();
    data.common.batterySaveTimer = kOn;
    data.common.batterySaveOnTime = static_cast<Int16>(ms);
    // For 50, 100 and 150 the off time is held at 200; from there on both times are equal.
    data.common.batterySaveOffTime = static_cast<Int16>(std::max(ms, 200));
    const DecodedImage read = ReadBack(data, 6.25);
    EXPECT_EQ(read.data.common.batterySaveOnTime, ms);
    EXPECT_EQ(read.data.common.batterySaveOffTime, std::max(ms, 200));
  }
  EXPECT_EQ(Round50(3), 0);  // 25 ms: a remainder of 25 goes down
  EXPECT_EQ(Round50(0), 0);
  // If 3 units are 25 ms, 255 are 2125 ms, and the remainder of 25 again goes down.
  EXPECT_EQ(Round50(255), 2100);
}

TEST(ImageDecoder, ChannelBlocksTheDecoderPassesOver) {
  ProgrammingData data = StartUpData(kUhf);
  SetFrequencies(data, 1, 450.0, 455.0);
  SetFrequencies(data, 2, 450.0, 455.0);
  RadioImage image = EncodeImage(data, 6.25);
  // Record 1's receive block says empty: its transmit block is not read.
  image[AddressOfBlock(ReceiveBlockOf(1)) + 1] = 0x02;
  image[AddressOfBlock(TransmitBlockOf(1)) + 9] = 0x5E;
  // Record 2 receives a DCS word that is not a code, and a CTCSS index past the table.
  image[AddressOfBlock(ReceiveBlockOf(2)) + 14] = 0x88;
  // Offsets added to AddressOfBlock count from 0, unlike the byte numbers of Edit below, so + 15
  // is byte 16 of the block.
  image[AddressOfBlock(ReceiveBlockOf(2)) + 15] = 0x14;
  image[AddressOfBlock(TransmitBlockOf(2)) + 4] = 200;
  const DecodedImage read = DecodePass(FramePass(image));
  // The whole record must equal an empty one, so no transmit setting may slip in either.
  EXPECT_EQ(read.data.channel[1], ChannelRecord{});
  const ChannelRecord& ch = read.data.channel[2];
  EXPECT_EQ(ch.rxToneType, kDcsInvert);
  // An unknown DCS word keeps its tone type and gets index 0, while a CTCSS index is passed on as
  // it stands. Both are outside the range the check accepts.
  EXPECT_EQ(ch.rxTone, 0);
  EXPECT_EQ(ch.txToneType, kCtcss);
  EXPECT_EQ(ch.txTone, 200);
  // The check then refuses to program the tones back.
  EXPECT_EQ(CheckProgrammingData(read.data, read.referenceStep).alert.text,
            "INVALID RX tone|The tone or DCS code is not in its list|");
}

// A byte of the image that a radio or a file may send, at block b, byte d (1-based).
struct Edit {
  int block, byte, value;
};

// Puts 12 receive-only channels, 450.025 to 450.3 MHz, into an image, overwrites single bytes and
// decodes the result. The edits are made before framing, so tags and addresses stay right and only
// the content is odd.
DecodedImage DecodeEdited(std::initializer_list<Edit> edits) {
  ProgrammingData data = StartUpData(kUhf);
  for (int r = 1; r <= 12; ++r) SetFrequencies(data, r, 450.0 + r * 0.025, 0);
  RadioImage image = EncodeImage(data, 6.25);
  for (const Edit& e : edits) {
    image[AddressOfBlock(e.block) + e.byte - 1] = static_cast<std::uint8_t>(e.value);
  }
  return DecodePass(FramePass(image));
}

// Byte 1 of block 11 is the number of groups, held to 1 to 9, and byte 1 of block 11 + g is the
// running channel total at the end of group g. A group's size is the rise over the highest total
// so far, or 0 when the total falls: 30, 10, 40 gives 30, 0 and 10. Totals stop at 200, so 150,
// 255, 255 gives 150, 50 and 0.
TEST(ImageDecoder, LayoutThatPointsNowhereDecodesIntoALayoutTheProgramHolds) {
  const struct {
    const char* name;
    std::initializer_list<Edit> edits;
    int groupCount;
    std::vector<int> counts;  // groups 1 to 9
  } cases[] = {
      {"no groups", {{11, 1, 0}}, 1, {12, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"twelve groups", {{11, 1, 12}, {20, 1, 40}}, 9, {12, 0, 0, 0, 0, 0, 0, 0, 28}},
      {"totals that fall",
       {{11, 1, 3}, {12, 1, 30}, {13, 1, 10}, {14, 1, 40}},
       3,
       {30, 0, 10, 0, 0, 0, 0, 0, 0}},
      {"totals past 200",
       {{11, 1, 3}, {12, 1, 150}, {13, 1, 255}, {14, 1, 255}},
       3,
       {150, 50, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const DecodedImage read = DecodeEdited(c.edits);
    EXPECT_EQ(read.data.layout.groupCount, c.groupCount) << c.name;
    for (int g = 1; g <= kGroupMax; ++g) {
      EXPECT_EQ(read.data.layout.channelsInGroup[g], c.counts[g - 1]) << c.name << " group " << g;
    }
    EXPECT_LE(ChannelsInUse(read.data.layout), 200) << c.name;
  }
}

// With 12 channels in use, records 13 and 100 exist but may not be marked, while 201 and 250 lie
// outside the channel records. The emergency group follows from the record and not from its own
// byte: record 7 is in group 1, although byte 7 of block 11 says 4. Without a usable record both
// emergency fields are 0.
TEST(ImageDecoder, PriorityAndEmergencyMarksOnlyOnChannelsInUse) {
  const struct {
    const char* name;
    std::initializer_list<Edit> edits;
    int priorityRecord;  // the one record marked, 0 for none
    int emergencyGroup, emergencyChannel;
  } cases[] = {
      {"priority on record 5", {{12, 3, 5}}, 5, 0, 0},
      {"priority past the records", {{12, 3, 250}, {12, 5, 201}}, 0, 0, 0},
      {"priority past the channels in use", {{12, 3, 13}}, 0, 0, 0},
      {"emergency record 7, its group taken from the layout", {{11, 7, 4}, {11, 8, 7}}, 0, 1, 7},
      {"emergency group without a record", {{11, 7, 3}, {11, 8, 0}}, 0, 0, 0},
      {"emergency past the channels in use", {{11, 7, 1}, {11, 8, 100}}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const DecodedImage read = DecodeEdited(c.edits);
    for (int r = 1; r <= kChannelRecords; ++r) {
      EXPECT_EQ(read.data.channel[r].priority, r == c.priorityRecord ? kPriority1 : kOff)
          << c.name << " record " << r;
    }
    EXPECT_EQ(read.data.emergencyGroup, c.emergencyGroup) << c.name;
    EXPECT_EQ(read.data.emergencyChannel, c.emergencyChannel) << c.name;
    for (int r = 1; r <= kChannelRecords; ++r) {
      // When emergencyChannel is 0 nothing is skipped, so no record may carry the mark.
      if (r == c.emergencyChannel) continue;
      EXPECT_NE(read.data.channel[r].aniEmergency, kEmergency) << c.name << " record " << r;
    }
  }
}

TEST(ImageDecoder, NoStepToCountInReadsNoFrequency) {
  // Header word below 4: no step at all.
  DecodedImage read = DecodeEdited({{1, 2, 0}, {1, 3, 2}});
  // The word 0002h without its two lowest bits is 0, so there is no step to multiply by and the 12
  // frequencies stay 0. The check then finds no programmed channel.
  EXPECT_EQ(read.referenceStep, 0.0);
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(read.data.channel[r].rxFrequency, 0.0) << r;
  EXPECT_EQ(CheckProgrammingData(read.data, read.referenceStep).result, kNoChannelProgrammed);

  // 2.5 kHz mode: a receive block whose own reference word is 0.
  read = DecodeEdited(
      {{1, 2, 0x27}, {1, 3, 0x01}, {ReceiveBlockOf(3), 1, 0}, {ReceiveBlockOf(3), 2, 0}});
  // The header is in order here; the zero word in record 3's own block is what leaves that channel
  // without a frequency.
  EXPECT_EQ(read.referenceStep, 2.5);
  EXPECT_EQ(read.data.channel[3].rxFrequency, 0.0);
}

TEST(ImageDecoder, CodesAndLabelsOfBytesNoRadioSends) {
  const DecodedImage read = DecodeEdited({{41, 1, 1},
                                          {41, 2, 16},
                                          {41, 3, 255},
                                          {41, 4, 15},
                                          {ReceiveBlockOf(1), 11, 0x0A},
                                          {ReceiveBlockOf(1), 12, 'a'},
                                          {ReceiveBlockOf(1), 13, 0xFF}});
  // 16 and 255 are no code and leave no character at all, so the 32 places shrink to 30: 1, # and
  // 28 blanks.
  EXPECT_EQ(read.data.common.aniCode, "1#" + std::string(28, ' '));
  // The bytes 0x0A and 0xFF turn into blanks, and the three label bytes are filled up to four
  // characters.
  EXPECT_EQ(read.data.channel[1].alphabet.str(), " a  ");
}

TEST(ImageDecoder, TellsAGarbledPassWithoutChangingTheDecoding) {
  ProgrammingData data = FullData(kVhf, kZq118);
  SetChannels(data, {{150.0, 155.005}});
  const FramedPass good = FramePass(EncodeImage(data, 5.0));
  const DecodedImage clean = DecodePass(good);
  ASSERT_TRUE(clean.wellFormed);

  std::vector<std::uint8_t> garbled(good.begin(), good.end());
  // Offset 10 of frame 201 is a data byte. The change turns its tag 4 into 7 but keeps the nibble,
  // and the decoding must not depend on the tag.
  garbled[36 * 200 + 10] ^= 0x30;  // wrong tag, same payload
  const DecodedImage read = DecodePass(garbled);
  EXPECT_FALSE(read.wellFormed);
  EXPECT_EQ(read.data, clean.data);

  // Bytes that never came read as 0: the channel blocks hold no programmed channel.
  const std::vector<std::uint8_t> cut(good.begin(), good.begin() + 36 * 84);
  // The 84 frames kept include blocks 11 to 20, which hold the group layout, so the layout still
  // decodes.
  const DecodedImage shortRead = DecodePass(cut);
  EXPECT_FALSE(shortRead.wellFormed);
  EXPECT_EQ(shortRead.data.layout, clean.data.layout);
  EXPECT_FALSE(shortRead.data.channel[1].rxFrequency > 0);
  // An empty pass must be decoded too, with nothing to read, and only be reported as not well
  // formed.
  EXPECT_FALSE(DecodePass({}).wellFormed);
}

}  // namespace
}  // namespace veldaru
