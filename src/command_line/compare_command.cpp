/*
 * Loads each side of a comparison as a memory image or a data file, compares the two and writes
 * the result as text lines or JSON lines. CompareCommand drives it: LoadSide turns each path into
 * a ComparedSide, CompareSides lists the differences, and one of the writers prints them. Reasons
 * for trouble go to err and results to out, and the exit status depends only on loading and on
 * whether the list is empty, not on the output format.
 */
#include "command_line/compare_command.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "command_line/command_support.h"
#include "files/command_files.h"
#include "files/data_file.h"
#include "files/data_file_io.h"
#include "platform/files.h"
#include "programming/radio_models.h"
#include "radio_image/radio_image.h"
#include "ui/printable.h"

namespace veldaru {

namespace {

// What a data file does not carry, said after the comparison of two of them.
constexpr char kNoStepNote[] =
    "(Data files hold no reference step: a radio's step shows in its memory image; compare "
    "the image kept from its read, as verify does.)\n";

// One side of a comparison, and whether it came from a data file.
struct LoadedSide {
  ComparedSide side;
  bool dataFile = false;
};

// A memory image (exactly its size, not beginning with a data file's marker) or a data
// file; nothing, after saying why, for a side that does not read or is neither.
std::optional<LoadedSide> LoadSide(const std::string& path, std::ostream& err) {
  const FileContents contents = ReadWholeFile(path, kDataFileBytesMax);
  // Size alone does not decide: a data file that happens to be exactly kImageBytes long begins
  // with the marker and so goes on to the data file path below.
  if (contents.result.ok() && contents.bytes.size() == static_cast<std::size_t>(kImageBytes) &&
      !StartsWithModelMarker(contents.bytes)) {
    RadioImage image;
    std::memcpy(image.data(), contents.bytes.data(), image.size());
    if (SayIfRefused(err, path, HeldByARadio(image))) return std::nullopt;
    return LoadedSide{SideOfImage(image), false};
  }
  const DataFileRead read = DataFileReadOf(contents);
  // The test of result.ok() keeps a failed read from being reported as the wrong kind of file;
  // such a failure goes on to DataOfRead instead. An empty file that did read is refused here.
  if (contents.result.ok() &&
      (contents.bytes.empty() || read.parsed.status == kDataFileNotThisRadio)) {
    Say(err, path, "is neither a data file nor a 7744-byte memory image");
    return std::nullopt;
  }
  const Outcome<ProgrammingData> data = DataOfRead(read);
  if (SayIfRefused(err, path, data)) return std::nullopt;
  return LoadedSide{SideOfData(*data), true};
}

}  // namespace

void WriteDifferences(std::ostream& out, const std::vector<Difference>& differences,
                      std::string_view indent) {
  for (const Difference& d : differences) {
    out << indent << d.place << ", " << d.field << ": "
        << ui::PrintableText(d.first.empty() ? "-" : d.first) << " -> "
        << ui::PrintableText(d.second.empty() ? "-" : d.second) << "\n";
  }
}

std::string DifferencesText(const std::vector<Difference>& differences) {
  std::ostringstream lines;
  WriteDifferences(lines, differences, "");
  std::string text = lines.str();
  // The last newline goes first, or the loop would leave a trailing "; ". Two lines "a\nb\n"
  // become "a\nb", then "a; b". An empty list gives an empty text, on which pop_back would be
  // undefined.
  if (!text.empty()) text.pop_back();
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
    text.replace(at, 1, "; ");
  }
  return text;
}

nlohmann::ordered_json DifferenceJson(const Difference& d) {
  nlohmann::ordered_json object;
  object["place"] = d.place;
  object["field"] = d.field;
  // Zero means the place has no such number and becomes null, so a real number 0 could not be told
  // from an absent one.
  const auto number = [](int n) {
    return n == 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(n);
  };
  object["group"] = number(d.group);
  object["channel"] = number(d.channel);
  object["block"] = number(d.block);
  object["byte"] = number(d.byte);
  // The values go in as they are, without the "-" or PrintableText of the text form, so an empty
  // value stays "" here.
  object["old"] = d.first;
  object["new"] = d.second;
  return object;
}

void WriteDifferencesJson(std::ostream& out, const std::vector<Difference>& differences) {
  // dump() without an indent keeps each object on one line, since newlines inside strings are
  // escaped. It throws on a string that is not valid UTF-8.
  for (const Difference& d : differences) out << DifferenceJson(d).dump() << "\n";
}

int CompareCommand(const std::string& first, const std::string& second, std::ostream& out,
                   std::ostream& err, bool json) {
  const std::optional<LoadedSide> a = LoadSide(first, err);
  // Returns before the second side is loaded, so when both are bad only the first is reported.
  if (!a) return kCompareTrouble;
  const std::optional<LoadedSide> b = LoadSide(second, err);
  if (!b) return kCompareTrouble;
  const std::vector<Difference> differences = CompareSides(a->side, b->side);
  if (json) {
    WriteDifferencesJson(out, differences);
    return differences.empty() ? kCompareEqual : kCompareDifferent;
  }
  // One image among the two sides is enough to leave the note out; JSON output has already
  // returned without it.
  const bool bothData = a->dataFile && b->dataFile;
  if (differences.empty()) {
    out << "No differences.\n" << (bothData ? kNoStepNote : "");
    return kCompareEqual;
  }
  out << "Differences, " << ui::PrintableText(first) << " -> " << ui::PrintableText(second)
      << ":\n";
  WriteDifferences(out, differences, "");
  out << differences.size() << (differences.size() == 1 ? " difference.\n" : " differences.\n")
      << (bothData ? kNoStepNote : "");
  return kCompareDifferent;
}

}  // namespace veldaru
