/*
 * Moves a channel between its stored record and an editable working copy, and applies the rules
 * between its settings on the way. LoadWorkingChannel turns a record into texts and list indexes,
 * the step functions change one setting and adjust those tied to it, and StoreChannel writes the
 * copy back. ValidateChannel and CheckCopiedChannel share CheckSetting but differ in their order
 * and in the checks they add. StoreChannel itself checks only the record number, so a caller that
 * wants the rules kept validates first.
 */
#include "programming/channel_rules.h"

#include <algorithm>
#include <optional>

#include "programming/frequency.h"
#include "programming/messages.h"
#include "programming/radio_models.h"
#include "programming/value_tables.h"

namespace veldaru {

namespace {

// A text field's value as the working copy holds it: one blank for an empty one.
std::string FieldText(const std::string& text) {
  const std::string kept = TrailingBlanksRemoved(text);
  return kept.empty() ? " " : kept;
}

// lastLetter is the highest capital allowed. Lower-case letters fail and a blank passes, so an
// all-blank text counts as valid here.
bool IsCheckedChar(char c, char lastLetter) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= lastLetter) || c == '*' || c == '#' ||
         c == ' ';
}

// Positions count from 1 so that 0 can mean no bad character: "AB-1" gives 3.
int FirstBadChar(std::string_view text, char lastLetter) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsCheckedChar(text[i], lastLetter)) return static_cast<int>(i) + 1;
  }
  return 0;
}

ChannelCheck Fail(int setting, std::string text, Rect box) {
  return {setting, MakeAlert(std::move(text), box)};
}

constexpr char kTimeOutOff[] = "if Time Out Timer in Common Data is OFF|";
constexpr char kTxZero[] = "while TX frequency equals zero|";

// The checks of one setting, in order; the first that fails is the setting's message.
std::optional<ChannelCheck> CheckSetting(int setting, const WorkingChannel& w,
                                         const ProgrammingData& data) {
  const bool txZero = ParseFrequency(w.txFrequency) == 0;
  const bool timeOutOff = data.common.timeOutTimer == kOff;
  const BandLimits& band = LimitsOfBand(data.freqBand);
  switch (setting) {
    case kRxFrequencySetting:
      if (FrequencyOutOfBand(w.rxFrequency, data.freqBand))
        return Fail(setting, band.rxMessage, {8, 31, 11, 77});
      break;
    case kTxFrequencySetting:
      // A TX frequency of 0 is not out of band; the tone type and timer cases below deal with it.
      if (FrequencyOutOfBand(w.txFrequency, data.freqBand))
        return Fail(setting, band.txMessage, {10, 31, 13, 77});
      break;
    case kTxToneTypeSetting:
      if (txZero && w.txToneType > kNoTone)
        return Fail(setting, std::string("You cannot select TX tone type|") + kTxZero,
                    {11, 31, 15, 68});
      break;
    case kTxTimerSetting:
      if (timeOutOff && w.txTimer == kOn)
        return Fail(setting,
                    std::string("You cannot select TX timer for this channel|") + kTimeOutOff,
                    {12, 22, 16, 70});
      if (txZero && w.txTimer > kOff)
        return Fail(setting, std::string("You cannot select TX timer|") + kTxZero,
                    {12, 31, 16, 68});
      break;
    case kTxInhibitTimerSetting:
      if (timeOutOff && w.txInhibitTimer == kOn)
        return Fail(setting,
                    std::string("You cannot select TX INH timer for this channel|") + kTimeOutOff,
                    {13, 22, 17, 74});
      if (txZero && w.txInhibitTimer > kOff)
        return Fail(setting, std::string("You cannot select TX INH timer|") + kTxZero,
                    {13, 31, 17, 68});
      if (w.txInhibitTimer > kOff && w.txTimer == kOff)
        return Fail(setting, "You cannot select TX INH timer|while TX Timer is OFF|",
                    {13, 31, 17, 68});
      break;
    case kLockOutSetting:
      if (w.lockOut == kToneBusyLockOut && w.rxToneType == kNoTone)
        return Fail(setting, "You cannot select TONE BUSY LOCK OUT|while RX Tone Type is OFF|",
                    {14, 34, 18, 76});
      break;
    case kAlphabetSetting:
      if (AlphabetHasBadChar(w.alphabet) != 0)
        return Fail(setting, "Invalid Alphabet|Alphabet should only contain 0-9, A-Z, *, #|",
                    {16, 29, 20, 77});
      break;
    default:
      // These two settings cannot be case labels, as their numbers depend on the model: 12 and 13
      // with TX low power, 11 and 12 without. Settings with no check of their own, such as
      // priority, also end up here and pass.
      if (setting == AniEmergencySetting(data.radioModel) && w.aniEmergency == kAni &&
          data.common.aniTiming == kAniOff)
        return Fail(setting, "You cannot select ANI while ANI|in DTMF is OFF|", {16, 29, 20, 77});
      if (setting == EmergencyCodeSetting(data.radioModel) && CodeHasBadChar(w.emergencyCode))
        return Fail(setting,
                    "Invalid Emergency Code|Emergency code should only contain 0-9, A-D, *, #|",
                    ModelRow(data.radioModel).emergencyCodeAlert);
      break;
  }
  return std::nullopt;
}

}  // namespace

