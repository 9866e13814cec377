// The rules that tie a channel's settings together: the [+/-] and space changes, the
// checks before a channel is stored (with their messages), the effects of storing it
// on the other channels, and the character rules for alphabets and DTMF codes.
#pragma once

#include <string>
#include <string_view>

#include "programming/alert.h"
#include "programming/programming_data.h"

namespace veldaru {

// The settings of the channel being edited, as list indexes; the frequencies, the
// alphabet and the emergency code are texts as the editor's fields hold them.
struct WorkingChannel {
  std::string rxFrequency = "0.0";
  Int16 rxToneType = kNoTone;
  Int16 rxTone = 1;
  std::string txFrequency = "0.0";
  Int16 txToneType = kNoTone;
  Int16 txTone = 1;
  Int16 txTimer = kOff;
  Int16 txInhibitTimer = kOff;
  Int16 lockOut = kOff;
  Int16 priority = kOff;
  std::string alphabet = " ";
  Int16 emergencyChannel = kNo;
  Int16 lowPower = kOff;
  Int16 aniEmergency = kOff;
  std::string emergencyCode = " ";
  bool operator==(const WorkingChannel&) const = default;
};

// The settings in the order of the editor's fields and of the checks. TX low power is a
// model's with TX low power only (the ZQ118); without it (the WM5270) the later settings
// move up one place.
constexpr int kRxFrequencySetting = 1;
constexpr int kRxToneTypeSetting = 2;
constexpr int kTxFrequencySetting = 3;
constexpr int kTxToneTypeSetting = 4;
constexpr int kTxTimerSetting = 5;
constexpr int kTxInhibitTimerSetting = 6;
constexpr int kLockOutSetting = 7;
constexpr int kPrioritySetting = 8;
constexpr int kAlphabetSetting = 9;
constexpr int kEmergencyChannelSetting = 10;
constexpr int kLowPowerSetting = 11;  // a model with TX low power only
int AniEmergencySetting(int radioModel);
int EmergencyCodeSetting(int radioModel);
// 12 or 13 with TX low power (ZQ118), 11 or 12 without (WM5270): the emergency code counts only
// while ANI/emergency is EMERGENCY.
int SettingCount(int radioModel, int aniEmergency);

// The working copy of record r, which is channel of group g.
WorkingChannel LoadWorkingChannel(const ProgrammingData& data, int group, int record);

void StepRxToneType(WorkingChannel& w, int key);
void StepTxToneType(WorkingChannel& w, int key);
// side: kRxToneTypeSetting or kTxToneTypeSetting.
void StepToneCode(WorkingChannel& w, int side, int key);
void StepAniEmergency(WorkingChannel& w, int key);
void ToggleEmergencyChannel(WorkingChannel& w);

struct ChannelCheck {
  int setting = 0;  // the first failing setting, 0 when every check passed
  Alert alert;
};

// The checks of a working copy whose RX frequency is above 0, in the order of the
// settings, then the two presence checks. Reads the band, the model and the common
// data; changes nothing.
ChannelCheck ValidateChannel(const WorkingChannel& w, const ProgrammingData& data);

// The checks of a working copy that is copied onto another channel, in the copy's own
// order: both bands, the alphabet, the emergency code (while EMERGENCY), a tone type
// without its frequency, the timers, the lockout. A copy with RX frequency 0 is checked
// too, not cleared.
ChannelCheck CheckCopiedChannel(const WorkingChannel& w, const ProgrammingData& data);

void ClearWorkingChannel(WorkingChannel& w);

// A working copy whose RX frequency is 0: it stops being the emergency channel and is
// cleared, to be stored like any other.
void ClearUnprogrammedChannel(WorkingChannel& w, ProgrammingData& data);

// The settings of a working copy written into a record as they stand: the texts parsed
// and padded, the list settings as they are.
void WriteWorkingChannel(const WorkingChannel& w, ChannelRecord& r);

// Writes the working copy into record r of group g, with its emergency and priority
// effects on the other records. The working copy loses an emergency code it may not
// keep.
void StoreChannel(WorkingChannel& w, ProgrammingData& data, int group, int record);

// 0 when every character is 0-9, A-Z, "*", "#" or a blank; else the 1-based position
// of the first other one.
int AlphabetHasBadChar(std::string_view text);
// The same with the letters limited to A-D.
int CodeHasBadChar(std::string_view text);

}  // namespace veldaru
