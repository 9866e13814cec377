/*
 * Turns the argument list into a CommandLine: an action with its files and options, or
 * kBadCommandLine with a one-line error. ParseCommandLine picks a row of kForms by the first
 * argument, and ReadForm checks the other arguments against that row's file count and option bits.
 * Parsing itself doesn't look at the environment; PortDeviceNamed is a separate step that falls
 * back to it for a port the command line left unnamed.
 */
#include "shell/command_line.h"

#include <cstdlib>
#include <string_view>

namespace veldaru {

const char kUsageText[] =
    "Usage: veldaru [--com1 PATH] [--com2 PATH] [--printer NAME]\n"
    "                          start the program in the current directory\n"
    "       veldaru program DATAFILE [--port PATH] [--yes]\n"
    "                          program a radio with a data file (--yes: no question)\n"
    "       veldaru read DATAFILE [--port PATH] [--force]\n"
    "                          read a radio into a data file (--force replaces it)\n"
    "       veldaru check DATAFILE\n"
    "                          the data check of program, and the reference step found\n"
    "       veldaru compare A B\n"
    "                          what differs between two data files or memory images\n"
    "       veldaru backups    list the images kept from every transfer, newest first\n"
    "       veldaru image DATAFILE IMAGEFILE\n"
    "                          write the radio memory image of a data file\n"
    "       veldaru decode IMAGEFILE DATAFILE [--force]\n"
    "                          decode a memory image into a data file\n"
    "       veldaru report DATAFILE\n"
    "                          the printed report of a data file, on standard output\n"
    "       veldaru --help     show this text\n"
    "       veldaru --version  show the program's version\n"
    "\n"
    "Options:\n"
    "  --com1 PATH, --com2 PATH  the serial devices used as COM1 and COM2 (or set\n"
    "                          VELDARU_COM1, VELDARU_COM2); program and read use COM1,\n"
    "                          else COM2, unless --port names the device. A USB serial\n"
    "                          adapter is listed, while plugged in, in /dev/serial/by-id/\n"
    "                          (ls -l /dev/serial/by-id/), for example\n"
    "                          --com1 /dev/serial/by-id/usb-...-port0. The user must be in\n"
    "                          the device's group (dialout).\n"
    "  --printer NAME          print on queue NAME, or into the file file:PATH, in place\n"
    "                          of the default printer\n"
    "\n"
    "Exit status: 0 done, 1 refused or failed, 2 a bad command line, 130 after Ctrl-C.\n";

const char kVersionText[] = "VELDARU/V 1.9";

namespace {

// What each way of running takes: how many files, and which options.
constexpr int kTakesForce = 1;
constexpr int kTakesPort = 2;
constexpr int kTakesYes = 4;
constexpr int kTakesPorts = 8;  // --com1, --com2
constexpr int kTakesPrinter = 16;

struct Form {
  std::string_view verb;
  int action;
  int files;
  // An or of the kTakes values. Each of those is a bit of its own, so a new one must be the next
  // power of two.
  int options;
  std::string_view what;  // the files, as the error says them
};

// The row with the empty verb must stay first, as ParseCommandLine takes it by index for the
// program run. The file count is exact, neither a least nor a most.
constexpr Form kForms[] = {
    {"", kRunProgram, 0, kTakesPorts | kTakesPrinter, ""},
    {"program", kProgramRadio, 1, kTakesPort | kTakesYes | kTakesPorts, "DATAFILE"},
    {"read", kReadRadio, 1, kTakesPort | kTakesForce | kTakesPorts, "DATAFILE"},
    {"check", kCheckData, 1, 0, "DATAFILE"},
    {"compare", kCompareData, 2, 0, "two files, A B"},
    {"backups", kListBackups, 0, 0, "no file"},
    {"image", kWriteImage, 2, 0, "DATAFILE IMAGEFILE"},
    {"decode", kDecodeImage, 2, kTakesForce, "IMAGEFILE DATAFILE"},
    {"report", kWriteReport, 1, 0, "DATAFILE"},
};

// Starts from a fresh CommandLine, so options read before the error don't travel with it.
CommandLine Bad(std::string error) {
  CommandLine line;
  line.action = kBadCommandLine;
  line.error = std::move(error);
  return line;
}

// The files and options after the verb (all of args for the program run).
CommandLine ReadForm(const Form& form, const std::vector<std::string>& args, std::size_t first) {
  CommandLine line;
  line.action = form.action;
  std::vector<std::string> files;
  // Where an error says it was: the command, or nothing for the program run.
  const std::string at = form.verb.empty() ? "" : std::string(form.verb) + ": ";
  const std::string with = form.verb.empty() ? "starting the program" : std::string(form.verb);
  for (std::size_t i = first; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool valued = a == "--port" || a == "--com1" || a == "--com2" || a == "--printer";
    // 0 means that the argument is no known option. --port and --printer are picked out before the
    // test of valued, which leaves just --com1 and --com2 for kTakesPorts.
    const int needs = a == "--force"     ? kTakesForce
                      : a == "--yes"     ? kTakesYes
                      : a == "--port"    ? kTakesPort
                      : a == "--printer" ? kTakesPrinter
                      : valued           ? kTakesPorts
                                         : 0;
    if (needs == 0) {
      // A command takes an argument without a leading -- as a file, even one such as -x. The
      // program run takes no files, so there a bare word is an error too.
      if (a.starts_with("--") || form.verb.empty()) return Bad(at + "unknown option " + a);
      files.push_back(a);
      continue;
    }
    // For read the options are 2 | 1 | 8 = 11; --yes needs 4, and 11 & 4 is 0, so it is refused.
    if ((form.options & needs) == 0) return Bad(at + a + " does not go with " + with);
    // An empty value is refused because "" in CommandLine stands for not named. The test also
    // keeps the ++i below within args.
    if (valued && (i + 1 >= args.size() || args[i + 1].empty()))
      return Bad(at + a + " needs a value");
    if (a == "--force") line.force = true;
    if (a == "--yes") line.yes = true;
    // ++i steps over the value, so that the loop doesn't take it for a file. The reference a stays
    // on the option's name, so the comparisons after it still hold. An option given twice keeps
    // its last value.
    if (a == "--port") line.port = args[++i];
    if (a == "--com1") line.com1 = args[++i];
    if (a == "--com2") line.com2 = args[++i];
    if (a == "--printer") line.printer = args[++i];
  }
  // Has to come before files is indexed below: past this test it holds exactly as many entries as
  // the form asks for.
  if (static_cast<int>(files.size()) != form.files)
    return Bad(at + "takes " + std::string(form.what));
  if (form.files >= 1) line.input = files[0];
  if (form.files >= 2) line.output = files[1];
  return line;
}

}  // namespace

std::string PortDeviceNamed(const std::string& onCommandLine, const char* environmentVariable) {
  if (!onCommandLine.empty()) return onCommandLine;
  const char* value = std::getenv(environmentVariable);
  // getenv gives null for a variable that is not set, and a std::string must not be made from
  // null. A variable set to nothing gives the same "" as one not set.
  return value != nullptr ? value : "";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  // A default CommandLine already has the action kRunProgram.
  if (args.empty()) return {};
  const std::string& verb = args[0];
  if (verb == "--help" || verb == "--version") {
    if (args.size() != 1) return Bad(verb + " takes nothing more");
    CommandLine line;
    line.action = verb == "--help" ? kShowHelp : kShowVersion;
    return line;
  }
  // Reading starts at index 0, since the first argument is itself an option and there is no verb
  // to skip.
  if (verb.starts_with("--")) return ReadForm(kForms[0], args, 0);
  for (const Form& form : kForms) {
    // The empty verb is passed over, so that an empty first argument is an unknown command and
    // doesn't start the program.
    if (!form.verb.empty() && form.verb == verb) return ReadForm(form, args, 1);
  }
  return Bad("unknown command " + verb);
}

}  // namespace veldaru
