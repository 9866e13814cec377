// A message for the user as the rules produce it: the caller shows it as an alert box.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace veldaru {

struct Rect {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  bool operator==(const Rect&) const = default;
};

struct Alert {
  int style = 4;     // 1 left-aligned lines, 4 centred lines
  std::string text;  // lines separated by "|"
  Rect box;          // the box's interior, in screen rows and columns
  std::string label1 = "OK";
  std::string label2;
  std::string label3;
};

// A box of centred lines (style 4), as every message of the system is.
inline Alert MakeAlert(std::string text, Rect box, std::string label1 = "OK",
                       std::string label2 = "") {
  Alert alert;
  alert.text = std::move(text);
  alert.box = box;
  alert.label1 = std::move(label1);
  alert.label2 = std::move(label2);
  return alert;
}

// An alert's lines as one line of text: "INVALID frequency Common Reference ...".
std::string AlertAsLine(std::string_view text);

}  // namespace veldaru