int AniEmergencySetting(int radioModel) {
  return ModelRow(radioModel).txLowPower ? kLowPowerSetting + 1 : kLowPowerSetting;
}

int EmergencyCodeSetting(int radioModel) {
  return AniEmergencySetting(radioModel) + 1;
}

// The settings are numbered from 1 without gaps, so the count is also the number of the last one;
// ValidateChannel uses it as its loop bound.
int SettingCount(int radioModel, int aniEmergency) {
  const int withoutCode = AniEmergencySetting(radioModel);
  return aniEmergency == kEmergency ? withoutCode + 1 : withoutCode;
}

WorkingChannel LoadWorkingChannel(const ProgrammingData& data, int group, int record) {
  const ChannelRecord& r = data.channel[record];
  WorkingChannel w;
  w.rxFrequency = FormatFrequency(r.rxFrequency);
  w.rxToneType = r.rxToneType;
  w.rxTone = r.rxTone;
  w.txFrequency = FormatFrequency(r.txFrequency);
  w.txToneType = r.txToneType;
  w.txTone = r.txTone;
  w.txTimer = r.txTimer;
  w.txInhibitTimer = r.txInhibitTimer;
  w.lockOut = r.lockOut;
  w.priority = r.priority;
  w.alphabet = FieldText(r.alphabet.str());
  // Derived from the reference in data, not read from the record; group and record must both
  // match.
  w.emergencyChannel =
      (data.emergencyGroup == group && data.emergencyChannel == record) ? kYes : kNo;
  w.lowPower = r.lowPower;
  w.aniEmergency = r.aniEmergency;
  w.emergencyCode = FieldText(r.emergencyCode.str());
  return w;
}

// The tone code is kept only on a change between the DCS types, which select from the same table;
// otherwise it starts again at 1. The old type is saved before the step because both tests need
// it.
void StepRxToneType(WorkingChannel& w, int key) {
  const int old = w.rxToneType;
  StepValue(key, w.rxToneType, 4);
  const int now = w.rxToneType;
  if (now == kNoTone || now == kCtcss || (IsDcs(now) && (old == kNoTone || old == kCtcss))) {
    w.rxTone = 1;
  }
  // RX becoming CTCSS while TX is DCS, or the reverse, sets TX to no tone. So does RX stepping
  // away from DCS NONINVERT while TX has that type.
  const int tx = w.txToneType;
  if ((now == kCtcss && IsDcs(tx)) || (IsDcs(now) && tx == kCtcss) ||
      (tx == kDcsNonInvert && old == kDcsNonInvert)) {
    w.txToneType = kNoTone;
  }
}

void StepTxToneType(WorkingChannel& w, int key) {
  // Only DCS INVERT to DCS NONINVERT keeps the code: both select from the DCS table.
  if (!(w.txToneType == kDcsInvert && key == kPlusKey)) w.txTone = 1;
  StepValue(key, w.txToneType, 4);
}

// Any side other than the RX one means TX. With no tone type neither table applies and the code
// stays as it is.
void StepToneCode(WorkingChannel& w, int side, int key) {
  const bool rx = side == kRxToneTypeSetting;
  const int type = rx ? w.rxToneType : w.txToneType;
  Int16& code = rx ? w.rxTone : w.txTone;
  if (type == kCtcss) StepValue(key, code, kCtcssToneCount);
  if (IsDcs(type)) StepValue(key, code, kDcsCodeCount);
}

// EMERGENCY can be reached only on the emergency channel. Elsewhere the key makes no difference:
// OFF becomes ANI and anything else becomes OFF.
void StepAniEmergency(WorkingChannel& w, int key) {
  const int v = w.aniEmergency;
  if (w.emergencyChannel == kNo) {
    w.aniEmergency = v == kOff ? kAni : kOff;
  } else if (key == kPlusKey) {
    w.aniEmergency = static_cast<Int16>(v < kEmergency ? v + 1 : kOff);
  } else {
    w.aniEmergency = static_cast<Int16>(v > kOff ? v - 1 : kEmergency);
  }
}

void ToggleEmergencyChannel(WorkingChannel& w) {
  // Reads the flag before it flips: a channel about to stop being the emergency channel must not
  // keep EMERGENCY.
  if (w.emergencyChannel == kYes && w.aniEmergency == kEmergency) w.aniEmergency = kOff;
  w.emergencyChannel = w.emergencyChannel == kNo ? kYes : kNo;
}

