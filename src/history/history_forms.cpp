/*
 * Turns transfer records into a terminal table, JSON, CSV or a full text of one record. kFields
 * drives the last three, so a field added there reaches them all in the same order, while the
 * table picks its columns by hand. Values meant for a terminal pass through ui::PrintableText;
 * JSON and CSV carry them as stored.
 */
#include "history/history_forms.h"

#include <csv.h>

#include <nlohmann/json.hpp>

#include "ui/printable.h"

namespace veldaru {

namespace {

// The columns of the table; the result takes the rest of 79.
constexpr std::size_t kIdWidth = 6;
constexpr std::size_t kTimeWidth = 16;
constexpr std::size_t kPortWidth = 16;
constexpr std::size_t kUnitWidth = 11;
constexpr std::size_t kFileWidth = 14;
// 79 less 6, 16, 16, 11 and 14, and less the 5 blanks between the six cells, leaves 11. Widening
// another column narrows this one, and a total above 79 would wrap round to a huge width, as the
// type is unsigned.
constexpr std::size_t kResultWidth =
    79 - kIdWidth - kTimeWidth - kPortWidth - kUnitWidth - kFileWidth - 5;

// The record's fields with their names, in the order of the JSON object and the CSV
// columns.
struct Field {
  const char* name;
  const char* shown;  // as RecordText names it
  std::string TransferRecord::*member;
};
// The id is not here because it is a number and the member pointers are to strings; each form
// writes it itself, ahead of these.
constexpr Field kFields[] = {
    {"uid", "Record", &TransferRecord::uid},
    {"time", "Time (UTC)", &TransferRecord::time},
    {"host", "Bench", &TransferRecord::host},
    {"command", "Command", &TransferRecord::command},
    {"port", "Port", &TransferRecord::port},
    {"model", "Model", &TransferRecord::model},
    {"band", "Band", &TransferRecord::band},
    {"data_file", "Data file", &TransferRecord::dataFile},
    {"data_file_sha256", "Data file SHA-256", &TransferRecord::dataFileSha256},
    {"image_sha256", "Image SHA-256", &TransferRecord::imageSha256},
    {"ani", "ANI code", &TransferRecord::ani},
    {"emergency", "Emergency code", &TransferRecord::emergency},
    {"label", "Label", &TransferRecord::label},
    {"result", "Result", &TransferRecord::result},
    {"detail", "Detail", &TransferRecord::detail},
    {"kept_image", "Kept image", &TransferRecord::keptImage},
};

// text in width columns: padded, or cut to its end (which tells ports and files apart)
// with "..." before it.
std::string Cell(const std::string& text, std::size_t width, bool end = true) {
  // Measured after PrintableText, so the width holds for the text actually shown.
  std::string shown = ui::PrintableText(text);
  if (shown.size() > width) {
    // A port of 20 characters in 16 columns becomes "..." and its last 13. A width below 3 would
    // make width - 3 wrap round.
    shown = end ? "..." + shown.substr(shown.size() - (width - 3)) : shown.substr(0, width);
  }
  shown.resize(width, ' ');
  return shown;
}

// "2027-01-02T10:39:24Z" as "2027-01-02 10:39".
std::string TimeShown(const std::string& time) {
  // The first 16 characters drop the seconds and the Z and just fill kTimeWidth. A shorter text
  // stays whole, and the size is tested before position 10 is touched.
  std::string shown = time.substr(0, 16);
  if (shown.size() > 10 && shown[10] == 'T') shown[10] = ' ';
  return shown;
}

// A data file by its name, without the directory (--show gives the whole path).
std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Unit(const TransferRecord& r) {
  // The code goes first because this cell is cut at its right: a long label loses its tail before
  // the code does.
  if (r.label.empty()) return r.ani;
  if (r.ani.empty()) return r.label;
  return r.ani + " " + r.label;
}

std::string CsvField(const std::string& text) {
  // At worst every character is a quote and is doubled, with two quotes around the whole: 2n + 2
  // bytes. csv_write returns the length of the field, and the resize drops the rest: a"b gets 8
  // bytes and uses 6.
  std::string out(text.size() * 2 + 2, '\0');
  out.resize(csv_write(out.data(), out.size(), text.data(), text.size()));
  return out;
}

// A read that failed or stopped wrote no data file: the record keeps the file it was to
// write.
bool FileNotWritten(const TransferRecord& r) {
  const std::string_view command = r.command, result = r.result;
  return (command == kByRead || command == kByScreenRead) &&
         (result == kResultFailed || result == kResultStopped);
}

}  // namespace

std::string HistoryTable(const std::vector<TransferRecord>& records) {
  std::string text = Cell("#", kIdWidth) + " " + Cell("Time (UTC)", kTimeWidth) + " " +
                     Cell("Port", kPortWidth) + " " + Cell("Unit", kUnitWidth) + " " +
                     Cell("File", kFileWidth) + " Result\n";
  for (const TransferRecord& r : records) {
    // The result cell is padded like the others; the loop below takes that padding off, so no row
    // ends in blanks.
    std::string line =
        Cell(std::to_string(r.id), kIdWidth) + " " + Cell(TimeShown(r.time), kTimeWidth) + " " +
        Cell(r.port, kPortWidth) + " " + Cell(Unit(r), kUnitWidth, false) + " " +
        Cell(BaseName(r.dataFile), kFileWidth) + " " + Cell(r.result, kResultWidth, false);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

nlohmann::ordered_json RecordJson(const TransferRecord& record) {
  // The ordered type keeps the order of insertion, where plain json would sort the keys. Empty
  // fields are kept as empty strings.
  nlohmann::ordered_json object;
  object["id"] = record.id;
  for (const Field& f : kFields) object[f.name] = record.*f.member;
  return object;
}

std::string HistoryCsv(const std::vector<TransferRecord>& records) {
  std::string text = "\"id\"";
  for (const Field& f : kFields) text += "," + CsvField(f.name);
  text += "\r\n";
  for (const TransferRecord& r : records) {
    text += CsvField(std::to_string(r.id));
    for (const Field& f : kFields) text += "," + CsvField(r.*f.member);
    text += "\r\n";
  }
  return text;
}

std::string RecordText(const TransferRecord& record, const std::string& host) {
  std::string text = "Number: " + std::to_string(record.id) + "\n";
  for (const Field& f : kFields) {
    const std::string& value = record.*f.member;
    if (value.empty()) continue;
    text += std::string(f.shown) + ": " + ui::PrintableText(value);
    // Comparing the member pointers finds the data file's line whatever its name or place in
    // kFields.
    if (f.member == &TransferRecord::dataFile && FileNotWritten(record)) text += " (not written)";
    text += "\n";
  }
  if (record.keptImage.empty()) return text;
  // A kept path means something only on the machine that wrote it, so a record from another bench
  // names that bench instead of giving a command.
  if (record.host != host) {
    return text + "The image is kept on " + ui::PrintableText(record.host) + ".\n";
  }
  std::string out = "RECORD" + std::to_string(record.id) + ".DAT";
  return text + "Back into a data file: veldaru decode " + ui::PrintableText(record.keptImage) +
         " " + out + "\n";
}

}  // namespace veldaru
