#include "dialogs/show_value.h"

#include <algorithm>
#include <string_view>

#include "programming/programming_data.h"
#include "programming/value_tables.h"
#include "ui/toolkit.h"

namespace veldaru {

namespace {

constexpr int kBothModels = 0;

struct LabelEntry {
  int family;
  int model;  // kBothModels, kZq118 or kWm5270
  int field;
  int row;
  int column;
  std::string_view name;
};

constexpr LabelEntry kLabels[] = {
    {kChannelCountLabels, kBothModels, 1, 4, 10, " Group 1"},
    {kChannelCountLabels, kBothModels, 2, 5, 10, " Group 2"},
    {kChannelCountLabels, kBothModels, 3, 6, 10, " Group 3"},
    {kChannelCountLabels, kBothModels, 4, 7, 10, " Group 4"},
    {kChannelCountLabels, kBothModels, 5, 8, 10, " Group 5"},
    {kChannelCountLabels, kBothModels, 6, 9, 10, " Group 6"},
    {kChannelCountLabels, kBothModels, 7, 10, 10, " Group 7"},
    {kChannelCountLabels, kBothModels, 8, 11, 10, " Group 8"},
    {kChannelCountLabels, kBothModels, 9, 12, 10, " Group 9"},

    {kCommonDataLabels, kZq118, 1, 2, 3, "Battery Save Timer"},
    {kCommonDataLabels, kZq118, 2, 3, 3, "Time Out Timer"},
    {kCommonDataLabels, kZq118, 3, 4, 3, "Scan Resume Time"},
    {kCommonDataLabels, kZq118, 4, 5, 3, "TX Scan Clear"},
    {kCommonDataLabels, kZq118, 5, 6, 3, "CTCSS Reverse Burst"},
    {kCommonDataLabels, kZq118, 6, 7, 3, "DTMF"},
    {kCommonDataLabels, kZq118, 7, 8, 3, "Dual Watch Pause"},
    {kCommonDataLabels, kZq118, 8, 9, 3, "PRI CH Delay Time"},
    {kCommonDataLabels, kZq118, 10, 2, 41, "EDIT"},
    {kCommonDataLabels, kZq118, 11, 3, 41, "EDIT"},
    {kCommonDataLabels, kZq118, 12, 7, 41, "EDIT"},
    {kCommonDataLabels, kWm5270, 1, 2, 3, "Time Out Timer"},
    {kCommonDataLabels, kWm5270, 2, 3, 3, "Scan Resume Time"},
    {kCommonDataLabels, kWm5270, 3, 4, 3, "TX Scan Clear"},
    {kCommonDataLabels, kWm5270, 4, 5, 3, "CTCSS Reverse Burst"},
    {kCommonDataLabels, kWm5270, 5, 6, 3, "DTMF"},
    {kCommonDataLabels, kWm5270, 6, 7, 3, "Dual Watch Pause"},
    {kCommonDataLabels, kWm5270, 7, 8, 3, "PRI CH Delay Time"},
    {kCommonDataLabels, kWm5270, 11, 2, 41, "EDIT"},
    {kCommonDataLabels, kWm5270, 12, 6, 41, "EDIT"},

    {kBatterySaveLabels, kBothModels, 1, 2, 3, "ON Time"},
    {kBatterySaveLabels, kBothModels, 2, 3, 3, "OFF Time"},
    {kBatterySaveLabels, kBothModels, 3, 4, 3, "RESUME Time"},

    {kTimeOutTimerLabels, kBothModels, 1, 2, 3, "TX Time Out Time"},
    {kTimeOutTimerLabels, kBothModels, 2, 3, 3, "TX Inhibit  Time"},

    {kDtmfLabels, kBothModels, 1, 2, 3, "Auto PTT"},
    {kDtmfLabels, kBothModels, 2, 3, 3, "First Delay"},
    {kDtmfLabels, kBothModels, 3, 5, 8, "Tone On"},
    {kDtmfLabels, kBothModels, 4, 6, 8, "Tone Off"},
    {kDtmfLabels, kBothModels, 5, 7, 3, "ANI Transmit Timing"},
    {kDtmfLabels, kBothModels, 6, 8, 3, "ANI code"},

    {kChannelDataLabels, kBothModels, 1, 3, 3, "RX Frequency"},
    {kChannelDataLabels, kBothModels, 2, 4, 3, "RX Tone Type"},
    {kChannelDataLabels, kBothModels, 3, 5, 3, "TX Frequency"},
    {kChannelDataLabels, kBothModels, 4, 6, 3, "TX Tone Type"},
    {kChannelDataLabels, kBothModels, 5, 7, 3, "TX Timer"},
    {kChannelDataLabels, kBothModels, 6, 8, 3, "TX Inhibit Timer"},
    {kChannelDataLabels, kBothModels, 7, 9, 3, "LockOut"},
    {kChannelDataLabels, kBothModels, 8, 10, 3, "Priority"},
    {kChannelDataLabels, kBothModels, 9, 11, 3, "Alphabet"},
    {kChannelDataLabels, kBothModels, 10, 12, 3, "Emergency Channel"},
    {kChannelDataLabels, kZq118, 11, 13, 3, "TX Low Power"},
    {kChannelDataLabels, kZq118, 12, 14, 3, "ANI/Emergency"},
    {kChannelDataLabels, kZq118, 13, 15, 3, "Emergency Code"},
    {kChannelDataLabels, kWm5270, 11, 13, 3, "ANI/Emergency"},
    {kChannelDataLabels, kWm5270, 12, 14, 3, "Emergency Code"},
};

// Fields 14 and 15 of the channel data family: the RX and TX tone or DCS code.
LabelPlace ToneLabel(int field, int toneType) {
  const int row = field == 14 ? 4 : 6;
  if (toneType == kCtcss) return {row, 51, field == 14 ? "RX Tone" : "TX Tone"};
  if (toneType == kDcsInvert || toneType == kDcsNonInvert) return {row, 51, "DCS Code"};
  return {};
}

void WriteInColours(int highlight, int row, int column, std::string_view text) {
  const ui::TextColours own = ui::WindowTextColours();
  if (highlight == kHighlightColours) {
    ui::SetTextColours(own.bg, own.fg);
  } else {
    ui::SetTextColours(own.fg, own.bg);
  }
  ui::PlaceText(row, column);
  ui::PutText(ui::kPutCut, text);
  ui::SetTextColours(own.fg, own.bg);
}

}  // namespace

void ShowValue(int highlight, int kind, int row, int column, int width, int index, double number) {
  ui::MouseHideCursor();
  WriteInColours(kNormalColours, row, column, std::string(std::max(width + 3, 0), ' '));
  WriteInColours(highlight, row, column, ValueText(kind, index, number, width));
  ui::MouseShowCursor();
}

LabelPlace LabelOf(int family, int field, int radioModel, int toneType) {
  if (family == kChannelDataLabels && (field == 14 || field == 15)) {
    return ToneLabel(field, toneType);
  }
  const int model = radioModel == kWm5270 ? kWm5270 : kZq118;
  for (const LabelEntry& e : kLabels) {
    if (e.family == family && e.field == field && (e.model == kBothModels || e.model == model)) {
      return {e.row, e.column, std::string(e.name)};
    }
  }
  return {};
}

void ShowLabel(int highlight, int family, int field, int toneType) {
  const LabelPlace place = LabelOf(family, field, programmingData.radioModel, toneType);
  if (place.name.empty()) return;
  ui::MouseHideCursor();
  WriteInColours(highlight, place.row, place.column, place.name);
  ui::MouseShowCursor();
}

}  // namespace veldaru