ChannelCheck ValidateChannel(const WorkingChannel& w, const ProgrammingData& data) {
  const int last = SettingCount(data.radioModel, w.aniEmergency);
  for (int setting = 1; setting <= last; ++setting) {
    if (auto failed = CheckSetting(setting, w, data)) return *failed;
  }
  // A blank passes the character check, so an all-blank code gets through the loop and is caught
  // only here. The model decides which setting is reported.
  if (w.aniEmergency == kEmergency && TrimBlanks(w.emergencyCode).empty()) {
    const bool onAni =
        ModelRow(data.radioModel).missingCodeFocus == MissingCodeFocus::kAniEmergency;
    return {onAni ? AniEmergencySetting(data.radioModel) : EmergencyCodeSetting(data.radioModel),
            *NumberedMessage(kEmergencyCodeMessage)};
  }
  if (w.aniEmergency == kAni && TrimBlanks(data.common.aniCode).empty()) {
    return {AniEmergencySetting(data.radioModel), *NumberedMessage(kAniCodeMessage)};
  }
  return {};
}

// There are no presence checks here, so a blank emergency code passes, and ANI is not compared
// with its timing in the common data.
ChannelCheck CheckCopiedChannel(const WorkingChannel& w, const ProgrammingData& data) {
  const int code = EmergencyCodeSetting(data.radioModel);
  const int first[] = {kRxFrequencySetting, kTxFrequencySetting, kAlphabetSetting, code};
  for (int setting : first) {
    if (setting == code && w.aniEmergency != kEmergency) continue;
    if (auto failed = CheckSetting(setting, w, data)) {
      if (setting == code) failed->alert.box = {19, 24, 23, 77};
      return *failed;
    }
  }
  // CheckSetting has no case for this rule. ValidateChannel does not need it, as it is meant for
  // copies whose RX frequency is above 0.
  if (ParseFrequency(w.rxFrequency) == 0 && w.rxToneType > kNoTone)
    return Fail(kRxToneTypeSetting,
                "You cannot select RX tone type|while RX frequency equals zero|", {9, 31, 13, 68});
  for (int setting :
       {kTxToneTypeSetting, kTxTimerSetting, kTxInhibitTimerSetting, kLockOutSetting}) {
    if (auto failed = CheckSetting(setting, w, data)) return *failed;
  }
  return {};
}

void ClearWorkingChannel(WorkingChannel& w) {
  w = WorkingChannel{};
}

void ClearUnprogrammedChannel(WorkingChannel& w, ProgrammingData& data) {
  // Tested before the clear, which sets emergencyChannel back to NO. A group and channel of 0 mean
  // that no emergency channel is set.
  if (w.emergencyChannel == kYes) {
    data.emergencyGroup = 0;
    data.emergencyChannel = 0;
  }
  ClearWorkingChannel(w);
}

void StoreChannel(WorkingChannel& w, ProgrammingData& data, int group, int record) {
  if (record < 1 || record > kChannelRecords) return;
  if (w.emergencyChannel == kNo) {
    if (w.aniEmergency == kEmergency) w.aniEmergency = kOff;
    w.emergencyCode = " ";
    // Storing NO on the emergency channel lets go of it.
    if (data.emergencyGroup == group && data.emergencyChannel == record) {
      data.emergencyGroup = 0;
      data.emergencyChannel = 0;
    }
  } else {
    // The old emergency channel gives up its mode and code before the reference moves on. If it is
    // this same record, the write at the end puts the new values in.
    const int previous = data.emergencyChannel;
    if (data.emergencyGroup != 0 && previous >= 1 && previous <= kChannelRecords) {
      data.channel[previous].aniEmergency = kOff;
      data.channel[previous].emergencyCode = "";
    }
    data.emergencyGroup = static_cast<Int16>(group);
    data.emergencyChannel = static_cast<Int16>(record);
  }

  // Storing a priority takes it away from the other channels of the group. With 12 channels in
  // each group, storing in group 2 goes through records 13 to 24; the limits keep the loop inside
  // the table.
  if (w.priority == kPriority1 || w.priority == kPriority2) {
    const int first = std::max(1, ChannelsInGroups(data.layout, 1, group - 1) + 1);
    const int last = std::min(kChannelRecords, ChannelsInGroups(data.layout, 1, group));
    for (int r = first; r <= last; ++r) {
      if (data.channel[r].priority == w.priority) data.channel[r].priority = kOff;
    }
  }

  // Must come last: the steps above may have cleared fields of this same record.
  WriteWorkingChannel(w, data.channel[record]);
}

void WriteWorkingChannel(const WorkingChannel& w, ChannelRecord& r) {
  r.rxFrequency = ParseFrequency(w.rxFrequency);
  r.txFrequency = ParseFrequency(w.txFrequency);
  r.rxToneType = w.rxToneType;
  r.txToneType = w.txToneType;
  r.rxTone = w.rxTone;
  r.txTone = w.txTone;
  r.txTimer = w.txTimer;
  r.txInhibitTimer = w.txInhibitTimer;
  r.lockOut = w.lockOut;
  r.lowPower = w.lowPower;
  r.aniEmergency = w.aniEmergency;
  r.emergencyCode = w.emergencyCode;
  r.priority = w.priority;
  r.alphabet = w.alphabet;
}

int AlphabetHasBadChar(std::string_view text) {
  return FirstBadChar(text, 'Z');
}

int CodeHasBadChar(std::string_view text) {
  return FirstBadChar(text, 'D');
}

}  // namespace veldaru
