/*
 * Edits the text of one input field key by key, without drawing anything. BeginEditing or
 * ResumeEditing sets the mode and the cursor, EditKey passes each key to the fixed point or the
 * plain text rules, and EndEditing leaves the text in its final layout. The answer to a key is
 * taken, refused or not the field's own, so that the caller can use the last kind itself. Both
 * sets of rules share the fresh flag: while it is set, the first character or erasing key replaces
 * the whole text.
 */
#include "ui/edit_buffer.h"

#include <algorithm>

#include "ui/backend.h"

namespace veldaru::ui {

namespace {

bool IsDigit(int key) {
  return key >= '0' && key <= '9';
}

// The fixed point layout of a text: the digits before its first point right-aligned
// on the places before the point, the digits after it left-aligned on the places after
// it, blanks elsewhere. Without a point place the digits stand from the first place.
std::string FixedPointLayout(std::string_view text, int maxLength, int pointIndex) {
  std::string whole;
  std::string fraction;
  bool afterPoint = false;
  for (char c : text) {
    if (c == '.' && pointIndex >= 0 && !afterPoint) {
      afterPoint = true;
    } else if (IsDigit(c)) {
      (afterPoint ? fraction : whole) += c;
    }
  }
  std::string out(maxLength, ' ');
  if (pointIndex < 0) {
    whole.resize(std::min<size_t>(whole.size(), maxLength));
    out.replace(0, whole.size(), whole);
    return out;
  }
  out[pointIndex] = '.';
  // Surplus digits are lost at the front: 12345 with the point at index 3 leaves 345. With 7
  // places, "45.5" becomes " 45.5  ".
  if (static_cast<int>(whole.size()) > pointIndex) whole.erase(0, whole.size() - pointIndex);
  out.replace(pointIndex - whole.size(), whole.size(), whole);
  const size_t fractionPlaces = maxLength - pointIndex - 1;
  fraction.resize(std::min(fraction.size(), fractionPlaces));
  out.replace(pointIndex + 1, fraction.size(), fraction);
  return out;
}

// Steps over the point and stops at maxLength, one behind the last place. With 7 places and the
// point at 3, 2 goes to 4 and 6 to 7.
int NextPlace(const EditBuffer& b, int i) {
  ++i;
  if (i == b.pointIndex) ++i;
  return std::min(i, b.maxLength);
}

// -1 when i is the first place.
int PreviousPlace(const EditBuffer& b, int i) {
  --i;
  if (i == b.pointIndex) --i;
  return i;
}

int FirstPlace(const EditBuffer& b) {
  // With the point in the first position, typing starts behind it.
  return b.pointIndex == 0 ? NextPlace(b, 0) : 0;
}

void ClearPlaces(EditBuffer& b) {
  b.text = FixedPointLayout("", b.maxLength, b.pointIndex);
  b.cursor = FirstPlace(b);
  b.fresh = false;
}

int FixedPointKey(EditBuffer& b, int key) {
  if (IsDigit(key)) {
    if (b.fresh) ClearPlaces(b);
    if (b.cursor >= b.maxLength) return kKeyRefused;
    // A digit overwrites its place and shifts nothing, so the point stays where it is.
    b.text[b.cursor] = static_cast<char>(key);
    b.cursor = NextPlace(b, b.cursor);
    return kKeyTaken;
  }
  switch (key) {
    case '.': {
      if (b.pointIndex < 0) return kKeyRefused;
      if (b.fresh) ClearPlaces(b);
      // The whole part typed so far moves up against the point: "45" then "." is 45.
      const std::string fraction = b.text.substr(b.pointIndex);
      b.text =
          FixedPointLayout(b.text.substr(0, b.pointIndex) + fraction, b.maxLength, b.pointIndex);
      b.cursor = NextPlace(b, b.pointIndex);
      return kKeyTaken;
    }
    case kKeyBackspace:
    case 127: {
      if (b.fresh) {
        ClearPlaces(b);
        return kKeyTaken;
      }
      const int p = PreviousPlace(b, b.cursor);
      // Any negative result means that there is no place left of the cursor.
      if (p < 0) return kKeyRefused;
      // Erasing blanks the place instead of closing the gap, which keeps the other digits in
      // position. With the point at 3, the cursor goes from 4 to 2.
      b.text[p] = ' ';
      b.cursor = p;
      return kKeyTaken;
    }
    case kKeyDelete:
      if (b.fresh) {
        ClearPlaces(b);
        return kKeyTaken;
      }
      if (b.cursor >= b.maxLength) return kKeyRefused;
      b.text[b.cursor] = ' ';
      return kKeyTaken;
    case kKeyLeft: {
      b.fresh = false;
      const int p = PreviousPlace(b, b.cursor);
      if (p >= 0) b.cursor = p;
      return kKeyTaken;
    }
    case kKeyRight:
      b.fresh = false;
      b.cursor = NextPlace(b, b.cursor);
      return kKeyTaken;
    case ' ':
      return kKeyNotMine;
    default:
      // Other printable characters are refused, while codes such as Tab or Up go back to the
      // caller.
      return (key > ' ' && key < 127) ? kKeyRefused : kKeyNotMine;
  }
}

bool TakesCharacter(int mode, int key) {
  if (mode == kModeDigits) return IsDigit(key);
  return key >= ' ' && key < 127;
}

int TextKey(EditBuffer& b, int key) {
  const int length = static_cast<int>(b.text.size());
  if (TakesCharacter(b.mode, key)) {
    if (b.fresh) {
      b.text.clear();
      b.cursor = 0;
      b.fresh = false;
    }
    char c = static_cast<char>(key);
    if (b.mode == kModeUpperText && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Typing overwrites under the cursor and appends at the end, so a full text still takes
    // characters until the cursor is behind its last one.
    if (b.cursor < static_cast<int>(b.text.size())) {
      b.text[b.cursor] = c;
    } else if (static_cast<int>(b.text.size()) < b.maxLength) {
      b.text += c;
    } else {
      return kKeyRefused;
    }
    ++b.cursor;
    return kKeyTaken;
  }
  switch (key) {
    case kKeyBackspace:
    case 127:
      if (b.fresh) {
        b.text.clear();
        b.cursor = 0;
        b.fresh = false;
        return kKeyTaken;
      }
      if (b.cursor == 0) return kKeyRefused;
      // Here the rest of the text moves up, unlike in a fixed point field.
      b.text.erase(b.cursor - 1, 1);
      --b.cursor;
      return kKeyTaken;
    case kKeyDelete:
      if (b.fresh) {
        b.text.clear();
        b.cursor = 0;
        b.fresh = false;
        return kKeyTaken;
      }
      if (b.cursor >= length) return kKeyRefused;
      b.text.erase(b.cursor, 1);
      return kKeyTaken;
    case kKeyLeft:
      b.fresh = false;
      if (b.cursor > 0) --b.cursor;
      return kKeyTaken;
    case kKeyRight:
      b.fresh = false;
      if (b.cursor < length) ++b.cursor;
      return kKeyTaken;
    case ' ':
      return kKeyNotMine;  // digits only: space is the dialog's
    default:
      return (key > ' ' && key < 127) ? kKeyRefused : kKeyNotMine;
  }
}

}  // namespace

bool IsTypingMode(int mode) {
  return mode == kModeDigits || mode == kModeFixedPoint || mode == kModeUpperText;
}

EditBuffer MakeEditBuffer(std::string_view text, int maxLength) {
  EditBuffer b;
  // Raised to at least 1 before it serves as a count, since a negative one would turn into a huge
  // size in substr.
  b.maxLength = std::max(maxLength, 1);
  b.text = std::string(text.substr(0, b.maxLength));
  return b;
}

void BeginEditing(EditBuffer& b, int mode, int pointPos) {
  b.mode = mode;
  b.pointIndex = -1;
  if (mode == kModeFixedPoint) {
    // The position counts from 1, so 4 gives index 3. One outside the field leaves it without a
    // point, and the point key is then refused.
    if (pointPos >= 1 && pointPos <= b.maxLength) b.pointIndex = pointPos - 1;
    b.text = FixedPointLayout(b.text, b.maxLength, b.pointIndex);
    b.cursor = FirstPlace(b);
  } else {
    b.cursor = 0;
  }
  b.fresh = true;
}

// BeginEditing selects the text and moves the cursor to the start, so both are set again after it.
// In a fixed point field the cursor ends behind the last place, where digits are refused until it
// moves back.
void ResumeEditing(EditBuffer& b, int mode, int pointPos) {
  BeginEditing(b, mode, pointPos);
  b.fresh = false;
  b.cursor = mode == kModeFixedPoint ? b.maxLength : static_cast<int>(b.text.size());
}

// Counts up to the last character shown that is not blank. Underscores count too, so an empty
// fixed point field of 7 places gives 7.
int SelectedLength(const EditBuffer& b) {
  if (!b.fresh) return 0;
  const std::string shown = DisplayText(b);
  const size_t last = shown.find_last_not_of(' ');
  return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

void EndEditing(EditBuffer& b) {
  // Closes gaps left by erasing: with the point at 3, "4 5." ends as " 45.".
  if (b.mode == kModeFixedPoint) b.text = FixedPointLayout(b.text, b.maxLength, b.pointIndex);
  b.fresh = false;
}

int EditKey(EditBuffer& b, int key) {
  if (!IsTypingMode(b.mode)) return kKeyNotMine;
  return b.mode == kModeFixedPoint ? FixedPointKey(b, key) : TextKey(b, key);
}

std::string DisplayText(const EditBuffer& b) {
  if (b.mode != kModeFixedPoint) return b.text;
  std::string shown = b.text;
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    // The underscores are for display only; the buffer keeps its blanks.
    if (i != b.pointIndex && !IsDigit(shown[i])) shown[i] = '_';
  }
  return shown;
}

std::string FieldText(const EditBuffer& b) {
  if (b.mode != kModeFixedPoint) return b.text;
  // Lays out a copy, so a field still being edited reads as it would after EndEditing while its
  // buffer and cursor stay as they are.
  return FixedPointLayout(b.text, b.maxLength, b.pointIndex);
}

}  // namespace veldaru::ui
