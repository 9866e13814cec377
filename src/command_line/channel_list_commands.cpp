/*
 * Moves channels between a data file and a CSV channel list, in both directions. Export loads the
 * data, asks whether the target may be written, then builds the text and puts it out. Import
 * settles the option values first, then the base data (the existing file's, or defaults), then
 * reads the list and merges it into the base. The data file is replaced in one late step, so a
 * refusal before that leaves it as it was.
 */
#include "command_line/channel_list_commands.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>

#include "channel_lists/channel_list.h"
#include "channel_lists/list_models.h"
#include "command_line/image_commands.h"
#include "files/command_files.h"
#include "files/data_file.h"
#include "platform/files.h"
#include "programming/programming_data.h"

namespace veldaru {

namespace {

// Far beyond a list of 200 channels.
constexpr std::size_t kChannelListBytesMax = 1 << 20;

// At most maxBytes of in, refused with kFileTooLarge beyond.
FileContents ReadStream(std::istream& in, std::size_t maxBytes) {
  FileContents contents;
  char buffer[65536];
  // The last read usually comes up short and sets the stream's fail state while still delivering
  // bytes, so gcount keeps that tail from being lost; the next pass gets 0 bytes and ends the
  // loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    contents.bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each chunk, so an endless pipe is dropped at most 65536 bytes past the limit.
    // A list of exactly maxBytes passes.
    if (contents.bytes.size() > maxBytes) {
      contents.result = {kFileTooLarge, EFBIG};
      return contents;
    }
  }
  // The end of the input sets the fail state too; bad() is what tells a read error from it.
  if (in.bad()) contents.result = {kFileFailed, EIO};
  return contents;
}

// The channel list named path: standard input for "-", a pipe or a device as it
// comes, a regular file as the other commands read one.
FileContents ReadChannelList(const std::string& path, std::istream& in) {
  if (path == kStandardOutputName) return ReadStream(in, kChannelListBytesMax);
  // With the error_code overload a missing path does not throw: its type matches neither test
  // below, and the path is left to ReadWholeFile.
  std::error_code error;
  const auto type = std::filesystem::status(path, error).type();
  if (type == std::filesystem::file_type::fifo || type == std::filesystem::file_type::character) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return {{kFileFailed, errno}, ""};
    return ReadStream(stream, kChannelListBytesMax);
  }
  return ReadWholeFile(path, kChannelListBytesMax);
}

int BadOption(std::ostream& err, const std::string& what) {
  return BadCommandLine(err, "import: " + what);
}

std::optional<int> ChannelsPerGroup(const std::string& text) {
  // One or two characters and digits alone, so stoi can neither throw nor overflow: "+12", " 12"
  // and "012" are refused here, "11" by the range below.
  if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const int n = std::stoi(text);
  if (n < kFewestInGroup || n > kMostInGroup) return std::nullopt;
  return n;
}

}  // namespace

int ExportCommand(const std::string& dataFile, const std::string& csvFile, bool force,
                  std::ostream& out, std::ostream& err) {
  const Outcome<ProgrammingData> data = LoadedData(dataFile);
  if (SayIfRefused(err, dataFile, data)) return 1;
  const std::string target = csvFile.empty() ? kStandardOutputName : csvFile;
  if (SayIfRefused(err, target, MayWrite(target, {dataFile}, force))) return 1;
  const Outcome<std::string> list = ChannelListText(*data);
  if (SayIfRefused(err, dataFile, list)) return 1;
  return PutOutput(target, *list, out, err);
}

int ImportCommand(const ImportRequest& request, std::istream& in, std::ostream& out,
                  std::ostream& err) {
  const std::optional<Int16> model =
      request.model.empty() ? std::optional<Int16>(kZq118) : ListModelNamed(request.model);
  if (!model) return BadOption(err, "--model takes ZQ118 or WM5270");
  // Stays 0 when the option is not given; a value that was given is at least 12.
  int channelsPerGroup = 0;
  if (!request.channelsPerGroup.empty()) {
    const std::optional<int> n = ChannelsPerGroup(request.channelsPerGroup);
    if (!n) return BadOption(err, "--channels-per-group takes 12 to 99");
    channelsPerGroup = *n;
  }

  // Asked before the list is read, so that a refusal does not first drain standard input.
  if (SayIfRefused(err, request.dataFile,
                   MayWrite(request.dataFile, {request.csvFile}, request.force)))
    return 1;
  const bool exists = PathExists(request.dataFile);
  ProgrammingData base;
  if (exists) {
    const Outcome<ProgrammingData> loaded = LoadedData(request.dataFile);
    if (SayIfRefused(err, request.dataFile, loaded)) return 1;
    // Only a model given outright can clash: a WM5270 file imported without --model passes, though
    // *model is then ZQ118, and keeps its own model.
    if (!request.model.empty() && loaded->radioModel != *model) {
      Say(err, request.dataFile,
          std::string("is a data file of the ") + ModelName(loaded->radioModel) +
              "; import keeps its model (--model " + ModelName(*model) + " does not change it)");
      return 1;
    }
    base = *loaded;
  } else {
    WorkingValues work;
    ResetProgrammingData(base, work);
    base.radioModel = *model;
  }

  const FileContents list = ReadChannelList(request.csvFile, in);
  if (!list.result.ok()) {
    Say(err, request.csvFile,
        list.result.kind == kFileTooLarge
            ? "is larger than " + std::to_string(kChannelListBytesMax) +
                  " bytes (1 MiB), too large for a channel list"
            : NotReadReason(list.result));
    return 1;
  }
  // The band is taken from the list only when the data file is new; otherwise the one already in
  // base stays.
  const ListImport imported = ImportChannelList(list.bytes, base,
                                                {.bandFromList = !exists,
                                                 .channelsPerGroup = channelsPerGroup,
                                                 .renumber = request.renumber});
  for (const std::string& line : imported.lines) Say(err, request.csvFile, line);
  if (imported.refusedRows > 1) {
    Say(err, request.csvFile,
        std::to_string(imported.refusedRows) + " rows refused; nothing written");
  }
  // Tested after the lines are said, because an import that goes through can have notes too.
  if (imported.refused) return 1;

  const FileResult written = ReplaceFile(request.dataFile, WriteDataFile(imported.data));
  if (!written.ok()) {
    Say(err, request.dataFile, NotWrittenReason(written, request.dataFile));
    return 1;
  }
  // The verdict is for the technician; the file is written either way.
  CheckCommand(request.dataFile, out, err);
  return 0;
}

}  // namespace veldaru
