// Random data sets that the data check accepts and the channel editor could have made:
// every channel passes the editor's checks, at most one PRIORITY 1 and one PRIORITY 2
// a group, the emergency code only on the emergency channel, frequencies as a data file
// holds them (the double nearest their decimal text, no leading blank in a text).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "programming/channel_rules.h"
#include "programming/programming_data.h"
#include "programming/value_tables.h"
#include "radio_image/data_check.h"

namespace veldaru::testing {

// Draws everything from one generator, so a set depends on the seed and on the draws made before
// it. The standard leaves the method of uniform_int_distribution open, so one seed can give other
// data with another standard library.
class RandomData {
 public:
  explicit RandomData(unsigned seed) : random_(seed) {}

  // defaultCommon: the common data stays at its defaults (time-out timer and ANI off),
  // as a new data file has them.
  ProgrammingData Make(bool defaultCommon) {
    // Candidate keeps to the channel rules by itself; the loop drops what the check of the whole
    // data still refuses. A new try goes on from the generator's present state, so it is not the
    // same candidate again.
    for (;;) {
      ProgrammingData data = Candidate(defaultCommon);
      if (CheckProgrammingData(data, 0.0).result == kDataValid) return data;
    }
  }

  // Both ends are included, and low must not be above high.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool OneIn(int n) { return Between(1, n) == 1; }

  // Characters of a set, count of them.
  std::string Text(std::string_view characters, int count) {
    // A count of zero or less gives an empty text, which Fill relies on for codes of one
    // character. The set itself must not be empty.
    std::string text;
    for (int i = 0; i < count; ++i) text += characters[Between(0, characters.size() - 1)];
    return text;
  }

 private:
  static double Mhz(long long hz) {
    char text[32];
    // The padding to six digits keeps the zeros after the point: 151002500 becomes 151.002500, not
    // 151.2500.
    std::snprintf(text, sizeof text, "%lld.%06lld", hz / 1000000, hz % 1000000);
    return std::strtod(text, nullptr);
  }

  long long FrequencyOnStep(int band, long long step) {
    const long long low = band == kUhf ? 402000000 : 138000000;
    const long long high = band == kUhf ? 512000000 : 175000000;
    // The low end is rounded up and the high end down to whole steps, so the product stays inside
    // the band. UHF on 25000 Hz draws from 16080 to 20480.
    const long long first = (low + step - 1) / step;
    return step * std::uniform_int_distribution<long long>(first, high / step)(random_);
  }

  ProgrammingData Candidate(bool defaultCommon) {
    ProgrammingData data;
    WorkingValues work;
    ResetProgrammingData(data, work);
    data.radioModel = OneIn(2) ? kZq118 : kWm5270;
    data.freqBand = OneIn(2) ? kUhf : kVhf;
    // Set before any channel, because Fill reads the time-out timer and the ANI timing to decide
    // what a channel may switch on.
    if (!defaultCommon) {
      data.common.timeOutTimer = OneIn(2) ? kOn : kOff;
      data.common.aniTiming = static_cast<Int16>(Between(1, 4));
      data.common.aniCode = Text("0123456789ABCD*#", Between(1, 32));
    }
    int total = 0;
    data.layout.groupCount = static_cast<Int16>(Between(1, 9));
    for (int g = 1; g <= kGroupMax; ++g) {
      if (g > data.layout.groupCount) {
        data.layout.channelsInGroup[g] = OneIn(2) ? 0 : 12;
        continue;
      }
      // Holds back 12 records for each group still to come, so room never falls below the minimum
      // of 12. With 200 records and 9 groups, the first has room for 104 and is cut to 99; the
      // second then has 200 - 99 - 84 = 17.
      const int room = kChannelRecords - total - 12 * (data.layout.groupCount - g);
      const int size = Between(12, std::min(99, room));
      data.layout.channelsInGroup[g] = static_cast<Int16>(size);
      total += size;
    }
    const long long steps[] = {2500, 5000, 6250, 12500, 25000};
    // One step serves the whole set, so that its frequencies share a reference step. UHF starts at
    // index 1, leaving out 2.5 kHz.
    const long long step = steps[Between(data.freqBand == kUhf ? 1 : 0, 4)];
    const int used = RecordsInUse(data.layout);
    // Records count from 1, so 0 stands for no emergency channel.
    const int emergency = OneIn(3) ? 0 : Between(1, used);
    for (int g = 1; g <= data.layout.groupCount; ++g) {
      bool priority[4] = {};
      for (int c = 1; c <= data.layout.channelsInGroup[g]; ++c) {
        const int record = RecordOf(data.layout, g, c);
        if (record != emergency && OneIn(4)) continue;
        Fill(data, record, step, record == emergency);
        Int16& p = data.channel[record].priority;
        // A priority already taken in this group falls back to kOff. The next line never flags
        // kOff itself, so any number of channels may have it.
        if (priority[p]) p = kOff;
        priority[p] = p != kOff;
        if (record == emergency) {
          data.emergencyGroup = static_cast<Int16>(g);
          data.emergencyChannel = static_cast<Int16>(record);
        }
        // Runs once the priority and the emergency fields are settled, so the channel is judged in
        // its final form. A refusal fails the calling test, but the set is still finished.
        const WorkingChannel w = LoadWorkingChannel(data, g, record);
        EXPECT_EQ(ValidateChannel(w, data).setting, 0) << "record " << record;
      }
    }
    return data;
  }

