/*
 * Runs a state machine over single input codes. Feed first lets Expire settle a sequence that has
 * waited too long, then moves the state on, gathers parameter bytes and passes them at the final
 * byte to FinishCsi or FinishMouse, which rely on stateless lookup functions. A code that belongs
 * to no sequence comes out as a plain key. The caller must also call Expire when no code arrives,
 * or a lone Esc would stay held until the next key.
 */
#include "ui/terminal/key_parser.h"

#include <cstdlib>

namespace veldaru::ui {
namespace {

constexpr std::size_t kMaxSequence = 32;  // longer "sequences" are noise, not keys

bool IsLetterOrDigit(int code) {
  return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
         (code >= '0' && code <= '9');
}

Event KeyEvent(int key, bool alt = false) {
  Event event;
  event.key = key;
  event.alt = alt;
  return event;
}

// The numbers of a parameter string "a;b;c"; a missing number counts as 0.
std::vector<int> Numbers(const std::string& params) {
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      // No digit is added once the value has six, so a long run of digits cannot overflow; the
      // value stays at 999999 or less.
      if (value < 100000) value = value * 10 + (c - '0');
      any = true;
    } else if (c == ';') {
      numbers.push_back(value);
      value = 0;
      any = false;
    } else {
      return {};  // a private or malformed parameter
    }
  }
  // A number missing after the last ";" still counts: "5;" gives 5 and 0, while an empty string
  // gives no numbers at all.
  if (any || !numbers.empty()) numbers.push_back(value);
  return numbers;
}

// The arrows, Home and End by the final letter that both "Esc [" and "Esc O" end them with.
int CursorKeyOf(int finalByte) {
  switch (finalByte) {
    case 'A':
      return kKeyUp;
    case 'B':
      return kKeyDown;
    case 'C':
      return kKeyRight;
    case 'D':
      return kKeyLeft;
    case 'H':
      return kKeyHome;
    case 'F':
      return kKeyEnd;
    default:
      return 0;
  }
}

}  // namespace

