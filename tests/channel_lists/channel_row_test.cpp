/*
 * Checks how one row becomes one channel. Hand-written rows go through ImportChannelList as
 * one-row lists, and record 1 is compared with the channel they stand for; a second table puts a
 * fault into each row and expects the one line that refuses it. The Comment form is then checked
 * without a list, by writing it with CommentText and reading it back with ReadComment.
 */
#include "channel_lists/channel_row.h"

#include <gtest/gtest.h>

#include <string>

#include "channel_lists/channel_list.h"

namespace veldaru {
namespace {

// Ends in CR LF, while the rows put after it have no line end: the last row of a list is read
// without one.
constexpr char kHeader[] =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// The Time Out Timer and the ANI of DTMF are off after the reset; the refusals of TXTimer and ANI
// below rest on that.
ProgrammingData NewData() {
  ProgrammingData data;
  WorkingValues work;
  ResetProgrammingData(data, work);
  return data;
}

std::string Lines(const ListImport& imported) {
  std::string text;
  for (const std::string& line : imported.lines) text += line + "\n";
  return text;
}

// Receive comes first here, whereas a CrossMode names transmit first. A tone is its number in the
// radio's table, counted from 1, and is 1 where the type is kNoTone. alphabet has four characters,
// filled up with blanks; a transmit frequency of 0 means receive only.
struct Channel {
  double rx;
  double tx;
  Int16 rxType;
  Int16 rxTone;
  Int16 txType;
  Int16 txTone;
  const char* alphabet = "    ";
  Int16 lowPower = kOff;
};

// Fields that Channel lacks keep the defaults of ChannelRecord, so comparing with an imported
// record also shows that lockout, priority, timers and ANI were left alone.
ChannelRecord RecordOf(const Channel& c) {
  ChannelRecord r;
  r.rxFrequency = c.rx;
  r.txFrequency = c.tx;
  r.rxToneType = c.rxType;
  r.rxTone = c.rxTone;
  r.txToneType = c.txType;
  r.txTone = c.txTone;
  r.alphabet = c.alphabet;
  r.lowPower = c.lowPower;
  return r;
}

TEST(ChannelRow, HandWrittenRowsGiveTheirChannels) {
  struct Case {
    const char* what;
    std::string list;  // one channel row, with its header
    Channel channel;
    const char* notes = "";
  };
  const std::string h = kHeader;
  // Tone decides which columns count: Tone takes rToneFreq to transmit, TSQL takes cToneFreq both
  // ways, DTCS takes DtcsCode both ways. Cross names transmit before the arrow and receive after
  // it, with rToneFreq or DtcsCode to transmit and cToneFreq or RxDtcsCode to receive.
  // DtcsPolarity has the transmit letter first, so 754 with RN transmits inverted and receives
  // normal, both as code number 104. 69.3 and 69.4 both give tone 2.
  const Case cases[] = {
      {"simplex",
       h + "1,A,451.125000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,High,,,,,",
       {451.125, 451.125, kNoTone, 1, kNoTone, 1, "A   "}},
      {"+ offset",
       h + "1,,451.125000,+,5.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,,,,,,,,",
       {451.125, 456.125, kNoTone, 1, kNoTone, 1}},
      {"- offset",
       h + "1,,156.800000,-,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,,,,,,,,",
       {156.8, 156.2, kNoTone, 1, kNoTone, 1}},
      {"split",
       h + "1,,451.00625,split,457.5,,88.5,88.5,023,NN,023,Tone->Tone,FM,,,,,,,,",
       {451.00625, 457.5, kNoTone, 1, kNoTone, 1}},
      {"off: receive only, no transmit tone",
       h + "1,,451.125,off,0.000000,TSQL,88.5,100.0,023,NN,023,Tone->Tone,FM,,,,,,,,",
       {451.125, 0.0, kCtcss, 13, kNoTone, 1}},
      {"Tone 69.3",
       h + "1,,451.125,,,Tone,69.3,88.5,023,NN,023,Tone->Tone,FM,,,,,,,,",
       {451.125, 451.125, kNoTone, 1, kCtcss, 2}},
      {"TSQL 69.4, an unused column of any text",
       h + "1,,451.125,,,TSQL,x,69.4,023,NN,023,Tone->Tone,FM,,,,,,,,",
       {451.125, 451.125, kCtcss, 2, kCtcss, 2}},
      {"DTCS RN",
       h + "1,,451.125,,,DTCS,88.5,88.5,754,RN,023,Tone->Tone,FM,,,,,,,,",
       {451.125, 451.125, kDcsNonInvert, 104, kDcsInvert, 104}},
      {"Tone->Tone",
       h + "1,,451.125,,,Cross,100.0,123.0,023,NN,023,Tone->Tone,FM,,,,,,,,",
       {451.125, 451.125, kCtcss, 19, kCtcss, 13}},
      {"Tone->DTCS NR",
       h + "1,,451.125,,,Cross,67.0,88.5,023,NR,023,Tone->DTCS,FM,,,,,,,,",
       {451.125, 451.125, kDcsInvert, 1, kCtcss, 1}},
      {"DTCS->Tone RN",
       h + "1,,451.125,,,Cross,88.5,250.3,025,RN,023,DTCS->Tone,FM,,,,,,,,",
       {451.125, 451.125, kCtcss, 49, kDcsInvert, 2}},
      {"->Tone",
       h + "1,,451.125,,,Cross,88.5,254.1,023,NN,023,->Tone,FM,,,,,,,,",
       {451.125, 451.125, kCtcss, 50, kNoTone, 1}},
      {"->DTCS",
       h + "1,,451.125,,,Cross,88.5,88.5,023,NN,754,->DTCS,FM,,,,,,,,",
       {451.125, 451.125, kDcsNonInvert, 104, kNoTone, 1}},
      {"DTCS-> RR, a code without its 0",
       h + "1,,451.125,,,Cross,88.5,88.5,23,RR,754,DTCS->,FM,,,,,,,,",
       {451.125, 451.125, kNoTone, 1, kDcsInvert, 1}},
      {"DTCS->DTCS NR",
       h + "1,,451.125,,,Cross,88.5,88.5,023,nr,754,DTCS->DTCS,NFM,,,,,,,,",
       {451.125, 451.125, kDcsInvert, 104, kDcsNonInvert, 1},
       "row 2: Mode NFM is not kept: the radio has no place for it (the channels are FM)\n"},
      {"the Duplex and Tone words in any letter case",
       h + "1,,451.00625,SPLIT,457.5,tsql,88.5,100.0,023,NN,023,Tone->Tone,fm,,,,,,,,",
       {451.00625, 457.5, kCtcss, 13, kCtcss, 13}},
      {"cross, dtcs->tone",
       h + "1,,451.125,OFF,,cross,88.5,250.3,025,rn,023,dtcs->tone,FM,,,,,,,,",
       {451.125, 0.0, kCtcss, 49, kNoTone, 1}},
      {"a name trimmed before it is cut",
       h + "1,\"  REPEATER\",451.125,,,,88.5,88.5,023,NN,023,Tone->Tone,FM,,,,,,,,",
       {451.125, 451.125, kNoTone, 1, kNoTone, 1, "REP "},
       "row 2: name REPEATER kept as REP\n"},
      {"Tone->, as Tone",
       h + "1,,451.125,,,Cross,88.5,88.5,023,NN,023,Tone->,FM,,,,,,,,",
       {451.125, 451.125, kNoTone, 1, kCtcss, 9}},
      {"a quoted name with a comma, Power Low",
       h + "1,\"ABC,DEF\",451.125,,,,88.5,88.5,023,NN,023,Tone->Tone,FM,,,Low,,,,,",
       {451.125, 451.125, kNoTone, 1, kNoTone, 1, "ABC ", kOn},
       "row 2: name ABC,DEF kept as ABC\n"},
      {"a byte order mark, CR LF, a quoted quote in an unknown column",
       "\xEF\xBB\xBFName,Frequency,Notes\r\n\"R*1\",\"146.520000\",\"say \"\"hi\"\"\"\r\n",
       {146.52, 146.52, kNoTone, 1, kNoTone, 1, "R*1 "},
       "has no Comment column: lockout, priority, timers and ANI are the defaults\n"},
      {"LF, columns in another order, lower case, blank lines",
       "frequency,name,tone,rtonefreq\n\n151.0025,rpt,Tone,136.5\n\n",
       {151.0025, 151.0025, kNoTone, 1, kCtcss, 22, "RPT "},
       "has no Comment column: lockout, priority, timers and ANI are the defaults\n"},
  };
  for (const Case& c : cases) {
    const ListImport imported = ImportChannelList(c.list, NewData(), {.bandFromList = true});
    ASSERT_FALSE(imported.refused) << c.what << ": " << Lines(imported);
    // A list with a Comment column but no Groups= gets the note on the groups, 12 being the
    // smallest size. Without the column the import gives another note instead, which those cases
    // carry in notes.
    const bool comments = c.list.find("Comment") != std::string::npos;
    EXPECT_EQ(Lines(imported),
              (comments ? "has no Groups= in its Comments: the groups are 12\n" : "") +
                  std::string(c.notes))
        << c.what;
    EXPECT_EQ(imported.data.channel[1], RecordOf(c.channel)) << c.what;
  }
}

TEST(ChannelRow, RowsTheRadioCannotTakeAreRefusedNamingTheColumn) {
  struct Case {
    std::string
        row;  // Frequency,Duplex,Offset,Tone,rToneFreq,DtcsCode,DtcsPolarity,CrossMode,Mode,Power,Comment
    std::string line;
  };
  // Several values lie past a limit: 451.125 + 70 is 521.125, above 512; 451.125 - 500 falls below
  // 0; the last emergency code has 33 characters where 32 fit. The row with nothing but a Comment
  // shows that a missing Frequency is refused and the row is not passed over as blank.
  const Case cases[] = {
      {"abc,,,,,,,,,,", "Frequency: \"abc\" is no frequency in MHz"},
      {",,,,,,,,,,G1 C1", "Frequency: \"\" is no frequency in MHz"},
      {"451.1234567,,,,,,,,,,", "Frequency: \"451.1234567\" is no frequency in MHz"},
      {"451.125,split,,,,,,,,,", "Offset: \"\" is no frequency in MHz"},
      {"451.125,-,500,,,,,,,,", "Offset: 500 puts the TX frequency below 0 MHz"},
      {"451.125,+,70,,,,,,,,", "Offset: TX frequency is out of range [402-512] MHz"},
      {"451.125,,,TSQL-R,,,,,,,", "Tone: \"TSQL-R\" is none of \"\", Tone, TSQL, DTCS, Cross"},
      {"451.125,,,Cross,,,,Tone=>DTCS,,,",
       "CrossMode: \"Tone=>DTCS\" is none of Tone->Tone, Tone->DTCS, DTCS->Tone, ->Tone, ->DTCS, "
       "DTCS->, DTCS->DTCS, Tone->"},
      {"451.125,,,DTCS,,017,NN,,,,", "DtcsCode: \"017\" is no DCS code of the radio"},
      {"451.125,,,DTCS,,023,NX,,,,",
       "DtcsPolarity: \"NX\" is not two letters N or R (transmit, receive)"},
      {"451.125,,,Tone,100.05,,,,,,", "rToneFreq: \"100.05\" is no CTCSS tone of the radio"},
      {"451.125,,,,,,,,AM,,", "Mode: \"AM\" is neither FM nor NFM"},
      {"451.125,,,,,,,,,5.0W,", "Power: \"5.0W\" is neither High nor Low"},
      {"451.125,,,,,,,,,,G1 C1 Fast", "Comment: \"Fast\" is no word of the Comment form"},
      {"451.125,,,,,,,,,,G1 C1 Priority=3",
       "Comment: Priority=3 is neither Priority=1 nor Priority=2"},
      {"451.125,,,,,,,,,,G10 C1", "Comment: there is no group G10 (G1 to G9)"},
      {"451.125,,,,,,,,,,G1 C1 TXTimer",
       "Comment: You cannot select TX timer for this channel if Time Out Timer in Common Data "
       "is OFF"},
      {"451.125,,,,,,,,,,G1 C1 LockOut=ToneBusy",
       "Comment: You cannot select TONE BUSY LOCK OUT while RX Tone Type is OFF"},
      {"451.125,,,,,,,,,,G1 C1 ANI", "Comment: You cannot select ANI while ANI in DTMF is OFF"},
      {"451.125,,,,,,,,,,G1 C1 Emergency=12E",
       "Comment: Invalid Emergency Code Emergency code "
       "should only contain 0-9, A-D, *, #"},
      {"451.125,,,,,,,,,,G1 C1 Emergency=" + std::string(33, '1'),
       "Comment: the emergency code " + std::string(33, '1') + " is longer than 32 characters"},
  };
  for (const Case& c : cases) {
    const std::string list =
        "Frequency,Duplex,Offset,Tone,rToneFreq,DtcsCode,DtcsPolarity,CrossMode,Mode,Power,"
        "Comment\n" +
        c.row + "\n";
    const ListImport imported = ImportChannelList(list, NewData(), {.bandFromList = true});
    EXPECT_TRUE(imported.refused) << c.row;
    // The header is row 1, so the only channel row is row 2. No note on the groups may stand
    // beside the refusal.
    EXPECT_EQ(Lines(imported), "row 2: " + c.line + "\n") << c.row;
  }
}

TEST(ChannelRow, TheCommentFormReadsBackWhatItWrites) {
  // Every setting at once, with an emergency code that begins with a blank and holds another. The
  // code runs to the end of the Comment, so Emergency= has to be written last for the form to read
  // back the same.
  CommentForm every;
  every.group = 9;
  every.channel = 99;
  every.groupSizes = {12, 99, 13};
  every.lockOut = kToneBusyLockOut;
  every.priority = kPriority2;
  every.txTimer = kOn;
  every.txInhibitTimer = kOn;
  every.aniEmergency = kEmergency;
  every.emergencyChannel = true;
  every.emergencyCode = " 0123456789 ABCD*#";
  EXPECT_EQ(CommentText(every),
            "G9 C99 Groups=12/99/13 LockOut=ToneBusy Priority=2 TXTimer TXInhibit Emergency= "
            "0123456789 ABCD*#");
  // Without a code the emergency channel needs a word of its own, EmergencyChannel; in the form
  // above, Emergency= with its code already marks it.
  CommentForm ani;
  ani.group = 1;
  ani.channel = 2;
  ani.lockOut = kBusyLockOut;
  ani.priority = kPriority1;
  ani.aniEmergency = kAni;
  ani.emergencyChannel = true;
  EXPECT_EQ(CommentText(ani), "G1 C2 LockOut=Busy Priority=1 ANI EmergencyChannel");
  // Since 2.0 the form gives no G and C: the row's Location places it.
  CommentForm settings;
  settings.groupSizes = {12};
  settings.txTimer = kOn;
  EXPECT_EQ(CommentText(settings), "Groups=12 TXTimer");
  EXPECT_EQ(CommentText(CommentForm{}), "");
  // The empty form gives an empty Comment and has to come back as an empty form, not as free text.
  for (CommentForm form : {every, ani, CommentForm{3, 4}, settings, CommentForm{}}) {
    const CommentRead read = ReadComment(CommentText(form));
    EXPECT_EQ(read.problem, "");
    EXPECT_EQ(read.form, form) << CommentText(form);
  }
  // Free text is no form; the words are read in any letter case and order.
  for (const char* text : {"Gate C3 repeater", "G2 dispatch", "Fire dispatch"}) {
    EXPECT_TRUE(ReadComment(text).freeText) << text;
    // Nothing half read may be left in the form: the G2 of G2 dispatch must not place the row in
    // group 2.
    EXPECT_EQ(ReadComment(text).form, CommentForm{}) << text;
  }
  EXPECT_FALSE(ReadComment("").freeText);
  // One known setting is enough to make the text a form, and a word that does not fit is then an
  // error instead of free text. The import puts the row and the column name before this text.
  EXPECT_EQ(ReadComment("Priority=3 TXTimer").problem,
            "Priority=3 is neither Priority=1 nor Priority=2");
  EXPECT_EQ(ReadComment("TXTimer Fire").problem, "\"Fire\" is no word of the Comment form");
  // Blanks at either end or doubled between words do not count.
  const CommentRead loose = ReadComment("  g2  c7 txtimer lockout=busy  ");
  EXPECT_EQ(loose.problem, "");
  EXPECT_EQ(loose.form.group, 2);
  EXPECT_EQ(loose.form.channel, 7);
  EXPECT_EQ(loose.form.txTimer, kOn);
  EXPECT_EQ(loose.form.lockOut, kBusyLockOut);
}

}  // namespace
}  // namespace veldaru
