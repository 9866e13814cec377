// The one set of programming data that every command edits, saves, loads, prints,
// encodes into the radio's memory image and fills from the radio, and the working
// values that live beside it without being saved.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veldaru {

using Int16 = std::int16_t;

// Two-state settings: the first choice is 1, the second 2.
constexpr Int16 kOff = 1;
constexpr Int16 kOn = 2;
constexpr Int16 kNo = 1;
constexpr Int16 kYes = 2;
constexpr Int16 kDisable = 1;
constexpr Int16 kEnable = 2;

// RadioModel
constexpr Int16 kZq118 = 1;
constexpr Int16 kWm5270 = 2;

// FreqBand
constexpr Int16 kUhf = 1;
constexpr Int16 kVhf = 2;

// ToneType
constexpr Int16 kNoTone = 1;
constexpr Int16 kCtcss = 2;
constexpr Int16 kDcsInvert = 3;
constexpr Int16 kDcsNonInvert = 4;

// A DCS tone type, inverted or not.
constexpr bool IsDcs(int toneType) {
  return toneType == kDcsInvert || toneType == kDcsNonInvert;
}

// LockOut
constexpr Int16 kBusyLockOut = 2;
constexpr Int16 kToneBusyLockOut = 3;

// Priority
constexpr Int16 kPriority1 = 2;
constexpr Int16 kPriority2 = 3;

// AniEmergency
constexpr Int16 kAni = 2;
constexpr Int16 kEmergency = 3;

// AniTiming
constexpr Int16 kAniOff = 1;

// DualWatchPause
constexpr Int16 kPriorityChannelPause = 1;
constexpr Int16 kBusyChannelPause = 2;

// ComPort
constexpr Int16 kNoPort = 0;
constexpr Int16 kCom1 = 1;
constexpr Int16 kCom2 = 2;

constexpr int kGroupMax = 9;
constexpr int kChannelRecords = 200;

// A text that always holds exactly N characters: a shorter text is padded with
// blanks on the right, a longer one is cut.
template <std::size_t N>
class FixedText {
 public:
  FixedText() { text_.assign(N, ' '); }
  FixedText(std::string_view s) { Assign(s); }  // NOLINT: assigning a text is the point
  FixedText& operator=(std::string_view s) {
    Assign(s);
    return *this;
  }
  const std::string& str() const { return text_; }
  char operator[](std::size_t i) const { return text_[i]; }
  static constexpr std::size_t size() { return N; }
  bool operator==(const FixedText&) const = default;

 private:
  void Assign(std::string_view s) {
    text_.assign(s.substr(0, N));
    text_.resize(N, ' ');
  }
  std::string text_;
};

using EmergencyCodeText = FixedText<33>;
using AlphabetText = FixedText<4>;

struct GroupLayout {
  Int16 groupCount = 1;
  std::array<Int16, kGroupMax + 1> channelsInGroup{0,  12, 12, 12, 12,
                                                   12, 12, 12, 12, 12};  // [1..9]
  bool operator==(const GroupLayout&) const = default;
};

struct CommonData {
  Int16 batterySaveTimer = kOff;
  Int16 batterySaveOnTime = 800;    // ms
  Int16 batterySaveOffTime = 200;   // ms
  Int16 batterySaveResumeTime = 6;  // s
  Int16 timeOutTimer = kOff;
  double txTimeOutTime = 0.5;   // minutes
  Int16 txInhibitTime = 6;      // s
  double scanResumeTime = 2.4;  // s
  Int16 txScanClear = kOff;
  Int16 ctcssReverseBurst = kOff;
  Int16 dtmf = kOn;
  Int16 autoPtt = kDisable;
  Int16 firstDelay = 500;  // ms
  Int16 toneOnTime = 160;  // ms
  Int16 toneOffTime = 80;  // ms
  Int16 aniTiming = kAniOff;
  std::string aniCode = " ";  // at most 32 characters
  Int16 dualWatchPause = kPriorityChannelPause;
  double priChDelayTime = 10.0;  // s
  bool operator==(const CommonData&) const = default;
};

