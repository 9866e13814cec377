// Turns the key codes read from the terminal into the toolkit's events. Terminals send
// Alt+letter as Esc followed by the letter, so a lone Esc can only be told from the start
// of an Alt+letter by time: an Esc is held back until the next code arrives or the delay
// has passed. The parser is given the time with every call and never reads a clock.
//
// The terminal library decodes the keys its description of the terminal knows; what it
// leaves over reaches the parser as plain characters. The parser knows the function and
// cursor keys of the usual terminal families whatever the description says, so that a
// terminal whose TERM is another's (common over ssh) still works:
//   xterm       F1-F4 Esc O P..S, Home/End Esc O H/F or Esc [ H/F, arrows Esc O A..D
//               or Esc [ A..D, F5-F10 Esc [ 15~ 17~..21~;
//   VT220/rxvt  F1-F10 Esc [ 11~..15~ 17~..21~, Home Esc [ 1~ or 7~, End 4~ or 8~;
//   Linux       F1-F5 Esc [ [ A..E, F6-F10, Home and End as the VT220.
// Esc O alone is Alt+O once the delay has passed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/backend.h"

namespace veldaru::ui {

// Input codes beyond the toolkit's key codes: the introducer "Esc [ <" of an SGR mouse
// report, when the terminal library has already consumed it.
constexpr int kInputMouseIntro = -2;

// The delay within which a letter after Esc makes Alt+letter.
constexpr int kEscDelayMs = 25;

class KeyParser {
 public:
  explicit KeyParser(int escDelayMs = kEscDelayMs) : delayMs_(escDelayMs) {}

  // One input code read at nowMs: a character (32-126 and the control keys 8, 9, 13,
  // 24, 27), a toolkit key code (kKeyF1 ...), or kInputMouseIntro. Appends the events it
  // completes to out.
  void Feed(int code, std::int64_t nowMs, std::vector<Event>& out);

  // Finishes what waits once the delay has passed: a held Esc becomes a lone Esc, an
  // unfinished escape sequence is dropped.
  void Expire(std::int64_t nowMs, std::vector<Event>& out);

  // Milliseconds until Expire has something to decide; -1 when nothing waits.
  int MsUntilDecision(std::int64_t nowMs) const;

 private:
  enum State { kIdle, kEscape, kSs3, kCsi, kLinuxFunction, kMouse };
  void Start(State state, std::int64_t nowMs);
  void FinishCsi(int finalByte, std::vector<Event>& out);
  void FinishMouse(int finalByte, std::vector<Event>& out);

  int delayMs_;
  State state_ = kIdle;
  std::int64_t since_ = 0;  // time of the last code of the pending sequence
  std::string params_;      // parameter bytes of a pending escape sequence
  bool overlong_ = false;   // the pending sequence is too long to be a key
};

// The key of a "Esc [ params final" sequence: cursor and editing keys, F1-F10, Shift-Tab;
// 0 for a sequence that is no key of the toolkit.
int KeyOfCsi(const std::string& params, int finalByte);

// The key of a "Esc O final" sequence: the arrows, Home, End, F1-F4; 0 for any other.
int KeyOfSs3(int finalByte);

// The key of the Linux console's "Esc [ [ final": F1-F5; 0 for any other.
int KeyOfLinuxFunction(int finalByte);

// The left-button press of an SGR mouse report "Esc [ < b ; col ; row M"; false for any
// other button, a release, motion, the wheel or a malformed report.
bool MousePressOf(const std::string& params, int finalByte, Event& event);

}  // namespace veldaru::ui
