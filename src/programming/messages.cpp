/*
 * Keeps the numbered messages in a constant table and builds an Alert from the row asked for. The
 * row is found by position, not by a stored number, so the table order has to match the message
 * constants.
 */
#include "programming/messages.h"

#include <array>
#include <string_view>

namespace veldaru {

namespace {

struct Message {
  std::string_view text;
  Rect box;
  std::array<std::string_view, 3> labels;
};

constexpr int kFirstMessage = kClearQuestionMessage;
// Row 0 is message 3, row 1 message 4 and so on without gaps; inserting or moving a row would
// shift the numbers of those after it.
constexpr Message kMessages[] = {
    {"Clear data of all groups|"
     "Or|"
     "Clear data of only one group|",
     {8, 9, 13, 71},
     {"All Group", "One Group", "Cancel"}},
    {"Total channels in all groups|"
     "must not be greater than 200 channels|",
     {18, 18, 21, 62},
     {"OK", "", ""}},
    {"The number of channels in a group must be|"
     "greater than 11 and less than 100.|",
     {18, 14, 21, 66},
     {"OK", "", ""}},
    {"Please enter the EMERGENCY code", {18, 14, 20, 66}, {"OK", "", ""}},
    {"Please enter the ANI code in the|"
     "Common Data menu before select ANI",
     {18, 14, 21, 70},
     {"OK", "", ""}},
};

}  // namespace

std::optional<Alert> NumberedMessage(int n) {
  const int index = n - kFirstMessage;
  // Number 2 gives index -1 and number 8 gives 5, the table's size; both return nothing.
  if (index < 0 || index >= static_cast<int>(std::size(kMessages))) return std::nullopt;
  const Message& m = kMessages[index];
  Alert alert;
  alert.style = 4;
  alert.text = std::string(m.text);
  alert.box = m.box;
  alert.label1 = std::string(m.labels[0]);
  alert.label2 = std::string(m.labels[1]);
  alert.label3 = std::string(m.labels[2]);
  return alert;
}

}  // namespace veldaru