struct ChannelRecord {
  double rxFrequency = 0.0;  // MHz; 0 = not programmed
  double txFrequency = 0.0;  // MHz; 0 = none
  Int16 rxToneType = kNoTone;
  Int16 txToneType = kNoTone;
  Int16 rxTone = 1;
  Int16 txTone = 1;
  Int16 txTimer = kOff;
  Int16 txInhibitTimer = kOff;
  Int16 lockOut = kOff;
  Int16 lowPower = kOff;
  Int16 aniEmergency = kOff;
  EmergencyCodeText emergencyCode;
  Int16 priority = kOff;
  AlphabetText alphabet;
  bool operator==(const ChannelRecord&) const = default;
};

struct ProgrammingData {
  Int16 radioModel = kZq118;
  Int16 freqBand = kUhf;
  GroupLayout layout;
  Int16 emergencyGroup = 0;    // 0 = none, 1..9
  Int16 emergencyChannel = 0;  // record number; 0 = none, 1..200
  CommonData common;
  std::array<ChannelRecord, kChannelRecords + 1> channel{};  // [1..200]; [0] unused
  bool operator==(const ProgrammingData&) const = default;
};

// Working values kept beside the programming data; never saved in data files.
struct WorkingValues {
  Int16 currentGroup = 1;
  Int16 currentGroupChannel = 1;
  Int16 currentChannel = 1;
  Int16 SelectedPort = kNoPort;
  Int16 colourDisplay = 0;  // -1 colour, 0 monochrome
  std::string fileName;
  int waitWindow = 0;          // window handle; 0 = none
  double ReferenceStep = 0.0;  // kHz; 0 = none found
  // An image of Program or Read that could not be kept has been said: the screens say
  // it the first time only.
  bool imageNotKeptSaid = false;
  // The same for a record of the history that could not be written.
  bool historyNotKeptSaid = false;

  // The current position: channel `channel` of group `group` (counted in layout), and
  // its record.
  void SetPosition(const GroupLayout& layout, int group, int channel);
};

// The program's one instance of each.
extern ProgrammingData programmingData;
extern WorkingValues working;

// The program's state at start-up: every field of the data, colourDisplay and the
// current position (group 1, channel 1) to the defaults.
void ResetProgrammingData(ProgrammingData& data, WorkingValues& work);

// All 200 records to their defaults, and no emergency channel.
void ResetAllChannels(ProgrammingData& data);

// Sum of channelsInGroup[first..last] (groups above 9 count nothing); 0 when last < 1 or
// last < first.
int ChannelsInGroups(const GroupLayout& layout, int first, int last);

// Channels in use: ChannelsInGroups(1, groupCount), with groupCount held to 0..9.
int ChannelsInUse(const GroupLayout& layout);

// The records the channels in use occupy: ChannelsInUse held to 0..200, so that a
// layout read from outside never leads past the last record.
int RecordsInUse(const GroupLayout& layout);

// How many of group g's channels (g held to 1..9) lie in the 200 records: a layout read
// from outside may reach past them.
int ChannelsInTable(const GroupLayout& layout, int group);

// Record number of channel c of group g.
int RecordOf(const GroupLayout& layout, int group, int channel);

struct GroupPosition {
  int group = 0;    // 0 when the record lies beyond the channels of the groups in use
  int channel = 0;  // number within the group
};

// The first group in use whose running total reaches record r, and r's number in it.
GroupPosition PositionOfRecord(const GroupLayout& layout, int record);

// The model's name as the prompts, files and reports give it (its row's name).
const char* ModelName(int radioModel);

// A text without the characters of these at either end.
std::string_view TrimmedOf(std::string_view text, std::string_view these);
// A text with leading and trailing blanks removed.
std::string TrimBlanks(std::string_view text);
// A text with its trailing blanks removed ("" when it is all blanks).
std::string TrailingBlanksRemoved(std::string_view text);

}  // namespace veldaru