int KeyOfCsi(const std::string& params, int finalByte) {
  const std::vector<int> numbers = Numbers(params);
  // No numbers from a non-empty string means it was malformed; an empty string is valid, as in
  // "Esc [ A".
  if (numbers.empty() && !params.empty()) return 0;
  const int first = numbers.empty() ? 0 : numbers[0];
  // Further parameters are ignored, so "1;5C", Right with Ctrl held, is plain Right.
  if (const int key = CursorKeyOf(finalByte)) return key;
  if (finalByte == 'Z') return kKeyBackTab;
  if (finalByte != '~') return 0;
  switch (first) {
    case 1:
    case 7:
      return kKeyHome;
    case 2:
      return kKeyInsert;
    case 3:
      return kKeyDelete;
    case 4:
    case 8:
      return kKeyEnd;
    case 5:
      return kKeyPageUp;
    case 6:
      return kKeyPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return kKeyF1 + (first - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      // The numbering skips 16, so F6 to F10 need their own base: 17 gives F6 and 21 gives F10.
      return kKeyF1 + 5 + (first - 17);
    default:
      return 0;
  }
}

int KeyOfSs3(int finalByte) {
  if (const int key = CursorKeyOf(finalByte)) return key;
  return finalByte >= 'P' && finalByte <= 'S' ? kKeyF1 + (finalByte - 'P') : 0;
}

int KeyOfLinuxFunction(int finalByte) {
  return finalByte >= 'A' && finalByte <= 'E' ? kKeyF1 + (finalByte - 'A') : 0;
}

bool MousePressOf(const std::string& params, int finalByte, Event& event) {
  // A release ends in a small "m" and stops here.
  if (finalByte != 'M') return false;
  const std::vector<int> numbers = Numbers(params);
  if (numbers.size() != 3) return false;
  // Bits 0-1 the button (0 left), 2-4 Shift/Meta/Ctrl, 5 motion, 6-7 wheel and more.
  if ((numbers[0] & ~0x1C) != 0) return false;
  if (numbers[1] < 1 || numbers[2] < 1) return false;
  event = Event{};
  event.kind = Event::kMouse;
  event.col = numbers[1];
  event.row = numbers[2];
  return true;
}

void KeyParser::FinishCsi(int finalByte, std::vector<Event>& out) {
  const int key = KeyOfCsi(params_, finalByte);
  if (key != 0) out.push_back(KeyEvent(key));
}

void KeyParser::FinishMouse(int finalByte, std::vector<Event>& out) {
  Event event;
  if (MousePressOf(params_, finalByte, event)) out.push_back(event);
}

void KeyParser::Start(State state, std::int64_t nowMs) {
  state_ = state;
  since_ = nowMs;
  params_.clear();
  overlong_ = false;
}

void KeyParser::Feed(int code, std::int64_t nowMs, std::vector<Event>& out) {
  // Must come before the code is looked at: with a delay of 25 ms, an "a" that follows Esc after
  // 30 ms gives Esc and a plain "a", not Alt+a.
  if (state_ != kIdle && nowMs - since_ >= delayMs_) Expire(nowMs, out);
  switch (state_) {
    case kIdle:
      break;
    case kEscape:
      state_ = kIdle;
      // Tested before the letters, which would otherwise take every "O" as Alt+O and lose the
      // function keys sent this way.
      if (code == 'O') {
        Start(kSs3, nowMs);  // an xterm key, or Alt+O
        return;
      }
      if (IsLetterOrDigit(code)) {
        out.push_back(KeyEvent(code, true));
        return;
      }
      if (code == '[') {
        Start(kCsi, nowMs);
        return;
      }
      // Esc followed by Esc ends here too: the first is reported and the second is held in its
      // turn.
      out.push_back(KeyEvent(kKeyEsc));
      break;  // the code stands for itself
    case kSs3: {
      state_ = kIdle;
      const int key = KeyOfSs3(code);
      if (key != 0) {
        out.push_back(KeyEvent(key));
        return;
      }
      out.push_back(KeyEvent('O', true));
      break;  // the code stands for itself
    }
    case kLinuxFunction: {
      state_ = kIdle;
      const int key = KeyOfLinuxFunction(code);
      if (key != 0) out.push_back(KeyEvent(key));
      if (code >= 0x40 && code <= 0x7E) return;  // the sequence's end, a key or none
      break;                                     // broken off: take the code afresh
    }
    case kCsi:
    case kMouse:
      // The delay runs from the latest byte, so a sequence may take longer than that in all as
      // long as no single gap does.
      since_ = nowMs;
      if (state_ == kCsi && params_.empty() && code == '<') {
        state_ = kMouse;
        return;
      }
      if (state_ == kCsi && params_.empty() && code == '[') {
        state_ = kLinuxFunction;
        return;
      }
      if (code >= 0x20 && code <= 0x3F) {
        // An overlong sequence is noise: it is read to its end and dropped.
        if (params_.size() < kMaxSequence) {
          params_.push_back(static_cast<char>(code));
        } else {
          overlong_ = true;
        }
        return;
      }
      if (code >= 0x40 && code <= 0x7E) {
        // An overlong sequence is still consumed up to its final byte, so its tail does not turn
        // into typed characters.
        if (!overlong_ && state_ == kCsi) FinishCsi(code, out);
        if (!overlong_ && state_ == kMouse) FinishMouse(code, out);
        state_ = kIdle;
        return;
      }
      state_ = kIdle;  // broken off: drop what was collected, take the code afresh
      break;
  }
  if (code == kKeyEsc) {
    Start(kEscape, nowMs);
    return;
  }
  if (code == kInputMouseIntro) {
    Start(kMouse, nowMs);
    return;
  }
  out.push_back(KeyEvent(code));
}

// Only a held Esc or "Esc O" yields an event; the other pending states end silently.
void KeyParser::Expire(std::int64_t nowMs, std::vector<Event>& out) {
  if (state_ == kIdle || nowMs - since_ < delayMs_) return;
  if (state_ == kEscape) out.push_back(KeyEvent(kKeyEsc));
  if (state_ == kSs3) out.push_back(KeyEvent('O', true));
  state_ = kIdle;
}

int KeyParser::MsUntilDecision(std::int64_t nowMs) const {
  if (state_ == kIdle) return -1;
  const std::int64_t left = since_ + delayMs_ - nowMs;
  return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace veldaru::ui
