// Programming data for the image and check tests, and a text of every field so that a
// difference between two data sets shows as the lines that differ.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>

#include "programming/programming_data.h"

namespace veldaru::testing {

// The start-up data: one group of 12 channels, all records empty.
inline ProgrammingData StartUpData(int freqBand = kUhf) {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  data.freqBand = static_cast<Int16>(freqBand);
  return data;
}

inline void SetFrequencies(ProgrammingData& data, int record, double rx, double tx) {
  data.channel[record].rxFrequency = rx;
  data.channel[record].txFrequency = tx;
}

inline void SetLayout(ProgrammingData& data, std::initializer_list<int> counts) {
  data.layout.groupCount = static_cast<Int16>(counts.size());
  int g = 1;
  for (const int count : counts) data.layout.channelsInGroup[g++] = static_cast<Int16>(count);
  for (; g <= kGroupMax; ++g) data.layout.channelsInGroup[g] = 0;
}

// One line per field, records 1 to 200 only where they differ from an empty record.
inline std::string Describe(const ProgrammingData& d) {
  std::ostringstream out;
  out.precision(17);
  const CommonData& c = d.common;
  out << "model " << d.radioModel << " band " << d.freqBand << "\n"
      << "groups " << d.layout.groupCount << ":";
  for (int g = 1; g <= kGroupMax; ++g) out << " " << d.layout.channelsInGroup[g];
  out << "\nemergency " << d.emergencyGroup << "/" << d.emergencyChannel << "\n"
      << "battery " << c.batterySaveTimer << " " << c.batterySaveOnTime << " "
      << c.batterySaveOffTime << " " << c.batterySaveResumeTime << "\n"
      << "tot " << c.timeOutTimer << " " << c.txTimeOutTime << " " << c.txInhibitTime << "\n"
      << "scan " << c.scanResumeTime << " clear " << c.txScanClear << " burst "
      << c.ctcssReverseBurst << "\n"
      << "dtmf " << c.dtmf << " ptt " << c.autoPtt << " delay " << c.firstDelay << " tone "
      << c.toneOnTime << "/" << c.toneOffTime << " ani " << c.aniTiming << " [" << c.aniCode
      << "]\n"
      << "dual " << c.dualWatchPause << " " << c.priChDelayTime << "\n";
  for (int r = 1; r <= kChannelRecords; ++r) {
    const ChannelRecord& ch = d.channel[r];
    if (ch == ChannelRecord{}) continue;
    out << "record " << r << ": " << ch.rxFrequency << "/" << ch.txFrequency << " tones "
        << ch.rxToneType << ":" << ch.rxTone << " " << ch.txToneType << ":" << ch.txTone
        << " timers " << ch.txTimer << ch.txInhibitTimer << " lockout " << ch.lockOut << " low "
        << ch.lowPower << " ani " << ch.aniEmergency << " [" << ch.emergencyCode.str()
        << "] priority " << ch.priority << " [" << ch.alphabet.str() << "]\n";
  }
  return out.str();
}

}  // namespace veldaru::testing
