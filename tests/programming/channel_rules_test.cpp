/*
 * Exercises the rules for editing one radio channel, from key steps to storage. The step functions
 * change a WorkingChannel, the editable copy whose frequencies are text; ValidateChannel and
 * CheckCopiedChannel then report the first failing setting with its alert, or setting 0 when all
 * is well. StoreChannel writes the copy into ProgrammingData and adjusts other channels so that a
 * priority stays unique in its group and one emergency channel exists overall. LoadWorkingChannel
 * goes the other way. Storing an unprogrammed channel needs ClearUnprogrammedChannel called first.
 */
#include "programming/channel_rules.h"

#include <gtest/gtest.h>

#include "programming/value_tables.h"

namespace veldaru {
namespace {

// Plus walks the RX type through kNoTone, kCtcss, kDcsInvert, kDcsNonInvert and round again; minus
// walks back. In these rows the TX type survives when it equals the new RX type, and kDcsInvert
// also survives RX going to kNoTone, while kDcsNonInvert does not. Example: RX kCtcss with TX
// kCtcss and plus gives RX kDcsInvert, so TX drops to kNoTone.
TEST(ChannelRules, RxToneTypeStepsAndWhenTxFallsBackToNoTone) {
  const struct {
    int rxType, txType, key, rxAfter, txAfter;
  } cases[] = {
      {kCtcss, kDcsInvert, kMinusKey, kNoTone, kDcsInvert},
      {kCtcss, kDcsInvert, kPlusKey, kDcsInvert, kDcsInvert},
      {kCtcss, kCtcss, kPlusKey, kDcsInvert, kNoTone},
      {kNoTone, kDcsInvert, kPlusKey, kCtcss, kNoTone},
      {kDcsNonInvert, kDcsNonInvert, kPlusKey, kNoTone, kNoTone},
      {kDcsNonInvert, kDcsNonInvert, kMinusKey, kDcsInvert, kNoTone},
      {kDcsInvert, kDcsNonInvert, kPlusKey, kDcsNonInvert, kDcsNonInvert},
      {kNoTone, kNoTone, kMinusKey, kDcsNonInvert, kNoTone},
  };
  for (const auto& c : cases) {
    WorkingChannel w;
    w.rxToneType = static_cast<Int16>(c.rxType);
    w.txToneType = static_cast<Int16>(c.txType);
    // An arbitrary code that must come out unchanged: falling back to kNoTone changes the TX type
    // and leaves the TX code alone.
    w.txTone = 7;
    StepRxToneType(w, c.key);
    EXPECT_EQ(w.rxToneType, c.rxAfter) << c.rxType << "/" << c.txType;
    EXPECT_EQ(w.txToneType, c.txAfter) << c.rxType << "/" << c.txType;
    EXPECT_EQ(w.txTone, 7);
  }
}

// Both DCS types share one code table, so code 34 stays meaningful when the step goes from one to
// the other in either direction. A step that enters or leaves the DCS pair starts again at code 1,
// as in kDcsNonInvert plus, which wraps to kNoTone.
TEST(ChannelRules, RxToneCodeKeptOnlyBetweenTheDcsTypes) {
  const struct {
    int type, key, codeAfter;
  } cases[] = {{kDcsInvert, kPlusKey, 34},
               {kDcsNonInvert, kMinusKey, 34},
               {kCtcss, kPlusKey, 1},
               {kNoTone, kMinusKey, 1},
               {kDcsNonInvert, kPlusKey, 1}};
  for (const auto& c : cases) {
    WorkingChannel w;
    w.rxToneType = static_cast<Int16>(c.type);
    w.rxTone = 34;
    StepRxToneType(w, c.key);
    EXPECT_EQ(w.rxTone, c.codeAfter) << c.type;
  }
}

// Unlike RX, the TX side is not symmetric: plus from kDcsInvert to kDcsNonInvert keeps code 34
// (205), but minus back again resets the code to 23.
TEST(ChannelRules, TxToneTypeKeepsTheCodeOnlyFromInvertToNonInvert) {
  WorkingChannel w;
  w.txToneType = kDcsInvert;
  w.txTone = 34;  // 205
  StepTxToneType(w, kPlusKey);
  EXPECT_EQ(w.txToneType, kDcsNonInvert);
  EXPECT_EQ(DcsCode(w.txTone), " 205 ");
  StepTxToneType(w, kMinusKey);
  EXPECT_EQ(w.txToneType, kDcsInvert);
  EXPECT_EQ(DcsCode(w.txTone), " 23 ");
  // Moved off the value left by the previous reset, so that the 1 expected below proves that
  // stepping to kCtcss resets the code.
  w.txTone = 9;
  StepTxToneType(w, kMinusKey);
  EXPECT_EQ(w.txToneType, kCtcss);
  EXPECT_EQ(w.txTone, 1);
}

// Codes count from 1 and wrap at both ends of the table that the tone type selects: CTCSS goes
// from 50 to 1, DCS from 1 down to 104. The setting argument decides whether the RX or the TX code
// moves.
TEST(ChannelRules, ToneCodesStepInTheirTableAndNoToneHasNone) {
  WorkingChannel w;
  w.rxToneType = kCtcss;
  w.rxTone = 50;
  StepToneCode(w, kRxToneTypeSetting, kPlusKey);
  EXPECT_EQ(w.rxTone, 1);
  w.txToneType = kDcsInvert;
  w.txTone = 1;
  StepToneCode(w, kTxToneTypeSetting, kMinusKey);
  EXPECT_EQ(w.txTone, 104);
  // The code stays at 104 from the step before, so a step under kNoTone that touched it would
  // show.
  w.txToneType = kNoTone;
  StepToneCode(w, kTxToneTypeSetting, kMinusKey);
  EXPECT_EQ(w.txTone, 104);
}

// With the emergency channel at NO the cycle has two states, OFF and ANI, so plus and minus do the
// same. With YES it takes two plus steps from OFF to reach EMERGENCY and a third to return, and
// minus from OFF lands on EMERGENCY directly.
TEST(ChannelRules, AniEmergencyAlternatesUnlessTheChannelIsTheEmergencyChannel) {
  WorkingChannel w;
  StepAniEmergency(w, kPlusKey);
  EXPECT_EQ(w.aniEmergency, kAni);
  StepAniEmergency(w, kPlusKey);
  EXPECT_EQ(w.aniEmergency, kOff);
  StepAniEmergency(w, kMinusKey);
  EXPECT_EQ(w.aniEmergency, kAni);

  ToggleEmergencyChannel(w);
  // The value was ANI before the toggle; it is set to OFF so that the steps below are counted from
  // a known start.
  w.aniEmergency = kOff;
  StepAniEmergency(w, kPlusKey);
  StepAniEmergency(w, kPlusKey);
  EXPECT_EQ(w.aniEmergency, kEmergency);
  StepAniEmergency(w, kPlusKey);
  EXPECT_EQ(w.aniEmergency, kOff);
  StepAniEmergency(w, kMinusKey);
  EXPECT_EQ(w.aniEmergency, kEmergency);

  ToggleEmergencyChannel(w);  // YES with EMERGENCY: back to OFF first
  EXPECT_EQ(w.emergencyChannel, kNo);
  EXPECT_EQ(w.aniEmergency, kOff);
}

class ValidateChannelTest : public ::testing::Test {
 protected:
  // Both frequencies lie inside 402-512 MHz, so a row starts from a channel without a frequency
  // fault and fails through what it changes itself. Several rows also rely on the defaults of
  // data: time-out timer OFF, ANI timing OFF and the kZq118 model.
  ValidateChannelTest() {
    w.rxFrequency = "450.0000";
    w.txFrequency = "450.0000";
  }
  ProgrammingData data;
  WorkingChannel w;
};

TEST_F(ValidateChannelTest, TheFirstFailingSettingWinsWithItsMessageAndBox) {
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture; whatever a row needs must be
    // reached through the two arguments.
    void (*change)(WorkingChannel&, ProgrammingData&);
    int setting;
    const char* text;
    Rect box;
  } cases[] = {
      {"rx out of band",
       [](WorkingChannel& w, ProgrammingData&) {
         // Just below the lower limit of 402. TX is out of range as well, which shows that setting
         // 1 is reported before setting 3.
         w.rxFrequency = "401.9999";
         w.txFrequency = "600.0000";
       },
       1,
       "RX frequency is out of range [402-512] MHz",
       {8, 31, 11, 77}},
      {"tx out of band on vhf",
       [](WorkingChannel& w, ProgrammingData& d) {
         // The band replaces the limits with 138-175 for both frequencies. RX is moved to 150 to
         // pass, and TX fails because it is still at 450.
         d.freqBand = kVhf;
         w.rxFrequency = "150.0000";
       },
       3,
       "TX frequency is out of range [138-175] MHz",
       {10, 31, 13, 77}},
      {"tone type without tx",
       [](WorkingChannel& w, ProgrammingData&) {
         // A TX frequency of zero is not treated as out of range, so the check gets as far as the
         // tone type. The TX timer would fail too, as setting 5, and must lose to setting 4.
         w.txFrequency = "000.0000";
         w.txToneType = kCtcss;
         w.txTimer = kOn;
       },
       4,
       "You cannot select TX tone type|while TX frequency equals zero|",
       {11, 31, 15, 68}},
      {"time-out timer message wins over tx zero",
       [](WorkingChannel& w, ProgrammingData&) {
         // Setting 5 can fail for two reasons here. The time-out timer in the common data is OFF
         // by default, and that message comes before the one about TX being zero.
         w.txFrequency = "000.0000";
         w.txTimer = kOn;
       },
       5,
       "You cannot select TX timer for this channel|if Time Out Timer in Common Data is OFF|",
       {12, 22, 16, 70}},
      {"tx timer without tx",
       [](WorkingChannel& w, ProgrammingData& d) {
         // Turning the time-out timer on removes the first reason, which leaves TX zero as the
         // fault. The text "0.0" counts as zero just like "000.0000".
         d.common.timeOutTimer = kOn;
         w.txFrequency = "0.0";
         w.txTimer = kOn;
       },
       5,
       "You cannot select TX timer|while TX frequency equals zero|",
       {12, 31, 16, 68}},
      {"inhibit with time-out off",
       [](WorkingChannel& w, ProgrammingData&) { w.txInhibitTimer = kOn; },
       6,
       "You cannot select TX INH timer for this channel|if Time Out Timer in Common Data is "
       "OFF|",
       {13, 22, 17, 74}},
      {"inhibit without tx timer",
       [](WorkingChannel& w, ProgrammingData& d) {
         // The TX timer keeps its default OFF, so the inhibit timer gets past the time-out check
         // and fails on the second one.
         d.common.timeOutTimer = kOn;
         w.txInhibitTimer = kOn;
       },
       6,
       "You cannot select TX INH timer|while TX Timer is OFF|",
       {13, 31, 17, 68}},
      {"tone busy lockout without rx tone",
       [](WorkingChannel& w, ProgrammingData&) {
         // The RX tone type is still kNoTone. The dot makes the alphabet invalid too, so setting 7
         // has to win over setting 9.
         w.lockOut = kToneBusyLockOut;
         w.alphabet = "A.";
       },
       7,
       "You cannot select TONE BUSY LOCK OUT|while RX Tone Type is OFF|",
       {14, 34, 18, 76}},
      {"alphabet",
       [](WorkingChannel& w, ProgrammingData&) { w.alphabet = "a"; },
       9,
       "Invalid Alphabet|Alphabet should only contain 0-9, A-Z, *, #|",
       {16, 29, 20, 77}},
      {"ani while ani timing off",
       [](WorkingChannel& w, ProgrammingData&) { w.aniEmergency = kAni; },
       12,
       "You cannot select ANI while ANI|in DTMF is OFF|",
       {16, 29, 20, 77}},
      {"ani on wm5270 is the eleventh",
       [](WorkingChannel& w, ProgrammingData& d) {
         // The setting number depends on the model: the ANI fault is 12 on kZq118 and 11 on
         // kWm5270, with the same text and box.
         d.radioModel = kWm5270;
         w.aniEmergency = kAni;
       },
       11,
       "You cannot select ANI while ANI|in DTMF is OFF|",
       {16, 29, 20, 77}},
      {"emergency code on zq118",
       [](WorkingChannel& w, ProgrammingData&) {
         w.emergencyChannel = kYes;
         w.aniEmergency = kEmergency;
         // E is the first letter past the permitted A-D.
         w.emergencyCode = "12E";
       },
       13,
       "Invalid Emergency Code|Emergency code should only contain 0-9, A-D, *, #|",
       {19, 24, 23, 77}},
      {"emergency code on wm5270",
       [](WorkingChannel& w, ProgrammingData& d) {
         // On this model an invalid code is setting 12 instead of 13, and its box sits one row
         // higher than on kZq118.
         d.radioModel = kWm5270;
         w.emergencyChannel = kYes;
         w.aniEmergency = kEmergency;
         w.emergencyCode = "1-2";
       },
       12,
       "Invalid Emergency Code|Emergency code should only contain 0-9, A-D, *, #|",
       {18, 24, 22, 77}},
      {"emergency code missing",
       [](WorkingChannel& w, ProgrammingData&) {
         w.emergencyChannel = kYes;
         w.aniEmergency = kEmergency;
         // A code of blanks counts as missing, not as invalid. The setting is then 12 rather than
         // the 13 of an invalid code, and it is 12 on kWm5270 as well.
         w.emergencyCode = "   ";
       },
       12,
       "Please enter the EMERGENCY code",
       {18, 14, 20, 66}},
      {"emergency code missing on wm5270",
       [](WorkingChannel& w, ProgrammingData& d) {
         d.radioModel = kWm5270;
         w.emergencyChannel = kYes;
         w.aniEmergency = kEmergency;
       },
       12,
       "Please enter the EMERGENCY code",
       {18, 14, 20, 66}},
      {"ani code missing",
       [](WorkingChannel& w, ProgrammingData& d) {
         // A timing other than OFF gets past the check on ANI in DTMF, so the blank ANI code is
         // what fails.
         d.common.aniTiming = 2;
         d.common.aniCode = "  ";
         w.aniEmergency = kAni;
       },
       12,
       "Please enter the ANI code in the|Common Data menu before select ANI",
       {18, 14, 21, 70}},
  };
  for (const auto& c : cases) {
    // Fresh copies for each row, so that a change to the band, the model or a timer cannot leak
    // into the next one.
    ProgrammingData d = data;
    WorkingChannel copy = w;
    c.change(copy, d);
    // Taken after the row's change, to prove below that validating reports a fault without
    // correcting the channel.
    const WorkingChannel before = copy;
    const ChannelCheck check = ValidateChannel(copy, d);
    EXPECT_EQ(check.setting, c.setting) << c.name;
    EXPECT_EQ(check.alert.text, c.text) << c.name;
    EXPECT_EQ(check.alert.box, c.box) << c.name;
    EXPECT_EQ(check.alert.label1, "OK") << c.name;
    EXPECT_EQ(copy, before) << c.name;
  }
}

// The copy's own order of checks; each case fails also a later check, which must not
// win. A copy with RX 0 is checked, not cleared.
TEST_F(ValidateChannelTest, ACopiedWorkingCopyIsCheckedInTheCopysOrder) {
  struct Case {
    const char* name;
    void (*change)(WorkingChannel&);
    int setting;
    const char* text;
    Rect box;
    // Rows that leave this out run as kZq118; the kWm5270 row names its model in last place.
    Int16 model = kZq118;
  };
  const Case cases[] = {
      {"RX band",
       [](WorkingChannel& w) {
         w.rxFrequency = "300.0000";
         w.txFrequency = "600.0000";
       },
       1,
       "RX frequency is out of range [402-512] MHz",
       {8, 31, 11, 77}},
      {"TX band",
       [](WorkingChannel& w) {
         w.txFrequency = "600.0000";
         w.alphabet = "A.B";
       },
       3,
       "TX frequency is out of range [402-512] MHz",
       {10, 31, 13, 77}},
      {"alphabet before the tone types",
       [](WorkingChannel& w) {
         // The setting numbers do not give the order here: alphabet, setting 9, is reported before
         // the TX tone type, setting 4.
         w.alphabet = "A.B";
         w.txFrequency = "0.0";
         w.txToneType = kCtcss;
       },
       9,
       "Invalid Alphabet|Alphabet should only contain 0-9, A-Z, *, #|",
       {16, 29, 20, 77}},
      {"emergency code",
       [](WorkingChannel& w) {
         // emergencyChannel stays at NO, so in a copied channel the EMERGENCY choice alone is
         // enough to have the code's characters checked. Setting 13 also wins over the TX timer
         // fault, setting 5.
         w.aniEmergency = kEmergency;
         w.emergencyCode = "12E";
         w.txTimer = kOn;
       },
       13,
       "Invalid Emergency Code|Emergency code should only contain 0-9, A-D, *, #|",
       {19, 24, 23, 77}},
      {"WM5270 emergency code, the same box",
       [](WorkingChannel& w) {
         // The setting follows the model and becomes 12, but the box does not move up as it does
         // in ValidateChannel.
         w.aniEmergency = kEmergency;
         w.emergencyCode = "12E";
       },
       12,
       "Invalid Emergency Code|Emergency code should only contain 0-9, A-D, *, #|",
       {19, 24, 23, 77},
       kWm5270},
      {"RX tone type without RX",
       [](WorkingChannel& w) {
         // RX zero passes the range check and is then refused together with a tone type, before
         // the TX timer is looked at.
         w.rxFrequency = "000.0000";
         w.rxToneType = kCtcss;
         w.txTimer = kOn;
       },
       2,
       "You cannot select RX tone type|while RX frequency equals zero|",
       {9, 31, 13, 68}},
      {"TX timer with the time-out timer OFF",
       [](WorkingChannel& w) { w.txTimer = kOn; },
       5,
       "You cannot select TX timer for this channel|if Time Out Timer in Common Data is OFF|",
       {12, 22, 16, 70}},
      {"lockout",
       [](WorkingChannel& w) {
         w.lockOut = kToneBusyLockOut;
         w.aniEmergency = kAni;
       },
       7,
       "You cannot select TONE BUSY LOCK OUT|while RX Tone Type is OFF|",
       {14, 34, 18, 76}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgrammingData d = data;
    d.radioModel = c.model;
    WorkingChannel copy = w;
    c.change(copy);
    const ChannelCheck check = CheckCopiedChannel(copy, d);
    EXPECT_EQ(check.setting, c.setting);
    EXPECT_EQ(check.alert.text, c.text);
    EXPECT_EQ(check.alert.box, c.box);
  }
  WorkingChannel unprogrammed;
  unprogrammed.aniEmergency = kAni;  // no ANI check, no presence checks in a copy
  EXPECT_EQ(CheckCopiedChannel(unprogrammed, data).setting, 0);
}

// Each option has what it depends on: the time-out timer allows the TX timer, which allows the
// inhibit timer; an RX tone allows the tone lockout; ANI timing and an ANI code allow ANI. Setting
// 0 means that no check failed.
TEST_F(ValidateChannelTest, AGoodChannelPasses) {
  data.common.timeOutTimer = kOn;
  data.common.aniTiming = 2;
  data.common.aniCode = "123";
  w.txTimer = kOn;
  w.txInhibitTimer = kOn;
  w.rxToneType = kCtcss;
  w.lockOut = kToneBusyLockOut;
  w.alphabet = "A#7";
  w.aniEmergency = kAni;
  EXPECT_EQ(ValidateChannel(w, data).setting, 0);
}

// Channels are numbered straight through the groups. Group 1 holds 1-12, so group 2 starts at 13,
// and its channel 5 is number 12 + 5 = 17. StoreChannel takes the group and this running number.
class StoreChannelTest : public ::testing::Test {
 protected:
  StoreChannelTest() {
    data.layout.groupCount = 2;
    data.layout.channelsInGroup[1] = 12;
    data.layout.channelsInGroup[2] = 20;
  }
  WorkingChannel Channel(const char* rx) {
    WorkingChannel w;
    w.rxFrequency = rx;
    w.txFrequency = rx;
    return w;
  }
  ProgrammingData data;
};

// Storing takes the priority away from another channel of the same group that holds the same one.
// Channel 15 keeps its different priority and channel 3 is in another group, so neither may
// change.
TEST_F(StoreChannelTest, APriorityIsHeldByOneChannelOfTheGroup) {
  data.channel[14].priority = kPriority1;  // group 2, channel 2
  data.channel[15].priority = kPriority2;  // group 2, channel 3
  data.channel[3].priority = kPriority1;   // group 1 keeps its own
  WorkingChannel w = Channel("450.0000");
  w.priority = kPriority1;
  StoreChannel(w, data, 2, 17);  // group 2, channel 5
  EXPECT_EQ(data.channel[14].priority, kOff);
  EXPECT_EQ(data.channel[15].priority, kPriority2);
  EXPECT_EQ(data.channel[17].priority, kPriority1);
  EXPECT_EQ(data.channel[3].priority, kPriority1);
  EXPECT_EQ(data.channel[17].rxFrequency, 450.0);
}

// The emergency channel is unique across all groups, unlike a priority. Storing a new one sets the
// old channel's choice to OFF, blanks its code to 33 spaces, and moves both the group and the
// channel number.
TEST_F(StoreChannelTest, ANewEmergencyChannelClearsThePreviousOneInAnyGroup) {
  data.emergencyGroup = 1;
  data.emergencyChannel = 4;
  data.channel[4].aniEmergency = kEmergency;
  data.channel[4].emergencyCode = "123";
  WorkingChannel w = Channel("450.0000");
  w.emergencyChannel = kYes;
  w.aniEmergency = kEmergency;
  w.emergencyCode = "99";
  StoreChannel(w, data, 2, 20);
  EXPECT_EQ(data.channel[4].aniEmergency, kOff);
  EXPECT_EQ(data.channel[4].emergencyCode.str(), std::string(33, ' '));
  EXPECT_EQ(data.emergencyGroup, 2);
  EXPECT_EQ(data.emergencyChannel, 20);
  EXPECT_EQ(data.channel[20].aniEmergency, kEmergency);
  EXPECT_EQ(data.channel[20].emergencyCode.str().substr(0, 3), "99 ");
}

// Loading gives YES because the group and number match the recorded emergency channel. After the
// toggle to NO, storing sets both recorded numbers to 0, which stands for no emergency channel,
// and the code ends up blank.
TEST_F(StoreChannelTest, StoringNoOnTheEmergencyChannelLetsGoOfIt) {
  data.emergencyGroup = 2;
  data.emergencyChannel = 20;
  WorkingChannel w = LoadWorkingChannel(data, 2, 20);
  EXPECT_EQ(w.emergencyChannel, kYes);
  w.rxFrequency = "450.0000";
  w.aniEmergency = kEmergency;
  w.emergencyCode = "12";
  ToggleEmergencyChannel(w);
  StoreChannel(w, data, 2, 20);
  EXPECT_EQ(data.emergencyGroup, 0);
  EXPECT_EQ(data.emergencyChannel, 0);
  EXPECT_EQ(data.channel[20].aniEmergency, kOff);
  EXPECT_EQ(data.channel[20].emergencyCode.str(), std::string(33, ' '));
}

TEST_F(StoreChannelTest, AnUnprogrammedChannelIsStoredClearedAndStopsBeingTheEmergencyChannel) {
  data.emergencyGroup = 1;
  data.emergencyChannel = 5;
  WorkingChannel w = LoadWorkingChannel(data, 1, 5);
  // RX zero is what makes the channel unprogrammed, even though TX still holds a valid frequency.
  w.rxFrequency = "000.0000";
  w.txFrequency = "450.0000";
  w.txTimer = kOn;
  w.lockOut = kBusyLockOut;
  w.alphabet = "ABC";
  // Must run before StoreChannel: it drops the TX frequency, timer, lockout and alphabet set
  // above, so that the stored record equals a default one.
  ClearUnprogrammedChannel(w, data);
  StoreChannel(w, data, 1, 5);
  EXPECT_EQ(data.emergencyChannel, 0);
  EXPECT_EQ(data.emergencyGroup, 0);
  EXPECT_EQ(data.channel[5], ChannelRecord{});
}

TEST_F(StoreChannelTest, LoadingShowsTextsWithoutTheirPadding) {
  data.channel[2].rxFrequency = 450.0125;
  data.channel[2].alphabet = "AB";
  WorkingChannel w = LoadWorkingChannel(data, 1, 2);
  EXPECT_EQ(w.rxFrequency, "450.0125");
  EXPECT_EQ(w.txFrequency, "000.0000");
  EXPECT_EQ(w.alphabet, "AB");
  // An empty emergency code loads as a single blank, not as an empty string.
  EXPECT_EQ(w.emergencyCode, " ");
  EXPECT_EQ(w.emergencyChannel, kNo);
}

// Both functions return the position of the bad character counted from 1, or 0 when there is none:
// "A.B" gives 2. Alphabets refuse lower case, and codes accept letters up to D as well as blanks.
TEST(CharacterRules, AlphabetsAndCodes) {
  EXPECT_EQ(AlphabetHasBadChar("A#7"), 0);
  EXPECT_EQ(AlphabetHasBadChar("A.B"), 2);
  EXPECT_EQ(AlphabetHasBadChar("AB-"), 3);
  EXPECT_EQ(AlphabetHasBadChar("z"), 1);
  EXPECT_EQ(CodeHasBadChar("12*#"), 0);
  EXPECT_EQ(CodeHasBadChar("12E"), 3);
  EXPECT_EQ(CodeHasBadChar("1-2"), 2);
  EXPECT_EQ(CodeHasBadChar("    "), 0);
  EXPECT_EQ(CodeHasBadChar("ABCD"), 0);
}

}  // namespace
}  // namespace veldaru