  void Fill(ProgrammingData& data, int record, long long step, bool emergency) {
    ChannelRecord& r = data.channel[record];
    const long long rx = FrequencyOnStep(data.freqBand, step);
    long long tx = rx;
    switch (Between(1, 4)) {
      case 1:
        tx = 0;
        break;
      case 2:
        tx = FrequencyOnStep(data.freqBand, step);
        break;
      default:
        break;
    }
    r.rxFrequency = Mhz(rx);
    r.txFrequency = tx == 0 ? 0.0 : Mhz(tx);
    const auto tone = [&](Int16& type, Int16& code) {
      type = static_cast<Int16>(Between(1, 4));
      code = type == kCtcss    ? static_cast<Int16>(Between(1, kCtcssToneCount))
             : type == kNoTone ? Int16{1}
                               : static_cast<Int16>(Between(1, kDcsCodeCount));
    };
    tone(r.rxToneType, r.rxTone);
    tone(r.txToneType, r.txTone);
    // The same code on both sides now and then, for TSQL and DTCS.
    if (OneIn(3) && r.txToneType != kNoTone && (r.txToneType == kCtcss) == (r.rxToneType == kCtcss))
      r.txTone = r.rxTone;
    const bool transmits = tx != 0;
    // Has to follow both tone calls and the copy of the receive code, which would otherwise put a
    // tone back on a channel that does not transmit.
    if (!transmits) r.txToneType = kNoTone, r.txTone = 1;
    const bool timers = transmits && data.common.timeOutTimer == kOn;
    r.txTimer = timers && OneIn(2) ? kOn : kOff;
    // The inhibit timer needs the channel's TX timer, which in turn needs a transmit frequency and
    // the common time-out timer.
    r.txInhibitTimer = r.txTimer == kOn && OneIn(2) ? kOn : kOff;
    r.lockOut = static_cast<Int16>(Between(1, r.rxToneType == kNoTone ? 2 : 3));
    r.priority = static_cast<Int16>(Between(1, 3));
    // A data file holds no leading blank of a text.
    const int letters = Between(0, 3);
    r.alphabet = letters == 0 ? std::string()
                              : Text("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*#", 1) +
                                    Text("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*# ", letters - 1);
    r.lowPower = data.radioModel == kZq118 && OneIn(2) ? kOn : kOff;
    const bool ani = data.common.aniTiming != kAniOff && OneIn(3);
    r.aniEmergency = ani ? kAni : kOff;
    if (emergency && OneIn(2)) {
      r.aniEmergency = kEmergency;
      // Blanks may stand only inside the code. A length of 1 gives the first character alone, as
      // the middle count is -1 and the last part is empty; 32 gives 1 + 30 + 1.
      const int length = Between(1, 32);
      r.emergencyCode = Text("0123456789ABCD*#", 1) + Text("0123456789ABCD*# ", length - 2) +
                        (length > 1 ? Text("0123456789ABCD*#", 1) : "");
    }
  }

  std::mt19937 random_;
};

}  // namespace veldaru::testing
